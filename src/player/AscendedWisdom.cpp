/*
 * Keeps a player's points and six stats, and runs the icon and panel that spend them. updateRecord
 * turns newly reached floors into points, touches move points into stats through spendPoint, and
 * resetWisdom turns them back. Amounts live in the `wisdom` map, and the first six of wisdomIds
 * are the stats in button order. The record floor is held twice, in `record` and under
 * RECORD_FLOOR, and both must change together. open and close only set flags; the fades and the
 * spending of a held button happen in update.
 */
#include "player/AscendedWisdom.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/DisplayNames.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/GodHand.h"
#include "player/Gold.h"
#include "player/Player.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// A finite, not negative number that the whole text spells; none otherwise.
bool parseAmount(const std::string& text, double& out) {
    // strtod skips leading blanks by itself, so they are refused here. Its end pointer must reach
    // the end of the text: "12" passes, while "12x", "inf" and "-1" do not.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

// The six stat labels drawn on the panel's buttons, in wisdomIds order.
constexpr const char* LABELS[6] = {"DAMAGE",     "DROP RATE",    "MOVE SPEED",
                                   "ATK. SPEED", "CRIT. DAMAGE", "CRIT. CHANCE"};
// The button of each stat: column (0 left, 1 right) and row.
constexpr int COLUMN[6] = {0, 1, 1, 0, 0, 1};
// Stat 3, for example, has column 0 and row 1: the left button of the second row. touch() spells
// out the same layout in its branches, so the two have to change together.
constexpr int ROW[6] = {0, 0, 1, 1, 2, 2};
constexpr double ROW_TOP[3] = {AscendedWisdom::CLOSE_BELOW, AscendedWisdom::ROW1_BELOW,
                               AscendedWisdom::ROW2_BELOW};

}  // namespace

// initWisdom runs first and updateUI last, because updateUI reads the amounts and writes into text
// fields that buildPanel makes.
AscendedWisdom::AscendedWisdom(Player* owner) : player(owner) {
    initWisdom();
    Game& game = *player->director->game;
    icon = game.imagePool->picture("ascendedWisdomButton");
    icon->x = ICON_X;
    icon->y = ICON_Y;
    icon->alpha = 0;
    icon->touchable = false;
    icon->onTouch([this](TouchEvent& touchEvent) { iconTouch(touchEvent); });
    iconTxt = std::make_shared<TextField>(40, 10, "(0)", SMALL_FONT, 8, 0xFFFFFF);
    iconTxt->hAlign = HAlign::Left;
    iconTxt->x = ICON_X + 32;
    iconTxt->y = ICON_Y + 7;
    iconTxt->alpha = 0;
    iconTxt->touchable = false;
    // The picture and the text are made even when there is no layer to show them in, so later
    // methods can use them without a check.
    if (game.layer && game.layer->ui) {
        game.layer->ui->addChild(icon);
        game.layer->ui->addChild(iconTxt);
    }
    buildPanel(game);
    if (game.layer && game.layer->iap) game.layer->iap->addChild(holder);
    updateUI();
}

void AscendedWisdom::buildPanel(Game& game) {
    holder = std::make_shared<Container>();
    holder->alpha = 0;
    holder->touchable = false;
    holder->visible = false;
    holder->y = PANEL_TOP;
    // The picture is drawn at half size.
    bg = game.imagePool->picture("ascendedWisdomBg");
    bg->scaleX = bg->scaleY = 2;
    // Only the background hears touches. The labels are plain text over it, and touch() works out
    // the button from the position.
    bg->onTouch([this](TouchEvent& touchEvent) { touch(touchEvent); });
    holder->addChild(bg);
    addText(0, 4, WIDTH, "ASCENDED WISDOM", FONT, 16)->hAlign = HAlign::Center;
    pointsTxt = addText(WIDTH - 60, 4, 56, "(0)", FONT, 16);
    pointsTxt->hAlign = HAlign::Right;
    for (int i = 0; i < 6; ++i) {
        double left = COLUMN[i] * LEFT_COLUMN + 8;
        double top = ROW_TOP[ROW[i]];
        addText(left, top + 6, LEFT_COLUMN - 16, LABELS[i], SMALL_FONT, 8);
        statTxt[static_cast<std::size_t>(i)] = addText(left, top + 18, LEFT_COLUMN - 16, "+0%", FONT, 16);
    }
    addText(0, ROW3_BELOW + 12, WIDTH, "RESET", FONT, 16)->hAlign = HAlign::Center;
    addText(0, RESET_BELOW + 6, WIDTH, "ENTER HEAVEN", FONT, 16)->hAlign = HAlign::Center;
    recordTxt = addText(0, RESET_BELOW + 26, WIDTH, "NO RECORD YET!", SMALL_FONT, 8);
    recordTxt->hAlign = HAlign::Center;
}

AscendedWisdom::~AscendedWisdom() {
    // The handlers hold a bare `this`, and the pictures are shared and may outlive this object, so
    // the handlers have to go with it.
    icon->removeEventListeners(EVENT_TOUCH);
    bg->removeEventListeners(EVENT_TOUCH);
    icon->removeFromParent();
    iconTxt->removeFromParent();
    holder->removeFromParent();
}

std::shared_ptr<TextField> AscendedWisdom::addText(double x, double y, double w, const std::string& text,
                                                   const char* font, double size) {
    auto field = std::make_shared<TextField>(w, size + 4, text, font, size, 0xFFFFFF);
    field->hAlign = HAlign::Left;
    field->x = x;
    field->y = y;
    field->touchable = false;
    holder->addChild(field);
    return field;
}

double AscendedWisdom::value(const std::string& key) const {
    auto it = wisdom.find(key);
    return it == wisdom.end() ? 0 : it->second;
}

void AscendedWisdom::setValue(const std::string& key, double amount) {
    wisdom[key] = amount;
}

void AscendedWisdom::initWisdom() {
    for (const char* key : wisdomIds) wisdom[key] = 0;
    record = 0;
}

void AscendedWisdom::updateRecord(int floor) {
    if (floor <= record) return;
    Game& game = *player->director->game;
    if (!game.settings->optedOut) {
        game.platform.analytics().event(
            "HEAVEN", "FLOOR: " + std::to_string(floor) + " - AL: " + std::to_string(player->resetLevel), "");
    }
    // Each floor beyond the old record gives one point: going from record 5 to floor 8 gives 3.
    // The sum needs the old record, so that is replaced only afterwards.
    setValue(POINTS, value(POINTS) + floor - record);
    record = floor;
    setValue(RECORD_FLOOR, floor);
    updateUI();
}

// The key must be among the first six of wisdomIds; any other is ignored.
void AscendedWisdom::spendPoint(const std::string& stat, double amount) {
    if (std::find_if(wisdomIds.begin(), wisdomIds.begin() + 6,
                     [&](const char* key) { return stat == key; }) == wisdomIds.begin() + 6)
        return;
    // Written as !(amount > 0) so that NaN is refused too. A spend is all or nothing: asking for 3
    // with 2 left changes nothing.
    if (!(amount > 0) || value(POINTS) < amount) return;
    setValue(POINTS, value(POINTS) - amount);
    setValue(stat, value(stat) + amount);
    updateUI();
}

void AscendedWisdom::resetWisdom() {
    // Summed before initWisdom sets everything to zero: 4 unspent points with 10 and 6 in two
    // stats come back as 20 points. The record is carried over, or floors already counted would
    // pay again.
    double total = value(POINTS);
    for (std::size_t i = 0; i < 6; ++i) total += value(wisdomIds[i]);
    double oldRecord = value(RECORD_FLOOR);
    initWisdom();
    setValue(RECORD_FLOOR, oldRecord);
    record = static_cast<int>(oldRecord);
    setValue(POINTS, total);
    updateUI();
}

bool AscendedWisdom::canEnterHeaven() const {
    const Director& director = *player->director;
    const std::string& state = director.state;
    if (state != Director::STATE_HUB && state != Director::STATE_DUNGEON) return false;
    const GodHand& hand = player->godHand();
    if (hand.waitsForItem() || hand.isMonsterBox || hand.isMasterBox) return false;
    if (director.isArena || director.isEvent || director.isInvading) return false;
    // The state is compared first, so the level is looked up only inside a dungeon.
    return !(state == Director::STATE_DUNGEON && director.levelManager->levelInfo->dungeonId() == "end");
}

void AscendedWisdom::enterHeaven() {
    if (!canEnterHeaven()) return;
    player->director->enterDungeon(HEAVEN_DUNGEON);
}

// Points already earned stay. The next updateRecord counts from zero, so floor 3 then gives 3
// points.
void AscendedWisdom::resetRecord() {
    record = 0;
    setValue(RECORD_FLOOR, 0);
    updateUI();
}

nlohmann::json AscendedWisdom::save() const {
    nlohmann::json saved = nlohmann::json::object();
    for (const char* key : wisdomIds) saved[key] = value(key);
    return saved;
}

void AscendedWisdom::load(const nlohmann::json& saved) {
    if (!saved.is_object()) return;
    // An entry that is missing, not a number, negative or not finite is skipped and its amount
    // stays as it is, so one bad entry does not cost the others.
    for (const char* key : wisdomIds) {
        auto it = saved.find(key);
        if (it == saved.end() || !it->is_number()) continue;
        double amount = it->get<double>();
        if (std::isfinite(amount) && amount >= 0) setValue(key, amount);
    }
    // The cap brings the number into the range of int before the cast. The result is written back
    // so that both copies of the record agree: 12.7 becomes 12 in both.
    record = static_cast<int>(std::min(std::floor(value(RECORD_FLOOR)), 1e9));
    setValue(RECORD_FLOOR, record);
    updateUI();
}

// The text carries no keys, so an amount is known only by its place; loadString has to walk the
// same stringOrder.
std::string AscendedWisdom::saveString() const {
    std::string text;
    for (const char* key : stringOrder) {
        if (!text.empty()) text += "*";
        text += NumberText::numberText(value(key));
    }
    return text;
}

void AscendedWisdom::loadString(const std::string& text) {
    std::size_t start = 0;
    for (const char* key : stringOrder) {
        // Text with fewer pieces than keys ends the loop here and leaves the remaining amounts
        // unchanged. substr would throw for a start beyond the end.
        if (start > text.size()) break;
        std::size_t end = text.find('*', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        double amount = 0;
        // "3**5" gives the pieces "3", "" and "5"; the empty one is refused by parseAmount, so the
        // second key keeps its amount.
        if (parseAmount(piece, amount)) setValue(key, amount);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
    }
    record = static_cast<int>(std::min(std::floor(value(RECORD_FLOOR)), 1e9));
    setValue(RECORD_FLOOR, record);
    updateUI();
}

// Setting an amount does not refresh the texts, so a method that changes amounts or the record has
// to end with this call.
void AscendedWisdom::updateUI() {
    std::string points = "(" + NumberText::numberText(value(POINTS)) + ")";
    pointsTxt->text = points;
    iconTxt->text = points;
    for (std::size_t i = 0; i < 6; ++i)
        statTxt[i]->text = "+" + NumberText::numberText(value(wisdomIds[i])) + "%";
    recordTxt->text = record > 0 ? "RECORD: " + DisplayNames::upper(NumberText::ordinal(record)) + " FLOOR"
                                 : "NO RECORD YET!";
}

void AscendedWisdom::open() {
    // Comes before `opened` is set, so this panel ends up open even if the call closes it too.
    player->closeAllUI();
    opened = true;
    holder->touchable = true;
}

void AscendedWisdom::close() {
    opened = false;
    // Without this, a button held while the panel closes would go on spending in update().
    pressed = -1;
    holder->touchable = false;
}

void AscendedWisdom::toggle() {
    opened ? close() : open();
}

void AscendedWisdom::iconTouch(TouchEvent& event) {
    if (event.phase != TOUCH_BEGAN || !icon->visible || !icon->touchable) return;
    toggle();
    event.stopPropagation();
}

void AscendedWisdom::touch(TouchEvent& event) {
    if (event.phase == TOUCH_ENDED) {
        pressed = -1;
        return;
    }
    if (event.phase != TOUCH_BEGAN || !opened) return;
    // Restarts the hold count, so the first repeat comes REPEAT_FRAMES updates after the touch.
    tick = 0;
    Point at = event.getLocation(holder.get());
    bool left = at.x < LEFT_COLUMN;
    int stat = -1;
    if (at.y < CLOSE_BELOW) {
        close();
    } else if (at.y < ROW1_BELOW) {
        stat = left ? 0 : 1;
    } else if (at.y < ROW2_BELOW) {
        stat = left ? 3 : 2;
    } else if (at.y < ROW3_BELOW) {
        stat = left ? 4 : 5;
    } else if (at.y < RESET_BELOW) {
        // The reset is handed to the dialog as a callback and is not run here. `stat` stays -1, so
        // nothing is spent either.
        player->director->ui->confirm->show("Reset Ascended Wisdom?", [this] { resetWisdom(); });
    } else if (canEnterHeaven()) {
        enterHeaven();
        close();
    }
    if (stat < 0) return;
    pressed = stat;
    spendPoint(wisdomIds[static_cast<std::size_t>(stat)]);
}

void AscendedWisdom::update() {
    ++tick;
    // A held button spends more at each step: 1 after REPEAT_FRAMES updates, 2 after twice as many
    // and 3 after three times, 6 in all by then, on top of the spend at the touch itself.
    if (pressed >= 0 && tick % REPEAT_FRAMES == 0)
        spendPoint(wisdomIds[static_cast<std::size_t>(pressed)], tick / REPEAT_FRAMES);
    Director& director = *player->director;
    const std::string& state = director.state;
    bool shown = player->resetLevel > 0 && state != Director::STATE_LOGIN && state != Director::STATE_MENU &&
                 state != Director::STATE_PAUSE;
    bool unfolded = !player->gold().folded;
    icon->touchable = unfolded;
    // Each update covers the share EASE of the way still left, so the fade slows towards its end;
    // a share of one half would give 0.5, 0.75, 0.875.
    icon->alpha += ((unfolded ? 1 : 0) - icon->alpha) * EASE;
    iconTxt->alpha = icon->alpha;
    // `visible` ignores whether the panel is open. That shows only in its alpha, so the panel can
    // still fade out after close().
    icon->visible = iconTxt->visible = holder->visible = shown;
    holder->x = std::round((director.game->screen->width - WIDTH) / 2);
    holder->alpha += ((opened ? 1 : 0) - holder->alpha) * EASE;
}
