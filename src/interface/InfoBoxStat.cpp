/*
 * Draws one stat row by adding a background and up to two title and value cells straight to the
 * panel's holder. Vertical positions come from the panel's rowY(), while the horizontal ones are
 * fixed per cell. The panel sets the cells and then calls place(), since new fields have no row
 * position yet.
 */
#include "interface/InfoBoxStat.h"

#include "app/Director.h"
#include "app/Game.h"
#include "base/ImagePool.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"

InfoBoxStat::InfoBoxStat(InfoBox* panel, int place) : info(panel), index(place) {
    bg = info->ui->director->game->imagePool->getImage("bgInfoStat");
    if (!bg) bg = std::make_shared<Image>(nullptr);
    bg->touchable = false;
    info->holder->addChild(bg);
}

InfoBoxStat::~InfoBoxStat() {
    // The holder keeps its own share of these parts and outlives the row, so dropping the pointers
    // alone would leave them on screen. A right cell that was never made is null and skipped.
    for (auto* part :
         {static_cast<DisplayObject*>(bg.get()), static_cast<DisplayObject*>(titleLeft.get()),
          static_cast<DisplayObject*>(txtLeft.get()), static_cast<DisplayObject*>(titleRight.get()),
          static_cast<DisplayObject*>(txtRight.get())})
        if (part) part->removeFromParent();
}

void InfoBoxStat::setLeft(const std::string& title, const nlohmann::json& value) {
    setCell(titleLeft, txtLeft, LEFT_X, title, value);
}

void InfoBoxStat::setRight(const std::string& title, const nlohmann::json& value) {
    setCell(titleRight, txtRight, RIGHT_X, title, value);
}

void InfoBoxStat::setCell(std::shared_ptr<TextField>& title, std::shared_ptr<TextField>& value, double x,
                          const std::string& titleText, const nlohmann::json& valueJson) {
    // Title and value are created together, so one test covers both; later calls only replace the
    // texts.
    if (!title) {
        title = std::make_shared<TextField>(74, 10, "", "04b03_8", 8, 0xC8B9AE);
        value = std::make_shared<TextField>(74, 18, "", "16bfZX", 16, 0xFFFFFF);
        for (auto* field : {title.get(), value.get()}) {
            field->hAlign = HAlign::Left;
            field->vAlign = VAlign::Top;
            field->touchable = false;
        }
        title->x = value->x = x;
        info->holder->addChild(title);
        info->holder->addChild(value);
    }
    title->text = titleText;
    value->text = InfoBoxText::valueText(valueJson);
}

void InfoBoxStat::place() {
    double y = info->rowY(index);
    bg->y = y;
    // The right fields stay null in a row with one cell.
    for (auto* field : {titleLeft.get(), titleRight.get()})
        if (field) field->y = y + 3;
    for (auto* field : {txtLeft.get(), txtRight.get()})
        if (field) field->y = y + 11;
}
