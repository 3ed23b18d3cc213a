#include "engine/runtime.h"

#include "engine/animation/animator.h"
#include "engine/async/wait.h"
#include "engine/audio/sound.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/camera/camera_brain.h"
#include "engine/content/content.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/scene/lifecycle.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace engine {

namespace {

void FreeEverything() {
    Scheduler::DropAll();
    ObjectStore::ReleaseAll();
    detail::ResetPerRunState();
}

bool LoadsFirstScene() {
    return Application::Settings().loadFirstScene && !Content::BuildScenes().empty();
}

/// Whatever was enabled since the last step starts before the next.
template <class Work>
void Step(std::string_view name, Work work) {
    Lifecycle::RunStarts();
    Guard(name, work);
}

} // namespace

Runtime::Runtime(RunSettings settings) {
    FreeEverything();
    Log::Open(settings.logSink);
    Time::Start(settings.wallClock);
    Random::Seed(settings.seed);
    Application::Configure(std::move(settings));
    try {
        Content::LoadAll();
        // Before anything in the scene can use them, so that a store out of reach ends the run here rather
        // than as a fault in one of the scene's steps.
        if (LoadsFirstScene()) Preferences::Open();
    } catch (...) {
        FreeEverything();
        throw;
    }
    if (LoadsFirstScene()) Scenes::LoadNow(Content::BuildScenes().front());
}

Runtime::~Runtime() {
    const auto handlers = Application::OnQuit().Snapshot();
    for (const Action& handler : *handlers) Guard("quitting", handler);
    FreeEverything();
}

void Runtime::RunFrame(double duration, const std::function<void()>& draw) {
    Time::BeginFrame(duration);
    // First of all, so that no path request ends in the frame that made it.
    Guard("navigation", Navigation::Step);

    Input::BeginFrame();
    Step("screen size", Canvas::FollowScreen);
    Step("pointers", Pointers::Dispatch);

    Lifecycle::RunStarts();
    while (Time::NextPhysicsStep()) {
        Step("OnPhysicsStep", [] { Lifecycle::RunCallbacks(Callback::PhysicsStep); });
        Step("physics and contacts", Physics::Step);
        Step("physics waits", [] { Scheduler::Resume(WaitPoint::PhysicsStep); });
    }

    Step("OnFrame", [] { Lifecycle::RunCallbacks(Callback::Frame); });
    Step("waits", [] { Scheduler::Resume(WaitPoint::Frame); });

    Step("tweens", Tweens::Advance);

    Step("animation", StepAnimation);

    Step("OnAfterAnimation", [] { Lifecycle::RunCallbacks(Callback::AfterAnimation); });

    Step("cameras", StepCameras);

    Step("UI layout", Layout::Update);

    Step("sound", Sound::Step);
    Step("drawing", [&draw] {
        if (draw) draw();
    });
    Step("end-of-frame waits", [] { Scheduler::Resume(WaitPoint::EndOfFrame); });
    Step("destruction", Lifecycle::RunDestruction);
}

} // namespace engine
