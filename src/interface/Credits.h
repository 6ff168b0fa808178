#pragma once

#include <memory>
#include <string>
#include <vector>

class UI;
class Container;
class Image;

// The credits screen, shown instead of the title while `isCredits` of TitleAndPause is set:
// three logos that open their web pages, four pictures of credit text and a button back to
// the title. Every element glides between a rest position and its shown position, measured
// from the screen centre. Owned by UI; drawn on the `ui` layer.
class Credits {
public:
    static constexpr const char* DEVELOPER_PAGE = "https://quillmere.example.org/team";
    static constexpr const char* MAKER_SITE = "https://quillmere.example.org";
    static constexpr const char* ART_SITE = "https://quillmere.example.org/art";

    // One element with its rest and shown positions from the screen centre.
    struct Element {
        std::shared_ptr<Image> image;
        double restX, restY, shownX, shownY;
        // Its offset from the centre now.
        double x, y;
    };

    UI* ui;
    std::shared_ptr<Container> holder;
    std::vector<Element> elements;
    Image* returnBtn = nullptr;

    explicit Credits(UI* ui);
    ~Credits();
    void update();
    // The element drawn from that picture, or null.
    Element* element(const std::string& name);

private:
    Element& add(const std::string& name, double restX, double restY, double shownX, double shownY,
                 double builtX);
    void openPage(const char* address);
};
