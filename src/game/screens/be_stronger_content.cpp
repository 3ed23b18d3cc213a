/*
 * Offers a few differing buffs in random order and remembers which one is picked. Init draws the
 * offers, fills a cell for each, hides the tabs left over and then starts the tab control, whose
 * changes move the selection. Offers, cells and tabs are matched by index, so their order must
 * stay the same.
 */
#include "game/screens/be_stronger_content.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/ui/text.h"
#include "game/core/utility.h"
#include "game/rpg/buff.h"
#include "game/ui/item_cells.h"

namespace {

constexpr int OfferCount = 3;

// The package must hold at least one buff, since the front of an empty list does not exist.
Ref<BuffObj> FirstBuff(Ref<BuffEffectDataObj> package) {
    return package->buffDatas.front().buffObj;
}

} // namespace

void HeroDeathBeStrongerContent::Init() {
    SetActive(true);
    DrawOffers();
    RefreshView();
    HideSpareTabs();
    tabControl->Initialize(true);
    tabControl->OnTabChange.Add(this, &HeroDeathBeStrongerContent::OnTabChange);
    tabControl->SetTabOn(0, true);
}

Ref<BuffEffectDataObj> HeroDeathBeStrongerContent::GetSelectedBuffData() const {
    return canSelectBuffs.HasIndex(selectIndex) ? canSelectBuffs[selectIndex] : nullptr;
}

void HeroDeathBeStrongerContent::RefreshView() {
    for (int i = 0; i < canSelectBuffs.Count(); ++i) {
        items[i]->Init(canSelectBuffs[i]->ShowIcon(), "", canSelectBuffs[i]->ShowDesc());
    }
}

// Appends to canSelectBuffs without emptying it, so the list must be empty beforehand. Candidates
// that begin with A, A, B and C give A, B and C; fewer distinct beginnings give fewer offers.
void HeroDeathBeStrongerContent::DrawOffers() {
    Utility::ShufferList(buffs);
    for (const Ref<BuffEffectDataObj>& candidate : buffs) {
        if (canSelectBuffs.Count() >= OfferCount) return;
        const auto isAlike = [&](Ref<BuffEffectDataObj> offer) {
            return FirstBuff(offer) == FirstBuff(candidate);
        };
        if (std::none_of(canSelectBuffs.begin(), canSelectBuffs.end(), isAlike))
            canSelectBuffs.push_back(candidate);
    }
}

void HeroDeathBeStrongerContent::HideSpareTabs() {
    const List<Ref<TabToggle>> tabs = tabControl->GetComponentsInChildren<TabToggle>(Search::IncludeInactive);
    for (int i = canSelectBuffs.Count(); i < tabs.Count(); ++i) tabs[i]->SetActive(false);
}

void HeroDeathBeStrongerContent::OnTabChange(int previous, int next) {
    // The previous index may lie outside the cells, when there is no earlier choice to turn white
    // again.
    if (items.HasIndex(previous)) items[previous]->countT->SetColor(Colors::White);
    items[next]->countT->SetColor(Colors::Green);
    selectIndex = next;
}

REFLECT(HeroDeathBeStrongerContent, UIBase) {
    FIELDS(buffs, items, tabControl);
}
