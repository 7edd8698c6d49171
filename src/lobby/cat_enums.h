// The roles of the lobby's cat cards, and how the cat info popup was opened.
#pragma once

namespace pawvane {

// What a CatStorageSlot is part of.
enum class CatSlotType { Equip = 0, Inven = 1, Info = 2 };
// From where the cat info popup opened: the inventory offers the level-up, the cat list the
// equip button.
enum class CatInfoState { Inven = 0, Select = 1 };

} // namespace pawvane
