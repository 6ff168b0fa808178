// Gear, quick slots and the God Hand played from the title screen: gear dragged onto the
// warrior and worn on his figure, the two-handed rule, a potion into the quick slots and used
// by its key in Sandy Caverns, a tap-power level bought in the wallet drawer, a tap that hurts
// a monster, and all of it kept across a relaunch.
#include <gtest/gtest.h>

#include <filesystem>

#include "actors/Enemy.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/HeroGear.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/Settings.h"
#include "interface/Portrait.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchProcessor.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"

namespace {

class EquipEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 17};
    std::string shots = std::filesystem::temp_directory_path() / "quillmere-equip";

    Player& player() { return *harness.director().player; }
    Inventory& bag() { return player().inventory(); }
    Hero& warrior() { return *player().heroes.front(); }
    Hero& healer() { return *player().heroes[1]; }
    // The y of a hero's portrait row on the screen: a drop there lands in its band.
    double rowOf(Hero& hero) { return dynamic_cast<Portrait&>(*hero.portrait).y; }
    ItemRecord row(const std::string& id) {
        return ItemRecord(*harness.game().embed->items.findFirst({"id"}, {id}));
    }

    // A level 1 save with a sword, a shield, a two-handed bow and three potions.
    void writeSave() {
        harness.enterHub();
        ItemRecord bow = row("weapon_bow");
        bow.fields()["twoHanded"] = true;
        bag().add(row("weapon_sandy_common"), false);
        bag().add(row("shield_sandy_common"), false);
        bag().add(bow, false);
        bag().add(row("usable_potion"), false, 3);
        player().gold().amount = 20;
        harness.director().savedata->save();
        harness.relaunch();
    }
    std::shared_ptr<ItemUI> named(const std::string& name) {
        std::shared_ptr<ItemUI> found;
        bag().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!found && !view->isEmpty() && view->data.name() == name) found = view;
        });
        return found;
    }
    void dragTo(const std::shared_ptr<ItemUI>& view, double x, double y) {
        ASSERT_TRUE(view);
        harness.dragFrom(*view->image, x, y);
    }
    void shot(const std::string& name) {
        std::filesystem::create_directories(shots);
        harness.runner->saveScreenshot(shots + "/" + name + ".png");
    }
    std::string wornId(const char* slot) {
        auto worn = warrior().equipment->worn(slot);
        return worn ? worn->text("id") : "";
    }
};

}  // namespace

TEST_F(EquipEndToEnd, gearQuickSlotsAndTheHandFromTheTitleScreenOn) {
    writeSave();
    ASSERT_TRUE(harness.playFromTitle()) << harness.director().state;
    harness.frames(60);
    Director& director = harness.director();
    harness.tapOn(*bag().icon);
    harness.frames(30);
    ASSERT_TRUE(bag().opened);

    // The warrior's band lies over his portrait row.
    dragTo(named("Dusty Shortsword"), 100, rowOf(warrior()));
    dragTo(named("Dusty Buckler"), 100, rowOf(warrior()));
    EXPECT_EQ(wornId("weapon"), "weapon_sandy_common");
    EXPECT_EQ(wornId("shield"), "shield_sandy_common");
    EXPECT_EQ(warrior().gear().overlay->numChildren(), 2);  // both drawn on his figure
    EXPECT_FALSE(named("Dusty Shortsword"));
    shot("1-sword-and-shield");

    dragTo(named("Bow"), 100, rowOf(warrior()));
    EXPECT_EQ(wornId("weapon"), "weapon_bow");
    EXPECT_EQ(wornId("shield"), "");
    EXPECT_TRUE(named("Dusty Buckler"));
    EXPECT_TRUE(named("Dusty Shortsword"));

    QuickSlots& slots = player().quickSlots();
    dragTo(named("Healing Potion"), slots.x + 20, slots.y + 20);
    EXPECT_EQ(slots.array.at(0, 0)->data.name(), "Healing Potion");
    EXPECT_EQ(slots.array.at(0, 0)->data.amount(), 3);
    shot("2-bow-and-quick-slot");
    harness.tapOn(*bag().icon);
    harness.frames(30);

    director.enterDungeon(0);
    for (int i = 0; i < 600 && director.state != Director::STATE_DUNGEON; ++i) harness.frames(1);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    harness.frames(30);

    // Key "1" takes the potion; released over the wounded healer it is drunk.
    healer().life = healer().lifeMax / 3;
    double wounded = healer().life;
    harness.engine->touches().move(100, rowOf(healer()));
    harness.engine->sendKey('1', true);
    harness.frames(2);
    harness.engine->sendKey('1', false);
    harness.frames(2);
    EXPECT_GT(healer().life, wounded);
    EXPECT_EQ(slots.array.at(0, 0)->data.amount(), 2);

    // The drawer's tap-power plate buys a level for 8 gold.
    GodHandUI& button = player().godHandUI();
    player().gold().unfold();
    harness.frames(20);
    double gold = player().gold().amount;
    harness.tapOn(*button.bg);
    harness.frames(2);
    EXPECT_EQ(button.level, 2);
    EXPECT_DOUBLE_EQ(player().gold().amount, gold - 8);
    shot("3-drawer");

    // A tap on a monster's cell hurts it (the hand's own taps held back for the check), also
    // one still hidden in a room not yet opened.
    std::shared_ptr<Enemy> prey;
    for (const auto& monster : director.spriteManager->enemies)
        if (!monster->dead) prey = std::static_pointer_cast<Enemy>(monster);
    ASSERT_TRUE(prey);
    prey->image->visible = true;
    ASSERT_TRUE(prey->currentTile());
    harness.game().settings->tapUpgrades = false;
    player().godHand().currentCharge = 100;
    double before = prey->life;
    prey->currentTile()->touch();
    EXPECT_LT(prey->life, before);
    harness.game().settings->tapUpgrades = true;
    shot("4-tap");

    // Relaunched: the gear, the quick slot and the level are kept.
    director.savedata->save();
    harness.relaunch();
    harness.frames(10);
    EXPECT_EQ(wornId("weapon"), "weapon_bow");
    EXPECT_EQ(player().quickSlots().array.at(0, 0)->data.name(), "Healing Potion");
    EXPECT_EQ(player().quickSlots().array.at(0, 0)->data.amount(), 2);
    EXPECT_EQ(player().godHandUI().level, 2);
}
