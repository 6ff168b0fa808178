/*
 * Checks that a texture atlas is read correctly from its XML descriptor and that faulty
 * descriptors fail with an AssetError a person can act on. Most tests pass XML text straight to
 * TextureAtlas::fromXml with a blank page made in memory, and messageOf turns the error into text
 * to search. The later tests use real files: the built assets with their bitmap fonts, and a
 * scratch folder holding a descriptor with its page beside it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/AssetXml.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureAtlas.h"

namespace {

// The size matters: the out-of-page cases and their expected messages rely on 64 x 32.
std::shared_ptr<const Bitmap> page64() {
    return std::make_shared<const Bitmap>(64, 32);
}

// Gives the text of the AssetError, or an empty string when the XML loads. A faulty descriptor
// that is wrongly accepted therefore fails the caller's search for "test.xml". Exceptions of
// another type pass through and fail the test.
std::string messageOf(const std::string& xml) {
    try {
        TextureAtlas::fromXml(page64(), xml, "test.xml");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Follows three sub-textures from XML to image: a plain one, one with a frame larger than its
// region, and one with a pivot.
TEST(TextureAtlas, readsRegionsFramesPivotsAndNamesByPrefix) {
    auto atlas =
        TextureAtlas::fromXml(page64(),
                              "<TextureAtlas imagePath=\"a.png\">"
                              "<SubTexture name=\"items/sword\" x=\"0\" y=\"0\" width=\"10\" height=\"12\"/>"
                              "<SubTexture name=\"items/axe\" x=\"10\" y=\"0\" width=\"8\" height=\"8\""
                              " frameX=\"-2\" frameY=\"-3\" frameWidth=\"12\" frameHeight=\"14\"/>"
                              "<SubTexture name=\"hero\" x=\"20\" y=\"0\" width=\"16\" height=\"16\""
                              " pivotX=\"8\" pivotY=\"16\"/>"
                              "</TextureAtlas>");
    // Names come back sorted, not in document order: the sword stands first in the XML, yet the
    // axe leads here.
    EXPECT_EQ(atlas->getNames("items/"), (std::vector<std::string>{"items/axe", "items/sword"}));
    EXPECT_EQ(atlas->getNames().size(), 3u);
    EXPECT_EQ(atlas->getTexture("nothing"), nullptr);
    auto axe = atlas->getTexture("items/axe");
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe, atlas->getTexture("items/axe"));  // shared
    // The axe's region is 8 x 8, but a texture with a frame reports the frame's size, 12 x 14. The
    // region itself keeps its place on the page, at x = 10.
    EXPECT_EQ(axe->width(), 12);
    EXPECT_EQ(axe->height(), 14);
    EXPECT_EQ(axe->region().x, 10);
    // An image takes its pivot from the texture it is built with.
    Image hero(atlas->getTexture("hero"));
    EXPECT_EQ(hero.pivotX, 8);
    EXPECT_EQ(hero.pivotY, 16);
    // Changing the texture must also update the image's size, from the hero's 16 to the axe's
    // frame width of 12.
    hero.setTexture(axe);
    EXPECT_EQ(hero.width(), 12);
}

TEST(TextureAtlas, malformedDescriptorsGiveClearErrors) {
    struct Case {
        const char* xml;
        const char* expected;
    };
    // Each descriptor has one fault, so the expected fragment can come from that check alone. The
    // region that starts at x = 60 with width 8 would end at 68, past the page's 64 columns.
    const Case cases[] = {
        {"<TextureAtlas><SubTexture name=\"a\"", "malformed XML"},
        {"<Atlas/>", "no <TextureAtlas>"},
        {"<TextureAtlas><SubTexture x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
         "lacks the attribute name"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\"/></TextureAtlas>",
         "lacks the attribute height"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"zero\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
         "bad x \"zero\""},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"60\" y=\"0\" width=\"8\" height=\"1\"/></TextureAtlas>",
         "outside the 64 x 32 page"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>"
         "<SubTexture name=\"a\" x=\"1\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
         "name used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string message = messageOf(c.xml);
        // The name given to fromXml must be in the message too, so that whoever reads it knows
        // which descriptor to mend.
        EXPECT_NE(message.find("test.xml"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST(TextureAtlas, numbersMustBeWholeAndInRangeAndErrorsNameTheLine) {
    // The faulty sub-texture sits on line 3.
    auto atlas = [](const std::string& attrs) {
        return "<TextureAtlas imagePath=\"a.png\">\n<SubTexture name=\"ok\" x=\"0\" y=\"0\" width=\"1\" "
               "height=\"1\"/>\n<SubTexture name=\"a\" " +
               attrs + "/>\n</TextureAtlas>";
    };
    // Gives the frame size cases a valid frame origin, so that the error found is the one about
    // frameWidth or frameHeight.
    const std::string frame = " frameX=\"0\" frameY=\"0\"";
    struct Case {
        std::string attrs;
        const char* expected;
    };
    // The numbers are picked to slip through a careless conversion. 4294967297 is 2^32 + 1 and
    // would wrap to a valid height of 1 in 32 bits, while 1e300, nan and inf are valid
    // floating-point text with no whole-number equivalent. Zero is refused as a width although it
    // is fine as an x.
    const Case cases[] = {
        {"x=\"1.5\" y=\"0\" width=\"1\" height=\"1\"",
         "<SubTexture> has a bad x \"1.5\" (a whole number from 0"},
        {"x=\"-1\" y=\"0\" width=\"1\" height=\"1\"", "<SubTexture> has a bad x \"-1\""},
        {"x=\"0\" y=\"1e300\" width=\"1\" height=\"1\"", "<SubTexture> has a bad y \"1e300\""},
        {"x=\"0\" y=\"0\" width=\"0\" height=\"1\"", "<SubTexture> has a bad width \"0\""},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"4294967297\"", "<SubTexture> has a bad height \"4294967297\""},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"nan\"", "<SubTexture> has a bad height \"nan\""},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameX=\"1e300\"",
         "<SubTexture> has a bad frameX \"1e300\""},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameY=\"0.5\" frameX=\"0\"",
         "<SubTexture> has a bad frameY"},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameWidth=\"-3\"" + frame,
         "<SubTexture> has a bad frameWidth \"-3\""},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameHeight=\"inf\"" + frame,
         "<SubTexture> has a bad frameHeight \"inf\""},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"1\" pivotX=\"1e300\"",
         "<SubTexture> has a bad pivotX \"1e300\""},
        {"x=\"0\" y=\"0\" width=\"1\" height=\"1\" pivotY=\"-inf\"",
         "<SubTexture> has a bad pivotY \"-inf\""},
        {"x=\"60\" y=\"0\" width=\"8\" height=\"1\"",
         "SubTexture \"a\": region lies outside the 64 x 32 page"},
        {"x=\"0\" y=\"0\" width=\"1\"", "<SubTexture> lacks the attribute height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        std::string message = messageOf(atlas(c.attrs));
        EXPECT_NE(message.find(std::string("test.xml: line 3: ") + c.expected), std::string::npos) << message;
    }
    // The last pixel of the page is still inside: 63 + 1 = 64 and 31 + 1 = 32. The bounds check
    // must therefore compare the region's end with the page size and let equality pass.
    auto fine = TextureAtlas::fromXml(
        page64(), atlas("x=\"63\" y=\"31\" width=\"1\" height=\"1\" pivotX=\"0.5\""), "test.xml");
    EXPECT_EQ(fine->getTexture("a")->pivotX, 0.5) << "a pivot may lie between pixels";
}

TEST(TextureAtlas, theBuiltAtlasAndEveryBuiltFontLoad) {
    // The folder is set by the build, so this test needs the assets to have been built first.
    const std::filesystem::path assets = QUILLMERE_ASSET_DIR;
    auto atlas = TextureAtlas::fromFile((assets / "atlas.xml").string());
    EXPECT_FALSE(atlas->getNames().empty());
    int fonts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "fonts")) {
        if (entry.path().extension() != ".fnt") continue;
        SCOPED_TRACE(entry.path().string());
        std::shared_ptr<BitmapFont> font;
        // Fonts are loaded against the atlas, so it has to be read before them. If loading throws,
        // font stays null and the guard below lets the loop go on to report the other fonts too.
        EXPECT_NO_THROW(font = BitmapFont::fromFile(entry.path().string(), *atlas));
        if (font) {
            EXPECT_NE(font->glyph('A'), nullptr);
        }
        ++fonts;
    }
    // Without a lower bound, an empty font folder would pass, because the loop would have checked
    // nothing.
    EXPECT_GE(fonts, 9);
}

// On some systems a folder can be opened like a file and fails only when it is read, so readFile
// has to tell the two apart itself and say so.
TEST(AssetXml, aFolderIsNoFile) {
    try {
        AssetXml::readFile(std::filesystem::temp_directory_path().string());
        ADD_FAILURE() << "a folder was read";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("not a plain file"), std::string::npos) << e.what();
    }
}

TEST(TextureAtlas, fromFileReadsThePageNextToTheDescriptorAndReportsAMissingOne) {
    // The process id keeps test runs that share the temporary folder out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("quillmere_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    DemoAtlas::page()->savePng((dir / "demo.png").string());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // fromFile reads it.
    std::ofstream((dir / "atlas.xml").string()) << DemoAtlas::atlasXml();
    auto atlas = TextureAtlas::fromFile((dir / "atlas.xml").string());
    ASSERT_NE(atlas->getTexture("demo/hero"), nullptr);
    // A known pixel proves that the page's contents were decoded, not just its size.
    EXPECT_EQ(atlas->page()->pixel(48, 0), 0xFFFFFFFFu);

    std::filesystem::remove(dir / "demo.png");
    // The inner catch checks the message and throws the error on, so that EXPECT_THROW can still
    // check its type.
    EXPECT_THROW(
        {
            try {
                TextureAtlas::fromFile((dir / "atlas.xml").string());
            } catch (const AssetError& e) {
                EXPECT_NE(std::string(e.what()).find("demo.png: cannot open"), std::string::npos) << e.what();
                throw;
            }
        },
        AssetError);
    // Now the page exists but cannot be decoded, which must end in the same error type as an
    // absent page.
    std::ofstream((dir / "demo.png").string()) << "not a png";
    EXPECT_THROW(TextureAtlas::fromFile((dir / "atlas.xml").string()), AssetError);
    std::filesystem::remove_all(dir);
}
