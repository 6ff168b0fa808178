/*
 * Holds the fixed asset names in four lists, each built on the first call of its accessor and
 * returned by const reference to the same vector from then on. The sound list is put together from
 * the music list and the ambience and effect names, so a music name is written only once. Names
 * carry no file extension, and the lists are separate: "door" is both a picture and a sound.
 */
#include "base/AssetNames.h"

// Callers may keep the reference: the vector is a function-local static that is not changed once
// built.
const std::vector<std::string>& AssetNames::textures() {
    static const std::vector<std::string> names{
        // full-screen textures
        "bg",
        "bg_rojo",
        // hero bodies and portraits
        "warrior",
        "healer",
        "archer",
        "paladin",
        "assassin",
        "necromancer",
        // cells that are not drawn from a tiles row
        "door",
        "doorRotatedLeft",
        "doorRotatedRight",
        "doorBigLeft",
        "doorBigRight",
        "stone_stairs_up",
        "stone_stairs_down",
        "sandy_stairs_up",
        "sandy_stairs_down",
        "hell_stairs_up",
        "hell_stairs_down",
        "ceilingBot",
        "ceilingCornerIn",
        "ceilingSide",
        "ceilingCorner",
        // hub figures
        "enemies/heaven/orvello",
        "enemies/heaven/beastmaster",
        "hero_statue",
        "imp_statue",
        // figures' overlays
        "lifeBar",
        "lifeBarBg",
        "tooltipBg",
        "tooltipCenterBg",
        // panels
        "dungeonSelect",
        // the party editor, the combinator and the loot filter
        "icoParty",
        "bgParty",
        "combinatorIcon",
        "combinator",
        "icoLootFilter",
        "bgLootFilter",
        "lootFilterButton",
        "bgOfflineEarn",
        "doubleOfflineEarn",
        "beastBtn",
        "beastmaster/head",
        "beastmaster/shop",
        "beastmaster/bg",
        "beastmaster/bgScroll",
        "beastmaster/scroll",
        "beastmaster/select",
        "beastmaster/beast",
        "ascendedWisdomButton",
        "ascendedWisdomBg",
        // empty container cell
        "emptyItem",
        // the gem shop, the offers and the cross-promotion
        "shopBtn",
        "bgMarket",
        "item",
        "items/consumable/usable_emeraldBox",
        "items/consumable/usable_silverBox",
        "items/consumable/usable_master",
        "items/consumable/usable_box",
        "items/consumable/usable_card",
        "items/consumable/usable_mirror",
        "adButton",
        "bgAd",
        "button/closeBig",
        "offerwall",
        "earnGearFull",
        "earnGearButton",
        "earnGearBrimlow",
        "earnGearTandrel",
        "earnGearSkerrit",
        "earnGearOrlumin",
        "earnQuasset",
        // projectiles the code fires by name
        "bullet/fireball",
        "bullet/blood",
    };
    return names;
}

// Notice::FONT has to be among these names; it is "04b03_8_border".
const std::vector<std::string>& AssetNames::fonts() {
    static const std::vector<std::string> names{
        "04b03_8",  "04b03_8_smooth", "04b03_8_black", "04b03_8_border", "04b19_14",
        "04b19_18", "04b19_24",       "16bfZX",        "16bfZX_gray",
    };
    return names;
}

// These are the sounds that the track table in SoundManager.cpp points to, such as "sandy1" for
// the track "game1_1"; a new sound there needs its name here too.
const std::vector<std::string>& AssetNames::music() {
    static const std::vector<std::string> names{
        "title",       "overworld",   "sandy1", "sandy2", "goblin1",  "goblin2",  "kings1",  "kings2",
        "underworld1", "underworld2", "dead1",  "dead2",  "hell1",    "hell2",    "heaven1", "heaven2",
        "jungle1",     "jungle2",     "mech1",  "mech2",  "glacial1", "glacial2", "boss1",
    };
    return names;
}

const std::vector<std::string>& AssetNames::sounds() {
    static const std::vector<std::string> names = [] {
        // Works on a copy, so the names pushed below do not end up in music().
        std::vector<std::string> all = music();
        // The numbered names follow variantCount in SoundManager.cpp: hit1 to hit8, die1 to die3,
        // heal1 and heal2. Raising a count there calls for new names here, since the number is
        // appended at run time and the full name appears nowhere else.
        for (const char* name : {"ambientIn", "ambientOut", "hit1", "hit2",   "hit3",      "hit4", "hit5",
                                 "hit6",      "hit7",       "hit8", "die1",   "die2",      "die3", "heal1",
                                 "heal2",     "door",       "sell", "button", "inventory", "coger"})
            all.push_back(name);
        return all;
    }();
    return names;
}
