#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "actors/EquipmentOwner.h"

class Hero;
class ItemUI;
class Container;
class Player;

// The player's side of one of its heroes' gear: the ten slot views (ItemUI) on the equipment
// panel under the hero's portrait, and the bag that takes what the gear gives up. Player
// builds one for each hero it makes and attaches it to the hero's Equipment, which owns it.
class EquipmentPanel : public EquipmentOwner {
public:
    // The slot views' grid on the portrait's equipment panel.
    static constexpr int PANEL_LEFT = 8;
    static constexpr int PANEL_TOP = 4;
    static constexpr int PANEL_PITCH = 46;

    EquipmentPanel(Player& player, Hero& hero);
    ~EquipmentPanel() override;

    // The panel of a hero of the player, or null for any other hero.
    static EquipmentPanel* of(const Hero& hero);

    void toBag(const ItemRecord& record) override;
    void reorderBag() override;
    void dropSlotView(Equipment::Slot slot) override;
    void showSlot(Equipment::Slot slot, const ItemRecord& record) override;
    void updateSlotViews() override;
    void gearChanged() override;

    // The slot's view (null before the views are built); none for a name outside the table.
    std::shared_ptr<ItemUI> view(const std::string& slot) const;
    // How many slots have a view.
    std::size_t viewCount() const;
    // The slot view showing the record with this UID, or none.
    std::shared_ptr<ItemUI> viewWithUID(int uid) const;
    // The container of the ten views, a child of the portrait's equipment holder.
    const std::shared_ptr<Container>& container() const { return panel; }

private:
    Player& player;
    Hero& hero;
    std::shared_ptr<Container> panel;
    std::array<std::shared_ptr<ItemUI>, Equipment::COUNT> views;

    // Builds a view for each slot that has none.
    void fillEmpty();
};
