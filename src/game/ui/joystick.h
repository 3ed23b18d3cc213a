#pragma once

#include "engine/ui/pointer.h"
#include "game/ui/ui_base.h"

enum class AxisOptions { Both, Horizontal, Vertical };

/// The on-screen stick. It follows one finger at a time, and gives two axes from -1 to 1.
class Joystick : public Component, public PressListener, public DragListener {
public:
    static constexpr int NoFinger = -1;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    bool IsPressed() const { return pressed; }
    /// The game time at which the finger came down.
    float pressTime() const { return pressedAt; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value) { handleRange = std::abs(value); }
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value) { deadZone = std::abs(value); }
    ::AxisOptions AxisOptions() const { return axisOptions; }
    void SetAxisOptions(::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    /// Adopts the finger, unless it has one.
    void SetTouchIndex(int id);
    bool IsValidFingerId(int id) const { return id == TouchIndex; }
    /// Lets go of the finger as if it had been lifted, but never as a click.
    void ForceStop();

    void OnStart() override;
    void OnPointerDown(const PointerEvent& eventData) override;
    void OnDrag(const PointerEvent& eventData) override;
    void OnPointerUp(const PointerEvent& eventData) override;

    int TouchIndex = NoFinger;
    WiredEvent<> OnFingerDown;
    /// Its listeners can still read the input.
    WiredEvent<> OnFingerUp;
    /// A short tap without movement; comes before OnFingerUp.
    WiredEvent<> OnClick;
    WiredEvent<> OnDragEvt;
    Ref<Widget> background;
    Ref<Widget> handle;

protected:
    /// Applies the dead zone, and limits the input to length 1.
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius);
    /// The anchored position that puts the background under a point of the screen.
    Vec2 ScreenPointToAnchoredPosition(Vec2 screenPosition) const;

private:
    friend struct Reflection<Joystick>;

    void FollowFinger(Vec2 position);
    void FormatInput();
    float SnapFloat(float value, ::AxisOptions snapAxis) const;
    void Release();

    /// How far the handle travels, as a part of the background's radius.
    float handleRange = 1;
    float deadZone = 0;
    ::AxisOptions axisOptions = ::AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;

    Ref<Widget> baseRect;
    Ref<Canvas> canvas;
    Vec2 input;
    Vec2 pressPos;
    float pressedAt = 0;
    bool pressed = false;
};

/// A stick that stays where it is.
class FixedJoystick : public Joystick {};
