#pragma once

#include <string>
#include <vector>

#include "base/GameEventListener.h"

// The game's event bus. Producers announce what the player just did by name; the listeners
// (the quest list first, the missions second) hear every event in the order they were added.
// Owned by Director for the whole run; listeners are never removed.
class Observer {
public:
    static constexpr const char* EVENT_START_GAME = "start";
    static constexpr const char* EVENT_ENTER_DUNGEON = "enter";
    static constexpr const char* EVENT_ENTER_SANCTUARY = "sanctuary";
    static constexpr const char* EVENT_NEXT_FLOOR = "next";
    static constexpr const char* EVENT_NEXT_FLOOR_ADS = "nextAds";
    static constexpr const char* EVENT_HUB = "hub";
    static constexpr const char* EVENT_ASCEND = "ascend";
    static constexpr const char* EVENT_LOOT_EQUIPMENT = "lootEquipment";
    static constexpr const char* EVENT_LOOT_CONSUMABLE = "lootConsumable";
    static constexpr const char* EVENT_LOOT_GEM = "lootGem";
    static constexpr const char* EVENT_LOOT_AD = "lootAd";
    static constexpr const char* EVENT_LOOT_SPECTRAL = "lootSpectral";
    static constexpr const char* EVENT_LOOT_SOULBOUND = "lootSoulbound";
    static constexpr const char* EVENT_UNLOCK_SKILL = "unlockSkill";
    static constexpr const char* EVENT_DEFEAT_ENEMY = "defeatEnemy";
    static constexpr const char* EVENT_DEFEAT_BOSS = "defeatBoss";
    static constexpr const char* EVENT_EQUIP_ITEM = "equip";
    static constexpr const char* EVENT_OPEN_INVENTORY = "inventory";
    static constexpr const char* EVENT_SET_QUICKSLOT = "quickSlot";
    static constexpr const char* EVENT_ITEM_USE = "use";
    static constexpr const char* EVENT_ITEM_COMBINE = "combine";
    static constexpr const char* EVENT_EDIT_PARTY = "editParty";
    static constexpr const char* EVENT_OPEN_PARTY = "openParty";
    static constexpr const char* EVENT_OPEN_BEAST = "openBeast";
    static constexpr const char* EVENT_GOD_HAND_UPGRADE = "godHandUpgrade";
    static constexpr const char* EVENT_OPEN_SHOP = "openShop";
    static constexpr const char* EVENT_OPEN_ADS = "openAds";

    std::vector<GameEventListener*> listenersList;
    // While set (a save being loaded) no event is delivered, so loading cannot complete the
    // quests it restores.
    bool muted = false;

    void addListener(GameEventListener* listener);
    // Delivers at once to every listener in order; an event sent by a listener is delivered
    // in full before this delivery goes on.
    void event(const std::string& type, const EventArgs* args = nullptr);
    void event(const std::string& type, const EventArgs& args);
};
