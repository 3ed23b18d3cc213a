#pragma once

#include "game/ui/head_ui.h"

class FixableInMap;
class ItemUI_mini;

/// The cost of a repair, shown above the broken thing until that is repaired or gone.
class FixableHeadUI final : public HeadUIBase {
public:
    using HeadUIBase::Init;
    void Init(Ref<FixableInMap> fixable, Vec3 _offset);
    void RefreshView() override;

    void OnFrame() override;
    void OnDestroy() override;

    Ref<SceneObject> content;
    Ref<ItemUI_mini> itemPrefab;
    List<Ref<ItemUI_mini>> itemUIs;
    Ref<FixableInMap> fixableInMap;

private:
    void OnResourceChange();
};
