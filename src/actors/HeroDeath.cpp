// A hero's death: the actor's death, then what the party side keeps of it (the portrait,
// the floor's last dead hero, a last line) and the test whether the party is wiped out.
#include <algorithm>
#include <cctype>

#include "actors/Hero.h"
#include "actors/Message.h"
#include "frame/Embed.h"
#include "frame/MyUtils.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"
#include "world/WorldPlayer.h"

void Hero::die(Actor* killer) {
    auto keepAlive = shared_from_this();
    Actor::die(killer);
    WorldContext& w = world();
    if (portrait) portrait->setHealth();
    LevelInfo& info = *w.level.levelInfo;
    info.lastDeadHero = std::static_pointer_cast<Hero>(keepAlive);
    auto lines = w.data.json.find("DieMsg");
    if (lines != w.data.json.end() && lines->is_array()) {
        if (const nlohmann::json* line = w.random.rndArray(*lines); line && line->is_string()) {
            std::string text = line->get<std::string>();
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            Message::make(w, text, image->x + bodyImage->width() / 2 - 15, image->y - bodyImage->height() - 5,
                          24, 60);
        }
    }
    w.player.heroDied();
    info.setLowestHealthHero();
}
