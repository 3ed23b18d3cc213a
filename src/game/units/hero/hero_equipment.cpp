/*
 * Puts the saved loadout on the hero and takes it off again: flat attribute amounts, affixes and
 * looks. Values records what each slot has applied, and removal works from that record, not from
 * the save, which may have changed since. UpdateEquipAttribute empties the slot, records the new
 * piece, redraws skin and weapon, then adds the effects. Init must run first, as the other steps
 * reach the hero through it.
 */
#include "game/units/hero/hero_equipment.h"

#include "engine/render/mesh_renderer.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/armoury.h"
#include "game/rpg/attribute.h"
#include "game/rpg/buff_center.h"
#include "game/rpg/equipment_obj.h"
#include "game/rpg/rpg_helper.h"
#include "game/screens/hud/buff_strip.h"
#include "game/units/bow.h"
#include "game/units/hero/hero_archer.h"
#include "game/units/role_obj.h"

namespace {

using WornPiece = Hero::HeroEquipData::EquipData;
using AffixProxy = AffixHandlerCenter::AffixHandleProxy;
using AffixChange = void (AffixProxy::*)(Ref<FightRole>, Ref<AffixObj>, float);

constexpr int MainLook = 0;
constexpr int QuiverLook = 1;

/// Empty also when the piece or its definition no longer exists.
WornPiece PieceOf(const EquipSaveData::EquipData& entry) {
    // An index of 0 or less names no piece. The piece is copied, so a later change to the save
    // does not alter what is taken off.
    const EquipmentSaveData* piece =
        entry.equipmentSaveIndex > 0 ? Armoury::FindPiece(entry.equipmentSaveIndex) : nullptr;
    return piece ? WornPiece{*piece, EquipmentObj::Find(piece->objSaveKey)} : WornPiece{};
}

/// The amount is real, so that taking off a piece whose saved base value is the least an int holds can give
/// it back.
void AddFlat(Hero& hero, AttributeType type, float amount) {
    if (const Shared<Attribute> attribute = hero.roleAttributes->Item(type)) {
        RPGHelper::ValueCompute(attribute, ValueType::fix, amount, {});
    }
}

// Registering and removing share this walk, so both pass the same slots with the same values.
// Slots without an affix are skipped. The caller makes sure that the piece has a definition.
void ChangeAffixes(Ref<Hero> hero, const WornPiece& worn, AffixChange change) {
    const EquipmentSaveData& piece = worn.equipmentSaveData;
    for (int slot = 0; slot < piece.affixIndexs.Count(); ++slot) {
        if (const EquipmentAffix* entry = worn.obj->AffixInSlot(piece, slot)) {
            (AffixHandlerCenter::It()->Proxy.*change)(hero, entry->affixObj, piece.GetAffixValue(slot));
        }
    }
}

/// Leaves alone what the look lacks.
void Dress(MeshRenderer& renderer, const EquipmentObj& kind, int look) {
    if (const Ref<Mesh> mesh = kind.GetEquipMesh(look)) renderer.SetMesh(mesh);
    if (const Ref<Material> material = kind.GetEquipMat(look)) renderer.SetSharedMaterial(material);
}

} // namespace

void Hero::HeroEquipData::Init(Ref<Hero> owner) {
    Values.clear();
    hero = owner;
}

void Hero::HeroEquipData::ApplyAllEquipAttribute() {
    for (const EquipSaveData::EquipData& entry : Armoury::Loadout()) UpdateEquipAttribute(entry);
}

void Hero::HeroEquipData::ClearAllEquipAttribute() {
    for (const EquipSaveData::EquipData& entry : Armoury::Loadout()) ClearEquipAttribute(entry);
}

void Hero::HeroEquipData::UpdateEquipAttribute(const EquipSaveData::EquipData& equipData) {
    ClearEquipAttribute(equipData);
    if (const WornPiece named = PieceOf(equipData); named.obj) Values.Set(named.obj->equipmentType, named);
    // Runs even for a slot left empty, so that the default looks return. Values must hold the new
    // piece by now, since both calls read it through Worn.
    hero->UpdateSkin();
    hero->UpdateWeapon();

    const WornPiece worn = Values[equipData.type];
    if (!worn.obj) return;
    AddFlat(*hero, worn.obj->EFProperty, static_cast<float>(worn.equipmentSaveData.baseValue));
    ChangeAffixes(hero, worn, &AffixProxy::Register_ByReleaser);
}

void Hero::HeroEquipData::ClearEquipAttribute(const EquipSaveData::EquipData& equipData) {
    // Emptying the slot in the same step makes a second call do nothing. The looks stay as they
    // are until the next UpdateSkin and UpdateWeapon.
    const WornPiece worn = std::exchange(Values[equipData.type], {});
    if (!worn.obj) return;
    // A base value of 25 went on as 25 and comes off as -25.
    AddFlat(*hero, worn.obj->EFProperty, -static_cast<float>(worn.equipmentSaveData.baseValue));
    ChangeAffixes(hero, worn, &AffixProxy::Remove_ByReleaser);
}

Ref<EquipmentObj> Hero::HeroEquipData::Worn(EquipmentType type) const {
    const WornPiece* worn = Values.Find(type);
    return worn ? worn->obj : nullptr;
}

// The hero's part

void Hero::UpdateProperty() {
    // The strip goes first: the buff centre's first use puts the restored packages on it.
    BuffContent::OfHud()->Clear();
    BuffCenter::It()->ForceRemove(this);

    // Taken off before the base update and put back after it, so that the amounts are subtracted
    // from the same values they were added to.
    equipments->ClearAllEquipAttribute();
    HomanFightRole::UpdateProperty();
    if (roleObj) currentLevelObj = roleObj->GetCurrentLevelObj<HeroObj>(Level);
    equipments->ApplyAllEquipAttribute();
}

void Hero::SetDefaultSkin() {
    if (!Skin) return;
    Skin->SetMesh(defaultSkinMesh);
    Skin->SetSharedMaterial(defaultSkinMat);
}

void Hero::UpdateSkin() {
    // The defaults are noted at the first use, before a cloth is put on. Noted later, they would
    // be the cloth's own looks.
    if (!Skin) {
        Skin = GetComponentInChildren<SkinRenderer>();
        defaultSkinMesh = Skin->GetMesh();
        defaultSkinMat = Skin->SharedMaterial();
    }
    SetDefaultSkin();
    if (const Ref<EquipmentObj> cloth = equipments->Worn(EquipmentType::Cloth))
        Dress(*Skin, *cloth, MainLook);
}

void Hero_Archer::SetDefaultWeapon() {
    for (const Ref<Bow>& bow : {Armed_bow, Disarmed_bow}) bow->SetSkin({}, {});
    // Without this, a weapon that brings no projectile would go on shooting that of the weapon
    // before it.
    Projectile = defaultProjectile;
    bowbagmf->SetMesh(BowBagDefaultMesh);
    bowbagmr->SetSharedMaterial(BowBagDefaultMat);
}

void Hero_Archer::UpdateWeapon() {
    SetDefaultWeapon();
    const Ref<EquipmentObj> weapon = equipments->Worn(EquipmentType::Weapon);
    if (!weapon) return;

    for (const Ref<Bow>& bow : {Armed_bow, Disarmed_bow}) {
        bow->SetSkin(weapon->GetEquipMesh(MainLook), weapon->GetEquipMat(MainLook));
    }
    if (weapon->projectilePrefab) Projectile = weapon->projectilePrefab;
    // Mesh and material can both go through bowbagmr, since it is the same renderer as bowbagmf.
    Dress(*bowbagmr, *weapon, QuiverLook);
}
