#pragma once

#include "game/ui/ui_base.h"
#include "game/units/damage_data.h"

namespace engine {
class CanvasGroup;
}

/// The floating number of a hit or a heal. It pops up, fades, and goes back to the pool.
class DamageContent final : public UIBase {
public:
    void Init(DamageData data, Vec3 hitedPos);

    Ref<CanvasGroup> CG;
    Ref<Text> text;
    /// In pixels.
    Vec2 posOffset{0, 50};
    DamageData damageData;

private:
    void ShowText();
    void PopAndFade();
    void Recycle();
};
