/*
 * Plays the party panel in a running game and reads back who stands where and who fights. Tests
 * start in the hub and move a picture by setting the pointer and calling its drop(), or place all
 * heroes at once by loading a layout text. The outcome is read from the picture's slot, the text
 * of save() and the hero's active flag. Row 0 is the fighting row, but a hero there is active only
 * once resetLevel has reached its unlock level. A listener on the observer shows in which order a
 * swap places its two pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/GameEventListener.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/PartyHeroPicture.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "support/GameHarness.h"

namespace {

// Writes down where the warrior's and the archer's pictures stand at every "editParty".
class EditRecorder : public GameEventListener {
public:
    explicit EditRecorder(Party& party) : party(party) {}
    void event(const std::string& type, const EventArgs*) override {
        // Openings are counted before the filter below, which lets only party edits through. Slots
        // are read while the event is being sent, so a half-finished swap is recorded as it stands
        // at that moment.
        if (type == Observer::EVENT_OPEN_PARTY) ++opens;
        if (type != Observer::EVENT_EDIT_PARTY) return;
        auto where = [&](const char* id) {
            // Column and row are written as two digits with no separator, so slot {1, 0} reads as
            // 10. That stays unambiguous because columns run from 0 to 2 and rows from 0 to 1.
            auto slot = party.map.at(id)->slot;
            return std::string(id) + "@" + std::to_string(slot.first) + std::to_string(slot.second);
        };
        edits.push_back(where("warrior") + " " + where("archer"));
    }
    Party& party;
    std::vector<std::string> edits;
    int opens = 0;
};

class PartyTest : public ::testing::Test {
protected:
    // The order of these members matters: director is bound from harness and player from director,
    // and members are initialised in the order of their declaration.
    GameHarness harness{false, 21};
    Director& director = harness.director();
    Player& player = *director.player;

    PartyTest() { harness.enterHub(); }
    Party& party() { return player.party(); }
    PartyHeroPicture& picture(const char* id) { return *party().map.at(id); }
    bool active(const char* id) { return player.roster().getHero(id)->active; }
    // Listens from now on; the recorder lives as long as the test.
    EditRecorder& listen() {
        // Call this once per test. A second call would destroy the first recorder, although the
        // observer was given its raw pointer.
        recorder = std::make_unique<EditRecorder>(party());
        director.observer->addListener(recorder.get());
        return *recorder;
    }
    // Drags the picture and lets go at the panel point (x, y).
    void releaseAt(const char* id, double x, double y) {
        // The pointer is kept in global coordinates, so the panel point is converted first. The
        // casts then cut it down to whole pixels.
        Point at = party().panel->localToGlobal(x, y);
        InputManager& input = *director.game->input;
        input.globalX = static_cast<int>(at.x);
        input.globalY = static_cast<int>(at.y);
        // No real drag has run, so the flag is set by hand before the release.
        picture(id).dragged = true;
        picture(id).drop();
    }
    // The middle of a slot in panel pixels.
    static std::pair<double, double> middle(int column, int row) {
        auto [x, y] = PartyHeroPicture::slotPosition({column, row});
        return {x + 20, y + 24};
    }
    void releaseOn(const char* id, int column, int row) {
        auto [x, y] = middle(column, row);
        releaseAt(id, x, y);
    }
    std::unique_ptr<EditRecorder> recorder;
};

}  // namespace

TEST_F(PartyTest, aNewGameHasTheDefaultLayoutAndTheWarriorAndHealerFight) {
    // The text lists the top row from left to right and then the bottom row, so the archer, fifth
    // of six, stands at column 1, row 1. The necromancer is third and thus in the top row, yet
    // does not fight at this level.
    EXPECT_EQ(party().save(), "warrior*healer*necromancer*paladin*archer*assassin");
    for (const char* id : Player::HERO_IDS) {
        SCOPED_TRACE(id);
        bool fights = std::string(id) == "warrior" || std::string(id) == "healer";
        EXPECT_EQ(active(id), fights);
    }
    // Saving and relaunching makes the layout pass through the saved data. The director is then
    // asked for again, because the fixture's references were bound before the relaunch.
    director.savedata->save();
    harness.relaunch();
    EXPECT_EQ(harness.director().player->party().save(), Party::DEFAULT_LAYOUT);
}

TEST_F(PartyTest, aDropSwapsWithTheDisplacedPictureFirst) {
    // At level 1 the archer is already unlocked, so reaching the top row is enough to make it
    // active.
    player.resetLevel = 1;
    EditRecorder& edits = listen();
    releaseOn("archer", 0, 0);
    EXPECT_EQ(party().heroAt(0, 0), player.roster().getHero("archer"));
    EXPECT_EQ(party().pictureAt(1, 1), &picture("warrior"));
    EXPECT_TRUE(active("archer"));
    EXPECT_FALSE(active("warrior"));
    // The first event comes when the warrior has moved to {1, 1} and the archer has not left it
    // yet, so both share a slot for a moment. The second event shows the archer on {0, 0}.
    EXPECT_EQ(edits.edits, (std::vector<std::string>{"warrior@11 archer@11", "warrior@11 archer@00"}));

    // A release on its own slot changes nothing but is still two placements.
    edits.edits.clear();
    releaseOn("archer", 0, 0);
    EXPECT_EQ(edits.edits.size(), 2u);
    EXPECT_EQ(party().save(), "archer*healer*necromancer*paladin*warrior*assassin");
}

TEST_F(PartyTest, aReleaseAnywherePicksASlotByTheColumnAndRowLimits) {
    struct Case {
        double x, y;
        PartyHeroPicture::Slot slot;
    };
    // The limits belong to the lower slot: x = 58 is still column 0 and 58.5 is column 1, 105 is
    // column 1 and 105.5 is column 2, y = 78 is row 0 and 78.5 is row 1. Points outside the panel
    // go to the nearest edge slot, so (400, 400) gives {2, 1}.
    const Case cases[] = {
        {58, 78, {0, 0}},   {58.5, 10, {1, 0}}, {105, 78.5, {1, 1}}, {105.5, 0, {2, 0}},
        {-40, -40, {0, 0}}, {400, 400, {2, 1}}, {0, 79, {0, 1}},     {110, 200, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(PartyHeroPicture::slotAt(c.x, c.y), c.slot);
    }
}

TEST_F(PartyTest, aLoadedLayoutPlacesEachNamedHeroAndSkipsUnknownPieces) {
    player.resetLevel = 1;
    struct Case {
        const char* text;
        const char* layout;
        std::vector<const char*> fighters;
    };
    // An unknown name still uses up its position: in the second case the dragon leaves {1, 0} free
    // and the warrior stays third. The heroes not named then fill the gaps, starting with the
    // necromancer at {1, 0}, who does not fight at level 1.
    const Case cases[] = {
        {"archer*paladin*warrior*healer*necromancer*assassin",
         "archer*paladin*warrior*healer*necromancer*assassin",
         {"archer", "paladin", "warrior"}},
        {"healer*dragon*warrior",
         "healer*necromancer*warrior*paladin*archer*assassin",
         {"healer", "warrior"}},
        {"", Party::DEFAULT_LAYOUT, {"warrior", "healer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, heroes placed by the previous case would still be standing when the next
        // text is loaded.
        party().clear();
        party().load(c.text);
        EXPECT_EQ(party().save(), c.layout);
        std::vector<std::string> fighting;
        for (int column = 0; column < 3; ++column) {
            PartyHeroPicture* standing = party().pictureAt(column, 0);
            // The picture and its hero each carry an active flag, and a fighter counts only when
            // both are set.
            if (standing->active && party().heroAt(column, 0)->active) fighting.push_back(standing->heroId);
        }
        ASSERT_EQ(fighting.size(), c.fighters.size());
        for (std::size_t i = 0; i < fighting.size(); ++i) EXPECT_EQ(fighting[i], c.fighters[i]);
    }
}

TEST_F(PartyTest, aHeroBelowItsUnlockLevelInTheTopRowNeitherFightsNorShows) {
    player.resetLevel = 1;
    party().reactivate();
    harness.frames(2);
    // The necromancer stands in the top row by default and unlocks at level 2.
    EXPECT_TRUE(party().hasHero("necromancer"));
    // hasHero() tells only that a hero stands in the top row, not that it fights. The necromancer
    // is there but inactive, while the archer below is visible and still not reported.
    EXPECT_FALSE(active("necromancer"));
    EXPECT_FALSE(picture("necromancer").holder->visible);
    EXPECT_TRUE(picture("archer").holder->visible);
    EXPECT_FALSE(party().hasHero("archer"));
    player.resetLevel = 2;
    party().reactivate();
    harness.frames(2);
    EXPECT_TRUE(active("necromancer"));
    EXPECT_TRUE(picture("necromancer").holder->visible);
}

TEST_F(PartyTest, theLastFighterOfTheTopRowCannotLeaveIt) {
    // Level 0: the necromancer's top slot does not count yet.
    releaseOn("warrior", 0, 1);
    EXPECT_EQ(party().save(), "paladin*healer*necromancer*warrior*archer*assassin");
    EditRecorder& edits = listen();
    // The paladin who took the warrior's place does not count as a fighter at this level, so the
    // healer is the last one. The refused drop leaves the layout alone and sends no edit event
    // either.
    releaseOn("healer", 1, 1);
    EXPECT_EQ(party().save(), "paladin*healer*necromancer*warrior*archer*assassin");
    EXPECT_TRUE(edits.edits.empty());
    EXPECT_TRUE(active("healer"));
    // Swapping within the top row is fine.
    releaseOn("healer", 0, 0);
    EXPECT_EQ(party().save(), "healer*paladin*necromancer*warrior*archer*assassin");
    EXPECT_TRUE(active("healer"));
}

TEST_F(PartyTest, openingClosesTheOtherPanelsAndTheBag) {
    player.resetLevel = 2;
    player.combinator().show();
    player.combinator().open();
    // Opening the combinator has opened the bag with it. This is asserted first, since the later
    // check that the bag is closed would otherwise prove nothing.
    ASSERT_TRUE(player.inventory().opened);
    EditRecorder& events = listen();
    party().open();
    EXPECT_TRUE(party().opened);
    EXPECT_FALSE(player.combinator().opened);
    EXPECT_FALSE(player.inventory().opened);
    EXPECT_EQ(events.opens, 1);
    party().close();
    EXPECT_FALSE(party().opened);
}

TEST_F(PartyTest, thePictureWearsTheGearButNoRingsWithTheCloakBehind) {
    Equipment& gear = *player.roster().getHero("warrior")->equipment;
    auto piece = [](const char* id, const char* type) {
        return ItemRecord(
            nlohmann::json{{"id", id}, {"name", id}, {"type", type}, {"level", 1}, {"price", 1}});
    };
    gear.equip(piece("chest_a", "chest"), *Equipment::slotToIndex("chest"));
    gear.equip(piece("cloak_a", "cloak"), *Equipment::slotToIndex("cloak"));
    gear.equip(piece("ring_a", "ring"), *Equipment::slotToIndex("ring1"));
    Container& look = *picture("warrior").look;
    // Three children for three worn pieces plus the hero's own image means the ring added none.
    // Children with a lower index are drawn first, so the cloak at 0 lies behind the hero and the
    // chest piece at 2 in front.
    ASSERT_EQ(look.numChildren(), 3);
    EXPECT_EQ(look.getChildAt(0)->name, "items/cloak/cloak_a (2)");
    EXPECT_EQ(look.getChildAt(1)->name, "warrior");
    EXPECT_EQ(look.getChildAt(2)->name, "items/chest/chest_a (2)");
}

TEST_F(PartyTest, theHubIconsStandInTheirOrderOverTheBagsPanelAndTheRows) {
    Container& layer = *director.game->layer->heroui;
    const std::shared_ptr<Image> icons[] = {player.inventory().icon, player.combinator().icon, party().icon,
                                            player.shop().icon, player.beastmaster().icon};
    // Also after the rows are stacked again (an opened bag, a new portrait order).
    for (bool restacked : {false, true}) {
        SCOPED_TRACE(restacked);
        if (restacked) player.portraits().updatePortraits();
        // The five icons must be the topmost children of the layer: with 12 children they take the
        // indices 7 to 11, in the order of the array.
        int place = layer.numChildren() - 5;
        for (const auto& icon : icons) EXPECT_EQ(layer.getChildIndex(icon.get()), place++);
        EXPECT_LT(layer.getChildIndex(player.inventory().panel.get()), layer.numChildren() - 5);
    }
}
