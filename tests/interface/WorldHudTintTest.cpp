/*
 * Checks that the HUD returns, for four tints, the very filter objects the Director holds, not
 * equal copies.
 */
#include <gtest/gtest.h>

#include "app/Director.h"
#include "interface/UI.h"
#include "support/GameHarness.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"

namespace {

TEST(WorldHudTint, theWorldReachesTheDirectorsFourTints) {
    GameHarness harness;
    Director& director = harness.director();
    WorldHud& hud = director.world().hud;
    struct Case {
        WorldHud::Tint tint;
        // Refers to the Director's own pointer, so building the table copies no shared_ptr.
        const std::shared_ptr<ColorMatrixFilter>& filter;
    };
    const Case cases[] = {{WorldHud::Tint::Invade, director.filterInvade},
                          {WorldHud::Tint::Summon, director.filterSummon},
                          {WorldHud::Tint::Combine, director.filterCombine},
                          {WorldHud::Tint::Spectral, director.filterSpectral}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tint));
        // Two null pointers compare equal, so the check below would pass with no filter made.
        ASSERT_TRUE(c.filter);
        EXPECT_EQ(hud.tint(c.tint), c.filter);
    }
}

}  // namespace
