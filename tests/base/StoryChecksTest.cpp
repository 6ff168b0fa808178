/*
 * Runs the script checker over the shipped dialogue, which must bring no complaints, and then over
 * copies damaged in one way each. The checker returns a list of lines, which is joined into one
 * text so that it can be searched and printed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/Embed.h"
#include "base/StoryChecks.h"

using nlohmann::json;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

json* line(Embed& embed, const char* label) {
    // Returns a pointer into the table of this Embed, so a case can edit the row in place. The
    // cases use the result without a check, so they must name labels that exist.
    for (json& row : embed.messages.data)
        if (row.value("label", "") == label) return &row;
    return nullptr;
}

}  // namespace

TEST(StoryChecks, theShippedScriptKeepsItsPromises) {
    Embed embed;
    // Comparing with an empty string makes a failure print every complaint.
    EXPECT_EQ(joined(StoryChecks(embed).run()), "");
    // Keeps the check above from passing on a script that failed to load or shrank.
    EXPECT_GE(embed.messages.size(), 90u);
}

TEST(StoryChecks, eachBrokenPromiseIsNamed) {
    struct Case {
        const char* name;
        std::function<void(Embed&)> damage;
        const char* expected;
    };
    // The complaint may name another line than the damaged one: erasing the action of "sanctuary3"
    // is reported at "sanctuary1", and the loop made at "dungeon4" is reported at "dungeon1".
    // Quests in one field are separated by a star, and only the unknown one is named.
    const Case cases[] = {
        {"a line the code names", [](Embed& e) { (*line(e, "party8"))["label"] = "party9"; },
         "messages: no line \"party8\""},
        {"a broken next", [](Embed& e) { (*line(e, "intro2"))["next"] = "intro9"; },
         "messages intro2: next names no line \"intro9\""},
        {"an unknown quest", [](Embed& e) { (*line(e, "intro"))["quest"] = "enterDungeon*flyAway"; },
         "messages intro: no quest \"flyAway\""},
        {"an unknown action", [](Embed& e) { (*line(e, "intro"))["action"] = "dance"; },
         "messages intro: no dialogue action \"dance\""},
        {"a Sanctuary without its fetch", [](Embed& e) { line(e, "sanctuary3")->erase("action"); },
         "messages sanctuary1: the chain never runs \"loadEndHero\""},
        {"a line left open with nothing to wait for",
         [](Embed& e) { line(e, "godHand3")->erase("canClose"); },
         "messages godHand3: the line stays open and no quest of its chain can end it"},
        {"a wait on a flag quest", [](Embed& e) { (*line(e, "opened1"))["quest"] = "release"; },
         "messages opened1: the line stays open and no quest of its chain can end it"},
        {"a keeper in a dungeon", [](Embed& e) { (*line(e, "dungeon2"))["actor"] = "shopKeeper"; },
         "messages dungeon2: a keeper speaks outside the keep"},
        {"a line too long",
         [](Embed& e) { (*line(e, "intro2"))["text"] = "Short*A VERY LONG LINE THAT NEVER ENDS"; },
         "messages intro2: the line does not fit one bubble"},
        {"no emphasis", [](Embed& e) { (*line(e, "intro2"))["text"] = "Nothing big"; },
         "messages intro2: the line is no \"small*BIG\" pair"},
        {"a loop", [](Embed& e) { (*line(e, "dungeon4"))["next"] = "dungeon1"; },
         "messages dungeon1: the chain does not end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Embed for each case keeps one damage from showing up in the next.
        Embed embed;
        c.damage(embed);
        // One damage can break several rules, so the expected line only has to be among the
        // complaints.
        EXPECT_NE(joined(StoryChecks(embed).run()).find(c.expected), std::string::npos)
            << joined(StoryChecks(embed).run());
    }
}
