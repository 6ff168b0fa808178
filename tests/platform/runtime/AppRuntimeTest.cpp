/*
 * Checks the runtime's life cycle reports, its system text and the log file, using NullRuntime so
 * that no window is needed. Reports of focus reach the listeners only when the state really
 * changes, and exit is heard once however often it is called.
 */
#include <gtest/gtest.h>

#include "platform/runtime/AppRuntime.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/NullRuntime.h"
#include "support/ScratchFolder.h"

TEST(AppRuntime, focusChangesAreReportedOnceEachAndExitRunsItsListenersOnce) {
    NullRuntime runtime("");
    std::vector<std::string> heard;
    runtime.onActivate([&] { heard.push_back("activate"); });
    runtime.onDeactivate([&] { heard.push_back("deactivate"); });
    // Records "late" if the exit flag is already set, so the expected "exiting" proves that
    // listeners run before exitRequested turns true.
    runtime.onExiting([&] { heard.push_back(runtime.exitRequested() ? "late" : "exiting"); });
    // The runtime starts active, so this first report changes nothing and is not heard.
    runtime.reportActivate();
    runtime.reportDeactivate();
    runtime.reportDeactivate();
    EXPECT_FALSE(runtime.isActive());
    runtime.reportActivate();
    runtime.exit();
    runtime.exit();
    EXPECT_TRUE(runtime.exitRequested());
    EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
}

TEST(AppRuntime, systemTextEndsWithTheConfiguredModel) {
    EXPECT_EQ(NullRuntime("iPhone10,3").systemText(), "Headless iPhone10,3");
    // With no model there must be no trailing space either.
    EXPECT_EQ(NullRuntime("").systemText(), "Headless");
    NullRuntime runtime("");
    runtime.keepAwake(true);
    EXPECT_TRUE(runtime.awake);
}

TEST(Log, writesPlainLinesToTheLogFile) {
    ScratchFolder folder;
    {
        // The inner scope closes the first log before the next one opens the same file, as two
        // runs of the game would. The later log must append, not truncate.
        Log log(folder.file("quillmere.log"), false);
        log.line("SET STATE: menu");
        log.line("QUEST COMPLETED: intro");
    }
    Log(folder.file("quillmere.log"), false).line("next run");
    EXPECT_EQ(ScratchFolder::read(folder.file("quillmere.log")),
              "SET STATE: menu\nQUEST COMPLETED: intro\nnext run\n");
}
