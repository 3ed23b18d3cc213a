#pragma once

// What the tutorial's steps share: finding things, and pointing at them.

#include <cstdint>

#include "game/core/all_enums.h"
#include "game/guide/guide_overlay.h"

namespace engine {
class Toggle;
}

class PopupPanel;
class SoldierUpgradePanel;

namespace Guide {

/// The panel of the building of that kind on this map; empty when there is no such building.
Ref<PopupPanel> PanelOf(AllEnums::BuildID kind);
bool IsOpen(Ref<PopupPanel> panel);

/// The first T in the loaded scenes whose number is `wanted`.
template <class T, class Owner>
Ref<T> FindByIndex(int Owner::* index, int wanted) {
    for (const Ref<T>& candidate : FindObjectsOfType<T>()) {
        if ((*candidate).*index == wanted) return candidate;
    }
    return {};
}

/// How many soldiers are allotted, of all kinds together. Wide, since a save may hold any counts.
std::int64_t AllottedSoldiers();
/// The tower is only introduced to a player who has opened the second map.
bool HasSecondMap();

/// Draws the guide line from the hero to the place, if that exists.
void LineTo(Ref<Component> place, float hideDistance = 3);

void ShowTip(int textID, GuideTips::Pos pos = GuideTips::Pos::center);
void HideTip();
/// Puts the hole on the element's object. Without an action the element itself takes the touches.
void Frame(Ref<SceneObject> element, Action onPress = {}, int upperMargin = 0);
/// Puts the hole on a button. A press clicks it and then runs `then`.
void FrameButton(Ref<Button> button, Action then = {});
/// Tells the player to turn to a tab of the barracks, and runs `then` once they have. False, and nothing is
/// shown, when the tab is hidden or on already.
bool PointAtTab(Ref<Toggle> tab, int tipID, Action then);
/// Leaves the allotment of the second kind of soldier as all that can be touched.
void FrameSecondAllotment(const SoldierUpgradePanel& barracks, int upperMargin = 0);
/// Points at the HUD's tower button.
void PointAtTower();

} // namespace Guide
