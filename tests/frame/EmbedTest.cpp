/*
 * Tests how Embed loads a data folder: a valid one fills the main values and the tables, while a
 * file that is missing, malformed or of the wrong shape makes the constructor throw. The tests
 * work on small files written to a temporary folder, which is rebuilt before each damaged case.
 */
#include "frame/Embed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A data folder of its own, holding a minimal valid set of data files.
class EmbedFolder : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quillmere-embed-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "json");
        write(Embed::MAIN_FILE, R"({"GoldDrop": 0.45})");
        for (const char* name : Embed::TABLE_NAMES) write(name, "[]");
        // Has to follow the loop, which would otherwise overwrite it with an empty list.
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
    // Compares addresses: table gives back the member itself, not a copy.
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
    const std::vector<Case> cases{{"items", "[{"}, {"tiles", "{}"}, {Embed::MAIN_FILE, "[]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Rebuilds the folder so the file damaged in the previous case is valid again and the
        // error can only name the present one.
        SetUp();
        write(c.file, c.text);
        try {
            Embed embed(root.string());
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.file + ".json"), std::string::npos) << error.what();
        }
    }
    SetUp();
    fs::remove(root / "json" / "caves.json");
    EXPECT_THROW(Embed embed(root.string()), std::runtime_error);
}
