/*
 * Feeds raw SDL events to a hidden window and checks what the engine's input makes of them: keys,
 * separate pointers and the request to close.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL_events.h>

#include "engine/platform/input.h"
#include "support/runtime_fixture.h"

namespace {

class WindowTest : public RuntimeTest {
public:
    /// Whether the window stays open after these events, which the frame that follows then sees.
    bool Deliver(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) SDL_PushEvent(&event);
        // The pump has to come before the frame, or the frame would not see these events.
        const bool staysOpen = window->PumpEvents();
        RunFrames();
        return staysOpen;
    }

    static SDL_Event Finger(Uint32 type, SDL_FingerID id) {
        return {.tfinger = {.type = type, .fingerId = id}};
    }

    std::unique_ptr<Window> window = Window::OpenHidden();
};

TEST_F(WindowTest, PassesKeysOnOnlyInADebugBuild) {
    for (const bool debug : {false, true}) {
        settings.debug = debug;
        Start();
        Deliver({{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_k}}}});
        EXPECT_EQ(Input::KeyDown(KeyCode::K), debug);
        Quit();
    }
}

TEST_F(WindowTest, KeepsFingersAndTheMouseApartUntilItIsClosed) {
    Start();
    // SDL finger ids have 64 bits: one here does not fit into 32 and the other is negative, so
    // neither may be cut short or taken for an index.
    EXPECT_TRUE(Deliver({Finger(SDL_FINGERDOWN, 9000000001),
                         Finger(SDL_FINGERDOWN, -7),
                         {.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT}}}));
    ASSERT_EQ(Input::TouchCount(), 3);
    const int second = Input::Pointers()[1].id;

    // Both fingers lift, but the right button's release must not end the left button's press, so
    // one touch remains.
    Deliver({Finger(SDL_FINGERUP, 9000000001),
             {.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_RIGHT}},
             Finger(SDL_FINGERUP, -7)});
    EXPECT_EQ(Input::Pointers().back().id, second);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Deliver({{.type = SDL_QUIT}}));
}

} // namespace
