/*
 * Looks up and edits the two equipment lists in the player's save, which are handed out by
 * reference, so a change acts on the saved data itself.
 */
#include "game/rpg/armoury.h"

#include "game/save/player_datas.h"

namespace Armoury {

List<EquipmentSaveData>& Pieces() {
    return PlayerDatas::It().EquipmentDatas->Value()->Datas;
}

void SavePieces() {
    PlayerDatas::It().EquipmentDatas->Save();
}

EquipmentSaveData* FindPiece(int index) {
    for (EquipmentSaveData& piece : Pieces()) {
        if (piece.index == index) return &piece;
    }
    return nullptr;
}

void RemovePiece(int index) {
    // The distance from the start of the list turns the pointer back into a position. An unknown
    // index removes nothing, but the list is still saved.
    if (const EquipmentSaveData* piece = FindPiece(index)) Pieces().RemoveAt(piece - Pieces().data());
    SavePieces();
}

List<EquipSaveData::EquipData>& Loadout() {
    return PlayerDatas::It().heroEquipmentData->Value()->equipDatas;
}

void SaveLoadout() {
    PlayerDatas::It().heroEquipmentData->Save();
}

std::optional<EquipSaveData::EquipData> EntryWearing(int index) {
    for (const EquipSaveData::EquipData& entry : Loadout()) {
        if (entry.equipmentSaveIndex == index) return entry;
    }
    return {};
}

} // namespace Armoury
