// Whole frames at 540 x 960 under a screenful of widgets, drawn and read back. The argument is the quality
// level.

#include <benchmark/benchmark.h>

#include "crowd.h"
#include "engine/base/build_info.h"
#include "engine/base/random.h"
#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/physics/character_controller.h"
#include "engine/render/drawing.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

// Times frames that are simulated, drawn and read back, once for each quality level. DrawCrowd
// gives visible shapes to the walkers and boxes of the physics crowd, and DrawMap scatters props
// round a block of figures. Both make the Runtime first and end in DrawFrames, which adds the
// widgets, sets the level, creates a camera that follows one object and runs the timed loop with a
// callback that aims the camera and captures the screen.
constexpr int Frames = 120;
constexpr double FrameDuration = 1.0 / 60;

RunSettings WithShowcaseContent() {
    return {.contentDir = BuildInfo::SourceDir() + "/tests/engine/showcase", .loadFirstScene = false};
}

Ref<SceneObject> Place(const std::string& path, Vec3 position = {}, float yaw = 0) {
    return Instantiate(Content::Load<SceneObject>("templates/" + path), position, Euler(0, yaw, 0));
}

Ref<MeshRenderer> Dress(SceneObject& object, Primitive shape, Vec3 size, Color color) {
    const Ref<MeshRenderer> renderer = object.AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->color = color;
    return renderer;
}

void DrawFrames(benchmark::State& state, Runtime& runtime, Ref<SceneObject> followed) {
    Place("widgets");
    Drawing::SetQualityLevel(static_cast<int>(state.range(0)));
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const auto draw = [&] {
        // The camera hangs 22 above and 16 behind, about 27 units away, and looks down at roughly
        // 54 degrees.
        camera->Node().SetPosition(followed->Position() + Vec3(0, 22, -16));
        camera->Node().LookAt(followed->Position());
        benchmark::DoNotOptimize(Drawing::CaptureScreen());
    };

    // The first frame compiles shaders and rasterises sprites.
    runtime.RunFrame(FrameDuration, draw);
    for ([[maybe_unused]] const auto frame : state) runtime.RunFrame(FrameDuration, draw);
    if (Faults::Count() > 0) state.SkipWithError("there was a fault");
}

void DrawCrowd(benchmark::State& state) {
    Runtime runtime(WithShowcaseContent());
    AddCrowdScene(150);
    for (const Ref<BoxCollider>& box : FindObjectsOfType<BoxCollider>()) {
        // Taking the collider's own size makes the drawn box match the one that the physics uses.
        Dress(box->Node(), Primitive::Box, box->Size(), Colors::Grey);
    }
    const List<Ref<CharacterController>> walkers = FindObjectsOfType<CharacterController>();
    for (const Ref<CharacterController>& walker : walkers) {
        Dress(walker->Node(), Primitive::Capsule, {1, 2, 1}, Colors::Blue);
    }
    // Index 70 needs at least 71 walkers, and 150 were added above.
    DrawFrames(state, runtime, walkers[70]->Node());
}

/// A map of 2000 props on a patterned ground, with 60 figures all in sight.
void DrawMap(benchmark::State& state) {
    Runtime runtime(WithShowcaseContent());
    const Ref<MeshRenderer> ground =
        Dress(*SceneObject::Create("Ground"), Primitive::Plane, Vec3(200), Colors::Green);
    ground->SetSharedMaterial(Content::Load<Material>("assets/materials/meadow"));
    ground->castShadows = false;

    // Oak is listed twice, so 2000 props come to 800 oaks and 400 of each other kind.
    const List<std::string> props{"props/oak", "props/pine", "props/stone", "props/oak", "props/hut"};
    for (int i = 0; i < 2000; ++i) {
        const Vec2 place = Random::InsideUnitCircle() * 100.f;
        Place(props[i % props.Count()], {place.x, 0, place.y}, Random::Range(0.f, 360.f));
    }
    Ref<SceneObject> figure;
    // Six columns and ten rows, 1.2 apart. The last one, at (6, 0, 1.2), is in the row nearest the
    // camera, so following it leaves the rest of the block ahead.
    for (int i = 0; i < 60; ++i) figure = Place("props/figure", Vec3(i % 6, 0, 10 - i / 6) * 1.2f);
    DrawFrames(state, runtime, figure);
}

void AtEachQuality(benchmark::internal::Benchmark* runs) {
    // DenseRange includes its upper end, hence the - 1.
    runs->DenseRange(0, Drawing::QualityLevels - 1)->Iterations(Frames)->Unit(benchmark::kMillisecond);
    // The CPU time covers all threads of the process, while wall time is the one that is judged.
    runs->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK(DrawCrowd)->Apply(AtEachQuality);
BENCHMARK(DrawMap)->Apply(AtEachQuality);

} // namespace
