/*
 * Checks how a BMFont descriptor is read, how text is laid out with it and how a TextField finds
 * and uses the font. MonoFont builds a small font with round numbers, so expected positions can be
 * worked out by hand. Broken descriptors go through fontError, which turns the AssetError into
 * text to search. The layout tests call arrange() directly; the TextField tests reach the same
 * font by name through a FontRegistry, either passed in or taken from the stage.
 */
#include <gtest/gtest.h>

#include "platform/demo/DemoAtlas.h"
#include "platform/engine/AssetError.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/FontRegistry.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextField.h"

namespace {

// A monospaced font in a bare atlas: every glyph 4 wide, advance 5, line 10.
struct MonoFont {
    // Declared before font, since the constructor needs the atlas to look up the page picture.
    std::shared_ptr<TextureAtlas> atlas =
        std::make_shared<TextureAtlas>(std::make_shared<const Bitmap>(64, 64));
    std::shared_ptr<BitmapFont> font;

    MonoFont() {
        atlas->addRegion("fonts/mono", {0, 0, 64, 64});
        std::string xml =
            "<font><info face=\"mono\" size=\"10\" smooth=\"1\"/><common lineHeight=\"10\" base=\"8\"/>"
            "<pages><page id=\"0\" file=\"fonts/mono\"/></pages><chars>"
            "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xadvance=\"5\"/>";
        // The columns repeat after 12 letters to stay on the 64-wide page: 'B' is at x 5, 'L' at
        // 55 and 'M' back at 0. Without the remainder 'Z' would start at 125, off the page.
        // Letters may share a place because the tests look at positions, not pixels.
        for (char c = 'A'; c <= 'Z'; ++c) {
            xml += "<char id=\"" + std::to_string(int(c)) + "\" x=\"" + std::to_string((c - 'A') % 12 * 5) +
                   "\" y=\"0\" width=\"4\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"5\"/>";
        }
        // The only kerning pair is 'A' (65) followed by 'V' (86); the reverse order has none.
        xml += "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-1\"/></kernings></font>";
        font = BitmapFont::fromXml(xml, *atlas, "mono", "mono.fnt");
    }

    std::vector<double> xs(const BitmapFont::Layout& l) const {
        std::vector<double> r;
        for (const auto& p : l.glyphs) r.push_back(p.x);
        return r;
    }
};

// An empty result means the descriptor was accepted. Only AssetError is caught, so any other
// exception fails the test instead of passing as a message.
std::string fontError(const std::string& xml) {
    auto atlas = DemoAtlas::atlas();
    try {
        BitmapFont::fromXml(xml, *atlas, "bad", "bad.fnt");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BitmapFont, readsDescriptorAndKerning) {
    MonoFont m;
    EXPECT_EQ(m.font->size, 10);
    EXPECT_EQ(m.font->lineHeight, 10);
    EXPECT_TRUE(m.font->smooth);
    ASSERT_NE(m.font->glyph('B'), nullptr);
    EXPECT_EQ(m.font->glyph('B')->region.x, 5);
    EXPECT_EQ(m.font->kerning('A', 'V'), -1);
    EXPECT_EQ(m.font->glyph('a'), nullptr);
    // A box of 0 x 0 sets no limits and size -1 keeps the font's own size. 'V' lands at 5 - 1 = 4
    // through the kerning, and the second 'A' at 4 + 5 = 9, as "VA" is not a pair.
    auto l = m.font->arrange("AVA", 0, 0, -1, HAlign::Left, VAlign::Top);
    EXPECT_EQ(m.xs(l), (std::vector<double>{0, 4, 9}));
}

TEST(BitmapFont, malformedDescriptorsGiveClearErrors) {
    // Left without its closing tag so that each case can add its own pages and chars.
    const std::string head = "<font><info size=\"5\"/><common lineHeight=\"6\"/>";
    struct Case {
        std::string xml;
        const char* expected;
    };
    // Each case breaks one thing further along in the reading: the XML itself, the needed
    // elements, the page, its picture, then a glyph. The glyph at x 126 with width 5 would end at
    // 131, past the right edge of its page.
    const Case cases[] = {
        {"<font><info", "malformed XML"},
        {"<font><common lineHeight=\"6\"/></font>", "not a BMFont descriptor"},
        {head + "</font>", "no <page>"},
        {head + "<pages><page id=\"0\" file=\"fonts/none\"/></pages></font>",
         "\"fonts/none\" is not a picture"},
        {head +
             "<pages><page file=\"fonts/demo\"/></pages><chars><char id=\"65\" x=\"0\" y=\"0\" width=\"x\" "
             "height=\"5\"/></chars></font>",
         "bad width"},
        {head +
             "<pages><page file=\"fonts/demo\"/></pages><chars><char id=\"65\" x=\"126\" y=\"0\" width=\"5\" "
             "height=\"5\"/></chars></font>",
         "char 65 lies outside its page"},
        {"<font><info size=\"0\"/><common lineHeight=\"6\"/></font>", "must be positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string message = fontError(c.xml);
        EXPECT_NE(message.find("bad.fnt"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST(BitmapFont, numbersMustBeWholeAndInRangeAndErrorsNameTheLine) {
    // The faulty element sits on line 3 (or 4 for a kerning) of the descriptor.
    auto font = [](const std::string& info, const std::string& page, const std::string& ch,
                   const std::string& kerning = "") {
        return "<font><info " + info + "/><common lineHeight=\"6\"/>\n<pages><page file=\"fonts/demo\" " +
               page + "/></pages>\n<chars><char " + ch + "/></chars>\n<kernings><kerning " + kerning +
               "/></kernings></font>";
    };
    const std::string size = "size=\"5\"";
    const std::string glyph = "x=\"0\" y=\"0\" width=\"4\" height=\"5\"";
    const std::string kern = "first=\"65\" second=\"66\" amount=\"-1\"";
    // Everything but the <char> is valid here, so an error can only come from the attributes
    // passed in.
    auto charWith = [&](const std::string& attrs) { return font(size, "", attrs, kern); };
    struct Case {
        std::string xml;
        const char* expected;
    };
    // Several ids sit right at a limit: 1114112 is one past the last code point and 55296 (0xD800)
    // is the first surrogate. 4294967361 is 2^32 + 65 and would turn into 'A' if cut to 32 bits;
    // 4294967297 would likewise become 1. Cases with a bad x, y, width or height spell out all
    // four, because XML forbids giving an attribute twice. The doubled char closes its first
    // element itself and leaves the second for the template to close.
    const Case cases[] = {
        {charWith("id=\"65.5\" " + glyph),
         "line 3: <char> has a bad id \"65.5\" (a whole number from 0 to 1114111)"},
        {charWith("id=\"-1\" " + glyph), "line 3: <char> has a bad id \"-1\""},
        {charWith("id=\"1114112\" " + glyph), "line 3: <char> has a bad id \"1114112\""},
        {charWith("id=\"55296\" " + glyph), "line 3: <char> has a bad id \"55296\" (a surrogate half"},
        {charWith("id=\"1e300\" " + glyph), "line 3: <char> has a bad id \"1e300\""},
        {charWith("id=\"4294967361\" " + glyph), "line 3: <char> has a bad id \"4294967361\""},
        {charWith("id=\"65\" x=\"nan\" y=\"0\" width=\"4\" height=\"5\""),
         "line 3: <char> has a bad x \"nan\""},
        {charWith("id=\"65\" x=\"0\" y=\"-1\" width=\"4\" height=\"5\""),
         "line 3: <char> has a bad y \"-1\""},
        {charWith("id=\"65\" x=\"0\" y=\"0\" width=\"1e300\" height=\"5\""),
         "line 3: <char> has a bad width"},
        {charWith("id=\"65\" x=\"0\" y=\"0\" width=\"4\" height=\"2.5\""), "line 3: <char> has a bad height"},
        {charWith("id=\"65\" xoffset=\"0.5\" " + glyph), "line 3: <char> has a bad xoffset \"0.5\""},
        {charWith("id=\"65\" yoffset=\"-1e300\" " + glyph), "line 3: <char> has a bad yoffset"},
        {charWith("id=\"65\" xadvance=\"inf\" " + glyph), "line 3: <char> has a bad xadvance \"inf\""},
        {charWith("id=\"65\" xadvance=\"-3\" " + glyph), "line 3: <char> has a bad xadvance \"-3\""},
        {charWith("id=\"65\" page=\"1\" " + glyph), "line 3: char 65 lies on a page the font does not have"},
        {charWith("id=\"65\" page=\"0.5\" " + glyph), "line 3: <char> has a bad page"},
        {font(size, "", "id=\"65\" " + glyph + "/><char id=\"65\" " + glyph, kern),
         "line 3: char 65 is given twice"},
        {font(size, "id=\"-1\"", "id=\"65\" " + glyph, kern), "line 2: <page> has a bad id \"-1\""},
        {font(size, "id=\"1e9\"", "id=\"65\" " + glyph, kern), "line 2: <page> has a bad id \"1e9\""},
        {font("size=\"1e300\"", "", "id=\"65\" " + glyph, kern), "line 1: <info> has a bad size \"1e300\""},
        {font("size=\"7.5\"", "", "id=\"65\" " + glyph, kern), "line 1: <info> has a bad size \"7.5\""},
        {font(size + " smooth=\"2\"", "", "id=\"65\" " + glyph, kern), "line 1: <info> has a bad smooth"},
        {font(size, "", "id=\"65\" " + glyph, "first=\"65\" second=\"66\" amount=\"1e300\""),
         "line 4: <kerning> has a bad amount \"1e300\""},
        {font(size, "", "id=\"65\" " + glyph, "first=\"65\" second=\"66\" amount=\"0.5\""),
         "line 4: <kerning> has a bad amount \"0.5\""},
        {font(size, "", "id=\"65\" " + glyph, "first=\"4294967297\" second=\"66\" amount=\"1\""),
         "line 4: <kerning> has a bad first \"4294967297\""},
        {font(size, "", "id=\"65\" " + glyph, "first=\"65\" amount=\"1\""),
         "line 4: <kerning> lacks the attribute second"},
        {"<font>\n<info size=\"5\"/>\n<common", "line 3: malformed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string message = fontError(c.xml);
        // Stricter than the test above: the line number must follow the file name directly.
        EXPECT_NE(message.find(std::string("bad.fnt: ") + c.expected), std::string::npos) << message;
    }
    // The same template with good values gives no error, so the failures above come from the bad
    // values and not from the template.
    EXPECT_EQ(fontError(font(size, "id=\"0\"", "id=\"65\" page=\"0\" " + glyph, kern)), "");
    EXPECT_EQ(fontError(font("size=\"-5\"", "", "id=\"1114111\" " + glyph, kern)), "")
        << "a negative size and the last code point are fine";
}

TEST(BitmapFont, alignsLinesInTheBox) {
    MonoFont m;
    struct Case {
        HAlign h;
        VAlign v;
        double firstX, firstY;
    };
    // "AB" is 10 wide (two advances of 5) in a 40 x 30 box, one line of 10; glyphs sit 1 below the line top.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0, 1},       {HAlign::Center, VAlign::Top, 15, 1},
        {HAlign::Right, VAlign::Top, 30, 1},     {HAlign::Left, VAlign::Center, 0, 11},
        {HAlign::Right, VAlign::Bottom, 30, 21},
    };
    // Free space is 40 - 10 = 30 across and 30 - 10 = 20 down. Centring takes half of it, giving x
    // 15 and y 10 + 1 = 11; right and bottom take all of it, giving x 30 and y 20 + 1 = 21.
    for (const Case& c : cases) {
        // Gives each pair of alignments its own number in the failure message.
        SCOPED_TRACE(int(c.h) * 10 + int(c.v));
        auto l = m.font->arrange("AB", 40, 30, -1, c.h, c.v);
        ASSERT_EQ(l.glyphs.size(), 2u);
        EXPECT_EQ(l.glyphs[0].x, c.firstX);
        EXPECT_EQ(l.glyphs[0].y, c.firstY);
    }
    // Size 20 is twice the font's 10, so advance, width and line height all double: 'B' starts at
    // 10 and the bounds are 20 x 20.
    auto scaled = m.font->arrange("AB", 0, 0, 20, HAlign::Left, VAlign::Top);
    EXPECT_EQ(m.xs(scaled), (std::vector<double>{0, 10}));
    EXPECT_EQ(scaled.textBounds.width, 20);
    EXPECT_EQ(scaled.textBounds.height, 20);
}

TEST(BitmapFont, wrapsWordsBreaksLongWordsAndDropsLinesPastTheBox) {
    MonoFont m;
    // 22 wide fits 4 glyphs (4 x 5 = 20, last glyph ends at 19).
    auto words = m.font->arrange("AB CD EF", 22, 100, -1, HAlign::Left, VAlign::Top);
    std::vector<double> ys;
    for (const auto& p : words.glyphs) ys.push_back(p.y);
    // "AB CD" would need 5 x 5 = 25, so each word gets its own line, 10 below the last. Spaces
    // leave no entry in glyphs, hence six values for eight characters.
    EXPECT_EQ(ys, (std::vector<double>{1, 1, 11, 11, 21, 21}));
    auto longWord = m.font->arrange("ABCDEFGHI", 22, 100, -1, HAlign::Left, VAlign::Top);
    // A word too long for the box is broken between letters and none is lost: four on the first
    // line, then 'E', index 4, starts the second at x 0.
    EXPECT_EQ(longWord.glyphs.size(), 9u);
    EXPECT_EQ(longWord.glyphs[4].y, 11);
    EXPECT_EQ(longWord.glyphs[4].x, 0);
    // Only two lines fit a 25-high box: the third line is not drawn.
    auto clipped = m.font->arrange("AB CD EF", 22, 25, -1, HAlign::Left, VAlign::Top);
    EXPECT_EQ(clipped.glyphs.size(), 4u);
    for (const auto& p : clipped.glyphs) EXPECT_LE(p.x + 4, 22);
    // A box of height 5 cannot hold even one line of 10, so nothing is placed.
    EXPECT_TRUE(m.font->arrange("AB", 22, 5, -1, HAlign::Left, VAlign::Top).glyphs.empty());
    // A line break in the text works without a box width, and 'B' is entry 1 because the break
    // itself takes no entry.
    auto newline = m.font->arrange("A\nB", 0, 0, -1, HAlign::Left, VAlign::Top);
    EXPECT_EQ(newline.glyphs[1].y, 11);
}

TEST(TextField, findsItsFontByNameAndAutoSizes) {
    MonoFont m;
    FontRegistry fonts;
    fonts.registerFont(m.font);
    // The registry is passed as a pointer and is declared first, so it outlives the field.
    TextField field(100, 20, "ABC", "mono", 10, 0xFF0000, &fonts);
    EXPECT_EQ(field.font(), m.font);
    EXPECT_EQ(field.width(), 100);
    EXPECT_EQ(field.textBounds().x, 42);  // centred by default: (100 - 15) / 2, floored
    field.autoSize = AutoSize::Horizontal;
    // Three advances of 5. Changing the text below gives 4 x 5 = 20 with no further call, so the
    // size follows the current fields.
    EXPECT_EQ(field.width(), 15);
    field.text = "ABCD";
    EXPECT_EQ(field.width(), 20);
    field.autoSize = AutoSize::Vertical;
    field.boxWidth = 10;  // two glyphs a line
    // Four letters at two a line make two lines of 10.
    EXPECT_EQ(field.height(), 20);
    field.setWidth(50);  // sets the box, not the scale
    EXPECT_EQ(field.scaleX, 1);
    EXPECT_EQ(field.boxWidth, 50);

    // An unknown font name is no error: the field has no font and measures 0.
    TextField orphan(10, 10, "A", "unknown", 10, 0xFFFFFF, &fonts);
    EXPECT_EQ(orphan.font(), nullptr);
    EXPECT_EQ(orphan.textBounds().width, 0);
}

TEST(TextField, withoutARegistryUsesTheFontsOfTheStageItIsOn) {
    MonoFont m;
    FontRegistry fonts;
    fonts.registerFont(m.font);
    auto stage = std::make_shared<Stage>(320, 480);
    // The stage gets a plain pointer, so the registry must outlive it; being declared earlier, it
    // does.
    stage->fonts = &fonts;
    auto layer = std::make_shared<Container>();
    auto field = std::make_shared<TextField>(100, 20, "ABC", "mono", 10);
    field->autoSize = AutoSize::Horizontal;
    layer->addChild(field);
    EXPECT_EQ(field->font(), nullptr);  // off the stage: nothing to measure
    EXPECT_EQ(field->width(), 0);
    // The field is two levels down, so its font is found through the layer's parent and not only
    // through its own.
    stage->addChild(layer);
    EXPECT_EQ(field->font(), m.font);
    EXPECT_EQ(field->width(), 15);
    layer->removeFromParent();
    // Leaving the stage takes the font away again: the one found earlier is not kept.
    EXPECT_EQ(field->font(), nullptr);
}
