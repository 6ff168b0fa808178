// The controls of the 320 x 480 stage (and of the notch model) where each screen shows them,
// read from the display tree: the pairs that must stay clear of each other do, the mission
// titles fit their fields and the God Hand arrow points at its plate. Pictures under
// QUILLMERE_KEEP_SHOTS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "interface/DialogueManager.h"
#include "interface/LevelUI.h"
#include "interface/Mission.h"
#include "interface/MissionManager.h"
#include "interface/Portrait.h"
#include "interface/TitleAndPause.h"
#include "interface/Tutorial.h"
#include "interface/UI.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/Container.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextField.h"
#include "player/Combinator.h"
#include "player/EquipmentPanel.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "support/GameHarness.h"

namespace {

struct Box {
    std::string name;
    Rect rect;
};

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// A drawn box of the display tree, trimmed to what a text field's text covers.
Box boxOf(const std::string& name, const DisplayObject& object) {
    Rect bounds = object.getBounds(nullptr);
    if (const auto* text = dynamic_cast<const TextField*>(&object)) {
        Rect covered = text->textBounds();
        bounds = Rect{bounds.x + covered.x, bounds.y + covered.y, covered.width, covered.height};
    }
    return {name, bounds};
}

class Layout : public ::testing::TestWithParam<const char*> {
protected:
    GameHarness harness{false, 8};

    void SetUp() override {
        harness.options.deviceModel = GetParam();
        harness.relaunch();
    }
    Director& director() { return harness.director(); }
    Player& player() { return *director().player; }
    void shot(const std::string& name) {
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            harness.runner->saveScreenshot(
                (std::filesystem::path(keep) / ("layout-" + name + ".png")).string());
    }
    // The bottom portrait's life bar and health text.
    std::vector<Box> bottomPortrait() {
        Portrait* lowest = nullptr;
        for (const auto& hero : player().heroes) {
            auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get());
            if (portrait && hero->active && (!lowest || portrait->y > lowest->y)) lowest = portrait;
        }
        EXPECT_NE(lowest, nullptr);
        if (!lowest) return {};
        return {boxOf("life bar", *lowest->lifeBarRed), boxOf("health text", *lowest->healthTxt)};
    }
    // A returning player in the keep at ascension level 1 (the rows rise over the open bag and
    // the hub icons show), the party seasoned, the quick slots shown.
    void enterTheKeepAtLevelOne() {
        harness.frames(80);
        harness.returningPlayer();
        player().resetLevel = 1;
        harness.tapOn(*director().ui->titleAndPause->playBtn);
        ASSERT_TRUE(harness.runUntil(600, [&] { return director().state == Director::STATE_HUB; }))
            << director().state;
        harness.seasonParty(3, 1);
        player().portraits().updatePortraits();
        player().quickSlots().show();
    }
    static void expectApart(const std::vector<Box>& controls, const std::vector<Box>& others) {
        for (const Box& control : controls)
            for (const Box& other : others)
                EXPECT_FALSE(overlap(control.rect, other.rect))
                    << control.name << " (" << control.rect.x << ", " << control.rect.y << ", "
                    << control.rect.width << " x " << control.rect.height << ") covers " << other.name << " ("
                    << other.rect.x << ", " << other.rect.y << ", " << other.rect.width << " x "
                    << other.rect.height << ")";
    }
};

}  // namespace

TEST_P(Layout, everyControlStandsClearOfWhatItMustNotCover) {
    TitleAndPause& screens = *director().ui->titleAndPause;
    harness.frames(80);
    shot(std::string("1-title") + GetParam());
    expectApart({boxOf("version", *screens.versionTxt)},
                {boxOf("PLAY", *screens.playBtn), boxOf("CREDITS", *screens.creditsBtn)});

    harness.returningPlayer();
    harness.tapOn(*screens.playBtn);
    ASSERT_TRUE(harness.runUntil(600, [&] { return director().state == Director::STATE_HUB; }));
    harness.frames(60);
    Inventory& bag = player().inventory();
    expectApart({boxOf("bag icon", *bag.icon)}, bottomPortrait());

    bag.open();
    harness.frames(40);
    shot(std::string("2-bag") + GetParam());
    expectApart({boxOf("LOCK", *bag.bagPanel().lockButton), boxOf("SELL ALL", *bag.bagPanel().sellAllButton)},
                bottomPortrait());
    bag.close();
    harness.frames(40);

    // The missions: each title whole in its field, the counter beside its icon.
    MissionManager& missions = *director().missionManager;
    player().gold().unfold();
    harness.frames(30);
    expectApart({boxOf("missions counter", *missions.counterTxt)}, {boxOf("missions icon", *missions.icon)});
    std::vector<std::string> titles;
    for (const auto& mission : missions.list) {
        const TextField& title = *mission->titleTxt;
        titles.push_back(title.text);
        auto font = title.font();
        ASSERT_TRUE(font);
        BitmapFont::Layout laid = font->arrange(title.text, title.boxWidth, title.boxHeight, title.fontSize,
                                                title.hAlign, title.vAlign);
        std::size_t letters = 0;
        for (char c : title.text) letters += c != ' ';
        // Every letter laid out (a space at a line break takes no glyph).
        EXPECT_GE(laid.glyphs.size(), letters) << '"' << title.text << "\" does not fit its field";
    }
    for (const char* title : {"REACH ASCENSION LVL 10", "DEFEAT HOBGOBLIN LORD"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    missions.open();
    harness.frames(30);
    shot(std::string("3-missions") + GetParam());
    missions.close();

    // The God Hand's line: the arrow points left at the plate, just right of its end.
    director().dialogueManager->show("godHand2");
    harness.frames(30);
    const Image& arrow = *director().ui->tutorial->arrow;
    Rect plate = player().godHandUI().holder->getBounds(nullptr);
    Rect pointer = arrow.getBounds(nullptr);
    EXPECT_TRUE(arrow.visible);
    EXPECT_DOUBLE_EQ(arrow.rotation, Tutorial::LEFT);
    EXPECT_NEAR(pointer.x, plate.right(), 8) << "the arrow's tip stands off the plate's end";
    double middle = pointer.y + pointer.height / 2;
    EXPECT_GT(middle, plate.y);
    EXPECT_LT(middle, plate.bottom());
    shot(std::string("4-god-hand-arrow") + GetParam());
    director().ui->endDialogue();

    // The pause screen: the area banner rests clear of the caption and the account line.
    harness.tap(300, 15);
    ASSERT_TRUE(harness.runUntil(60, [&] { return director().state == Director::STATE_PAUSE; }));
    harness.frames(30);
    shot(std::string("5-pause") + GetParam());
    expectApart({boxOf("area banner", *director().ui->levelUI->bg)},
                {boxOf("PAUSED", *screens.tapPause), boxOf("account line", *screens.idTxt)});
}

namespace {

bool within(const DisplayObject* object, const DisplayObject& container) {
    for (; object; object = object->parent)
        if (object == &container) return true;
    return false;
}

// Whether a press at the middle of the box reaches the container's own pictures.
bool reachable(const Stage& stage, const Rect& box, const DisplayObject& container) {
    auto& tree = const_cast<Stage&>(stage);
    return within(tree.hitTest(box.x + box.width / 2, box.y + box.height / 2), container);
}

std::string nameAt(const Stage& stage, const Rect& box) {
    const DisplayObject* hit =
        const_cast<Stage&>(stage).hitTest(box.x + box.width / 2, box.y + box.height / 2);
    return hit ? hit->name : "nothing";
}

}  // namespace

// With the bag open and three rows raised over it, the quick slots show, take drops where
// they are drawn and stand clear of the SELL band; every bag cell takes a press; a drop on
// SELL sells.
TEST_P(Layout, theOpenBagLeavesQuickSlotsAndSellBothReachable) {
    ASSERT_NO_FATAL_FAILURE(enterTheKeepAtLevelOne());
    QuickSlots& slots = player().quickSlots();
    Inventory& bag = player().inventory();
    bag.add(ItemRecord(*director().game->embed->items.findFirst({"id"}, {"usable_potion"})), true, 3);
    harness.tapOn(*bag.icon);
    harness.frames(60);
    ASSERT_TRUE(bag.opened);
    shot(std::string("6-bag-quick-slots") + GetParam());

    const Stage& stage = *bag.panel->stage();
    double W = director().game->screen->width;
    double top = bag.panel->y;
    Rect drawn = slots.bg->getBounds(nullptr);
    Box dropBox{"quick-slot drop box", Rect{slots.x, slots.y, 90, 90}};
    Box sellBand{"SELL band", Rect{245, top - 107, W - 245, 107}};
    EXPECT_TRUE(slots.holder->visible);
    EXPECT_GE(drawn.x, -1);
    EXPECT_LE(drawn.right(), W + 2);
    EXPECT_GE(drawn.y, -1);
    EXPECT_NEAR(dropBox.rect.x, drawn.x, 2) << "the drop box stands off the drawn panel";
    EXPECT_NEAR(dropBox.rect.y, drawn.y, 2) << "the drop box stands off the drawn panel";
    expectApart({dropBox}, {sellBand, boxOf("drop-sell picture", *bag.bagPanel().dropSellButton)});
    slots.array.forEach([&](int column, int row, const std::shared_ptr<ItemUI>& view) {
        EXPECT_TRUE(reachable(stage, view->image->getBounds(nullptr), *slots.holder))
            << "quick slot (" << column << ", " << row << ") lies under another picture";
    });
    bag.array.forEach([&](int column, int row, const std::shared_ptr<ItemUI>& view) {
        Rect cell = view->image->getBounds(nullptr);
        if (cell.right() > W) cell.width = W - cell.x;
        EXPECT_TRUE(reachable(stage, cell, *bag.panel))
            << "bag cell [" << column << ", " << row
            << "] lies under another picture: " << nameAt(stage, cell);
    });

    std::shared_ptr<ItemUI> potion;
    bag.array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!view->isEmpty() && view->data.name() == "Healing Potion") potion = view;
    });
    ASSERT_TRUE(potion);
    double gold = player().gold().amount;
    harness.dragFrom(*potion->image, sellBand.rect.x + sellBand.rect.width / 2,
                     sellBand.rect.y + sellBand.rect.height / 2);
    harness.frames(10);
    shot(std::string("7-sold") + GetParam());
    EXPECT_DOUBLE_EQ(player().gold().amount, gold + 3 * 40) << "the drop on SELL did not sell the stack";
    EXPECT_EQ(bag.find("Healing Potion"), nullptr);
}

// With the bag open, each row opened by a tap on its band shows its gear panel: LOCK and the bag
// icon stand clear of every gear cell, of the rows' life bars and health texts and of the
// quick slots, inside the stage; a press on each gear cell, on LOCK and on the icon reaches it.
TEST_P(Layout, anOpenedRowsGearLeavesLockAndTheBagIconClearAndReachable) {
    ASSERT_NO_FATAL_FAILURE(enterTheKeepAtLevelOne());
    QuickSlots& slots = player().quickSlots();
    Inventory& bag = player().inventory();
    harness.tapOn(*bag.icon);
    harness.frames(60);
    ASSERT_TRUE(bag.opened);
    const Stage& stage = *bag.panel->stage();
    double W = director().game->screen->width;
    double H = director().game->screen->height;

    std::vector<Hero*> rows;
    for (const auto& hero : player().heroes)
        if (auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get());
            hero->active && portrait && portrait->index < 3)
            rows.push_back(hero.get());
    ASSERT_GE(rows.size(), 2U);
    // LOCK and the icon clear of the opened row's gear cells, of every row's life bar and health
    // text and of the quick slots, inside the stage; each gear cell, LOCK and the icon take a press.
    auto expectClear = [&](Hero* hero, Portrait& row) {
        std::vector<Box> guarded;
        EquipmentPanel& gear = *EquipmentPanel::of(*hero);
        ASSERT_EQ(gear.viewCount(), Equipment::SLOTS.size());
        for (std::string slot : Equipment::SLOTS) {
            std::shared_ptr<ItemUI> view = gear.view(slot);
            Rect cell = view->image->getBounds(nullptr);
            guarded.push_back({"gear cell " + slot, cell});
            EXPECT_TRUE(reachable(stage, cell, *row.equipmentHolder))
                << "gear cell " << slot << " lies under " << nameAt(stage, cell);
        }
        for (Hero* other : rows) {
            auto& portrait = dynamic_cast<Portrait&>(*other->portrait);
            guarded.push_back(boxOf(portrait.nameTxt->text + " life bar", *portrait.lifeBarRed));
            guarded.push_back(boxOf(portrait.nameTxt->text + " health text", *portrait.healthTxt));
        }
        slots.array.forEach([&](int column, int row, const std::shared_ptr<ItemUI>& view) {
            guarded.push_back({"quick slot " + std::to_string(column) + "," + std::to_string(row),
                               view->image->getBounds(nullptr)});
        });
        Box lock = boxOf("LOCK", *bag.bagPanel().lockButton);
        Box icon = boxOf("bag icon", *bag.icon);
        expectApart({lock, icon}, guarded);
        for (const Box& control : {lock, icon}) {
            EXPECT_GE(control.rect.x, 0) << control.name;
            EXPECT_GE(control.rect.y, 0) << control.name;
            EXPECT_LE(control.rect.right(), W) << control.name;
            EXPECT_LE(control.rect.bottom(), H) << control.name;
        }
        EXPECT_TRUE(reachable(stage, lock.rect, *bag.bagPanel().lockButton))
            << "LOCK lies under " << nameAt(stage, lock.rect);
        EXPECT_TRUE(reachable(stage, icon.rect, *bag.icon))
            << "the icon lies under " << nameAt(stage, icon.rect);
    };
    for (Hero* hero : rows) {
        auto& row = dynamic_cast<Portrait&>(*hero->portrait);
        SCOPED_TRACE("row " + std::to_string(row.index));
        player().portraits().closeAllPortraits();
        harness.frames(40);
        Rect band = row.bg->getBounds(nullptr);
        harness.tap(260, band.y + band.height / 2);
        harness.frames(60);
        ASSERT_TRUE(row.opened);
        shot("8-gear-row" + std::to_string(row.index) + GetParam());

        expectClear(hero, row);
        harness.tapOn(*bag.bagPanel().lockButton);
        harness.frames(5);
        EXPECT_TRUE(bag.isLockEquip) << "a tap on LOCK did not lock";
        harness.tapOn(*bag.bagPanel().lockButton);
        harness.frames(5);
        EXPECT_FALSE(bag.isLockEquip);
    }

    // The open combinator covers the bottom row's name band but not its gear.
    Hero* lowest = *std::find_if(rows.begin(), rows.end(), [](Hero* hero) {
        return dynamic_cast<Portrait&>(*hero->portrait).index == 0;
    });
    Portrait& bottom = dynamic_cast<Portrait&>(*lowest->portrait);
    player().portraits().closeAllPortraits();
    player().combinator().open();
    harness.frames(40);
    Rect band = bottom.bg->getBounds(nullptr);
    harness.tap(20, band.y + band.height / 2);
    harness.frames(60);
    EXPECT_TRUE(bottom.opened);
    shot(std::string("9-gear-combinator") + GetParam());
    expectClear(lowest, bottom);
}

INSTANTIATE_TEST_SUITE_P(Stages, Layout, ::testing::Values("", "iPhone10,3"), [](const auto& info) {
    return std::string(info.param).empty() ? std::string("plain") : std::string("notch");
});
