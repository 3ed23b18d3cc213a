#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/list.h"
#include "engine/base/math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// The program's one window, with its OpenGL ES context. It must outlive the Runtime that draws into it.
class Window {
public:
    /// Resizable. Throws, with one line for the user, when there is no display or no OpenGL ES 3.
    static std::unique_ptr<Window> Open(const std::string& title, Vec2 size);
    /// Only a context to draw with, which needs no display.
    static std::unique_ptr<Window> OpenHidden();
    static bool Exists();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// In pixels.
    Vec2 Size() const;

    /// Hands the run what has happened: a new size, fingers, and in a debug build keys.
    /// False once the user has asked to quit.
    bool PumpEvents();
    /// Shows what has been drawn.
    void Present();

private:
    Window() = default;

    void Create(const std::string& title, Vec2 size, unsigned flags);
    void PassOnMouse(const SDL_Event& event) const;
    void PassOnTouch(const SDL_Event& event);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    /// The system's id of the finger that has each pointer id, or NoFinger.
    List<std::int64_t> fingers;
};

} // namespace engine
