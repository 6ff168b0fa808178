/*
 * Runs the table's queries over five small rows whose ids, flags and lists mix JSON types, so that
 * each matching rule shows. findAll compares loosely, findFirst compares text forms, and the
 * random searches leave out rows whose dungeon is "TRASH". Results are pointers to rows, turned
 * into names for comparison.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/JsonHelper.h"
#include "base/Random.h"

using nlohmann::json;

namespace {

JsonHelper sampleTable() {
    return JsonHelper(json::parse(R"([
        {"id": 1, "name": "one", "dungeon": "sandy", "tags": ["a", 5], "flag": true},
        {"id": "1", "name": "text one", "dungeon": "TRASH", "flag": false},
        {"id": 2.5, "name": "two and a half", "dungeon": "goblin", "tags": ["b"]},
        {"id": "x", "name": "", "dungeon": "sandy", "list": [1, 2]},
        {"id": 3, "dungeon": "TRASH", "opt": null}
    ])"));
}

std::vector<std::string> names(const std::vector<const json*>& rows) {
    std::vector<std::string> result;
    // A row without a name shows as "-", which keeps it apart from the row whose name is the empty
    // string.
    for (const json* row : rows) result.push_back(row->value("name", "-"));
    return result;
}

std::string nameOf(const json* row) {
    return row ? row->value("name", "-") : "none";
}

}  // namespace

TEST(JsonHelper, findAllLooseEqualityAndListFields) {
    JsonHelper table = sampleTable();
    struct Case {
        JsonHelper::Labels labels;
        JsonHelper::Values values;
        std::vector<std::string> expected;
    };
    // The number 1 and the text "1" each find both id rows, and " 2.5 " matches despite its
    // spaces. Inside a list the type counts: 5 is found in tags but "5" is not. Null matches a
    // field that is null or absent, so "opt" returns all five rows, while an empty string does not
    // match an absent field. With several labels every pair must match.
    const std::vector<Case> cases{
        {{}, {}, {"one", "text one", "two and a half", "", "-"}},
        {{"id"}, {1}, {"one", "text one"}},
        {{"id"}, {"1"}, {"one", "text one"}},
        {{"id"}, {" 2.5 "}, {"two and a half"}},
        {{"id"}, {"x"}, {""}},
        {{"tags"}, {5}, {"one"}},
        {{"tags"}, {"5"}, {}},
        {{"tags"}, {"b"}, {"two and a half"}},
        {{"flag"}, {1}, {"one"}},
        {{"flag"}, {0}, {"text one"}},
        {{"flag"}, {true}, {"one"}},
        {{"opt"}, {nullptr}, {"one", "text one", "two and a half", "", "-"}},
        {{"missing"}, {""}, {}},
        {{"name"}, {0}, {}},
        {{"dungeon", "id"}, {"sandy", 1}, {"one"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(json(c.labels).dump() + " = " + json(c.values).dump());
        EXPECT_EQ(names(table.findAll(c.labels, c.values)), c.expected);
    }
}

TEST(JsonHelper, findAllSharesTheTableRows) {
    JsonHelper table = sampleTable();
    auto rows = table.findAll({"id"}, {2.5});
    ASSERT_EQ(rows.size(), 1u);
    // The address is compared, not the content: results point into the table, so they must not be
    // used after it is gone.
    EXPECT_EQ(rows[0], &table.data[2]);
}

TEST(JsonHelper, findFirstComparesTextForms) {
    JsonHelper table = sampleTable();
    struct Case {
        JsonHelper::Labels labels;
        JsonHelper::Values values;
        std::string expected;
    };
    // Here "2.50" misses the number 2.5 because its text is "2.5", and the list [1, 2] is found as
    // "1,2". A search for null by name passes over the empty string and stops at the row with no
    // name.
    const std::vector<Case> cases{
        {{}, {}, "one"},
        {{"id"}, {1}, "one"},
        {{"id"}, {"1"}, "one"},
        {{"id"}, {"2.5"}, "two and a half"},
        {{"id"}, {"2.50"}, "none"},
        {{"flag"}, {"false"}, "text one"},
        {{"list"}, {"1,2"}, ""},
        {{"name"}, {""}, ""},
        {{"opt"}, {nullptr}, "one"},
        {{"name"}, {nullptr}, "-"},
        {{"id"}, {99}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(json(c.labels).dump() + " = " + json(c.values).dump());
        EXPECT_EQ(nameOf(table.findFirst(c.labels, c.values)), c.expected);
    }
    EXPECT_EQ(JsonHelper().findFirst({}, {}), nullptr);
}

TEST(JsonHelper, findRandomNeverGivesTrashRows) {
    Random utils(9);
    JsonHelper table = sampleTable();
    std::set<std::string> drawn;
    // Three rows remain once the two TRASH rows are out, and 400 draws from a fixed seed are
    // plenty to meet each of them.
    for (int i = 0; i < 400; ++i) drawn.insert(nameOf(table.findRandom({}, {}, utils)));
    EXPECT_EQ(drawn, (std::set<std::string>{"one", "two and a half", ""}));

    // Two rows match id 1, but "text one" is a TRASH row, so only "one" can come out.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(nameOf(table.findRandom({"id"}, {1}, utils)), "one");
    // Asking for TRASH by name does not lift the exclusion, so nothing is left to draw and the
    // result is null.
    EXPECT_EQ(table.findRandom({"dungeon"}, {"TRASH"}, utils), nullptr);
    EXPECT_EQ(table.findRandom({"id"}, {404}, utils), nullptr);
    EXPECT_EQ(JsonHelper().findRandom({}, {}, utils), nullptr);
    EXPECT_EQ(JsonHelper(json::object()).findRandom({}, {}, utils), nullptr);
}

TEST(JsonHelper, findRandomWhereDrawsOnlySuitableRows) {
    Random utils(4);
    JsonHelper table = sampleTable();
    auto hasTags = [](const json& row) { return row.contains("tags"); };
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(nameOf(table.findRandomWhere({}, {}, hasTags, utils)));
    EXPECT_EQ(drawn, (std::set<std::string>{"one", "two and a half"}));
    auto never = [](const json&) { return false; };
    // A condition that no row meets gives null, so callers have to check the result.
    EXPECT_EQ(table.findRandomWhere({}, {}, never, utils), nullptr);
}
