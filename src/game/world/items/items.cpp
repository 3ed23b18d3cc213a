/*
 * Carries out grants and counts for the different kinds of item. Plain resources and capacities
 * live in the same saved record, which is read, changed and written back. People and currency
 * share a single counter, and a package draws one of its entries instead of being held. Packages
 * resolve recursively, which is why the registered check reports one that contains itself.
 */
#include "game/world/items/items.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/placard_content.h"
#include "game/ui/ui_manager.h"
#include "game/units/spells/spell_panels.h"

namespace {

/// Long enough that a finger still on the joystick does not dismiss the window unread.
constexpr float FirstGetReadingTime = 1;
constexpr int NoQuality = -1;

void AddOnePerson() {
    AutoSaveData<int>& people = *PlayerDatas::It().PeopleCount;
    people.SetValue(SaturatingAdd(people.Value(), 1));
}

/// Whether `wanted` lies in `package` at any depth.
bool Holds(const ItemPackage& package, const ItemPackage& wanted, List<Ref<ItemPackage>>& searched) {
    for (const ItemPackage::Data& entry : package.datas) {
        const Ref<ItemPackage> inner = entry.obj.As<ItemPackage>();
        if (inner == &wanted) return true;
        if (!inner || searched.Contains(inner)) continue;
        // Remembering the packages already entered lets the search end even where other packages
        // form a loop that does not lead back to `wanted`.
        searched.push_back(inner);
        if (Holds(*inner, wanted, searched)) return true;
    }
    return false;
}

void CheckPackage(const ItemPackage& package, const ReportMistake& report) {
    if (package.datas.empty()) report("a package needs at least one entry");
    for (const ItemPackage::Data& entry : package.datas) {
        if (!entry.obj) report("every entry of a package needs an item");
    }
    List<Ref<ItemPackage>> searched;
    // If A holds B and B holds A, the search from A enters B, meets A there and reports it.
    if (Holds(package, package, searched)) report("the package contains itself");
}

} // namespace

void ItemObj::ShowItemGetUI(Ref<ItemObj> obj) {
    const Ref<SpellTipsPanel> window = SpellTipsPanel::Create(*obj, obj->descID);
    window->closeBtnShowTime = FirstGetReadingTime;
    window->Open(true);
}

// Changes a local record and stores it at the end. A payment, with its negative count, skips both
// the window and the placard.
void ItemObj::AddCount(int count) {
    PlayerDatas::ItemSaveData record = PlayerDataHelper::GetItem(this);
    if (count > 0) {
        // The exchange stands first so that it runs on every gain. The item is thus marked as
        // shown even when FirstGetSperShow is off, and the window opens on the first gain or not
        // at all.
        if (!std::exchange(record.isShowed, true) && FirstGetSperShow) ShowItemGetUI(this);
        UIManager::It()->GameControllPanel->PlacardContent->AddPlacard(Icon, "+" + ToText(count), NoQuality);
    }
    // A save may hold a full count, which a gain leaves full.
    record.count = SaturatingAdd(record.count, count);
    PlayerDataHelper::SetItem(this, record);
}

int ItemObj::GetSaveCount() {
    return PlayerDataHelper::GetItem(this).count;
}

void ItemMaxObj::AddCount(int count) {
    PlayerDatas::ItemSaveData record = PlayerDataHelper::GetItem(target);
    // The capacity is kept in the target's record, beside its count, so this item has no record of
    // its own here.
    record.maxCount = SaturatingAdd(record.maxCount, count);
    PlayerDataHelper::SetItem(target, record);
}

int ItemMaxObj::GetSaveCount() {
    // Looks in the saved records directly, so that a target without one can be told apart and
    // gives 0.
    const PlayerDatas::ItemSaveData* record = PlayerDatas::It().ItemSaveDatas->Value().Find(target->saveKey);
    return record ? record->maxCount : 0;
}

void PeopleObj::AddCount(int) {
    AddOnePerson();
}

int PeopleObj::GetSaveCount() {
    return PlayerDatas::It().PeopleCount->Value();
}

void CurrencyObj::AddCount(int) {
    AddOnePerson();
}

int CurrencyObj::GetSaveCount() {
    return PlayerDatas::It().PeopleCount->Value();
}

// Draws an entry and resolves it in turn, so a package inside a package is followed until another
// kind comes out. It needs at least one entry, and each of them needs an item. Every call draws
// anew, so a caller that needs the same item twice has to keep the result.
Ref<ItemBaseObj> ItemPackage::ResultInstance() {
    const List<float> weights =
        Utility::GetListElements(datas, [](const Data& entry) { return static_cast<float>(entry.weight); });
    return datas[Utility::RandomIndex(weights)].obj->ResultInstance();
}

REFLECT(ItemObj, ItemObj_Reality) {
    TEXT_ID_FIELDS(descID);
    FIELDS(InitCount, showInMapNames, FirstGetSperShow, maxCount);
}

REFLECT(ItemMaxObj, ItemObj_Reality) {
    FIELDS(target);
}

REFLECT(PeopleObj, ItemObj_Reality) {}
REFLECT(CurrencyObj, ItemObj_Reality) {}

REFLECT(ItemPackage::Data) {
    FIELDS(obj, weight);
}

REFLECT(ItemPackage, ItemObj_Abstract) {
    TEXT_ID_FIELDS(descID);
    FIELDS(outCount, datas);
    type.Check(&CheckPackage);
}
