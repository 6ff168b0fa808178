#pragma once

#include <optional>
#include <string>
#include <utility>

class Enemy;
class TileEntity;

// The God Hand as the world meets it: its taps on cells and figures, the capture boxes, its
// level and charge, and the targeting consumables it waits for. Player implements it
// (through its world view); tests use a stand-in. Reached through WorldContext.
class WorldHand {
public:
    virtual ~WorldHand() = default;

    // The God Hand holds a capture box (a tap on a monster then captures it).
    virtual bool holdsCaptureBox() const = 0;
    // Uses the held capture box on the monster; false when no box is held.
    virtual bool capture(Enemy& monster) = 0;
    // The God Hand's tap on a cell, and the cell it last touched.
    virtual void handTouchTile(TileEntity& cell) = 0;
    virtual void handAt(int column, int row) = 0;
    // The cell the God Hand touched last, if any.
    virtual std::optional<std::pair<int, int>> handLastTouched() const = 0;
    // The God Hand's upgrade level and its charge in percent.
    virtual double handLevel() const = 0;
    virtual double handCharge() const = 0;
    // The God Hand's blow finished off a wounded figure.
    virtual void handLastHit() = 0;
    // The God Hand waits for the choice of a targeting consumable (flag: "isSoulBound", ...).
    virtual void startHandTarget(const std::string& flag) = 0;
    // A tap on the map folds the bag.
    virtual void closeInventory() = 0;
};
