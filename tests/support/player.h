#pragma once

#include <functional>
#include <string>

#include "engine/platform/input.h"
#include "support/runtime_fixture.h"

namespace engine {
class Slider;
}

/// Someone in front of the screen, who acts only through pointer events. Every action runs the frames it
/// takes. One that cannot be done throws, which ends the test with the reason.
class Player {
public:
    /// A widget, given as its object or as any component of that.
    class Target {
    public:
        template <class T>
        Target(const Ref<T>& widget) : handle(widget) {}

        /// Empty when it is gone.
        Ref<SceneObject> Node() const;

    private:
        Ref<Object> handle;
    };

    explicit Player(RuntimeTest& runningTest) : test(runningTest) {}

    /// Why a finger cannot reach the widget, such as what covers it; empty when one can.
    std::string Obstacle(Target widget) const;
    bool CanReach(Target widget) const { return Obstacle(widget).empty(); }
    /// A screen point at which a finger meets the widget: its centre, if that is free.
    Vec2 PointOn(Target widget) const;

    // Fingers are told apart by number. Each of these takes one frame.

    void Press(Target widget, int finger = 0) { PressAt(PointOn(widget), finger); }
    void PressAt(Vec2 point, int finger = 0);
    void MoveTo(Vec2 point, int finger = 0);
    void Release(int finger = 0);

    /// Moves a finger that is down by that many pixels, evenly.
    void DragBy(Vec2 pixels, double seconds = 0.2, int finger = 0);
    bool IsDown(int finger = 0) const { return fingers.Contains(finger); }

    // These use a finger that is free.

    void Tap(Target widget) { TapAt(PointOn(widget)); }
    void TapAt(Vec2 point);
    /// Waits until the widget can be reached.
    void TapWhenReachable(Target widget, double timeLimit = 10);
    /// Lets go while still moving.
    void Swipe(Target widget, Vec2 pixels, double seconds = 0.2);
    void SlideTo(Ref<Slider> slider, float value);
    /// Drags the scroll view that holds the widget until the widget can be reached.
    void ScrollTo(Target widget);

    /// Presses and releases a developer key.
    void Type(KeyCode key);

    /// Seconds of real time.
    void Wait(double seconds) { test.RunSeconds(seconds); }
    void WaitFor(const std::string& what, const std::function<bool()>& condition, double timeLimit = 10);

protected:
    int FreeFinger() const;

    RuntimeTest& test;

private:
    Dictionary<int, Vec2> fingers;
};

/// The texts on the screen that do not fit their rectangles, each as its path and its words.
List<std::string> OverflowingTexts();
/// Whether a text on the screen holds these words.
bool ScreenShows(std::string_view words);
