/*
 * Turns a touched thing into one common record, lays a panel out from that record and then
 * animates it. show() recognises the payload by its type, fills the parts from top to bottom and
 * measures the result, because each part's position depends on the height of those above it. After
 * that update() runs the hide countdown, the fade and the movement towards a target position. The
 * visible flag is the wish and the holder's alpha is the progress towards it, so content stays in
 * place while the panel fades out.
 */
#include "interface/InfoBox.h"

#include <algorithm>
#include <cmath>

#include "actors/Actor.h"
#include "actors/ActorStats.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "interface/InfoBoxStat.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/runtime/Log.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "world/SpriteEntity.h"

namespace {

// Moves value toward target by rate of the gap and snaps onto it within snap.
double approach(double value, double target, double rate, double snap) {
    // Without the snap the value would only creep closer and never equal the target. From 0 to 1
    // at rate 0.4 it goes 0.4, 0.64, 0.784 and lands on 1 once the gap is below the snap.
    value += (target - value) * rate;
    return std::abs(target - value) < snap ? target : value;
}

// One step toward the target in whole pixels that always arrives.
double stepPixels(double value, double target, double rate) {
    double next = value + (target - value) * rate;
    // Rounding goes towards the target, so even a small gap gives progress, and the clamp prevents
    // overshooting. From 18 to 20 at rate 0.3: 18.6 becomes 19, then 19.3 becomes 20.
    return target > value ? std::min(target, std::ceil(next)) : std::max(target, std::floor(next));
}

std::shared_ptr<TextField> text(double w, double h, const char* font, double size, HAlign align) {
    auto field = std::make_shared<TextField>(w, h, "", font, size, 0xFFFFFF);
    field->hAlign = align;
    field->vAlign = VAlign::Top;
    field->touchable = false;
    return field;
}

}  // namespace

InfoBox::InfoBox(UI* owner) : ui(owner), holder(std::make_shared<Container>()) {
    build();
    auto onClick = [this](Event& event) { this->onClick(event); };
    holder->addEventListener(ITEM_CLICK, onClick);
    holder->addEventListener(SPRITE_CLICK, onClick);
}

// Defined here because the header only forward-declares InfoBoxStat, and destroying the unique_ptr
// rows needs the complete type.
InfoBox::~InfoBox() = default;

void InfoBox::build() {
    Game& game = *ui->director->game;
    auto image = [&](const char* name) {
        std::shared_ptr<Image> picture = game.imagePool->getImage(name);
        if (!picture) picture = std::make_shared<Image>(nullptr);
        picture->name = name;
        return picture;
    };
    bgTop = image("bgInfoTop");
    bgTxt = image("bgInfoTxt");
    bgBottom = image("bgInfoBottom");
    closeFrame = image("infoBoxClose");
    levelTxt = text(102, 10, "04b03_8", 8, HAlign::Left);
    rarityTxt = text(102, 10, "04b03_8", 8, HAlign::Left);
    titleTxt = text(102, 18, "16bfZX", 16, HAlign::Left);
    descriptionTxt = text(130, 200, "04b03_8", 8, HAlign::Left);
    // The field grows with its text, and fillDescription() reads the resulting height to size the
    // background.
    descriptionTxt->autoSize = AutoSize::Vertical;
    bottomTitle = text(WIDTH, 10, "04b03_8", 8, HAlign::Center);
    bottomValue = text(WIDTH, 18, "16bfZX", 16, HAlign::Center);
    titleTxt->x = levelTxt->x = rarityTxt->x = 46;
    titleTxt->y = 8;
    levelTxt->y = 26;
    rarityTxt->y = 35;
    descriptionTxt->x = 12;
    // List order is drawing order: backgrounds come before the texts on them. fillPicture() relies
    // on bgTop being child 0 when it inserts the picture at index 1.
    for (const auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{
             bgTop, bgTxt, bgBottom, levelTxt, rarityTxt, titleTxt, descriptionTxt, bottomTitle, bottomValue,
             closeFrame})
        holder->addChild(part);
    holder->alpha = 0;
    holder->visible = false;
    game.layer->infoBox->addChild(holder);
}

void InfoBox::onClick(Event& event) {
    show(event.data);
}

// ---- show ----

void InfoBox::show(const std::any& entity) {
    Player& player = *ui->director->player;
    // Destroying a row takes its display parts off the holder, so old cells neither stay on screen
    // nor count in the new height.
    for (auto& row : statRows) row.reset();
    statRows.clear();
    if (holder->parent) holder->parent->setChildIndex(holder.get(), holder->parent->numChildren() - 1);
    // A new payload cancels a running hide countdown, which would otherwise close the fresh
    // content.
    visibleTimer = 0;
    kind = Kind::None;
    targetItem.reset();
    targetActor.reset();
    bool filled = true;
    // The pointer form of any_cast gives null on a mismatch and matches the stored type exactly. A
    // figure must therefore be sent as shared_ptr<SpriteEntity>; a shared_ptr<Actor> would not be
    // recognised.
    if (const auto* view = std::any_cast<std::shared_ptr<ItemUI>>(&entity); view && *view) {
        kind = Kind::ItemView;
        targetItem = *view;
        player.portraits().compareItem(view->get());
        data = (*view)->data;
    } else if (const auto* figure = std::any_cast<std::shared_ptr<SpriteEntity>>(&entity);
               figure && std::dynamic_pointer_cast<Actor>(*figure)) {
        auto actor = std::dynamic_pointer_cast<Actor>(*figure);
        kind = Kind::Actor;
        targetActor = actor;
        data = ItemRecord(actorRecord(*actor));
    } else if (const auto* skill = std::any_cast<SkillPayload>(&entity)) {
        kind = Kind::Skill;
        targetSkill = *skill;
        // The names are swapped in a copy, so targetSkill keeps the record as it was sent. The
        // upgraded description is only used when an upgraded name exists too.
        nlohmann::json copy = skill->record;
        if (skill->heroHasUpgrade && copy.contains("nameUpgraded")) {
            copy["name"] = copy["nameUpgraded"];
            if (copy.contains("descriptionUpgraded")) copy["description"] = copy["descriptionUpgraded"];
        }
        copy["level"] = skill->level;
        data = ItemRecord(copy);
    } else if (const auto* record = std::any_cast<nlohmann::json>(&entity); record && record->is_object()) {
        kind = Kind::Record;
        data = ItemRecord(*record);
        if (data.flag("isItem")) player.portraits().compareObject(data.fields());
    } else if (const auto* item = std::any_cast<ItemRecord>(&entity)) {
        kind = Kind::Record;
        data = *item;
        if (data.flag("isItem")) player.portraits().compareObject(data.fields());
    } else {
        filled = false;
    }
    // For an unknown or empty payload only the flag drops; update() then fades the panel out, with
    // the rows already gone and the record cleared.
    visible = filled;
    if (!filled) {
        data = ItemRecord();
        return;
    }
    // Taken before filling: a panel less than half opaque counts as newly opened and jumps to its
    // place, while a more visible one glides there from where it is.
    bool offScreen = holder->alpha < 0.5;
    fill();
    fillBottom(offScreen);
    // Measured after every part is in place, since placement() needs the final height.
    height = holder->height();
    if (offScreen) {
        auto [x, y] = placement(placeInput());
        posX = x;
        posY = y;
        holder->x = x;
        // Starting 50 pixels lower makes the panel rise into position as follow() closes the gap.
        holder->y = y + 50;
    }
}

nlohmann::json InfoBox::actorRecord(const Actor& actor) const {
    const nlohmann::json& row = actor.data;
    const ActorStats& s = *actor.stats;
    nlohmann::json record{{"name", row.value("name", "")}, {"level", actor.level}};
    if (row.contains("description")) record["description"] = row["description"];
    record["attackDamage"] = s.attackDamage;
    // Stored as text such as "50/80". Even "0/80" is not the text "0", so statPairs() keeps the
    // health entry.
    record["health"] = NumberText::ezNum(actor.life) + "/" + NumberText::ezNum(actor.lifeMax);
    // Zero stats are left out of the record, so they produce no cell.
    auto nonZero = [&](const char* key, double value) {
        if (value != 0) record[key] = value;
    };
    nonZero("moveSpeed", s.moveSpeed);
    nonZero("attackSpeed", s.attackSpeed);
    nonZero("critChance", s.critChance);
    nonZero("critDamage", s.critDamage);
    nonZero("lifeSteal", s.lifeSteal);
    nonZero("knockback", s.knockback);
    if (s.range > 1) record["range"] = s.range;
    // These keys feed the picture path, the rarity line and its colour; absent ones stay absent so
    // that later has() checks work.
    for (const char* key : {"id", "family", "type", "rarity", "dungeon"})
        if (row.contains(key)) record[key] = row[key];
    if (!s.bulletPattern.empty()) record["bulletPattern"] = s.bulletPattern;
    return record;
}

void InfoBox::fill() {
    // The description must be filled before the rows, because rowY() uses hasDescription and the
    // height of bgTxt.
    fillPicture();
    says.fillTitle();
    fillDescription();
    fillRows();
}

// Builds the pool name as folder, optional type, then id. An item with type "ring" and id "r1"
// gives "items/ring/r1"; without a type it gives "items/r1". A record matching no branch starts
// with no folder.
std::string InfoBox::pictureName() const {
    std::string name;
    auto actor = targetActor.lock();
    if (kind == Kind::ItemView || data.flag("isItem")) {
        name = "items/";
    } else if (actor && (actor->isMonster() || (actor->summoned() && !actor->isHeroKind()))) {
        // A monster, a boss or a pet (a summoned hero shows the picture named by its id).
        name = "enemies/" + actor->data.value("dungeon", "") + "/";
    } else if (data.flag("isEnemy")) {
        name = "enemies/" + data.text("dungeon") + "/";
    } else if (kind == Kind::Skill) {
        name = "skills/";
    }
    if (!data.text("type").empty()) name += data.text("type") + "/";
    return name + data.text("id");
}

void InfoBox::fillPicture() {
    // The old picture goes first, so the early returns below leave an empty slot and not the
    // previous target's image.
    if (picture) picture->removeFromParent();
    picture.reset();
    if (!data.has("id")) return;
    std::shared_ptr<Image> image = ui->director->game->imagePool->getImage(pictureName());
    if (!image || !image->texture()) return;
    image->smoothing = false;
    // A centred pivot lets the mirrored scale flip the picture in place. At position 25, a 32
    // pixel image covers 9 to 41; rounding keeps the pivot on whole pixels.
    image->pivotX = std::round(image->width() / 2);
    image->pivotY = std::round(image->height() / 2);
    image->x = 9 + 16;
    image->y = 9 + 16;
    image->touchable = true;
    // Only a plain combined item is flipped; any one of the three flags keeps it unmirrored.
    bool mirrored = data.text("rarity") == "combine" && !data.flag("spectral") && !data.flag("reflected") &&
                    !data.flag("soulbound");
    image->scaleX = mirrored ? -1 : 1;
    picture = image;
    holder->addChildAt(picture, 1);
}

void InfoBox::fillDescription() {
    std::string description = InfoBoxText::descriptionText(data.fields());
    hasDescription = !description.empty();
    descriptionTxt->text = description;
    descriptionTxt->y = TOP_HEIGHT + 3;
    bgTxt->y = TOP_HEIGHT;
    bgTxt->visible = descriptionTxt->visible = hasDescription;
    // Three pixels of padding above and below: a text 20 high gets a background of 26. The height
    // is left alone without a description, and rowY() ignores it then.
    if (hasDescription) bgTxt->setHeight(std::ceil(descriptionTxt->height()) + 6);
}

void InfoBox::fillRows() {
    auto pairs = says.statPairs();
    // Pairs are laid out two to a row, so five pairs make three rows and the last has only a left
    // cell.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        // The index is the row count before the push, which gives the first row 0 and keeps rows
        // in order down the panel.
        auto row = std::make_unique<InfoBoxStat>(this, static_cast<int>(statRows.size()));
        row->setLeft(pairs[i].first, pairs[i].second);
        if (i + 1 < pairs.size()) row->setRight(pairs[i + 1].first, pairs[i + 1].second);
        row->place();
        statRows.push_back(std::move(row));
    }
}

double InfoBox::rowY(int index) const {
    // Without a description, row 2 starts at 48 + 54 = 102; with a description background of 26 it
    // starts at 128.
    return TOP_HEIGHT + (hasDescription ? bgTxt->height() : 0) + ROW_HEIGHT * index;
}

void InfoBox::fillBottom(bool offScreen) {
    // One past the last row index, hence the first free y below the stats.
    bottomY = rowY(static_cast<int>(statRows.size()));
    bool priced = data.price().has_value();
    bool skill = kind == Kind::Skill;
    // The bottom strip and the closing frame exclude each other. A skill's cost takes precedence
    // if its record also has a price.
    bgBottom->visible = priced || skill;
    closeFrame->visible = !bgBottom->visible;
    if (skill) {
        bottomTitle->text = "UPGRADE COST";
        bottomValue->text = std::to_string(targetSkill.upgradeCost) + " POINTS";
    } else if (priced) {
        bottomTitle->text = "SELLING PRICE";
        bottomValue->text = NumberText::ezNum(*data.price());
    } else {
        bottomTitle->text = bottomValue->text = "";
        closeFrame->y = bottomY;
        // Rows and their cells were added after the frame, so it has to be raised above them
        // again.
        holder->setChildIndex(closeFrame.get(), holder->numChildren() - 1);
    }
    // On a fresh opening the strip starts 15 pixels high and update() slides it down. On a visible
    // panel it starts from its old place. The two texts jump straight to their final y.
    bgBottom->y = offScreen ? bottomY - 15 : bgBottom->y;
    bottomTitle->y = bottomY + 4;
    bottomValue->y = bottomY + 13;
}

// ---- hide, loading, update ----

void InfoBox::hide(int delay) {
    // The comparison and the touch handling end immediately, even while the panel still lingers
    // for the delay.
    ui->director->player->portraits().resetCompare();
    holder->touchable = false;
    // Applies to a zero delay as well: hide(0) does not cut short a countdown that is already
    // running.
    if (visibleTimer > 0) return;
    if (delay <= 0) {
        visible = false;
        return;
    }
    visibleTimer = delay;
}

void InfoBox::stopLoading(int delay) {
    isLoading = false;
    ui->director->game->platform.log().line("STOP LOADING");
    // The end of the loading box counts from now: a hide asked for earlier does not win.
    visibleTimer = 0;
    hide(delay);
}

void InfoBox::update() {
    Director& d = *ui->director;
    // With a delay of 5 the flag drops in the fifth update after hide().
    if (visibleTimer > 0 && --visibleTimer == 0) visible = false;
    if (isLoading) {
        visible = true;
        // The content is rebuilt on each loading frame, which also clears the timer, so neither a
        // hide nor another payload can replace the loading text for long.
        show(nlohmann::json{{"description", LOADING_TEXT}});
        // show() has marked the text as a Record; None takes its place after each rebuild.
        kind = Kind::None;
    }
    // The timer test keeps a countdown from being requested again on the frames while it runs.
    if (kind == Kind::Actor && visible && visibleTimer == 0 && targetGone()) hide();
    holder->alpha = approach(holder->alpha, visible ? 1 : 0, 0.4, FADE_SNAP);
    // Once the fade has snapped to 0, the movement and text work is skipped.
    if (holder->alpha > 0) {
        if (kind == Kind::Actor) refreshActorHealth();
        follow();
        for (auto& row : statRows) row->place();
        bgBottom->y = approach(bgBottom->y, bottomY, 0.25, SLIDE_SNAP);
    }
    // This only masks the panel in the menu and pause states; flag, timer and content carry on, so
    // it can reappear afterwards.
    holder->visible =
        holder->alpha > 0.1 && d.state != Director::STATE_MENU && d.state != Director::STATE_PAUSE;
}

bool InfoBox::targetGone() const {
    auto actor = targetActor.lock();
    // A dead figure still on its cell keeps its panel; an expired handle counts as gone.
    return !actor || (actor->dead && !actor->onCell());
}

void InfoBox::refreshActorHealth() {
    auto actor = targetActor.lock();
    // Relies on statPairs() putting health first, which makes the left cell of row 0 the health
    // value.
    if (!actor || statRows.empty() || !statRows.front()->txtLeft) return;
    statRows.front()->txtLeft->text =
        NumberText::ezNum(actor->life) + "/" + NumberText::ezNum1(actor->lifeMax);
}

void InfoBox::follow() {
    Game& game = *ui->director->game;
    if (isLoading) {
        posX = std::floor(game.screen->width / 2.0 - width / 2.0);
        posY = std::floor(game.screen->height / 2.0 - height / 2.0);
    } else if (visibleTimer == 0) {
        auto [x, y] = placement(placeInput());
        posX = x;
        posY = y;
    }
    holder->x = stepPixels(holder->x, posX, 0.3);
    holder->y = stepPixels(holder->y, posY, 0.3);
}

InfoBox::PlaceInput InfoBox::placeInput() const {
    Game& game = *ui->director->game;
    PlaceInput in;
    in.touchX = game.input->globalX;
    in.touchY = game.input->globalY;
    in.height = height;
    in.screenWidth = game.screen->width;
    in.screenHeight = game.screen->height;
    in.kind = kind;
    Inventory& bag = ui->director->player->inventory();
    in.overOpenBag = kind == Kind::ItemView && !data.isConsumable() && bag.opened;
    // Without a panel object the bag's y falls back to 0.
    in.bagY = bag.panel ? bag.panel->y : 0;
    return in;
}

// Prefers a spot centred above the touch, held on screen. With a 320 by 480 screen and height 120,
// a touch at (160, 300) gives (83, 90).
std::pair<int, int> InfoBox::placement(const PlaceInput& in) {
    const double w = WIDTH, h = in.height, X = in.touchX, Y = in.touchY;
    double x = std::floor(X - w / 2), y = std::floor(Y - h - 90);
    x = std::min(std::max(x, 0.0), in.screenWidth - w);
    y = std::max(y, 0.0);
    // Near the top edge the clamped panel would cover the finger, so it goes below: for height 120
    // and touch y 100, y is first 0 and then 165.
    if (Y > y && Y < y + h) y = Y + 65;
    // A figure's panel ignores the touch and sits in the bottom right corner, 5 pixels past the
    // right edge and 30 past the bottom, as (171, 390) in the same setup.
    if (in.kind == Kind::Actor) {
        x = in.screenWidth - w + 5;
        y = in.screenHeight - h + 30;
    } else if (in.overOpenBag) {
        y = in.bagY;
        if (Y > y && Y < y + h) y = Y + 65;
        // No room below the finger: return to the bag's y and step aside instead. A touch within
        // the left 154 pixels sends the panel to the right edge, any other to the left.
        if (y + h > in.screenHeight) {
            y = in.bagY;
            x = 0;
            if (X > 0 && X < w) x = in.screenWidth - w;
        }
    }
    return {static_cast<int>(x), static_cast<int>(y)};
}
