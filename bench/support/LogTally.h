#pragma once

#include <string>

#include "platform/Platform.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/runtime/Log.h"
#include "support/GameHarness.h"

// What a benchmarked game logged: raids entered, cloud records written and errors. It
// listens to the harness's log in place of the headless runner until it goes: a benchmark
// reads no expect-log lines, so they are not kept (a long run would keep thousands).
class LogTally {
public:
    int raids = 0;
    int cloudSaves = 0;
    int errors = 0;

    explicit LogTally(GameHarness& harness) : harness(harness) {
        harness.platform->log().setListener([this](const std::string& line) {
            if (line == "SET STATE: dungeon") ++raids;
            if (line == "CLOUD SAVED") ++cloudSaves;
            if (line.rfind("ERROR", 0) == 0) ++errors;
        });
    }
    ~LogTally() {
        harness.platform->log().setListener(
            [runner = harness.runner.get()](const std::string& line) { runner->noteLogLine(line); });
    }
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

private:
    GameHarness& harness;
};
