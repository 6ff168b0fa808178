/*
 * Draws eight text lines over the arena panel and fills them from two back-end answers. Opening
 * the board asks for both lists, unless the last request is too recent; the answers come in later
 * through the two setters, which rewrite the lines in place. The answer for the top list also
 * carries the board's version, which is handed on to ArenaShowdown and can end a run there.
 */
#include "services/ArenaLeaderboard.h"

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "base/DisplayNames.h"
#include "base/ImagePool.h"
#include "base/NumberText.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"

using nlohmann::json;

namespace {

constexpr const char* FONT = "16bfZX";
constexpr const char* RANKS[] = {"1ST: ", "2ND: ", "3RD: ", "4TH: ", "5TH: "};
constexpr double TOP = 61;
constexpr double LINE_TOP = 2;
constexpr double LINE_GAP = 13;
constexpr double WIDTH = 260;

// An entry that isn't an object finds no key, so it reads as 0 instead of throwing.
double entryValue(const json& entry) {
    auto found = entry.find("value");
    return found != entry.end() && found->is_number() ? found->get<double>() : 0;
}

double entryPosition(const json& entry) {
    auto found = entry.find("position");
    return found != entry.end() && found->is_number() ? found->get<double>() : 0;
}

std::string entryPlayer(const json& entry) {
    for (const char* key : {"accountId"}) {
        auto found = entry.find(key);
        if (found != entry.end() && found->is_string()) return found->get<std::string>();
    }
    return "";
}

std::string wave(double value) {
    return ": WAVE " + NumberText::numberText(value);
}

}  // namespace

ArenaLeaderboard::ArenaLeaderboard(ArenaShowdown* arena, Player* owner, Container& panel)
    : arenaShowdown(arena), player(owner) {
    Game& game = *player->director->game;
    holder = std::make_shared<Container>();
    holder->name = "arenaLeaderboard";
    holder->y = TOP;
    holder->alpha = 0;
    // Touches are left to the arena panel, whose handler in ArenaShowdown opens and closes the
    // board.
    holder->touchable = false;
    std::shared_ptr<Image> bg = game.imagePool->getImage("arena_leaderboard");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->touchable = false;
    holder->addChild(bg);
    // The order has to match the line indexes: five ranks, then ABOVE, YOU and BELOW.
    const char* starts[LINES] = {"1ST: LOADING...", "2ND: LOADING...", "3RD: LOADING...", "4TH: LOADING...",
                                 "5TH: LOADING...", "LOADING...",      "YOU: LOADING...", "LOADING..."};
    for (std::size_t i = 0; i < LINES; ++i) {
        bool neighbour = i == ABOVE || i == BELOW;
        auto text = std::make_shared<TextField>(WIDTH, 20, starts[i], FONT, -1,
                                                neighbour ? NEIGHBOUR_COLOR : LINE_COLOR);
        text->hAlign = HAlign::Center;
        text->y = LINE_TOP + LINE_GAP * static_cast<double>(i) + (i >= ABOVE ? 3 : 0);
        text->touchable = false;
        holder->addChild(text);
        lines[i] = text;
    }
    panel.addChild(holder);
}

void ArenaLeaderboard::open() {
    opened = true;
    // lastLoad starts above RELOAD_FRAMES, so the first opening loads at once. A reopening that
    // comes too early shows the lines as they were.
    if (lastLoad < RELOAD_FRAMES) return;
    lastLoad = 0;
    APIs& apis = *player->director->game->apis;
    apis.backendLoadTopLeaderboard();
    apis.backendLoadAroundLeaderboard();
}

void ArenaLeaderboard::close() {
    opened = false;
}

void ArenaLeaderboard::update() {
    // ArenaShowdown calls this only while its open-day panel is up, so the wait between loads
    // counts those frames, not wall time.
    ++lastLoad;
    holder->alpha += ((opened ? 1.0 : 0.0) - holder->alpha) * 0.3;
}

const std::string& ArenaLeaderboard::line(std::size_t index) const {
    return lines[index]->text;
}

void ArenaLeaderboard::setTopLeaderboard(const json& result) {
    // All ranks are reset first, so a shorter list leaves no old waves behind.
    for (std::size_t k = 0; k < 5; ++k) lines[k]->text = std::string(RANKS[k]) + "OPEN!";
    const json empty = json::array();
    const json& entries = result.is_object() && result.contains("entries") ? result["entries"] : empty;
    if (entries.is_array())
        for (std::size_t k = 0; k < 5 && k < entries.size(); ++k)
            lines[k]->text = std::string(RANKS[k]) + "WAVE " + NumberText::numberText(entryValue(entries[k]));
    const json version = result.is_object() ? result.value("version", json()) : json();
    arenaShowdown->setVersion(version.is_number_integer() ? version.get<int>() : -1);
}

void ArenaLeaderboard::setAroundLeaderboard(const json& result) {
    if (!result.is_object() || !result.contains("entries") || !result["entries"].is_array()) return;
    const json& entries = result["entries"];
    if (entries.empty()) return;
    const json& first = entries[0];
    const std::string& me = player->director->game->apis->backendId;
    // entryPlayer gives empty text for an entry without an id, so an empty backendId must not
    // count as a match.
    bool firstIsMe = !me.empty() && entryPlayer(first) == me;
    double position = entryPosition(first);
    if (entryValue(first) == 0)
        lines[ABOVE]->text = "";
    else if (firstIsMe)
        lines[ABOVE]->text = "YOU ARE THE TOP PLAYER!";
    else
        lines[ABOVE]->text = DisplayNames::upper(NumberText::ordinal(position + 1)) + wave(entryValue(first));
    // Positions count from 0. If the first entry is a neighbour at position 6, ABOVE reads 7TH and
    // the player, one place further down, 8TH. If the first entry is the player at position 0,
    // this reads 1ST. The wave is the game's own currentWave, not the board's value.
    lines[YOU]->text = "YOU - " + DisplayNames::upper(NumberText::ordinal(position + (firstIsMe ? 1 : 2))) +
                       wave(arenaShowdown->currentWave);
    lines[BELOW]->text = entries.size() >= 3
                             ? DisplayNames::upper(NumberText::ordinal(entryPosition(entries[2]) + 1)) +
                                   wave(entryValue(entries[2]))
                             : "";
}
