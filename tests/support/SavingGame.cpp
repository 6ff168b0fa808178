/*
 * Plays a short game in a harness, fills the player's purse and bag, saves it and reads the save
 * back as text. The tap script is then written from the button positions of that same running
 * game. The harness lives only inside the constructor, so the two strings are what remains.
 */
#include "support/SavingGame.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Director.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/engine/Image.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "support/ScratchFolder.h"
#include "support/TestSeed.h"

using nlohmann::json;

SavingGame::SavingGame(const std::string& itemName, int saves) {
    GameHarness harness(false, TestSeed::value());
    harness.enterHub();
    harness.frames(5);
    Player& player = *harness.director().player;
    player.gold().amount = GOLD;
    // The ids run from axe0 to axe19, so the pieces share a name but not an id.
    for (int i = 0; i < 20; ++i)
        player.inventory().add(
            ItemRecord(json{{"id", "axe" + std::to_string(i)}, {"name", itemName}, {"type", "weapon"}}),
            false);
    // The gold and the bag must be set before this, as the file is read back right after it.
    harness.director().savedata->save();
    // Saved just now by the wall clock, so the children find no time away to pay for.
    json whole = json::parse(ScratchFolder::read(harness.options.saveDir + "/quillmeretest.json"));
    whole["game"]["time"] = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::system_clock::now().time_since_epoch())
                                                    .count());
    file = whole.dump();
    Rect pause = harness.director().ui->pauseBtn->getBounds(nullptr);
    Rect save = harness.director().ui->titleAndPause->saveBtn->getBounds(nullptr);
    std::ostringstream text;
    text << "40 tap 160 322\n41 wait-state base 600\n";
    // Taps aim at a button's centre: x 10 with width 20 gives 20.
    double px = pause.x + pause.width / 2, py = pause.y + pause.height / 2;
    double sx = save.x + save.width / 2, sy = save.y + save.height / 2;
    // A round takes 7 frames: with two saves the taps fall on frames 100, 103 and 105, then 107,
    // 110 and 112.
    for (int frame = 100, i = 0; i < saves; ++i, frame += 7) {
        text << frame << " tap " << px << " " << py << "\n";
        text << frame + 3 << " tap " << sx << " " << sy << "\n";
        text << frame + 5 << " tap 20 470\n";
    }
    script = text.str();
}
