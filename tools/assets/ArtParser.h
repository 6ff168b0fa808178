#pragma once

#include <map>
#include <string>
#include <vector>

#include "ArtLibrary.h"
#include "ColorTable.h"
#include "SourceReader.h"

namespace assettool {

// Reads the picture sources of data/art (format in data/art/README.md) and adds every picture
// they make to the library. Owned by the art build for one run; palettes, shapes, colours and
// ramps are shared between files, read in the order the files are given.
class ArtParser {
public:
    explicit ArtParser(ArtLibrary& library) : library(library) {}

    void parseFile(const std::string& path);

private:
    using Palette = std::map<char, Rgba>;
    struct Shape {
        std::vector<std::string> rows;
        std::string palette;
        std::string file;
        int firstLine = 0;
    };

    ArtLibrary& library;
    ColorTable colors;
    std::map<std::string, Palette> palettes;
    std::map<std::string, Shape> shapes;

    void statement(SourceReader& reader, const std::vector<std::string>& words);
    void readPalette(SourceReader& reader, const std::vector<std::string>& words);
    std::vector<std::string> readGrid(SourceReader& reader);
    static Image paint(const std::string& file, int firstLine, const std::vector<std::string>& rows,
                       const Palette& palette);
    static Image transform(SourceReader& reader, const Image& image, const std::string& word);
    static Image outlined(const Image& image, const Palette& palette);
    const Palette& paletteNamed(SourceReader& reader, const std::string& name) const;
    Rgba colorOf(SourceReader& reader, const std::string& text) const;
    std::vector<Rgba> rampOf(SourceReader& reader, const std::string& name) const;
    void make(SourceReader& reader, const std::vector<std::string>& words);
    void floorFamily(SourceReader& reader, const std::vector<std::string>& words);
    void wallFamily(SourceReader& reader, const std::vector<std::string>& words);
    void procedural(SourceReader& reader, const std::vector<std::string>& words);
    void add(SourceReader& reader, const std::string& name, Image image, bool separate = false);
};

}  // namespace assettool
