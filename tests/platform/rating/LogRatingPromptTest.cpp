#include <gtest/gtest.h>

#include "platform/rating/LogRatingPrompt.h"
#include "platform/runtime/Log.h"
#include "support/ScratchFolder.h"

TEST(LogRatingPrompt, callsBeforeCreateAreSkippedAndLaterOnesLogged) {
    ScratchFolder folder;
    Log log(folder.file("quillmere.log"), false);
    LogRatingPrompt prompt(log);
    prompt.launched();
    prompt.countEvent();
    // The sum is zero only if neither counter moved, as neither goes below zero.
    EXPECT_EQ(prompt.launches + prompt.events, 0);
    prompt.create({"5094338021", "Rate Quillmere 2", "Are your heroes worthy?", "Rate now", "Ask me later",
                   "Don't ask again", 0, 1, 0});
    prompt.launched();
    prompt.countEvent();
    prompt.countEvent();
    EXPECT_EQ(prompt.launches, 1);
    EXPECT_EQ(prompt.events, 2);
    // The log is still open here, so the line must have reached the file by the time it is read.
    std::string logged = ScratchFolder::read(folder.file("quillmere.log"));
    EXPECT_NE(logged.find("RATING: prompt \"Rate Quillmere 2\" for app 5094338021 (0, 1, 0)"),
              std::string::npos);
}
