#pragma once

class Player;

// The damage-per-second meter: the ten-second average of the damage dealt to the monster
// side and its best value as a record. Owned by Player.
class DPS {
public:
    Player* player;
    double record = 0;
    // Damage dealt to the monster side in the second that runs.
    double currentSecondDamage = 0;

    explicit DPS(Player* player) : player(player) {}
    void update() {}
};
