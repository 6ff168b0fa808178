#include "player/ItemUI.h"

#include "frame/Director.h"
#include "interface/UI.h"

void ItemUI::drag() {
    director->ui->draggedItem = this;
}

void ItemUI::drop() {
    if (director->ui->draggedItem == this) director->ui->draggedItem = nullptr;
}
