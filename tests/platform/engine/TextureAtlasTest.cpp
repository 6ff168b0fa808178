#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextureAtlas.h"

namespace {

std::shared_ptr<const Bitmap> page64() {
    return std::make_shared<const Bitmap>(64, 32);
}

std::string messageOf(const std::string& xml) {
    try {
        TextureAtlas::fromXml(page64(), xml, "test.xml");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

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
    EXPECT_EQ(atlas->getNames("items/"), (std::vector<std::string>{"items/axe", "items/sword"}));
    EXPECT_EQ(atlas->getNames().size(), 3u);
    EXPECT_EQ(atlas->getTexture("nothing"), nullptr);
    auto axe = atlas->getTexture("items/axe");
    ASSERT_NE(axe, nullptr);
    EXPECT_EQ(axe, atlas->getTexture("items/axe"));  // shared
    EXPECT_EQ(axe->width(), 12);
    EXPECT_EQ(axe->height(), 14);
    EXPECT_EQ(axe->region().x, 10);
    Image hero(atlas->getTexture("hero"));
    EXPECT_EQ(hero.pivotX, 8);
    EXPECT_EQ(hero.pivotY, 16);
    hero.setTexture(axe);
    EXPECT_EQ(hero.width(), 12);
}

TEST(TextureAtlas, malformedDescriptorsGiveClearErrors) {
    struct Case {
        const char* xml;
        const char* expected;
    };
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
        EXPECT_NE(message.find("test.xml"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST(TextureAtlas, fromFileReadsThePageNextToTheDescriptorAndReportsAMissingOne) {
    auto dir = std::filesystem::temp_directory_path() / ("quillmere_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    DemoAtlas::page()->savePng((dir / "demo.png").string());
    std::ofstream((dir / "atlas.xml").string()) << DemoAtlas::atlasXml();
    auto atlas = TextureAtlas::fromFile((dir / "atlas.xml").string());
    ASSERT_NE(atlas->getTexture("demo/hero"), nullptr);
    EXPECT_EQ(atlas->page()->pixel(48, 0), 0xFFFFFFFFu);

    std::filesystem::remove(dir / "demo.png");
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
    std::ofstream((dir / "demo.png").string()) << "not a png";
    EXPECT_THROW(TextureAtlas::fromFile((dir / "atlas.xml").string()), AssetError);
    std::filesystem::remove_all(dir);
}
