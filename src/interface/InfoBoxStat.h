#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class InfoBox;
class Image;
class TextField;

// One row of the info panel's stats: one or two cells, each a title over a value. Its place
// is fixed at construction as the number of rows made before it. Owned by the panel, which
// makes the rows at each fill and drops them at the next.
class InfoBoxStat {
public:
    static constexpr double LEFT_X = 10;
    static constexpr double RIGHT_X = 87;

    InfoBox* info;
    int index;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> titleLeft;
    std::shared_ptr<TextField> txtLeft;
    std::shared_ptr<TextField> titleRight;
    std::shared_ptr<TextField> txtRight;

    InfoBoxStat(InfoBox* info, int index);
    ~InfoBoxStat();

    // Fills a cell; the right cell is made on its first use.
    void setLeft(const std::string& title, const nlohmann::json& value);
    void setRight(const std::string& title, const nlohmann::json& value);
    // Takes the row's y again from the panel.
    void place();

private:
    void setCell(std::shared_ptr<TextField>& title, std::shared_ptr<TextField>& value, double x,
                 const std::string& titleText, const nlohmann::json& valueJson);
};
