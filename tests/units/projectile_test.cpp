/*
 * Sends shots and sets off traps in the arena and reads what their targets suffered. Shoot takes a
 * projectile, puts it at Muzzle and aims it; the tests then let game time run and look at the
 * puppets' recorded hits, the enemies' lost health or the buffs. Places are offsets from Centre
 * and the shots fly along +z, so a larger z is farther down the line of fire. EnterArena has to
 * come before anything is placed, and a template or a chance has to be changed before the shot
 * that should feel it.
 */
#include <algorithm>

#include "game/units/projectile.h"

#include "engine/audio/sound.h"
#include "engine/content/content.h"
#include "game/rpg/buff_center.h"
#include "game/units/damagable.h"
#include "game/units/elements.h"
#include "game/units/traps.h"
#include "units/arena_fixture.h"

class ProjectileTest : public ArenaTest {
protected:
    // Shoot raises its aim by the same 1.2, so a shot at a point with y = 0 flies level.
    static constexpr Vec3 Muzzle = Centre + Vec3{0, 1.2f, 1};

    // FetchLike may return a shot that has flown before, so place, activity and owner are set anew
    // on each call, all of them before ShootToTarget.
    Ref<ProjectileBase> Shoot(const std::string& kind, Vec3 at, Ref<FightRole> owner = TheHero()) {
        const auto shot =
            ProjectileBase::FetchLike(Content::Load<ProjectileBase>("templates/projectiles/" + kind));
        shot->Node().SetPosition(Muzzle);
        shot->SetActive(true);
        shot->Init(owner);
        shot->ShootToTarget(Centre + at + Vec3{0, 1.2f, 0});
        return shot;
    }
};

TEST_F(ProjectileTest, AnArrowHitsTheFirstInItsWayAndIsUsedAgain) {
    EnterArena();
    const Ref<Puppet> near = AddPuppet({0, 0, 6});
    const Ref<Puppet> far = AddPuppet({0, 0, 9});
    near->attackColls[0]->isFeeble = true;
    List<int> reported;
    near->attackColls[0]->OnHited.Add([&](int damage) { reported.push_back(damage); });
    near->attackColls[0]->BeenAttackRatio = 2;

    const Ref<ProjectileBase> first = Shoot("arrow", {0, 0, 9});
    RunSeconds(1);
    ASSERT_EQ(near->hits.Count(), 1);
    EXPECT_EQ(near->hits[0].damage.Damage, -75);
    // Without the ratio of 2 the hit of -75 is -37.5, which becomes -37 as an int.
    EXPECT_EQ(reported, List<int>{-37}) << "the box hears a second roll, without its ratio";
    EXPECT_TRUE(far->hits.empty());

    // The comparison is by object: the spent arrow is handed out again. Its second hit on the same
    // puppet shows that it keeps no memory of whom it struck in its earlier flight.
    EXPECT_EQ(Shoot("arrow", {0, 0, 9}), first);
    RunSeconds(1);
    EXPECT_EQ(near->hits.Count(), 2);
}

TEST_F(ProjectileTest, APiercingShotHitsEachOnceAndStopsAtAWall) {
    EnterArena();
    // Two stand 0.6 to either side of the line and one behind them. The aim at 15 lies beyond the
    // wall at 10, so it is the wall that shelters the puppet at 13, not the end of the flight.
    const List<Ref<Puppet>> row{AddPuppet({0.6f, 0, 5}), AddPuppet({-0.6f, 0, 5}), AddPuppet({0, 0, 8})};
    const Ref<Puppet> sheltered = AddPuppet({0, 0, 13});
    Place("templates/arena/wall", {0, 0, 10});

    Shoot("spirit_spear", {0, 0, 15});
    RunSeconds(1);
    for (const Ref<Puppet>& victim : row) {
        ASSERT_EQ(victim->hits.Count(), 1);
        EXPECT_EQ(victim->hits[0].damage.Damage, -100);
    }
    EXPECT_TRUE(sheltered->hits.empty());
}

TEST_F(ProjectileTest, AFlightOfOneFrameStillHitsAndEndsOnce) {
    EnterArena();
    const auto arrow = Content::Load<ProjectileBase>("templates/projectiles/arrow");
    arrow->flyStyle = ProjectileBase::FlyStyle::flytotarget;
    // The way from the muzzle at z = 1 to the victim at z = 4 is 3 units. At 1000 a second even a
    // frame of a hundredth of a second covers 10, so the arrow would jump past its target if only
    // its end position were tested.
    arrow->Speed = 1000;
    const Ref<Puppet> victim = AddPuppet({0, 0, 4});

    Shoot("arrow", {0, 0, 4});
    RunFrames(3);
    EXPECT_EQ(victim->hits.Count(), 1);
    EXPECT_EQ(Sound::PlayCount("ArrowHit"), 1);
}

TEST_F(ProjectileTest, WithoutItsOwnerItHitsNothing) {
    EnterArena();
    const Ref<Puppet> owner = AddPuppet({5, 0, 0});
    const Ref<Puppet> victim = AddPuppet({0, 0, 9});
    const Ref<ProjectileBase> shot = Shoot("arrow", {0, 0, 9}, owner);
    // No frame has run since the shot was fired, so it loses its owner before it can reach anyone.
    Destroy(owner->Node());
    RunSeconds(1);
    EXPECT_TRUE(victim->hits.empty());
    EXPECT_FALSE(shot->Node().ActiveSelf());
}

TEST_F(ProjectileTest, FireBurnsByAShareOfTheAttackAndClearsAThicket) {
    EnterArena();
    Set(hero, AttributeType::Atk, 33);
    const Ref<SceneObject> thicket = Place("templates/props/traps/dry_thicket", {0, 0, 6});
    // With no chance to miss, the thorns that outlast the plain arrow show that it takes fire to
    // clear them, not that the arrow was dodged.
    Set(thicket->GetComponent<FightRoleHandler>()->role, AttributeType::Miss, 0);

    Shoot("arrow", {0, 0, 6});
    RunSeconds(0.5);
    EXPECT_TRUE(thicket->Find("Thorns")->ActiveSelf());

    Shoot("fire_arrow", {0, 0, 6});
    RunSeconds(0.5);
    ASSERT_EQ(BuffCenter::It()->buffDatas.Count(), 1);
    EXPECT_EQ(BuffCenter::It()->buffDatas[0]->value, -16);
    EXPECT_FALSE(thicket->Find("Thorns")->ActiveSelf());
}

TEST_F(ProjectileTest, IceSlowsForAWhileWhenTheDrawIsBelowItsChance) {
    EnterArena();
    const Ref<Puppet> victim = AddPuppet({0, 0, 6});
    Set(victim, AttributeType::MoveSpeed, 10);
    const auto elements = Content::Load<EleAttackPitch>("assets/elements");
    elements->ice.addBuffRadio = 1;

    // The draw has to be strictly below the chance: 1 is not below 1, so even a certain effect is
    // left out here. The ice arrow afterwards draws normally and takes the speed from 10 to 6.
    Random::Force({1});
    elements->Apply(AttackEleType::Ice, hero, victim, {});
    EXPECT_EQ(victim->Total(AttributeType::MoveSpeed), 10);

    Shoot("ice_arrow", {0, 0, 6});
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(victim->Total(AttributeType::MoveSpeed), 6);
    RunSeconds(3);
    EXPECT_EQ(victim->Total(AttributeType::MoveSpeed), 10);
}

TEST_F(ProjectileTest, AChainHurtsFourOthersOnceEach) {
    EnterArena();
    HoldFire();
    const auto elements = Content::Load<EleAttackPitch>("assets/elements");
    elements->thunder.radio = 1;
    // A chained enemy takes 0.4 of the arrow's 25, which is 10. One struck twice would have lost
    // 20 and be missing from both counts below.
    elements->thunder.damageRadio = 0.4f;
    const Ref<Enemy> first = AddEnemy({0, 0, 5});
    List<Ref<Enemy>> others;
    for (int i = 0; i < 7; ++i) others.push_back(AddEnemy({1.5f * static_cast<float>(i - 3), 0, 8}));

    Shoot("thunder_arrow", {0, 0, 5});
    RunSeconds(1.5);
    EXPECT_EQ(Lost(first), 25);
    EXPECT_EQ(std::ranges::count(others, 10, Lost), 4);
    EXPECT_EQ(std::ranges::count(others, 0, Lost), 3);
    RunSeconds(2);
    EXPECT_FALSE(FindObjectOfType<SkillChainThunder>());
}

TEST_F(ProjectileTest, SpikesFireOnceAtAnEnemyAndWaitForTheirRepair) {
    EnterArena();
    const Ref<SceneObject> open = Place("templates/props/traps/spikes", {});
    const Ref<SceneObject> gated = Place("templates/props/traps/great_spikes", {30, 0, 0});
    RunSeconds(0.2);
    const Ref<Enemy> enemy = AddEnemy({30, 0, 0});
    RunSeconds(0.2);
    ASSERT_TRUE(open && gated);

    // The enemy stands 10 aside during the repair, so that its return is what sets off the mended
    // spikes.
    enemy->Transport(Centre + Vec3{40, 0, 0});
    gated->GetComponent<FixableInMap>()->Fixed();
    RunSeconds(0.2);
    enemy->Transport(Centre + Vec3{30, 0, 0});
    RunSeconds(0.2);
    EXPECT_EQ(Lost(enemy), 800);
    EXPECT_FALSE(gated);
}

TEST_F(ProjectileTest, TheCatapultIsPaidForThrowsAndWearsOut) {
    EnterArena([] { SetItemCount("wood", 0); });
    const auto catapult =
        Place("templates/props/traps/catapult", {1, 0, 0})->GetComponent<Trap_2_Controller>();
    catapult->Lifetime = 5;
    const Ref<Puppet> victim = AddPuppet({1, 0, 12});
    RunSeconds(1);
    EXPECT_FALSE(catapult->isFixed);

    // A payment that has failed does not block the next.
    SetItemCount("wood", 25);
    // The hero walks off and comes back so that a new payment can start.
    PutHeroAt(Centre + Vec3{-8, 0, 0});
    RunSeconds(3);
    PutHeroAt(Centre);
    ASSERT_TRUE(RunUntil([&] { return catapult->Touched; }, 1));

    // Six seconds outlast the Lifetime of 5 set above, which leaves time for three throws.
    RunSeconds(6);
    EXPECT_FALSE(catapult->Node().ActiveSelf());
    ASSERT_EQ(victim->hits.Count(), 3);
    EXPECT_EQ(victim->hits[2].releaser, hero);
}
