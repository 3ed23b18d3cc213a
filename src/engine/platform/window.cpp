/*
 * Opens the SDL window, or a hidden offscreen one, with an OpenGL ES 3 context, and turns SDL's
 * events into the engine's input. Both ways of opening make the object first and fill it through
 * Create, so that a throw half way still runs the destructor. PumpEvents empties the SDL queue,
 * hands pointers and keys to Input, and then brings the Application's screen size up to date.
 * Positions leave here in drawable pixels, counted from the bottom left.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/base/application.h"
#include "engine/platform/input.h"

namespace engine {

namespace {

constexpr int MouseId = 0;
// Fingers are numbered after the mouse, so slot 0 of `fingers` is pointer 1 and cannot collide
// with pointer 0.
constexpr int FirstTouchId = 1;
// Marks a slot of `fingers` that the next finger may take.
constexpr std::int64_t NoFinger = INT64_MIN;
constexpr int SmallestSide = 120;

// Call it right after the SDL call that failed, before another one replaces the error text.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

/// Left to itself, SDL would fall back on a driver that shows nothing, and try others that complain aloud.
bool ConnectToDisplay() {
    if (SDL_getenv("DISPLAY") && SDL_VideoInit("x11") == 0) return true;
    return SDL_getenv("WAYLAND_DISPLAY") && SDL_VideoInit("wayland") == 0;
}

KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(key);
    // SDL's letters are lower case and KeyCode's count from 'A': SDLK_c is 99, and 99 - 97 + 65
    // gives 67, 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(key - SDLK_a + 'A');
    return key == SDLK_LALT ? KeyCode::LeftAlt : KeyCode::None;
}

void PassOnKey(const SDL_KeyboardEvent& event) {
    const KeyCode key = KeyOf(event.keysym.sym);
    if (Application::IsDebugBuild() && key != KeyCode::None) Input::PushKey(key, event.type == SDL_KEYDOWN);
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, Vec2 size) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Window> opened(new Window());
    // Otherwise SDL would report a finger as a mouse too, and one touch would arrive as two
    // pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!ConnectToDisplay()) {
        throw std::runtime_error("there is no display to open a window on; --headless runs without one");
    }
    opened->Create(title, size, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetWindowMinimumSize(opened->window, SmallestSide, SmallestSide);
    // Applies to the current context, so it has to follow Create.
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput();
    return opened;
}

std::unique_ptr<Window> Window::OpenHidden() {
    std::unique_ptr<Window> opened(new Window());
    // Nobody would read the event that SDL makes of an interrupt.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_VideoInit("offscreen") != 0) Fail("cannot draw without a display");
    opened->Create("", Vec2(1), SDL_WINDOW_HIDDEN);
    return opened;
}

bool Window::Exists() {
    return SDL_GL_GetCurrentContext() != nullptr;
}

void Window::Create(const std::string& title, Vec2 size, unsigned flags) {
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ToInt(size.x),
                              ToInt(size.y), SDL_WINDOW_OPENGL | flags);
    if (!window) Fail("cannot open a window");
    context = SDL_GL_CreateContext(window);
    if (!context) Fail("cannot start OpenGL ES 3");
}

Window::~Window() {
    // Either may be null when Create threw part way. The context goes before the window it was
    // made for.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_VideoQuit();
}

Vec2 Window::Size() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

bool Window::PumpEvents() {
    bool staysOpen = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            // The loop goes on, so events queued behind the quit are still passed on.
            case SDL_QUIT: staysOpen = false; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: PassOnMouse(event); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: PassOnTouch(event); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: PassOnKey(event.key); break;
            default: break;
        }
    }
    // Comparing sizes after the loop catches a resize without handling its event, and a change of
    // pixel density as well.
    if (Size() != Application::ScreenSize()) Application::SetScreenSize(Size());
    return staysOpen;
}

void Window::PassOnMouse(const SDL_Event& event) const {
    // The mouse counts from the top left, in points that may be larger than pixels.
    int width = 1, height = 1;
    SDL_GetWindowSize(window, &width, &height);
    const auto inPixels = [&](int x, int y) {
        // In a window of 800 by 600 points with 1600 by 1200 pixels, the point (10, 0) becomes
        // (10, 599) and then (20, 1198).
        return Vec2(x, height - 1 - y) * Size() / Vec2(width, height);
    };

    if (event.type == SDL_MOUSEMOTION) {
        Input::PushPointer({MouseId, PointerPhase::Move, inPixels(event.motion.x, event.motion.y)});
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
        Input::PushPointer({MouseId, phase, inPixels(event.button.x, event.button.y)});
    }
}

void Window::PassOnTouch(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // The types above DIRECT are the indirect ones, whose fingers do not lie on the window.
    const bool isTouchpad = SDL_GetTouchDeviceType(touch.touchId) > SDL_TOUCH_DEVICE_DIRECT;
    if (isTouchpad) return;

    if (event.type == SDL_FINGERDOWN && !fingers.Contains(touch.fingerId)) {
        // The list grows only when no slot is free. If fingers A and B hold pointers 1 and 2 and A
        // lifts, the next finger becomes pointer 1 while B stays 2.
        if (!fingers.Contains(NoFinger)) fingers.push_back(NoFinger);
        fingers[fingers.IndexOf(NoFinger)] = touch.fingerId;
    }
    const int index = fingers.IndexOf(touch.fingerId);
    // A finger whose press was not taken in has no slot, and its moves and its release are
    // dropped.
    if (index < 0) return;

    const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                               : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
    // SDL gives touches as fractions of the window from the top left, so no window size in points
    // is needed here.
    Input::PushPointer({FirstTouchId + index, phase, Vec2(touch.x, 1 - touch.y) * Size()});
    // The slot is emptied, not erased, because erasing would shift the pointer ids of the fingers
    // after it.
    if (phase == PointerPhase::Up) fingers[index] = NoFinger;
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

} // namespace engine

#if __has_feature(address_sanitizer)
/// Mesa leaves a few blocks behind when it is unloaded, and by then they can be told only by having no
/// module.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:<unknown module>";
}

extern "C" const char* __lsan_default_options() {
    // Keeps the leak checker from listing the suppressions it has used.
    return "print_suppressions=0";
}
#endif
