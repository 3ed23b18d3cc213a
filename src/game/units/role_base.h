#pragma once

#include "game/prelude.h"

namespace engine {
class Animator;
class CharacterController;
} // namespace engine

namespace RPG {
enum class AttributeType;
class RoleAttributes;
} // namespace RPG

/// Anything that walks: it moves through its character controller, falls, and tells its animator how fast it
/// really goes. An override of a callback runs its base first.
class RoleBase : public Component {
public:
    /// A direction shorter than 1 slows the unit down; a longer one does not speed it up. `lerp` smooths the
    /// velocity.
    virtual void Move(Vec3 moveDir_unNormalized, float speed, bool rotate, bool lerp);
    virtual void Transport(Vec3 pos);
    void UpdateLocomotion(bool lerp);

    int currentHealth() const;
    /// Drops the attribute's bonuses too.
    void SetCurrentHealth(int value);
    bool Has(RPG::AttributeType type) const;
    /// The total of an attribute; 0 when the unit lacks it.
    float Total(RPG::AttributeType type) const;

    void OnCreate() override;
    void OnFrame() override;
    void OnAfterAnimation() override;
    /// Units stay where their code puts them, unless their class applies the root motion itself.
    void OnRootMotion() override {}
    void OnDestroy() override;

    /// Either may be absent.
    Ref<CharacterController> CC;
    Ref<Animator> animator;
    /// Slips off steep ground and off other units' heads.
    bool slide = true;
    bool useGravity = true;
    /// The speed at which the run plays at its own pace.
    float AnimationMoveSpeed = 5.8f;
    /// Empty until the unit is created.
    Shared<RPG::RoleAttributes> roleAttributes;
    Vec3 inputMovePerSecond;
    Vec3 lastPosition;
    Vec3 realVelocityPerSecond;

private:
    void TurnToward(Vec3 direction);
    void Slide(Vec3& velocity);
};
