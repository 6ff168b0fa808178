/*
 * Checks that a failing save puts a notice on the confirm layer once, and that repeated failures
 * neither restart it nor bring it back. The failure is raised by save(), but the notice is looked
 * for only after a frame has run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Director.h"
#include "app/Game.h"
#include "app/Notice.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

TEST(Notice, aSaveThatCannotBeWrittenIsShownToThePlayerOnce) {
    GameHarness harness;
    harness.enterHub();
    Game& game = harness.game();
    Notice& notice = *game.notice;
    EXPECT_EQ(notice.field->parent, nullptr);

    // A folder where the save's file belongs: the save can never be written.
    std::filesystem::create_directory(harness.options.saveDir + "/quillmeretest.json");
    game.director->savedata->save();
    harness.frames(1);
    ASSERT_EQ(notice.field->parent, game.layer->confirm.get());
    EXPECT_NE(notice.field->text.find("cannot be saved"), std::string::npos) << notice.field->text;
    // The frame that showed the notice has already taken one off its life.
    EXPECT_EQ(notice.life, Notice::LIFE_FRAMES - 1);

    game.director->savedata->save();
    harness.frames(1);
    // A restarted notice would stand at LIFE_FRAMES - 1 again; one less means the first is still
    // counting down.
    EXPECT_EQ(notice.life, Notice::LIFE_FRAMES - 2) << "the same failure is not told again";
    harness.frames(Notice::LIFE_FRAMES);
    EXPECT_EQ(notice.field->parent, nullptr);
    game.director->savedata->save();
    harness.frames(1);
    EXPECT_EQ(notice.field->parent, nullptr) << "nor after the notice is gone";
    EXPECT_NE(harness.logText().find("SAVE FAILED"), std::string::npos);

    // With the folder gone the path is free, and the next save succeeds despite the earlier
    // failures.
    std::filesystem::remove(harness.options.saveDir + "/quillmeretest.json");
    game.director->savedata->save();
    EXPECT_TRUE(std::filesystem::is_regular_file(harness.options.saveDir + "/quillmeretest.json"));
}
