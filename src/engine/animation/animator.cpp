/*
 * Forwards parameter, layer and state calls to a StateMachine that is made on first use, and
 * drives that machine once a frame. StepAnimation restores the bone solvers, steps the enabled
 * animators, then solves. One step advances the machine, shows its pose on the skeleton and passes
 * on the root motion, so queries between steps answer from the latest one.
 */
#include "engine/animation/animator.h"

#include "engine/animation/skeleton.h"
#include "engine/animation/solvers.h"
#include "engine/animation/state_machine.h"
#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/scene/roster.h"

namespace engine {

namespace {

PerRun<Roster<Animator>> animators;

// Every kind is stored as a number, with 1 and 0 for bools and triggers. The lookup takes the kind
// too, so a float written to an integer parameter changes nothing.
void Write(StateMachine& machine, ParameterName name, ParameterKind kind, double value) {
    if (AnimatorParameter* parameter = machine.FindParameter(name, kind)) parameter->value = value;
}

double Read(StateMachine& machine, ParameterName name, ParameterKind kind) {
    const AnimatorParameter* parameter = machine.FindParameter(name, kind);
    return parameter ? parameter->value : 0;
}

} // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

StateMachine& Animator::Machine() const {
    if (!machine) machine = std::make_unique<StateMachine>(*Ref(this), controller);
    return *machine;
}

void Animator::SetTrigger(ParameterName name) {
    Write(Machine(), name, ParameterKind::Trigger, 1);
}

void Animator::SetBool(ParameterName name, bool value) {
    Write(Machine(), name, ParameterKind::Bool, value ? 1 : 0);
}

void Animator::SetInteger(ParameterName name, int value) {
    Write(Machine(), name, ParameterKind::Integer, value);
}

void Animator::SetFloat(ParameterName name, float value) {
    Write(Machine(), name, ParameterKind::Float, value);
}

void Animator::SetFloat(ParameterName name, float value, float dampTime, float deltaTime) {
    // With a dampTime of 0.1 and a deltaTime of 0.025 this goes 0.025 / 0.125, a fifth of the way.
    // Setting the value outright for a dampTime of 0 also avoids 0 / 0 in a frame without time.
    SetFloat(name, dampTime > 0 ? Lerp(GetFloat(name), value, deltaTime / (dampTime + deltaTime)) : value);
}

bool Animator::IsTriggerSet(ParameterName name) const {
    return Read(Machine(), name, ParameterKind::Trigger) != 0;
}

bool Animator::GetBool(ParameterName name) const {
    return Read(Machine(), name, ParameterKind::Bool) != 0;
}

int Animator::GetInteger(ParameterName name) const {
    return static_cast<int>(Read(Machine(), name, ParameterKind::Integer));
}

float Animator::GetFloat(ParameterName name) const {
    return static_cast<float>(Read(Machine(), name, ParameterKind::Float));
}

float Animator::GetLayerWeight(int layer) const {
    const StateMachine::Layer* found = Machine().FindLayer(layer);
    return found ? found->weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (StateMachine::Layer* found = Machine().FindLayer(layer)) found->weight = Clamp01(weight);
}

bool Animator::IsInTransition(int layer) const {
    const StateMachine::Layer* found = Machine().FindLayer(layer);
    return found && found->stays.size() > 1;
}

StateInfo Animator::CurrentState(int layer) const {
    const StateMachine::Layer* found = Machine().FindLayer(layer);
    if (!found || found->stays.empty()) return {};
    // The newest stay is at the back, so with stays A, B and C this describes B, and NextState
    // describes C.
    return machine->Describe(found->stays.rbegin()[IsInTransition(layer) ? 1 : 0]);
}

StateInfo Animator::NextState(int layer) const {
    // IsInTransition runs first: it makes the machine and proves that the layer exists, which is
    // why neither pointer is tested here.
    return IsInTransition(layer) ? machine->Describe(machine->FindLayer(layer)->stays.back()) : StateInfo();
}

const List<Shared<StateBehaviour>>& Animator::Behaviours() const {
    return Machine().Behaviours();
}

Vec3 Animator::DeltaPosition() const {
    return Rotation() * (Machine().LastRootMotion().move * Node().WorldScale());
}

Quat Animator::DeltaRotation() const {
    return AngleAxis(Machine().LastRootMotion().turn, Axis::Up);
}

void Animator::OnEnable() {
    animators->Add(*this);
}

void Animator::OnDisable() {
    animators->Remove(*this);
}

void Animator::Step(float deltaTime) {
    // Machine() is called here for the bones, or was in an earlier step, so the lines below can
    // use `machine` directly.
    if (!skeleton) skeleton = std::make_unique<Skeleton>(Node(), Machine().Bones());
    // A negative speed counts as 0 and holds the animation still.
    machine->Advance(deltaTime * std::max(0.f, speed));
    skeleton->Show(machine->Pose());
    HandOverRootMotion();
}

void Animator::HandOverRootMotion() {
    SceneObject& object = Node();
    bool handedOver = false;
    for (int i = 0; i < object.Components().Count(); ++i) {
        const Ref<Component> component = object.Components()[i];
        if (!component->Overrides(Callback::RootMotion)) continue;
        // Set even when the component is inactive, so switching off a script that overrides
        // OnRootMotion does not make the object start moving by itself.
        handedOver = true;
        if (component->IsActiveAndEnabled()) Guard(component, [&] { component->OnRootMotion(); });
    }
    if (handedOver) return;

    const auto& [move, turn] = machine->LastRootMotion();
    // The move comes before the turn because DeltaPosition reads the current rotation. Turning
    // first would send this frame's move along the new heading.
    if (move != Vec3()) object.SetPosition(Position() + DeltaPosition());
    if (turn != 0) object.SetRotation(Normalize(Rotation() * DeltaRotation()));
}

void StepAnimation() {
    const float deltaTime = Time::Delta();
    // Restoring comes before the first animator steps and solving after the last, so the solvers
    // work on complete poses of this frame.
    BoneSolver::RestoreAll();
    animators->ForEach([deltaTime](Animator& animator) { animator.Step(deltaTime); });
    BoneSolver::SolveAll(deltaTime);
}

} // namespace engine

REFLECT(engine::Animator, engine::Component) {
    FIELDS(controller, speed);
}
