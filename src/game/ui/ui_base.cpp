/*
 * Creates widgets under a fitting parent and rebuilds layouts in steps. Without a given parent,
 * direct copies go under the UI manager and pooled ones under a canvas that is looked up once and
 * remembered.
 */
#include "game/ui/ui_base.h"

#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "game/core/object_pool.h"
#include "game/ui/ui_manager.h"

namespace Varn::UI {

namespace {

// Takes the list by value, because the routine runs on after its caller has returned.
Routine RebuildInTurn(List<Ref<SceneObject>> layouts) {
    for (const Ref<SceneObject>& layout : layouts) {
        co_await Frames(2);
        // The object may have been destroyed during the wait.
        if (!layout) continue;
        // Groups come before fitters, which size the object by what the groups have measured.
        for (const Ref<LayoutGroup>& group : layout->GetComponents<LayoutGroup>()) {
            group->MeasureHorizontal();
            group->MeasureVertical();
        }
        for (const Ref<SizeFitter>& fitter : layout->GetComponents<SizeFitter>()) {
            fitter->SetLayoutVertical();
            fitter->SetLayoutHorizontal();
        }
    }
}

} // namespace

void UIBase::LayoutReBuilder(List<Ref<SceneObject>> layouts) {
    StartRoutine(RebuildInTurn(std::move(layouts)));
}

Ref<SceneObject> UIBase::ParentOrUIRoot(Ref<SceneObject> parent) {
    return parent ? parent : Ref<SceneObject>(UIManager::It()->Node());
}

Ref<UIBase> UIBase::FetchFromPool(Ref<UIBase> prefab, Ref<SceneObject> parent) {
    if (!*canvas) *canvas = FindObjectOfType<Canvas>();
    if (!parent) parent = (*canvas)->Node();

    const Ref<UIBase> instance = GameobjectPool::It().Fetch<UIBase>(prefab->Name(), prefab);
    instance->FillRect();
    // Keeps the place in the world, so positioning the widget is up to the caller.
    instance->Node().SetParent(parent, Keep::WorldPose);
    return instance;
}

void UIBase::FillRect() {
    if (!thisRect) thisRect = Widget::Of(Node());
}

} // namespace Varn::UI

REFLECT(UIBase, Component) {
    FIELDS(thisRect);
    METHODS(RefreshView);
}
