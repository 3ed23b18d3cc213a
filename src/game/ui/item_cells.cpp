/*
 * Fills item cells, singly or as a grid. The Init overloads of ItemUI_mini hand on to one another
 * until the first sets the widgets; quality is separate and needs a ShowQuality call.
 * ItemGridContent stores its entries, and RefreshView rebuilds the cells from them.
 */
#include "game/ui/item_cells.h"

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/rpg/rpg_helper.h"
#include "game/save/player_data_helper.h"
#include "game/ui/ui_manager.h"
#include "game/world/items/items.h"

namespace {

// The order must match the children of DefaultItemPrefab, which CreateItem looks up by position.
enum CellChild { QualityChild, IconChild, CountChild };

} // namespace

void ItemUI_mini::Init(Ref<Sprite> iconSprite, const std::string& nameStr, const std::string& descStr) {
    if (icon) icon->sprite = iconSprite;
    if (nameT && !nameStr.empty()) nameT->SetText(nameStr);
    if (!descStr.empty()) ChangeDesc(descStr);
    SetActive(true);
}

void ItemUI_mini::Init(Ref<ItemBaseObj> obj, const std::string& desc) {
    Init(obj->Icon, LanguageConfig::Get(obj->nameID), desc);
}

void ItemUI_mini::Init(Ref<ItemBaseObj> obj, int count, int maxCount) {
    Init(obj, maxCount > 0 ? FormatText("{0}/{1}", count, maxCount) : ToText(count));
}

void ItemUI_mini::Init(Ref<ItemBaseObj> obj) {
    // Get would add an absent record, which would then never be given its capacity.
    const auto* record = PlayerDatas::It().ItemSaveDatas->Value().Find(obj->SaveKey());
    Init(obj, record ? record->count : 0, record ? record->maxCount : 0);
}

void ItemUI_mini::InitAsCost(const PlayerDatas::ItemCountData& cost) {
    Init(cost.obj, ToText(cost.count));
    // The shortage shows in the colour of the count, so the template needs a countT here.
    if (!PlayerDataHelper::HasEnoughItem(cost.obj.As<ItemObj>(), cost.count)) countT->SetColor(Colors::Red);
}

void ItemUI_mini::ChangeDesc(const std::string& desc) {
    if (countT) countT->SetText(desc);
}

void ItemUI_mini::ShowQuality(int quality) {
    if (quality < 0 || !qualityIcon) return;
    qualityIcon->SetActive(true);
    qualityIcon->SetColor(RPGHelper::QualityTint(quality));
}

void ItemGridContent::Show(List<PlayerDatas::ItemCountData> datas) {
    Datas = std::move(datas);
    RefreshView();
}

void ItemGridContent::RefreshView() {
    // Old cells are destroyed rather than reused, so their tints and click handlers do not carry
    // over.
    Utility::DestroyList(ItemUIs);
    for (const PlayerDatas::ItemCountData& data : Datas) ItemUIs.push_back(CreateItem(data));
    if (NullTipsGO) NullTipsGO->SetActive(Datas.empty());
}

// Builds a cell under Content but leaves adding it to ItemUIs to RefreshView, so a cell made by
// another caller is not destroyed with the rest.
Ref<SceneObject> ItemGridContent::CreateItem(const PlayerDatas::ItemCountData& data) {
    const Ref<ItemBaseObj> item = data.obj;
    const Ref<SceneObject> cell = Instantiate(DefaultItemPrefab, Content);

    Image& frame = *cell->Child(QualityChild)->GetComponent<Image>();
    // Quality 0 is still tinted; a negative one hides the frame.
    if (item->Quality >= 0) frame.SetColor(RPGHelper::QualityTint(item->Quality));
    frame.SetActive(item->Quality >= 0);

    cell->Child(IconChild)->GetComponent<Image>()->sprite = item->Icon;

    Text& count = *cell->Child(CountChild)->GetComponent<Text>();
    // A count of 1 or less leaves the number out.
    count.SetText(data.count > 1 ? ToText(data.count) : "");
    count.SetActive(data.count > 1);

    // The handler holds its own reference to the item, so it does not depend on Datas, which Show
    // replaces.
    cell->GetComponentInChildren<Button>()->onClick.Add(
        [item] { UIManager::It()->ShowItemObjDetailContent(item); });
    cell->SetActive(true);
    return cell;
}

REFLECT(ItemUI_mini, UIBase) {
    FIELDS(icon, qualityIcon, nameT, countT);
}

REFLECT(ItemGridContent, UIBase) {
    FIELDS(Content, DefaultItemPrefab, headEffectGo, NullTipsGO);
}
