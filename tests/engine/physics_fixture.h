/*
 * Gives the physics tests a runtime with three layers, and helpers that add boxes, characters and
 * bodies and move them. The constructor adds the layer files before SetUp starts the runtime, and
 * objects are made after that. RunSteps lets time pass, while Walk only calls Move and runs no
 * physics step.
 */
#pragma once

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "support/runtime_fixture.h"

/// An empty world with three layers, in which "ghost" passes through "wall".
class PhysicsTest : public RuntimeTest {
public:
    // The values are used as layer numbers, so their order has to match the names in project.json.
    enum Layer { Default, Wall, Ghost };

    static constexpr float Skin = 0.08f;

    PhysicsTest() {
        AddFile("project.json", R"({"layers": ["Default", "wall", "ghost"]})");
        AddFile(
            "assets/physics.json",
            R"({"class": "LayerCollisionTable", "ignore": [{"layers": ["ghost"], "against": ["wall"]}]})");
    }

    void SetUp() override { Start(); }

    /// A new object that is at its place before it gets the collider.
    template <class T>
    static Ref<T> Add(const std::string& name, Vec3 position, Quat rotation = {},
                      Ref<SceneObject> parent = {}) {
        const Ref<SceneObject> object = SceneObject::Create(name, parent);
        object->SetLocalPosition(position);
        object->SetLocalRotation(rotation);
        return object->AddComponent<T>();
    }

    static Ref<BoxCollider> AddBox(const std::string& name, Vec3 center, Vec3 size, Quat rotation = {}) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetPosition(center);
        object->SetRotation(rotation);
        // The collider keeps its default size of 1, so the object's scale becomes the size of the
        // box.
        object->SetLocalScale(size);
        return object->AddComponent<BoxCollider>();
    }

    static Ref<BoxCollider> AddGround() { return AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    /// Its object is at its feet, as with the game's units.
    static Ref<CharacterController> AddCharacter(Vec3 feet) {
        const Ref<CharacterController> character = Add<CharacterController>("Character", feet);
        character->SetCenter(Axis::Up);
        return character;
    }

    template <class Shape>
    static Ref<RigidBody> AddBody(Vec3 position) {
        return Add<Shape>("Body", position)->Node().template AddComponent<RigidBody>();
    }

    /// Falls and walks in each frame, as the game's units do.
    static void Walk(Ref<CharacterController> character, Vec3 velocity, float seconds) {
        constexpr float Delta = FrameDuration;
        for (int frames = RoundToInt(seconds / Delta); frames > 0; --frames) {
            // Gravity serves as a speed here: the fall is a steady 9.81 m/s that doesn't build up,
            // so 3 m take about 0.3 s.
            character->Move(Physics::Gravity * Delta);
            character->Move(velocity * Delta);
        }
    }

    void RunSteps(int count = 1) {
        // The small surplus keeps rounding from leaving a frame just short of its physics step. It
        // adds up to a further step only after some 20000 frames.
        for (int i = 0; i < count; ++i) TheRuntime().RunFrame(Time::PhysicsDelta + 1e-6);
    }

    static testing::AssertionResult IsAt(Vec3 actual, Vec3 expected, float tolerance = 2e-3f) {
        if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "it is at " << actual.x << ", " << actual.y << ", " << actual.z;
    }
};
