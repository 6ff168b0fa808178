#pragma once

class AI;
class Actor;
class TileEntity;

// What an actor's behaviour can see of the floor: another figure along the eye line between
// the two pictures, and a cell along the line of cells (a wall or a door ends the sight, and
// is itself seen). Owned by its AI and reached through canView and canViewTile.
class AIView {
public:
    explicit AIView(const AI& owner);

    bool canView(const Actor& target) const;
    bool canViewTile(const TileEntity& cell) const;

private:
    const AI& ai;
};
