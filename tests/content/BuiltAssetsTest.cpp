// The built atlas, fonts and sounds hold together: rectangles inside their pictures, every font
// covering the characters the game writes, sounds normalised, short effects and long loops.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "base/AssetNames.h"

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = QUILLMERE_ASSET_DIR;
const std::string GAME_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"-+*/%$#&()[]<>=_|";

struct Rect {
    int x, y, w, h;
};

// Collects the sub-textures by name. EXPECT only records a failure, so an unreadable file still
// returns, with an empty map that the tests below notice. A missing attribute reads as 0, and a
// zero width or height then fails the rectangle test.
std::map<std::string, Rect> atlasRects() {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((ASSETS / "atlas.xml").c_str()));
    std::map<std::string, Rect> rects;
    for (auto sub : doc.child("TextureAtlas").children("SubTexture")) {
        const std::string name = sub.attribute("name").as_string();
        EXPECT_FALSE(rects.count(name)) << "duplicate sub-texture " << name;
        rects[name] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                       sub.attribute("width").as_int(), sub.attribute("height").as_int()};
    }
    return rects;
}

// 16-bit PCM samples of the first channel, scaled to [-1, 1].
struct Wav {
    int rate = 0, channels = 0, bits = 0;
    size_t frames = 0;
    // The peak is taken over all channels; first and last come from the first channel alone.
    float peak = 0, first = 0, last = 0;
    std::vector<float> samples;  // kept for sounds of up to five seconds
    double seconds() const { return rate ? static_cast<double>(frames) / rate : 0; }
};

// Walks the RIFF chunks in file order. Samples are decoded only once a format chunk has set 16
// bits and a channel count; a data chunk before that is skipped like an unknown one. Failure is
// not thrown: fields that were not reached keep their zeros, so the sound test checks bits, rate
// and frames first.
Wav readWav(const fs::path& path) {
    Wav wav;
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return wav;
    char head[8];
    while (in.read(head, 8)) {
        uint32_t size = 0;
        std::memcpy(&size, head + 4, 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            std::vector<char> fmt(size);
            in.read(fmt.data(), size);
            uint16_t channels = 0, bits = 0;
            uint32_t rate = 0;
            std::memcpy(&channels, fmt.data() + 2, 2);
            std::memcpy(&rate, fmt.data() + 4, 4);
            std::memcpy(&bits, fmt.data() + 14, 2);
            wav.channels = channels;
            wav.rate = static_cast<int>(rate);
            wav.bits = bits;
        } else if (std::memcmp(head, "data", 4) == 0 && wav.bits == 16 && wav.channels > 0) {
            std::vector<int16_t> pcm(size / 2);
            in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
            wav.frames = pcm.size() / wav.channels;
            if (wav.frames == 0) continue;
            int top = 0;
            // Widened to int first because the lowest sample, -32768, has no positive counterpart
            // in 16 bits; it gives a top of 32768 and a peak of exactly 1.
            for (const int16_t s : pcm) top = std::max(top, std::abs(static_cast<int>(s)));
            wav.peak = top / 32768.f;
            wav.first = pcm.front() / 32768.f;
            // Samples are interleaved, so a frame's first channel sits at frame times channels:
            // with 100 stereo frames the last one is at index 198.
            wav.last = pcm[(wav.frames - 1) * wav.channels] / 32768.f;
            // At 44100 Hz the limit is 220500 frames. A longer sound keeps its peak, first and
            // last values but leaves samples empty.
            if (wav.frames <= static_cast<size_t>(5 * wav.rate))
                for (size_t i = 0; i < wav.frames; ++i)
                    wav.samples.push_back(pcm[i * wav.channels] / 32768.f);
        } else {
            // Chunks start on even offsets, so an odd size is followed by one padding byte: a size
            // of 5 skips 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return wav;
}
}  // namespace

TEST(BuiltAssets, atlasRectanglesLieInsideThePictureAndDoNotOverlap) {
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info((ASSETS / "atlas.png").c_str(), &w, &h, &n))
        << "atlas.png is missing or unreadable";
    const auto rects = atlasRects();
    ASSERT_FALSE(rects.empty());
    std::vector<std::pair<std::string, Rect>> list(rects.begin(), rects.end());
    // Ordered by top edge so that the inner loop can stop early instead of comparing each pair.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    for (size_t i = 0; i < list.size(); ++i) {
        const Rect& r = list[i].second;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= w && r.y + r.h <= h)
            << list[i].first;
        // A rectangle at y 10 with height 20 is compared only with later ones whose y is below 30;
        // once one starts at 30 or more, the rest cannot reach it either.
        for (size_t j = i + 1; j < list.size() && list[j].second.y < r.y + r.h; ++j) {
            const Rect& o = list[j].second;
            // Sharing an edge is allowed: x 0 with width 16 and x 16 are apart.
            const bool apart = o.x >= r.x + r.w || r.x >= o.x + o.w || o.y >= r.y + r.h || r.y >= o.y + o.h;
            EXPECT_TRUE(apart) << list[i].first << " overlaps " << list[j].first;
        }
    }
}

TEST(BuiltAssets, fullScreenTexturesAreSeparatePictures) {
    for (const char* name : {"bg.png", "bg_rojo.png"}) {
        int w = 0, h = 0, n = 0;
        EXPECT_TRUE(stbi_info((ASSETS / name).c_str(), &w, &h, &n)) << name;
        EXPECT_GE(w, 320) << name;
        EXPECT_GE(h, 480) << name;
    }
}

TEST(BuiltAssets, everyFontCoversTheGameCharactersInsideItsPage) {
    const auto rects = atlasRects();
    for (const auto& font : AssetNames::fonts()) {
        SCOPED_TRACE(font);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((ASSETS / "fonts" / (font + ".fnt")).c_str()));
        const auto root = doc.child("font");
        // A missing attribute reads as 0, so only the smooth font has to carry this one.
        EXPECT_EQ(root.child("info").attribute("smooth").as_int(), font == "04b03_8_smooth" ? 1 : 0);
        const std::string page = root.child("pages").child("page").attribute("file").as_string();
        ASSERT_EQ(page, "fonts/" + font);
        ASSERT_TRUE(rects.count(page));
        const Rect& p = rects.at(page);
        EXPECT_GT(root.child("common").attribute("lineHeight").as_int(), 0);
        std::map<int, pugi::xml_node> chars;
        for (auto c : root.child("chars").children("char")) chars[c.attribute("id").as_int()] = c;
        for (unsigned char ch : GAME_CHARS) {
            ASSERT_TRUE(chars.count(ch)) << "no glyph for '" << ch << "'";
            const auto c = chars[ch];
            const int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
            // Glyph positions are relative to the page's own corner, hence the bounds p.w and p.h.
            // A glyph of zero size passes, as a space may have no picture.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + c.attribute("width").as_int() <= p.w &&
                        y + c.attribute("height").as_int() <= p.h)
                << "glyph '" << ch << "' leaves its page";
            // Even a glyph with no picture must move the pen, or words would run together.
            EXPECT_GT(c.attribute("xadvance").as_int(), 0) << "glyph '" << ch << "'";
        }
    }
}

TEST(BuiltAssets, soundsAreNormalisedEffectsShortAndMusicLoopsLong) {
    const auto& music = AssetNames::music();
    for (const auto& name : AssetNames::sounds()) {
        SCOPED_TRACE(name);
        const Wav wav = readWav(ASSETS / "sound" / (name + ".wav"));
        // These stop the test at the first unreadable file, whose fields are all 0, before the
        // level checks report nonsense.
        ASSERT_EQ(wav.bits, 16);
        ASSERT_EQ(wav.rate, 44100);
        ASSERT_GT(wav.frames, 0u);
        EXPECT_LT(wav.peak, 0.99f) << "clips";
        EXPECT_GT(wav.peak, 0.2f) << "too quiet";
        const bool loop =
            std::find(music.begin(), music.end(), name) != music.end() || name.rfind("ambient", 0) == 0;
        if (!loop) {
            EXPECT_LT(wav.seconds(), 2.5) << "an effect should be short";
            continue;
        }
        EXPECT_GE(wav.seconds(), std::find(music.begin(), music.end(), name) != music.end() ? 60.0 : 30.0);
        EXPECT_LT(std::abs(wav.last - wav.first), 0.1f) << "the loop jumps where it restarts";
    }
}

// Compares the 28 pairs by mean absolute difference over their common length. A missing file, or
// one longer than five seconds, has no samples: the sum is 0, the divisor is held at 1, and the
// pair fails instead of dividing by zero.
TEST(BuiltAssets, hitVariantsDifferFromEachOther) {
    std::vector<Wav> hits;
    for (int i = 1; i <= 8; ++i)
        hits.push_back(readWav(ASSETS / "sound" / ("hit" + std::to_string(i) + ".wav")));
    for (size_t a = 0; a < hits.size(); ++a) {
        for (size_t b = a + 1; b < hits.size(); ++b) {
            double diff = 0;
            const size_t n = std::min(hits[a].samples.size(), hits[b].samples.size());
            for (size_t i = 0; i < n; ++i) diff += std::abs(hits[a].samples[i] - hits[b].samples[i]);
            EXPECT_GT(diff / std::max<size_t>(n, 1), 0.02)
                << "hit" << a + 1 << " and hit" << b + 1 << " sound alike";
        }
    }
}
