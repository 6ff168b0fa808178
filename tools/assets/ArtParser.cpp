/*
 * Turns text art sources into pictures and puts them in the shared library. parseFile feeds
 * statements to a dispatcher that picks a handler by the first word, and the handlers for palettes
 * and grids read on through the same reader up to their 'end' line. Colours, ramps, palettes and
 * shapes stay in the parser between statements and files, so a name must be defined before the
 * statement that uses it. A picture is painted as soon as its grid is read, while a shape is only
 * stored and gets painted by each make statement that names it. Floors, walls and interface pieces
 * are drawn by the painter classes from options instead of a grid.
 */
#include "ArtParser.h"

#include <stdexcept>

#include "SourceError.h"
#include "TilePainter.h"
#include "UiPainter.h"

namespace assettool {

namespace {

// Checks only the minimum, with the verb itself counted as a word, so extra words pass unless the
// caller tests for them. Callers index words up to count - 1 straight afterwards and rely on fail
// not returning.
void expectWords(const SourceReader& reader, const std::vector<std::string>& words, size_t count,
                 const char* usage) {
    if (words.size() < count) reader.fail(std::string("expected: ") + usage);
}

}  // namespace

void ArtParser::parseFile(const std::string& path) {
    SourceReader reader(path);
    // The handlers share this reader, so after a palette or grid the loop goes on with the line
    // that follows its 'end'.
    std::string line;
    while (reader.nextStatement(line)) statement(reader, SourceReader::words(line));
}

void ArtParser::statement(SourceReader& reader, const std::vector<std::string>& words) {
    // Relies on nextStatement handing over only lines that hold at least one word.
    const std::string& verb = words[0];
    if (verb == "color") {
        expectWords(reader, words, 3, "color NAME COLOUR");
        colors.addColor(words[1], colorOf(reader, words[2]));
    } else if (verb == "ramp") {
        expectWords(reader, words, 5, "ramp NAME SHADOW BASE LIGHT");
        colors.addRamp(words[1], colorOf(reader, words[2]), colorOf(reader, words[3]),
                       colorOf(reader, words[4]));
    } else if (verb == "palette") {
        readPalette(reader, words);
    } else if (verb == "picture") {
        expectWords(reader, words, 3, "picture NAME PALETTE [outline]");
        if (words.size() > 4 || (words.size() == 4 && words[3] != "outline"))
            reader.fail("expected: picture NAME PALETTE [outline]");
        // Looked up before the grid is read, so an unknown palette is reported at the picture
        // statement. The reference stays valid because reading a grid does not touch the palettes.
        const Palette& palette = paletteNamed(reader, words[2]);
        const int line = reader.lineNumber();
        Image image = paint(reader.path(), line + 1, readGrid(reader), palette);
        // The check above lets a fourth word through only if it is 'outline', so the count alone
        // decides here.
        if (words.size() == 4) image = outlined(image, palette);
        library.add({words[1], image, reader.path(), line});
    } else if (verb == "shape") {
        expectWords(reader, words, 3, "shape NAME PALETTE");
        if (shapes.count(words[1])) reader.fail("duplicate shape name '" + words[1] + "'");
        // The result is dropped on purpose: the call is there to fail now, at the shape statement,
        // if the palette does not exist. The shape keeps the palette's name, and make looks it up
        // again.
        paletteNamed(reader, words[2]);
        const int line = reader.lineNumber();
        // Nothing is painted yet, so a grid may use characters its palette lacks as long as each
        // make supplies them. The file and first row line are kept because make may run from
        // another file.
        shapes[words[1]] = {readGrid(reader), words[2], reader.path(), line + 1};
    } else if (verb == "make") {
        make(reader, words);
    } else if (verb == "floor") {
        floorFamily(reader, words);
    } else if (verb == "wall") {
        wallFamily(reader, words);
    } else if (verb == "shadow" || verb == "bubble" || verb == "bar" || verb == "screen") {
        procedural(reader, words);
    } else {
        reader.fail("unknown statement '" + verb + "'");
    }
}

// Collects the entries in a local palette and stores it only on reaching 'end', so a palette
// cannot name itself as its parent. An entry for a character that is already there replaces it,
// which is how a child overrides its parent.
void ArtParser::readPalette(SourceReader& reader, const std::vector<std::string>& words) {
    expectWords(reader, words, 2, "palette NAME [PARENT]");
    if (palettes.count(words[1])) reader.fail("duplicate palette name '" + words[1] + "'");
    // Gives '.' and the space a default colour, so grids can use them without an entry.
    Palette palette{{'.', Rgba{}}, {' ', Rgba{}}};
    // Copies the parent, so entries added below leave the parent as it was. The copy also replaces
    // the two defaults, which the parent received in the same way.
    if (words.size() > 2) palette = paletteNamed(reader, words[2]);
    std::string line;
    while (reader.nextStatement(line)) {
        const auto entry = SourceReader::split(line);
        if (entry[0] == "end") {
            palettes[words[1]] = palette;
            return;
        }
        if (entry.size() != 2 || entry[0].size() != 1) reader.fail("palette entry must be: CHAR COLOUR");
        palette[entry[0][0]] = colorOf(reader, entry[1]);
    }
    // Reached only when the file runs out before an 'end' line.
    reader.fail("palette '" + words[1] + "' has no 'end'");
}

// Returns at least one row, all of equal width; paint depends on both, as it takes the width from
// the first row. Rows are kept one per line read, because paint works out a row's source line by
// adding its index to the first line.
std::vector<std::string> ArtParser::readGrid(SourceReader& reader) {
    // Remembered for the missing 'end' error, since by then the reader has run to the end of the
    // file.
    const int start = reader.lineNumber();
    std::vector<std::string> rows;
    std::string line;
    while (reader.nextLine(line)) {
        const auto words = SourceReader::split(line);
        // A line whose only word is 'end' closes the grid, so it cannot serve as a picture row.
        if (words.size() == 1 && words[0] == "end") {
            if (rows.empty()) reader.fail("empty grid");
            return rows;
        }
        if (!rows.empty() && line.size() != rows[0].size())
            reader.fail("grid row is " + std::to_string(line.size()) + " wide, the first row " +
                        std::to_string(rows[0].size()));
        rows.push_back(line);
    }
    throw SourceError(reader.path(), start, "grid has no 'end'");
}

Image ArtParser::paint(const std::string& file, int firstLine, const std::vector<std::string>& rows,
                       const Palette& palette) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto it = palette.find(rows[y][x]);
            if (it == palette.end())
                throw SourceError(file, firstLine + y,
                                  std::string("character '") + rows[y][x] + "' is not in the palette");
            image.at(x, y) = it->second;
        }
    }
    return image;
}

// rotate=left|right, crop=X,Y,W,H or canvas=W,H (centred on a larger empty picture).
Image ArtParser::transform(SourceReader& reader, const Image& image, const std::string& word) {
    // make passes only words with an '=' after the second character or later, so a real position
    // is found here.
    const auto eq = word.find('=');
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    std::vector<int> numbers;
    for (const auto& part : SourceReader::split(value, ',')) {
        try {
            numbers.push_back(std::stoi(part));
        } catch (const std::exception&) {
            // Stands for a part that is not a number; the crop and canvas checks below both refuse
            // -1. For rotate the list is filled the same way but not used.
            numbers.push_back(-1);
        }
    }
    if (key == "rotate" && (value == "left" || value == "right")) {
        // Width and height swap. In a picture 3 wide and 2 high, the top left pixel (0, 0) goes to
        // (1, 0), the top right corner, when turned right, and to (0, 2), the bottom left corner,
        // when turned left.
        Image out(image.height, image.width);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (value == "right")
                    out.at(image.height - 1 - y, x) = image.at(x, y);
                else
                    out.at(y, image.width - 1 - x) = image.at(x, y);
            }
        return out;
    }
    // The count is tested first so that the indexing after it stays within the list. The rectangle
    // may touch the edge: crop=8,0,8,16 fits a 16 x 16 shape because 8 + 8 = 16.
    if (key == "crop" && numbers.size() == 4 && numbers[2] > 0 && numbers[3] > 0 && numbers[0] >= 0 &&
        numbers[1] >= 0 && numbers[0] + numbers[2] <= image.width && numbers[1] + numbers[3] <= image.height)
        return image.cropped(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (key == "canvas" && numbers.size() == 2 && numbers[0] >= image.width && numbers[1] >= image.height) {
        Image out(numbers[0], numbers[1]);
        // An odd difference leaves the spare pixel on the right or at the bottom: a shape 5 wide
        // on a canvas 8 wide starts at (8 - 5) / 2 = 1, with 2 columns after it.
        out.copyFrom(image, (numbers[0] - image.width) / 2, (numbers[1] - image.height) / 2);
        return out;
    }
    // There is no return after this, so the function depends on fail throwing.
    reader.fail("bad transform '" + word +
                "' (rotate=left|right, crop=X,Y,W,H inside the shape, canvas=W,H at least the shape)");
}

// Rings every figure with the palette's outline colour 'o': each empty pixel next to a drawn one
// (left, right, above, below) takes it.
Image ArtParser::outlined(const Image& image, const Palette& palette) {
    // A palette without an 'o' entry falls back to a fixed opaque colour, so outlining does not
    // fail for lack of one.
    const auto ink = palette.find('o');
    const Rgba color = ink == palette.end() ? Rgba{34, 32, 52, 255} : ink->second;
    // Neighbours are read from the untouched input while the ring goes into the copy. Testing the
    // copy would count fresh ring pixels as drawn and let the outline spread.
    Image out = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).a != 0) continue;
            // The contains tests keep the neighbour reads inside the picture. The size does not
            // grow, so a figure touching the border gets no ring on that side; for a shape,
            // canvas= can add the room first.
            const bool edge = (image.contains(x - 1, y) && image.at(x - 1, y).a != 0) ||
                              (image.contains(x + 1, y) && image.at(x + 1, y).a != 0) ||
                              (image.contains(x, y - 1) && image.at(x, y - 1).a != 0) ||
                              (image.contains(x, y + 1) && image.at(x, y + 1).a != 0);
            if (edge) out.at(x, y) = color;
        }
    }
    return out;
}

// Returns a reference into the map, which stays valid when more palettes are added. A caller that
// wants to change the palette must copy it first.
const ArtParser::Palette& ArtParser::paletteNamed(SourceReader& reader, const std::string& name) const {
    const auto it = palettes.find(name);
    if (it == palettes.end()) reader.fail("unknown palette '" + name + "'");
    return it->second;
}

Rgba ArtParser::colorOf(SourceReader& reader, const std::string& text) const {
    Rgba c;
    if (!colors.resolve(text, c)) reader.fail("unknown colour '" + text + "'");
    return c;
}

// Checks the name first, then returns exactly three tones, which make relies on when it indexes 0
// to 2.
std::vector<Rgba> ArtParser::rampOf(SourceReader& reader, const std::string& name) const {
    if (!colors.hasRamp(name)) reader.fail("unknown ramp '" + name + "'");
    return {colors.rampTone(name, 0), colors.rampTone(name, 1), colors.rampTone(name, 2)};
}

// make NAME SHAPE [a=RAMP] [b=RAMP] [c=RAMP] [X=COLOUR ...] [flip]
void ArtParser::make(SourceReader& reader, const std::vector<std::string>& words) {
    expectWords(reader, words, 3, "make NAME SHAPE [a=RAMP b=RAMP c=RAMP CHAR=COLOUR flip]");
    const auto shape = shapes.find(words[2]);
    if (shape == shapes.end()) reader.fail("unknown shape '" + words[2] + "'");
    // A copy, so the recolouring below affects this one picture and not the shape's palette.
    Palette palette = paletteNamed(reader, shape->second.palette);
    bool flip = false, outline = false;
    std::vector<std::string> transforms;
    for (size_t i = 3; i < words.size(); ++i) {
        if (words[i] == "flip" || words[i] == "outline") {
            (words[i] == "flip" ? flip : outline) = true;
            continue;
        }
        // The position of '=' tells the options apart: at index 1 the word sets a character, as in
        // 'a=RAMP', and further on it is a transform, as in 'crop=' with index 4. No '=' at all,
        // or one at the very start, is refused below.
        const auto eq = words[i].find('=');
        if (eq != std::string::npos && eq > 1) {
            transforms.push_back(words[i]);
            continue;
        }
        if (eq != 1)
            reader.fail(
                "expected a=RAMP, b=RAMP, c=RAMP, CHAR=COLOUR, flip, outline, rotate=, crop= or canvas=, got "
                "'" +
                words[i] + "'");
        const char key = words[i][0];
        const std::string value = words[i].substr(2);
        // Each ramp letter fills three digit characters: a sets '1' to '3', b sets '4' to '6' and
        // c sets '7' to '9'. For b and tone 2 the sum is '1' + 1 * 3 + 2 = '6'. Options apply from
        // left to right, so a later '6=COLOUR' replaces that tone.
        if (key >= 'a' && key <= 'c') {
            const auto ramp = rampOf(reader, value);
            for (int tone = 0; tone < 3; ++tone)
                palette[static_cast<char>('1' + (key - 'a') * 3 + tone)] = ramp[tone];
        } else {
            palette[key] = colorOf(reader, value);
        }
    }
    Image image;
    try {
        image = paint(shape->second.file, shape->second.firstLine, shape->second.rows, palette);
    } catch (const SourceError& e) {
        // The caught message speaks of the shape's grid; failing again through the reader adds the
        // make statement that asked for it.
        reader.fail(std::string("shape '") + words[2] + "': " + e.what());
    }
    // Transforms run in the order written, but the outline follows them and the flip comes last,
    // wherever those words stand. Cropping therefore cannot cut the ring off, and 'o=COLOUR' sets
    // the ring's colour because the altered palette is used.
    for (const auto& t : transforms) image = transform(reader, image, t);
    if (outline) image = outlined(image, palette);
    if (flip) image = image.mirrored();
    add(reader, words[1], image);
}

// floor ROW count=N style=STYLE ramp=RAMP [ramp2=RAMP] [seed=N]
void ArtParser::floorFamily(SourceReader& reader, const std::vector<std::string>& words) {
    expectWords(reader, words, 2, "floor ROW count=N style=STYLE ramp=RAMP [ramp2=RAMP] [seed=N]");
    const Options options(reader, words, 2);
    options.allow({"count", "style", "ramp", "ramp2", "seed"});
    // The default of 0 lies outside the range, so leaving count out is refused by the same check.
    const int count = options.integer("count", 0);
    if (count < 1 || count > 10) reader.fail("count must be 1 to 10");
    // Without ramp2 the first ramp serves for both, so the painter receives two ramps either way.
    TilePainter::Params params{options.text("style"), rampOf(reader, options.text("ramp")),
                               rampOf(reader, options.text("ramp2", options.text("ramp"))),
                               static_cast<unsigned>(options.integer("seed", 1))};
    for (int i = 0; i < count; ++i) {
        try {
            // Numbers start at 0, so ROW 'moss' with count=3 gives floor/moss0 to floor/moss2. The
            // limit of 10 keeps the number to one digit.
            add(reader, "floor/" + words[1] + std::to_string(i), TilePainter::floor(params, i));
        } catch (const std::invalid_argument& e) {
            // The painter knows nothing of source files; passing its message through the reader
            // ties it to the statement.
            reader.fail(e.what());
        }
    }
}

// wall ROW style=STYLE ramp=RAMP [ramp2=RAMP] [seed=N] [edges]
void ArtParser::wallFamily(SourceReader& reader, const std::vector<std::string>& words) {
    expectWords(reader, words, 2, "wall ROW style=STYLE ramp=RAMP [ramp2=RAMP] [seed=N] [edges]");
    const Options options(reader, words, 2);
    options.allow({"style", "ramp", "ramp2", "seed", "edges"});
    TilePainter::Params params{options.text("style"), rampOf(reader, options.text("ramp")),
                               rampOf(reader, options.text("ramp2", options.text("ramp"))),
                               static_cast<unsigned>(options.integer("seed", 1))};
    // A row named 'brick' gives wall/brick0 to wall/brick3 for the tops, wall/brick_end0 to
    // wall/brick_end3 for the faces and, with 'edges', one wall/brick_ picture per edge suffix.
    const std::string stem = "wall/" + words[1];
    try {
        for (int i = 0; i < 4; ++i) add(reader, stem + std::to_string(i), TilePainter::wallTop(params, i));
        for (int i = 0; i < 4; ++i)
            add(reader, stem + "_end" + std::to_string(i), TilePainter::wallFace(params, i));
        if (options.has("edges"))
            for (const auto& suffix : TilePainter::edgeSuffixes())
                add(reader, stem + "_" + suffix, TilePainter::wallEdge(params, suffix));
    } catch (const std::invalid_argument& e) {
        reader.fail(e.what());
    }
}

// shadow NAME kind=K | bubble NAME ... | bar NAME ... | screen NAME ...
void ArtParser::procedural(SourceReader& reader, const std::vector<std::string>& words) {
    expectWords(reader, words, 2, "VERB NAME OPTIONS");
    // Options begin at the third word, after the verb and the name. Each branch first lists the
    // keys its own verb accepts.
    const Options options(reader, words, 2);
    try {
        if (words[0] == "shadow") {
            options.allow({"kind"});
            add(reader, words[1], UiPainter::shadow(options.text("kind")));
        } else if (words[0] == "bubble") {
            options.allow({"width", "height", "tail", "fill", "ink"});
            add(reader, words[1],
                UiPainter::bubble(options.integer("width", 156), options.integer("height", 44),
                                  options.text("tail", "left"),
                                  colorOf(reader, options.text("fill", "#ffffff")),
                                  colorOf(reader, options.text("ink", "#000000"))));
        } else if (words[0] == "bar") {
            options.allow({"width", "height", "ramp", "frame"});
            add(reader, words[1],
                UiPainter::bar(options.integer("width", 24), options.integer("height", 4),
                               rampOf(reader, options.text("ramp")), options.has("frame")));
        } else {
            // Only 'screen' is left here, since statement sends no other verb. The final true
            // marks the picture as separate, which keeps it out of the atlas.
            options.allow({"style", "width", "height"});
            add(reader, words[1],
                UiPainter::screen(options.text("style"), options.integer("width", 320),
                                  options.integer("height", 480)),
                true);
        }
    } catch (const std::invalid_argument& e) {
        reader.fail(e.what());
    }
}

// Records the reader's current line, which is right for statements that fit on one line. The
// picture statement calls the library itself because its grid has already moved the reader on.
void ArtParser::add(SourceReader& reader, const std::string& name, Image image, bool separate) {
    library.add({name, std::move(image), reader.path(), reader.lineNumber(), separate});
}

}  // namespace assettool
