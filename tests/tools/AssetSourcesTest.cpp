// The asset tool reads its text sources strictly: a fault names its file and line, and the
// recipes make the pictures and sounds they describe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "ArtParser.h"
#include "FontBuilder.h"
#include "SoundParser.h"
#include "SourceError.h"
#include "Synth.h"

namespace fs = std::filesystem;
using namespace assettool;

namespace {

// In a grid, o stands for ink and k for #000000, while a dot is a transparent pixel. The grids
// below keep to these characters, plus the digits of a shape, unless a fault is wanted.
const char* PALETTE =
    "color ink #222034\nramp steel #303040 #808090 #d0d0e0\npalette base\no ink\nk #000000\nend\n";

// A scratch folder of its own for each test.
class SourceFiles : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The random suffix keeps test processes that run side by side out of each other's folder,
        // since TearDown deletes the whole tree.
        dir = fs::temp_directory_path() / ("assetsources_" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Creates missing parent folders, so a name may hold one, as in "fonts/tiny.glyphs". A second
    // write to the same name replaces the old text.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a parser gets the path.
        std::ofstream(path) << text;
        return path.string();
    }

    // Parses a palette file and then `text`; returns the fault message, or "" when it parsed.
    std::string artFault(const std::string& text) {
        ArtLibrary library;
        // One parser and one library take both files, palette first, because the pictures refer to
        // the colours, ramp and palette by name.
        ArtParser parser(library);
        try {
            parser.parseFile(write("palette.art", PALETTE));
            parser.parseFile(write("pictures.art", text));
        } catch (const SourceError& e) {
            return e.what();
        }
        // No expected text in the fault table is empty, so a source that parses without a fault
        // makes the search there miss and the case fail.
        return "";
    }
};

}  // namespace

TEST_F(SourceFiles, artFaultsNameTheFileAndLine) {
    // Lines count from 1 and include blanks and comments, so the unknown statement, which has one
    // of each before it, is on 3. A bad grid row is named itself, while an unclosed grid names the
    // line that opened it. An unfilled slot comes up at the make line, where the ramp is chosen:
    // steel has three colours, so slot 4 gets none.
    const struct {
        const char* what;
        std::string text;
        std::string expected;
    } cases[] = {
        {"duplicate name", "picture a base\nok\nend\n\npicture a base\nko\nend\n",
         "pictures.art:5: duplicate picture name 'a' (first made at"},
        {"ragged grid", "picture a base\nook\nok\nend\n", "pictures.art:3: grid row is 2 wide"},
        {"unknown character", "picture a base\nok\noz\nend\n",
         "pictures.art:3: character 'z' is not in the palette"},
        {"unknown statement", "\n# comment\nsprite a base\n", "pictures.art:3: unknown statement 'sprite'"},
        {"grid without end", "picture a base\nok\n", "pictures.art:1: grid has no 'end'"},
        {"unknown ramp", "shape s base\n123\nend\nmake b s a=gold\n", "pictures.art:4: unknown ramp 'gold'"},
        {"unknown palette", "picture a nope\nok\nend\n", "pictures.art:1: unknown palette 'nope'"},
        {"unfilled slot", "shape s base\n14\nend\nmake b s a=steel\n", "pictures.art:4: shape 's':"},
        {"bad transform", "shape s base\nok\nend\nmake b s canvas=1,1\n",
         "pictures.art:4: bad transform 'canvas=1,1'"},
        {"unknown floor style", "floor f count=2 style=shiny ramp=steel\n",
         "pictures.art:1: unknown floor style 'shiny'"},
        {"duplicate across a family",
         "picture floor/f1 base\no\nend\nfloor f count=2 style=dirt ramp=steel\n",
         "duplicate picture name 'floor/f1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fault = artFault(c.text);
        // A substring search, so that a folder path in front of the file name, which changes with
        // each run, or further words after the expected part do not matter.
        EXPECT_NE(fault.find(c.expected), std::string::npos) << fault;
    }
}

// The four pictures come from one 3 by 3 shape whose filled pixels are the 2 at (1, 1) and the 3
// at (2, 1). The checks follow these two pixels through the options of make.
TEST_F(SourceFiles, makeRecoloursOutlinesAndPlacesAShape) {
    ArtLibrary library;
    ArtParser parser(library);
    parser.parseFile(write("palette.art", PALETTE));
    parser.parseFile(
        write("p.art",
              "shape s base\n...\n.23\n...\nend\n"
              "make plain s a=steel\nmake ringed s a=steel outline\n"
              "make wide s a=steel canvas=7,5\nmake \"items/x/y (2)\" s a=steel rotate=right\n"));
    const Image& plain = library.find("plain")->image;
    // Slots count from 1, so 2 takes the second colour of steel and 3 the third.
    EXPECT_EQ(plain.at(1, 1), (Rgba{0x80, 0x80, 0x90, 255}));
    EXPECT_EQ(plain.at(2, 1), (Rgba{0xd0, 0xd0, 0xe0, 255}));
    EXPECT_EQ(plain.at(0, 0).a, 0);
    const Image& ringed = library.find("ringed")->image;
    // The outline has the colour called ink and goes on transparent pixels that share a side with
    // the shape: (0, 1) is left of the 2 and (1, 0) above it, while (0, 0) meets it only at a
    // corner.
    EXPECT_EQ(ringed.at(0, 1), (Rgba{0x22, 0x20, 0x34, 255}));
    EXPECT_EQ(ringed.at(1, 0), (Rgba{0x22, 0x20, 0x34, 255}));
    EXPECT_EQ(ringed.at(0, 0).a, 0) << "the outline does not fill corners";
    const Image& wide = library.find("wide")->image;
    ASSERT_EQ(wide.width, 7);
    // The shape is centred on the canvas: (7 - 3) / 2 = 2 columns and (5 - 3) / 2 = 1 row are
    // added, which takes (1, 1) to (3, 2).
    EXPECT_EQ(wide.at(3, 2), plain.at(1, 1));
    const Picture* worn = library.find("items/x/y (2)");
    ASSERT_NE(worn, nullptr);
    // A right turn of a 3 by 3 grid takes (x, y) to (2 - y, x), so the 3 at (2, 1) lands on (1,
    // 2).
    EXPECT_EQ(worn->image.at(1, 2), plain.at(2, 1));
}

TEST_F(SourceFiles, wallFamilyMakesTopsFacesAndIceEdges) {
    ArtLibrary library;
    ArtParser parser(library);
    parser.parseFile(write("palette.art", PALETTE));
    parser.parseFile(
        write("w.art", "wall rock_a style=rock ramp=steel\nwall ice_b style=ice ramp=steel edges\n"));
    // One wall statement makes a whole family of names. The ice line adds the word edges and gets
    // pieces such as middle_top and single; the rock line goes without it, and the last check
    // wants no top piece there.
    for (const char* name : {"wall/rock_a0", "wall/rock_a3", "wall/rock_a_end0", "wall/rock_a_end3",
                             "wall/ice_b_middle_top", "wall/ice_b_single"}) {
        SCOPED_TRACE(name);
        const Picture* p = library.find(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->image.width, 32);
        EXPECT_EQ(p->image.height, 32);
    }
    EXPECT_EQ(library.find("wall/rock_a_top"), nullptr);
}

TEST_F(SourceFiles, fontDesignsMustCoverEveryCharacter) {
    std::string design = "design tiny rows=2 base=2\n";
    // Taking the characters from FontBuilder keeps the design complete but for Q when that list
    // grows. The space has to be spelled as a word.
    for (char c : FontBuilder::REQUIRED_CHARS)
        if (c != 'Q')
            design += std::string("glyph ") + (c == ' ' ? "space" : std::string(1, c)) + "\n#.\n.#\n";
    write("fonts/tiny.glyphs", design);
    write("fonts/fonts.txt", "font tiny_8 design=tiny scale=1 size=8\n");
    ArtLibrary library;
    FontBuilder fonts(library);
    // The message matters as well as the throw, hence a try block. FAIL records the failure and
    // returns from the test, so the handler below does not swallow it.
    try {
        fonts.build((dir / "fonts").string());
        FAIL() << "a design without Q was accepted";
    } catch (const SourceError& e) {
        // The fault points at the font line that uses the design, not at the design file.
        EXPECT_NE(std::string(e.what()).find("fonts.txt:1: design 'tiny' lacks the glyph 'Q'"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(SourceFiles, fontPageAndDescriptorAgree) {
    std::string design = "design tiny rows=3 base=2 spacing=1\n";
    // The glyphs share one drawing, so the box and ink checks hold whichever character comes first
    // on the page.
    for (char c : FontBuilder::REQUIRED_CHARS)
        design += std::string("glyph ") + (c == ' ' ? "space" : std::string(1, c)) + "\n#.\n##\n..\n";
    write("fonts/tiny.glyphs", design);
    // 2 columns and one spacing column by the horizontal scale, 3 rows by the vertical scale,
    // plus one design pixel of border on each side.
    const struct {
        const char* what;
        std::string font;
        // Square scale: width 2 * 2 + 2 * 2 = 8, height 3 * 2 + 2 * 2 = 10, advance (2 + 1) * 2 +
        // 2 = 8, which takes in one border width. scaleX=1 shrinks the horizontal side alone:
        // width 2 + 2 = 4, advance 3 + 1 = 4. Without a border the width is 2 * 3 = 6 and the
        // advance 3 * 3 = 9.
        std::string box;
        // The values put the glyph's box at (2, 2) on the page. The last ink is design column 1,
        // row 1, so at square scale its far pixel is 2 + 2 of border + 3 = 7 both ways; in the
        // narrow case x is 2 + 1 + 1 = 4.
        int inkX, inkY;  // the last ink pixel of the first glyph on the page
    } cases[] = {
        {"square scale", "font tiny_x design=tiny scale=2 size=6 style=border smooth\n",
         "width=\"8\" height=\"10\" xoffset=\"-2\" yoffset=\"-2\" xadvance=\"8\"", 7, 7},
        {"narrow scale", "font tiny_x design=tiny scaleX=1 scale=2 size=6 style=border smooth\n",
         "width=\"4\" height=\"10\" xoffset=\"-1\" yoffset=\"-2\" xadvance=\"4\"", 4, 7},
        {"wide plain", "font tiny_x design=tiny scaleX=3 scale=1 size=6 smooth\n",
         "width=\"6\" height=\"3\" xoffset=\"0\" yoffset=\"0\" xadvance=\"9\"", 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The font list is rewritten while the design file stays. The library is new for each
        // case, so a page found in it was built from this font line.
        write("fonts/fonts.txt", c.font);
        ArtLibrary library;
        FontBuilder fonts(library);
        fonts.build((dir / "fonts").string());
        const auto* page = library.find("fonts/tiny_x");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->image.at(c.inkX, c.inkY).r, 255);
        // One step down and right leaves the ink, because the third row of the design is blank.
        EXPECT_EQ(page->image.at(c.inkX + 1, c.inkY + 1).r, 0);
        ASSERT_TRUE(fonts.writeDescriptors(dir.string()));
        std::ifstream in(dir / "fonts" / "tiny_x.fnt");
        // The extra parentheses around the first iterator make this a variable; without them the
        // line would declare a function.
        const std::string fnt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(fnt.find("<info face=\"tiny_x\" size=\"6\" smooth=\"1\"/>"), std::string::npos) << fnt;
        EXPECT_NE(fnt.find("<page id=\"0\" file=\"fonts/tiny_x\"/>"), std::string::npos);
        EXPECT_NE(fnt.find("id=\"65\""), std::string::npos);
        EXPECT_NE(fnt.find(c.box), std::string::npos) << fnt;
    }
}

TEST_F(SourceFiles, soundFaultsNameTheFileAndLine) {
    // In the short pattern case the voice line sets the length to 4 steps, and the drums line with
    // 2 is the one at fault. An unknown pattern or voice is reported where the name is used, not
    // at the start of the track.
    const struct {
        const char* what;
        std::string text;
        std::string expected;
    } cases[] = {
        {"duplicate name", "effect a\n tone from=100 len=0.1\nend\neffect a\n tone from=100 len=0.1\nend\n",
         "s.txt:4: duplicate sound name 'a'"},
        {"short pattern line",
         "track t tempo=100 key=c mode=major\n voice v\n pattern A\n  v 1 2 3 4\n  drums k .\n end\n order "
         "A\nend\n",
         "s.txt:5: line has 2 steps, the pattern 4"},
        {"bad note",
         "track t tempo=100 key=c mode=major\n voice v\n pattern A\n  v 1 x\n end\n order A\nend\n",
         "s.txt:4: bad note 'x'"},
        {"unknown pattern",
         "track t tempo=100 key=c mode=major\n voice v\n pattern A\n  v 1\n end\n order A B\nend\n",
         "s.txt:6: order names the unknown pattern 'B'"},
        {"unknown voice", "track t tempo=100 key=c mode=major\n pattern A\n  lead 1\n end\nend\n",
         "s.txt:3: pattern line names the unknown voice 'lead'"},
        {"unknown key", "track t tempo=100 key=h mode=major\nend\n", "s.txt:1: unknown key 'h'"},
        {"unknown option", "effect a\n tone from=100 len=0.1 volume=2\nend\n",
         "s.txt:2: unknown option 'volume'"},
        {"tone without length", "effect a\n tone from=100\nend\n", "s.txt:2: missing option 'len'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new parser for each case, because the names a and t come back in several of them and
        // would count as duplicates in a shared one.
        SoundParser parser;
        std::string fault;
        try {
            parser.parseFile(write("s.txt", c.text));
        } catch (const SourceError& e) {
            fault = e.what();
        }
        EXPECT_NE(fault.find(c.expected), std::string::npos) << fault;
    }
}

TEST_F(SourceFiles, tracksPlayWholePassesUpToTheirMinimumAndEffectsAreNormalised) {
    SoundParser parser;
    // The bars in a step line are separators and take no time, so the voice and the drums both
    // have 8 steps.
    parser.parseFile(write("s.txt",
                           "track t tempo=120 key=a mode=minor steps=2 min=3\n"
                           " voice v wave=square gain=2\n"
                           " pattern A\n  v 1 _ 5 . | 3 _ _ 8'\n  drums k h s h | k h s c\n end\n"
                           " order A A\nend\n"
                           "effect e\n tone wave=noise from=900 to=100 len=0.2 gain=5\nend\n"));
    const SoundBook& book = parser.book();
    ASSERT_EQ(book.tracks.size(), 1u);
    // Two patterns of 8 half-beat steps at 120 beats a minute = 4 s, so one pass covers 3 s.
    const auto track = Synth::track(book.tracks[0]);
    // The pass is played whole and not cut at the minimum: 4 s of samples come out for min=3.
    EXPECT_EQ(track.size(), static_cast<size_t>(4 * Synth::RATE));
    float peak = 0;
    for (float s : track) peak = std::max(peak, std::abs(s));
    // Both sources ask for a gain above 1, yet the loudest sample ends at the fixed peak, so gain
    // does not set the level of the finished sound.
    EXPECT_NEAR(peak, Synth::MUSIC_PEAK, 1e-3);
    const auto effect = Synth::effect(book.effects[0]);
    EXPECT_EQ(effect.size(), static_cast<size_t>(0.2 * Synth::RATE));
    peak = 0;
    for (float s : effect) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, Synth::EFFECT_PEAK, 1e-3);
    // Compared exactly, since a sound that breaks off above or below zero is heard as a click.
    EXPECT_EQ(effect.back(), 0.f) << "an effect ends silent";
}
