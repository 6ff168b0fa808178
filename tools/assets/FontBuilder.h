#pragma once

#include <map>
#include <string>
#include <vector>

#include "ArtLibrary.h"
#include "SourceReader.h"

namespace assettool {

// Builds the bitmap fonts: reads the glyph designs drawn as text in data/fonts/*.glyphs and the
// font list data/fonts/fonts.txt, renders each font's glyph page (added to the art library as
// "fonts/<name>") and writes its BMFont XML descriptor. Owned by the art build for one run.
class FontBuilder {
public:
    // Every font must cover these characters.
    static const std::string REQUIRED_CHARS;

    explicit FontBuilder(ArtLibrary& library) : library(library) {}

    // Reads every "*.glyphs" design in `dir` and then `dir`/fonts.txt; builds the pages.
    void build(const std::string& dir);
    // Writes fonts/<name>.fnt for every font into `outDir`; false when a file cannot be written.
    bool writeDescriptors(const std::string& outDir) const;
    std::vector<std::string> fontNames() const;

    struct CharBox {
        int id, x, y, width, height, xoffset, yoffset, xadvance;
    };

private:
    struct Glyph {
        std::vector<std::string> rows;
    };
    struct Design {
        int rows = 0;
        int base = 0;
        int spacing = 1;
        std::map<int, Glyph> glyphs;
    };
    struct Font {
        std::string name;
        int size = 0;
        bool smooth = false;
        int lineHeight = 0;
        int base = 0;
        int pageWidth = 0;
        int pageHeight = 0;
        std::vector<CharBox> chars;
    };

    ArtLibrary& library;
    std::map<std::string, Design> designs;
    std::vector<Font> fonts;

    void readDesign(const std::string& path);
    void readFontList(const std::string& path);
    void buildFont(SourceReader& reader, const std::string& name, const Options& options);
};

}  // namespace assettool
