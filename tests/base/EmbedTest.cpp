/*
 * Loads small data folders written on the spot and checks what an Embed makes of them. The fixture
 * writes a minimal valid set of files, and each test then loads it as it is, breaks one file, or
 * adds pictures and fonts. Construction reads the JSON only; loadPictures is a separate step that
 * takes an asset folder and fills a FontRegistry.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Embed.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/FontRegistry.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureAtlas.h"

namespace fs = std::filesystem;

namespace {

// A data folder of its own, holding a minimal valid set of data files.
class EmbedFolder : public testing::Test {
protected:
    // Called again inside a test to undo the previous case, so it starts by removing the folder.
    void SetUp() override {
        root =
            fs::temp_directory_path() /
            ("quillmere-embed-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "json");
        write(Embed::MAIN_FILE, R"({"GoldDrop": 0.45})");
        for (const char* name : Embed::TABLE_NAMES) write(name, "[]");
        // Has to follow the loop, which would otherwise overwrite this row with an empty list.
        write("heroes", R"([{"id": "warrior"}])");
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / "json" / (name + ".json")) << text;
    }

    fs::path root;
};

}  // namespace

TEST_F(EmbedFolder, loadsTheMainFileAndEveryTable) {
    Embed embed(root.string());
    EXPECT_DOUBLE_EQ(embed.json["GoldDrop"].get<double>(), 0.45);
    ASSERT_NE(embed.table("heroes"), nullptr);
    // table() returns the address of the member itself, not a copy.
    EXPECT_EQ(embed.table("heroes"), &embed.heroes);
    EXPECT_EQ(embed.table("modifiers"), &embed.modifiers);
    EXPECT_EQ(embed.table("nope"), nullptr);
    EXPECT_NE(embed.heroes.findFirst({"id"}, {"warrior"}), nullptr);
    EXPECT_EQ(embed.caves.size(), 0u);
}

TEST_F(EmbedFolder, badFilesStopLoadingWithTheFileName) {
    struct Case {
        std::string file, text;
    };
    // Syntax, a number past the real range, a key given twice, a wrong top level.
    const std::vector<Case> cases{{"items", "[{"},
                                  {"enemies", "[{\"health\": 1e400}]"},
                                  {"heroes", R"([{"id": "warrior", "id": "healer"}])"},
                                  {Embed::MAIN_FILE, R"({"Maps": {"hub": [], "hub": [1]}})"},
                                  {"tiles", "{}"},
                                  {Embed::MAIN_FILE, "[]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        write(c.file, c.text);
        try {
            Embed embed(root.string());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // The wording is left open; only the name of the broken file must appear in the
            // message.
            EXPECT_NE(std::string(error.what()).find(c.file + ".json"), std::string::npos) << error.what();
        }
    }
    SetUp();
    // A missing file stops loading as well, even though an empty table is accepted.
    fs::remove(root / "json" / "caves.json");
    EXPECT_THROW(Embed embed(root.string()), std::runtime_error);
}

TEST_F(EmbedFolder, loadPicturesBuildsAtlasBackgroundsAndFonts) {
    fs::path assets = root / "assets";
    fs::create_directories(assets / "fonts");
    Bitmap(64, 16, 0xFFFFFFFF).savePng((assets / "atlas.png").string());
    // The two backgrounds differ in width, 4 and 2, so the checks below can tell which file went
    // into which texture.
    Bitmap(4, 4).savePng((assets / "bg.png").string());
    Bitmap(2, 2).savePng((assets / "bg_rojo.png").string());
    std::ofstream atlas(assets / "atlas.xml");
    atlas << "<TextureAtlas imagePath=\"atlas.png\">";
    for (const char* name : Embed::FONT_NAMES) {
        atlas << "<SubTexture name=\"fonts/" << name << "\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>";
        // Each font needs both parts: a region in the atlas under "fonts/" and a description file
        // of the same name.
        std::ofstream(assets / "fonts" / (std::string(name) + ".fnt"))
            << "<font><info face=\"" << name
            << "\" size=\"8\" smooth=\"1\"/><common lineHeight=\"8\" base=\"7\"/>"
            << "<pages><page id=\"0\" file=\"fonts/" << name << "\"/></pages><chars count=\"1\">"
            << "<char id=\"65\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" xadvance=\"5\"/></chars></font>";
    }
    atlas << "</TextureAtlas>";
    // Writes out what is still buffered; the stream would otherwise stay open until the test ends,
    // and loadPictures could read a cut-off file.
    atlas.close();

    Embed embed(root.string());
    FontRegistry fonts;
    embed.loadPictures(assets.string(), fonts);
    ASSERT_NE(embed.atlas, nullptr);
    EXPECT_NE(embed.atlas->getTexture("fonts/16bfZX"), nullptr);
    EXPECT_EQ(embed.bgTexture->width(), 4);
    EXPECT_EQ(embed.bgrTexture->width(), 2);
    for (const char* name : Embed::FONT_NAMES) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fonts.has(name));
        // The description files all say smooth="1", yet only one font ends up smooth, so the flag
        // follows from the font's name and not from its file.
        EXPECT_EQ(fonts.get(name)->smooth, std::string(name) == "04b03_8_smooth");
    }
    fs::remove(assets / "fonts" / "04b19_24.fnt");
    EXPECT_ANY_THROW(embed.loadPictures(assets.string(), fonts));
}
