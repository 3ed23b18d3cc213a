#pragma once

#include "game/ui/ui_base.h"

class ItemUI_mini;

namespace engine {
class LayoutGroup;
}

/// The pickup feed. Each placard appears at its bottom, pushes the older ones up and goes after a while.
class PlacardContent final : public UIBase {
public:
    /// A negative quality shows no frame.
    void AddPlacard(Ref<Sprite> sprite, const std::string& desc, int quality);
    /// Words only, and silent.
    void AddPlacard(const std::string& desc);
    /// Hides the object until its turn comes.
    void AddPlacard(Ref<SceneObject> placard);

    void OnStart() override;
    void OnFrame() override;

    /// Switched off at the start, since the feed places its children itself.
    Ref<LayoutGroup> VerticalLayoutGroup;
    // On show and waiting, each with the oldest first.
    List<Ref<SceneObject>> items;
    List<Ref<SceneObject>> addItems;
    Ref<ItemUI_mini> defaultItemPrefab;
    Ref<SceneObject> onlyTextPrefab;
    /// The placards that have left the queue so far.
    int count = 0;
    bool animing = false;

private:
    Routine SlideUpFor(Ref<SceneObject> placard);
    void Show(Ref<SceneObject> placard);
};
