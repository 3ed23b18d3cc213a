/*
 * Lists what a repair costs over the broken object and redraws that list when the squad's
 * resources change. Each frame it checks its target and destroys itself once that is fixed or
 * gone.
 */
#include "game/screens/head/fixable_head_ui.h"

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "game/core/utility.h"
#include "game/ui/item_cells.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/squad/team.h"

void FixableHeadUI::Init(Ref<FixableInMap> fixable, Vec3 _offset) {
    fixableInMap = fixable;
    // Sits at the object's UIPoint if it has one, and otherwise at the object itself.
    HeadUIBase::Init(fixable->UIPoint ? fixable->UIPoint : Ref<SceneObject>(fixable->Node()), _offset);
    Team::OnResourceChange->Add(this, &FixableHeadUI::OnResourceChange);
}

void FixableHeadUI::OnResourceChange() {
    // A bar that is hidden or partly faded skips the rebuild.
    if (CG->Alpha() == 1) RefreshView();
}

void FixableHeadUI::RefreshView() {
    const Ref<Hero> hero = Hero::Instance();
    if (!hero || !hero->team || !fixableInMap) return;

    // The rows are rebuilt from nothing, so the old ones have to go first or the costs would pile
    // up.
    Utility::DestroyList(itemUIs);
    for (const PlayerDatas::ItemCountData& cost : fixableInMap->fixNeedDatas) {
        const Ref<ItemUI_mini> row = CreateInstance(itemPrefab, content);
        row->InitAsCost(cost);
        itemUIs.push_back(row);
    }
}

void FixableHeadUI::OnFrame() {
    if (!fixableInMap || fixableInMap->isFixed) Destroy(Node());
}

void FixableHeadUI::OnDestroy() {
    // The event is static and outlives this bar.
    Team::OnResourceChange->Remove(this, &FixableHeadUI::OnResourceChange);
    HeadUIBase::OnDestroy();
}

REFLECT(FixableHeadUI, HeadUIBase) {
    FIELDS(content, itemPrefab);
}
