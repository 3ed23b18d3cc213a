// Whole headless frames of scenes that lean on the physics.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "crowd.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/runtime.h"

namespace {

using namespace engine;

// Times headless frames of two scenes that load the physics in different ways. Crowd sends walkers
// in circles among boxes, while Throng packs Brawlers together, which also cast rays, swing hit
// boxes and search for neighbours among pillars and trigger zones. Both make their Runtime before
// they place anything and then pass the walkers to RunFrames, which steps one frame per iteration
// and afterwards marks the run as failed if a walker is off the ground or a fault was counted.
constexpr int Frames = 600;
constexpr double FrameDuration = 1.0 / 60;

/// Falls, then walks a wide circle of its own.
class CrowdWalker : public Component {
public:
    void OnCreate() override { controller = GetComponent<CharacterController>(); }

    void OnFrame() override {
        // Gravity serves as a velocity here, so a walker falls at a steady rate and does not speed
        // up.
        controller->Move(Physics::Gravity * Time::Delta());
        controller->Move(Heading() * Speed * Time::Delta());
    }

    // The ground's top is at y = 0 and a standing walker's centre is near 1. One on top of a box,
    // whose top is at 2, would be near 3 and fail.
    bool StandsOnTheGround() const { return controller->IsGrounded() && std::abs(Position().y - 1) < 0.2f; }

    int number = 0;

protected:
    static constexpr float Speed = 4;

    Vec3 Heading() const {
        // The number shifts the starting angle, in radians. Turning 0.5 radians a second at speed
        // 4 makes a circle of radius 4 / 0.5 = 8, and a lap takes about 12.6 s.
        const float angle = static_cast<float>(number) + 0.5f * Time::Game();
        return {std::sin(angle), 0, std::cos(angle)};
    }

    Ref<CharacterController> controller;
};

// The order has to match the list of layers in the project.json that Throng supplies, since the
// values serve as layer indices.
enum Layer { Scenery, Units, HitBoxes };

/// Does what a unit of the game does: feels for the ground before each move, turns, swings its limbs, and now
/// and then looks round and shoots.
class Brawler final : public CrowdWalker {
public:
    void OnFrame() override {
        FeelGround();
        controller->Move(Physics::Gravity * Time::Delta());
        Node().SetForward(Heading());
        FeelGround();
        controller->Move(Heading() * Speed * Time::Delta());
    }

    void OnAfterAnimation() override {
        const Quat swing = Euler(30 * std::sin(4 * Time::Game()), 0, 0);
        for (const Ref<SceneObject>& limb : Node().Children()) limb->SetLocalRotation(swing);
        // Spreads the costly queries over five frames: number 3 makes them in frame 7, because 10
        // % 5 is 0. With 252 units about 50 do so in any one frame.
        if ((number + Time::Frame()) % 5 != 0) return;

        std::array<RaycastHit, 8> hits;
        // Nothing reads the results, so DoNotOptimize keeps the queries from being dropped.
        benchmark::DoNotOptimize(
            Physics::SphereCastAll({Position() + Forward() * 2.f, Forward()}, 0.2f, 0.6f, hits));
        benchmark::DoNotOptimize(Physics::OverlapSphere(Position(), 5, LayerMask::Of(Units)));
    }

private:
    // Casts six rays: five look for units and hit boxes, and the last for all other layers. Two
    // calls a frame make 12 rays per unit, or 3024 for 252 units.
    void FeelGround() const {
        constexpr float Reach = 0.58f;
        const Vec3 feet = Position() + Axis::Down;
        const LayerMask living = LayerMask::Of(Units) | LayerMask::Of(HitBoxes);
        const auto feel = [](Vec3 from, LayerMask layers) {
            benchmark::DoNotOptimize(
                Physics::Raycast({from, Axis::Down}, Reach * 1.1f, layers, Triggers::Ignore));
        };
        feel(feet, living);
        for (const Vec3 side : {Axis::Forward, Axis::Back, Axis::Right, Axis::Left}) {
            // The outer rays start 0.58 to the side and 0.58 up. With a length of 0.638 they end
            // 0.058 below the feet.
            feel(feet + (side + Axis::Up) * Reach, living);
        }
        feel(feet, ~living);
    }
};

class ContactCounter final : public Component {
public:
    void OnTriggerEnter(Ref<Collider> other) override { ++count; }
    void OnCollisionStay(const Collision& collision) override { ++count; }

    int count = 0;
};

// The position counts from the parent when there is one.
Ref<SceneObject> Place(Vec3 position, Layer layer, Ref<SceneObject> parent = {}) {
    const Ref<SceneObject> object = SceneObject::Create("Thing", parent);
    object->SetLocalPosition(position);
    object->SetLayer(layer);
    return object;
}

Ref<BoxCollider> AddBox(Vec3 position, Vec3 size) {
    const Ref<BoxCollider> box = Place(position, Scenery)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// Fills row by row along x, then z. Index 45 with 20 columns and spacing 8 is column 5 of row 2,
// so it lies (40, 0, 16) from the corner.
Vec3 OnGrid(int index, int columns, float spacing, Vec3 corner) {
    return corner + Vec3(index % columns, 0, index / columns) * spacing;
}

template <class Walker>
Ref<CrowdWalker> AddWalker(int number, Vec3 position) {
    const Ref<SceneObject> object = Place(position, Units);
    // The controller has to be there first, because CrowdWalker looks it up in OnCreate.
    object->AddComponent<CharacterController>();
    const Ref<Walker> walker = object->AddComponent<Walker>();
    walker->number = number;
    return walker;
}

void RunFrames(benchmark::State& state, Runtime& runtime, const List<Ref<CrowdWalker>>& walkers) {
    for ([[maybe_unused]] const auto frame : state) runtime.RunFrame(FrameDuration);

    const auto stands = [](const Ref<CrowdWalker>& walker) { return walker->StandsOnTheGround(); };
    if (!std::all_of(walkers.begin(), walkers.end(), stands))
        state.SkipWithError("a walker has left the ground");
    if (Faults::Count() > 0) state.SkipWithError("there was a fault");
}

List<Ref<CrowdWalker>> AddCrowd(int walkerCount) {
    AddBox({0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 300; ++i) AddBox(OnGrid(i, 20, 8, {-76, 1, -56}), Vec3(2));

    List<Ref<CrowdWalker>> walkers;
    for (int i = 0; i < walkerCount; ++i) {
        // The grid is shifted by 4 from that of the boxes, half their spacing, so walkers start in
        // the gaps, and 0.05 above their standing height.
        walkers.push_back(AddWalker<CrowdWalker>(i, OnGrid(i, 20, 8, {-72, 1.05f, -52})));
    }
    return walkers;
}

void Crowd(benchmark::State& state) {
    Runtime runtime({});
    RunFrames(state, runtime, AddCrowd(static_cast<int>(state.range(0))));
}

/// The game at its busiest: a full map, and a close throng whose units have three hit boxes each.
void Throng(benchmark::State& state) {
    RunSettings settings;
    settings.extraContent.Set("project.json", R"({"layers": ["scenery", "units", "hitBoxes"]})");
    // With this table hit boxes meet only one another, and do not push against the ground, the
    // pillars or the units that carry them.
    settings.extraContent.Set("assets/physics.json", R"({"class": "LayerCollisionTable",
        "ignore": [{"layers": ["hitBoxes"], "against": ["scenery", "units"]}]})");
    Runtime runtime(settings);
    AddBox({0, -0.5f, 0}, {260, 1, 260});
    for (int i = 0; i < 1500; ++i) AddBox(OnGrid(i, 39, 6, {-115, 1, -115}), {1, 2, 1});
    for (int i = 0; i < 200; ++i) {
        const Ref<BoxCollider> zone = AddBox(OnGrid(i, 15, 12, {-88, 1, -88}), Vec3(4));
        zone->SetTrigger(true);
        zone->Node().AddComponent<ContactCounter>();
    }

    List<Ref<CrowdWalker>> walkers;
    for (int i = 0; i < state.range(0); ++i) {
        walkers.push_back(AddWalker<Brawler>(i, OnGrid(i, 16, 2, {-16, 1.05f, -16})));
        for (const Vec3 joint : {Vec3(0, 0.4f, 0), Vec3(-0.5f, 0.3f, 0), Vec3(0.5f, 0.3f, 0)}) {
            // The hit box hangs from a limb and not from the unit itself. Brawler turns its direct
            // children, so each box swings about its joint.
            const Ref<SceneObject> limb = Place(joint, HitBoxes, walkers.back()->Node());
            const Ref<SceneObject> hitBox = Place({0, 0, 0.3f}, HitBoxes, limb);
            hitBox->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.8f});
            hitBox->AddComponent<ContactCounter>();
        }
    }
    RunFrames(state, runtime, walkers);
}

BENCHMARK(Crowd)->Arg(75)->Arg(150)->Arg(300)->Iterations(Frames)->Unit(benchmark::kMillisecond);
BENCHMARK(Throng)->Arg(252)->Iterations(Frames)->Unit(benchmark::kMillisecond);

} // namespace

// Needs a live Runtime. The list of walkers is dropped, so a caller finds the objects by their
// component type.
void AddCrowdScene(int walkerCount) {
    AddCrowd(walkerCount);
}

REFLECT(CrowdWalker, engine::Component) {}
REFLECT(Brawler, CrowdWalker) {}
REFLECT(ContactCounter, engine::Component) {}
