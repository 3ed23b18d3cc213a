/*
 * Moves two kinds of dropped items by a step that OnFrame acts on. ItemDropEffect_3D falls as a
 * physics body, bobs once it lands on the static map, and leaps when the hero is near, even in
 * mid-throw; MoveToTransform can send it flying from any step. Neither flight checks for arrival:
 * touching the hero's collider, or a call from outside, leads to Collect. ItemDropEffect2 falls
 * until its first contact, then flies to the bag and reports its own arrival.
 */
#include "game/world/squad/item_drops.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/layer_mgr.h"
#include "game/core/world_space.h"
#include "game/units/hero/hero.h"

namespace {

/// How near the hero must come, on the ground and in height, for a drop to leap.
constexpr float JumpRadius = 4;
constexpr float JumpHeight = 3;
/// How briskly a leap bends toward the hero.
constexpr float JumpSteering = 3;

constexpr float BobHeight = 0.5f;
constexpr float BobTime = 0.8f;

constexpr float BagHeight = 1.5f;
constexpr float SmallestSprite = 0.2f;

} // namespace

void ItemDropEffect_3D::Shoot(Vec3 start, Vec3 startV, Action onFinish) {
    OnFinish = std::move(onFinish);
    worldPos = start;
    velocity = startV;
    rigid->SetVelocity(startV);
    step = Step::prepare;
}

void ItemDropEffect_3D::MoveToTransform(Ref<SceneObject> target) {
    Freeze();
    // The bobbing would otherwise go on writing the height during the flight.
    Tweens::Kill(this);
    endPos = target;
    fly_start_pos = Position();
    step = Step::moveTohero;
    endFlyTime = Time::Game() + flyTime;
    ShowGlow(false);
}

void ItemDropEffect_3D::Collect() {
    // The action is taken out before it is called, so a second Collect before the node is gone
    // cannot grant again.
    std::exchange(OnFinish, {})();
    Destroy(Node());
}

void ItemDropEffect_3D::OnFrame() {
    switch (step) {
        case Step::prepare:
            // Adds only the difference, as the body already falls by the world's gravity. With -20
            // in the world and -9.8 here, 10.2 a second is given back upward.
            rigid->SetVelocity(rigid->Velocity() +
                               Axis::Up * ((gravity - Physics::Gravity.y) * Time::Delta()));
            JumpIfHeroIsNear();
            break;
        case Step::dropFinish: JumpIfHeroIsNear(); break;
        case Step::moveTohero: Fly(); break;
        case Step::jumpToHero: Jump(); break;
        case Step::moveToHero2: break;
    }
}

void ItemDropEffect_3D::JumpIfHeroIsNear() {
    if (!Utility::IsNear(Hero::GetHeroPosition(), Position(), JumpRadius, JumpHeight)) return;
    step = Step::jumpToHero;
    // The leap begins straight up, and Jump then bends it toward the hero.
    currentV = Axis::Up * jump_init_v;
    if (!endPos) endPos = Hero::Instance()->Node();
    Freeze();
    Tweens::Kill(this);
}

void ItemDropEffect_3D::Fly() {
    fly_init_v += fly_add_v * Time::Delta();
    Node().SetPosition(MoveTowards(Position(), endPos->Position() + Axis::Up, fly_init_v * Time::Delta()));
}

void ItemDropEffect_3D::Jump() {
    jump_init_v += fly_add_v * Time::Delta();
    const Vec3 toHero = Normalize(endPos->Position() + Axis::Up - Position());
    // The weight grows with the frame time: a frame of 0.02 seconds turns the velocity 6 percent
    // of the way. The drop can therefore swing past the hero and curve back.
    currentV = Lerp(currentV, toHero * jump_init_v, JumpSteering * Time::Delta());
    Node().SetPosition(Position() + currentV * Time::Delta());
}

void ItemDropEffect_3D::OnCollisionEnter(const Collision& collision) {
    // Landing on two things at once is one landing.
    if (collision.other->Node().Layer() != LayerMgr::map_static() || coll->IsTrigger()) return;
    step = Step::dropFinish;
    Freeze();

    // Read before the tween starts, as both halves of the bob are measured from it. The tag is
    // what lets Tweens::Kill stop the loop later.
    const float rest = Node().LocalPosition().y;
    Tweens::Sequence()
        .Then(Tweens::MoveLocalY(Node(), rest + BobHeight, BobTime).Eased(Ease::InSine))
        .Then(Tweens::MoveLocalY(Node(), rest, BobTime).Eased(Ease::OutSine))
        .Looped()
        .Tagged(this);
    ShowGlow(true);
}

void ItemDropEffect_3D::OnTriggerEnter(Ref<Collider> other) {
    if (Utility::IsHero(other->Node())) Collect();
}

void ItemDropEffect_3D::Freeze() {
    // The trigger flag doubles as the mark that the body is already frozen, and OnCollisionEnter
    // relies on it too.
    if (coll->IsTrigger()) return;
    rigid->SetVelocity({});
    rigid->SetKinematic(true);
    coll->SetTrigger(true);
    Node().SetRotation({});
}

void ItemDropEffect_3D::ShowGlow(bool shown) const {
    // The default quality of -1 picks entry 0, and quality 2 picks entry 3. A quality without an
    // entry shows no glow.
    if (qualityEffects.HasIndex(quality + 1)) qualityEffects[quality + 1]->SetActive(shown);
}

void ItemDropEffect2::Shoot(Vec3, Vec3 initVelocity, Ref<SceneObject> target) {
    endPos = target;
    step = Step::drop;
    sr = GetComponent<SpriteRenderer>();
    rigid = GetComponent<RigidBody>();
    rigid->SetVelocity(initVelocity);
}

void ItemDropEffect2::OnFrame() {
    if (const Ref<Camera> camera = Camera::Main()) Node().LookAt(camera->Position());
    if (step == Step::drop) {
        // On top of the body's own gravity, for a snappy toss.
        rigid->SetVelocity(rigid->Velocity() + Physics::Gravity * Time::Delta());
    } else if (step == Step::flytobag) {
        Fly();
    }
}

void ItemDropEffect2::OnCollisionEnter(const Collision&) {
    // Contact with anything starts the flight, and later contacts must not reset its starting
    // point.
    if (step != Step::drop) return;
    step = Step::flytobag;
    fly_start_pos = Position();
}

void ItemDropEffect2::Fly() {
    fly_init_v += fly_add_v * Time::Delta();
    const float stride = fly_init_v * Time::Delta();
    const Vec3 bag = endPos->Position() + Axis::Up * BagHeight;
    const Vec3 ahead = bag - Position();
    Node().SetPosition(Position() + Normalize(ahead) * stride);

    const float whole = SqrMagnitude(bag - fly_start_pos);
    // Both lengths are squared, so with half the way left the size is 2 * 0.25 = 0.5. The sprite
    // stays whole until about 71 percent of the way is left, and stops shrinking at about 32
    // percent. A flight that starts at the bag would divide by zero, hence the 1.
    const float size = whole > 0 ? Clamp(2 * SqrMagnitude(ahead) / whole, SmallestSprite, 1) : 1;
    Node().SetLocalScale(Vec3(size));
    sr->color = {1, 1, 1, size};

    // A square against a length, which makes the bag a good deal wider than one stride.
    if (SqrMagnitude(ahead) > stride) return;
    OnFinish();
    Destroy(Node());
}

REFLECT(ItemDropEffect_3D, Component) {
    FIELDS(rigid, coll, sprite, qualityEffects, gravity, flyTime, fly_init_v, fly_add_v, jump_init_v);
}
REFLECT(ItemDropEffect2, Component) {
    FIELDS(fly_init_v, fly_add_v);
}
