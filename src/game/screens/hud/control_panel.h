#pragma once

#include "engine/ui/pointer.h"
#include "game/core/notification_center.h"
#include "game/ui/ui_base.h"

class BuffContent;
class BuildingBtn;
class GamingSpellContent;
class Joystick;
class PlacardContent;

namespace engine {
class Toggle;
}

/// The area on which a finger drags the aim marker to another target, while time stands still.
class AimController final : public Component, public PressListener, public DragListener {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void OnAfterAnimation() override;
    void OnDisable() override;

    /// Metres for each pixel.
    float DragSpeed = 0.5f;
    bool Dragging = false;
    Vec2 dragMove;
};

/// The controls of the running game. It shows each feature's button while that feature is open to the player.
class GameControllPanel final : public UIBase {
public:
    /// The stick that moves the hero.
    static Ref<Joystick> Stick();

    void OnStart() override;

    Ref<Joystick> joystick;
    Ref<AimController> aimController;
    /// The parent of the buttons at the left edge.
    Ref<SceneObject> leftContent;
    Ref<BuildingBtn> EquipmentPanelBtn;
    Ref<BuildingBtn> MapBtn;
    Ref<Button> TowerBtn;
    Ref<::PlacardContent> PlacardContent;
    Ref<::BuffContent> BuffContent;
    Ref<GamingSpellContent> gamingSpellContent;
    Ref<Toggle> OrderToggle;
    Ref<Text> OrderToggleText;

private:
    void OnEquipmentChanged(const EventArgs&);
    void OnGameTypeChanged(const EventArgs&);
    void OnMapProgressChanged(const EventArgs&);
    Routine PrepareEquipmentPanel();
};

/// The start menu's widget, which the UI root hides while the game is played.
class StartMainPanel final : public UIBase {};
