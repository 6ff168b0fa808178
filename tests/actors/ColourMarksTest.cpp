#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/Effect.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroSummon.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Container.h"
#include "platform/engine/HeadlessRunner.h"
#include "support/GameWorldFixture.h"
#include "world/SpriteEntityManager.h"

namespace {

// Figures that wear a colour mark, drawn by the game's own renderer on a small floor of the
// hub: a combined monster and a mirror copy of a party hero.
class ColourMarksTest : public GameWorldFixture {
protected:
    ColourMarksTest() {
        Embed& data = *harness.game().embed;
        data.enemies.data = shipped.enemies.data;
        data.heroes.data = shipped.heroes.data;
        data.effects.data = shipped.effects.data;
        layFloor(0, 0, 12, 16);
    }

    struct Reading {
        int changed = 0;
        int marked = 0;
    };
    // Draws the screen with and without the mark on `carrier`, and without the carrier: of
    // the pixels that the carrier's own picture covers and the mark changes, how many are the
    // unmarked pixel turned by the mark's own matrix (shadows and edges, which let the floor
    // through, are left out).
    Reading readBack(DisplayObject& carrier) {
        Bitmap withMark = harness.runner->screenshot();
        std::shared_ptr<ColorMatrixFilter> mark = carrier.filter;
        carrier.filter = nullptr;
        Bitmap without = harness.runner->screenshot();
        carrier.visible = false;
        Bitmap ground = harness.runner->screenshot();
        carrier.visible = true;
        carrier.filter = mark;
        Rect area = carrier.getBounds(nullptr);
        double k = withMark.width() / 320.0;
        Reading reading;
        for (int py = static_cast<int>(area.y * k); py < static_cast<int>((area.y + area.height) * k); ++py)
            for (int px = static_cast<int>(area.x * k); px < static_cast<int>((area.x + area.width) * k);
                 ++px) {
                uint32_t plain = without.pixel(px, py), shown = withMark.pixel(px, py);
                if (plain == shown || near(plain, ground.pixel(px, py), FLOOR_THROUGH)) continue;
                ++reading.changed;
                if (near(shown, mark->apply(plain | 0xFF), ROUNDING)) ++reading.marked;
            }
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS")) {
            withMark.savePng(std::string(keep) + "/marked.png");
            without.savePng(std::string(keep) + "/unmarked.png");
        }
        return reading;
    }
    // The figure's own light tint multiplies the marked colour afterwards: a few levels.
    static constexpr int ROUNDING = 16;
    static constexpr int FLOOR_THROUGH = 48;
    // Every colour channel within `tolerance`.
    static bool near(uint32_t a, uint32_t b, int tolerance) {
        for (int shift = 8; shift < 32; shift += 8) {
            int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (std::abs(difference) > tolerance) return false;
        }
        return true;
    }

    Embed shipped;
};

}  // namespace

TEST_F(ColourMarksTest, aCombinedMonsterAndAMirrorCopyAreDrawnInTheirMarks) {
    Director& game = director();
    auto merged = figures().make<Enemy>(*shipped.enemies.findFirst({"id"}, {"rat"}), 3, 5);
    merged->combine();
    ASSERT_TRUE(merged->combined);
    ASSERT_EQ(merged->bodyImage->filter, game.filterSpectral);

    auto original = hero(8, 5);
    Effect::castOnce(*original, "mirror", 0);
    auto copy = std::dynamic_pointer_cast<HeroSummon>(figures().heroes.snapshot().back());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->image->filter, game.filterSummon);
    copy->addTo(8, 9);
    harness.frames(60);

    for (DisplayObject* carrier : {static_cast<DisplayObject*>(merged->bodyImage.get()),
                                   static_cast<DisplayObject*>(copy->image.get())}) {
        Reading reading = readBack(*carrier);
        EXPECT_GT(reading.changed, 40);
        EXPECT_GT(reading.marked, reading.changed * 0.9) << reading.marked << " of " << reading.changed;
    }
    // The copied hero itself wears no mark.
    EXPECT_EQ(original->image->filter, nullptr);
}
