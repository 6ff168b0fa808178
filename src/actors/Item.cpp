#include "actors/Item.h"

#include "world/SpriteEntityManager.h"

namespace {

std::string itemTexture(const nlohmann::json& record) {
    return "items/" + record.value("type", "") + "/" + record.value("id", "");
}

}  // namespace

Item::Item(SpriteEntityManager* owner, const nlohmann::json& record, int column, int row)
    : Actor(owner, itemTexture(record), column, row) {
    data = record;
}

void Item::joinMap() {
    Actor::joinMap();
    manager->items.push_back(self());
}
