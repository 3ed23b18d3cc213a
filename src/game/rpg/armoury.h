#pragma once

#include <optional>

#include "game/rpg/equipment_save_data.h"

/// The player's saved equipment. Whoever changes one of the two lists saves it afterwards.
namespace Armoury {

/// Every piece owned, worn or not, oldest first.
List<EquipmentSaveData>& Pieces();
void SavePieces();
/// Null when no piece has that index. The pointer is good until the list changes.
EquipmentSaveData* FindPiece(int index);
/// Saves the list too.
void RemovePiece(int index);

/// An entry for each slot that was ever used.
List<EquipSaveData::EquipData>& Loadout();
void SaveLoadout();
/// The entry that holds the piece, if it is worn.
std::optional<EquipSaveData::EquipData> EntryWearing(int index);

} // namespace Armoury
