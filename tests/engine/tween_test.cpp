/*
 * Runs tweens frame by frame at 60 frames a second and compares positions, scales and the order of
 * their actions with values worked out from duration and ease. A tween starts by itself once made,
 * and the handle kept by a test only steers or questions it. The fixture gives the tests a box to
 * move and a list into which actions write their names, so a list also shows what was not called.
 * The last tests build the same tweens from content.
 */
#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr float Close = 1e-3f;

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    return Distance(arg, Vec3(x, y, z)) < Close;
}

class TweenTest : public RuntimeTest {
protected:
    void SetUp() override {
        Start();
        box = SceneObject::Create("Box");
    }

    // Linear, so that distance is proportional to time and the middle of a slide to 10 is 5.
    Tween SlideTo(float x, float duration) {
        return Tweens::Move(box, {x, 0, 0}, duration).Eased(Ease::Linear);
    }
    float X() const { return box->Position().x; }
    Action Note(const std::string& what) {
        return [this, what] { notes.push_back(what); };
    }

    Ref<SceneObject> box;
    List<std::string> notes;
};

TEST(Easing, GivesTheStandardCurves) {
    // The four OutBounce samples lie in different arcs of the curve. The elastic pair mirrors
    // itself: 1 - 1.35355 = -0.35355 at 1 - 0.15.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},      {Ease::InOutSine, 0.25f, 0.14645f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.2f, 0.6f},          {Ease::OutElastic, 0.15f, 1.35355f},
        {Ease::InElastic, 0.85f, -0.35355f},  {Ease::OutBack, 0.5f, 1.0877f},
        {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},       {Ease::OutBounce, 0.95f, 0.98453f},
        {Ease::InOutBounce, 0.75f, 0.88281f},
    };
    for (const auto& [ease, t, expected] : cases) {
        EXPECT_NEAR(ApplyEase(ease, t), expected, 1e-4f) << static_cast<int>(ease) << " at " << t;
        // Exact, not near: a tween that ends has to land on its target without a rest.
        EXPECT_EQ(ApplyEase(ease, 0), 0);
        EXPECT_EQ(ApplyEase(ease, 1), 1);
    }
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayEasesOutAndEndsExactlyOnTime) {
    const Tween tween =
        Tweens::Move(box, {0.7f, 0, 0}, 1).Delayed(0.5f).OnComplete(Note("complete")).OnKill(Note("kill"));
    RunFrames(10);
    // Moved during the delay of 30 frames, so this is where the tween must start. After 60 frames
    // half of its second is over, and easing out has covered 75 of the 100 units: 25.7.
    box->SetPosition({100.7f, 0, 0});
    RunFrames(50);
    EXPECT_NEAR(X(), 25.7f, Close);

    // 89 of 90 frames, one short of the delay and the duration together.
    RunFrames(29);
    EXPECT_TRUE(tween.IsPlaying());
    RunFrames(1);
    EXPECT_EQ(X(), 0.7f);
    EXPECT_FALSE(tween.IsAlive());

    // The tween is gone by now. A handle to it may still be used, but has no effect and calls no
    // action again.
    tween.Restart();
    tween.Complete();
    tween.Kill();
    RunFrames(2);
    EXPECT_EQ(X(), 0.7f);
    EXPECT_THAT(notes, ElementsAre("complete", "kill"));
}

TEST_F(TweenTest, FollowsTheTimeScaleUnlessInRealTime) {
    Time::SetScale(0);
    SlideTo(10, 1).SetTimeScale(2);
    Tweens::Scale(box, 3, 0.5f).InRealTime();
    RunSeconds(0.5);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(box->LocalScale(), Vec3(3));

    // Half the speed of the game times the tween's own 2 is normal speed, so half a second covers
    // half the way.
    Time::SetScale(0.5f);
    RunSeconds(0.5);
    EXPECT_NEAR(X(), 5, Close);
}

TEST_F(TweenTest, ASequenceRunsItsMembersInTurnAndTogether) {
    const Tween pulse = Tweens::Sequence().Then(Tweens::Scale(box, 2, 0.5f)).Then(Tweens::Scale(box, 1, 1));
    // After the wait, slide and pulse both begin at 0.5. The slide ends at 1.5 and the pulse at 2,
    // when the way back begins; at 2.5 it is half done.
    Tweens::Sequence()
        .ThenWait(0.5f)
        .Then(SlideTo(10, 1).OnComplete(Note("there")))
        .With(pulse)
        .Then(SlideTo(0, 1))
        .OnComplete(Note("back"));
    RunSeconds(1);
    EXPECT_NEAR(X(), 5, Close);
    EXPECT_NEAR(box->LocalScale().x, 2, Close);

    RunSeconds(1.5);
    EXPECT_NEAR(X(), 5, Close) << "the way back begins after the longer of the two";
    EXPECT_EQ(box->LocalScale(), Vec3(1));
    EXPECT_THAT(notes, ElementsAre("there"));
    RunSeconds(0.5);
    EXPECT_THAT(notes, ElementsAre("there", "back"));
}

TEST_F(TweenTest, LoopsKeepTheirPhaseAndMissNoMemberInALongFrame) {
    Tweens::Sequence()
        .Then(SlideTo(10, 0.1f))
        .Then(SlideTo(4, 0.1f).OnComplete(Note("lap")))
        .Delayed(0.05f)
        .Looped();
    // Frames longer than a member. 0.7 seconds less the delay of 0.05 are three laps of 0.2 and
    // 0.05 more, half of the first slide. Time left over from a lap has to go into the next.
    for (int frame = 0; frame < 5; ++frame) TheRuntime().RunFrame(0.14);
    EXPECT_EQ(notes.Count(), 3);
    EXPECT_NEAR(X(), 5, Close);

    const Tween swing = Tweens::Scale(box, 3, 1).Eased(Ease::InQuad).Looped(2, LoopStyle::BackAndForth);
    RunSeconds(1.5);
    // The way back runs the eased curve in reverse: halfway, InQuad gives 0.25, and 1 + 2 * 0.25 =
    // 1.5.
    EXPECT_NEAR(box->LocalScale().x, 1.5f, Close);
    RunSeconds(0.5);
    EXPECT_EQ(box->LocalScale(), Vec3(1));
    EXPECT_FALSE(swing.IsAlive());
}

TEST_F(TweenTest, AKeptSequencePlaysBackwardsAndRestartsWithItsDelay) {
    const Tween tween = Tweens::Sequence().Then(SlideTo(10, 0.5f)).Then(SlideTo(30, 0.5f)).Delayed(1).Kept();
    tween.OnComplete(Note("complete"));
    RunSeconds(3);
    tween.PlayBackwards();
    // From the end at 1 second back to 0.25, half of the first slide. The delay plays no part on
    // this way.
    RunSeconds(0.75);
    EXPECT_NEAR(X(), 5, Close);
    // A step far larger than what is left stops at the start and does not run past it.
    tween.SetTimeScale(100);
    RunFrames();
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(tween.IsPlaying());

    tween.SetTimeScale(1);
    tween.Restart();
    // The delay of 1 second counts again, then 0.75 is the middle of the second slide, from 10 to
    // 30. Neither that nor the way back counts as another completion.
    RunSeconds(1.75);
    EXPECT_NEAR(X(), 20, Close);
    EXPECT_THAT(notes, ElementsAre("complete"));
}

TEST_F(TweenTest, IsKilledByTargetOrTagAndCompletingAnEndlessOneStopsIt) {
    const Ref<SceneObject> counter = SceneObject::Create("Counter");
    int count = 0;
    // A float near two thousand million moves in steps of 128, so only a count kept in finer
    // numbers ends exactly here.
    Tweens::Count(counter, 0, 2'000'000'001, 1, [&](int value) {
        count = value;
    }).OnComplete(Note("counted"));
    const Tween shake = Tweens::Sequence().Then(Tweens::ShakeRotation(box, {})).Looped().Tagged(counter);
    shake.OnComplete(Note("never")).OnKill(Note("upright"));
    const Tween slide = SlideTo(10, 1).OnComplete(Note("never"));
    RunSeconds(0.5);

    // The count is its own target, the shake is reached by its tag. A tween without an end has
    // nothing to complete: it is killed, its kill action runs and its completion does not.
    Tweens::CompleteAndKill(counter);
    EXPECT_EQ(count, 2'000'000'001);
    EXPECT_FALSE(shake.IsAlive());
    // An empty reference matches nothing, least of all tweens that have no tag.
    Tweens::Kill(Ref<SceneObject>());
    EXPECT_TRUE(slide.IsPlaying());

    Tweens::Kill(box);
    RunSeconds(1);
    EXPECT_NEAR(X(), 5, Close);
    EXPECT_THAT(notes, ElementsAre("counted", "upright"));
}

TEST_F(TweenTest, EndsQuietlyWhenItsTargetOrTagIsGone) {
    struct Plain : std::enable_shared_from_this<Plain> {};
    auto plain = std::make_shared<Plain>();
    // The second holds the box only through a member that has not begun. The third has no target,
    // only a tag.
    const List<Tween> tweens{SlideTo(10, 1), Tweens::Sequence().ThenWait(0.5f).Then(SlideTo(1, 1)),
                             Tweens::Sequence().ThenWait(1).Tagged(plain.get())};
    for (const Tween& tween : tweens) tween.OnComplete(Note("complete")).OnKill(Note("kill"));
    Destroy(box);
    plain.reset();
    RunSeconds(2);

    for (const Tween& tween : tweens) EXPECT_FALSE(tween.IsAlive());
    // A tween made for an object that is already gone is over from the start.
    EXPECT_FALSE(SlideTo(1, 1).IsAlive());
    EXPECT_THAT(notes, IsEmpty());
}

// The tweens are taken by value because the coroutine outlives the call; references to temporaries
// would dangle after the first wait.
Task AfterBoth(Tween first, Tween second, Action then) {
    co_await first;
    co_await second;
    then();
}

TEST_F(TweenTest, AwaitingGoesOnHoweverItEnds) {
    const Ref<SceneObject> doomed = SceneObject::Create("Doomed");
    AfterBoth({}, {}, Note("empty"));
    // A kept tween stays alive after its end, so waiting has to go by the end and not by the life
    // of the first one.
    AfterBoth(SlideTo(1, 0.5f).Kept(), Tweens::Scale(doomed, 0, 9), Note("ended"));
    RunSeconds(1);
    EXPECT_THAT(notes, ElementsAre("empty"));

    // Ends the second tween without completing it. Whoever waits must still go on.
    Destroy(doomed);
    RunFrames(2);
    EXPECT_THAT(notes, ElementsAre("empty", "ended"));
}

TEST_F(TweenTest, ActionsMayKillAndMakeTweensAndAFaultEndsOnlyItsOwn) {
    Tweens::Scale(box, 2, 9).OnUpdate([] { throw std::runtime_error("broken"); });
    SlideTo(10, 0).OnKill(Note("kill")).OnComplete([this] {
        // Kills the tween whose action is running and also the slide to -5, made later in the same
        // frame, so the box stays at 10. The kill action still runs just once.
        Tweens::Kill(box);
        SlideTo(70, 1);
    });
    SlideTo(-5, 0);
    RunFrames();
    EXPECT_EQ(X(), 10);
    RunFrames();
    // The slide made inside the action begins on the next frame: 60 units in 60 frames is 1 a
    // frame.
    EXPECT_NEAR(X(), 11, Close);
    EXPECT_THAT(notes, ElementsAre("kill"));
    // One fault after two frames: the tween that threw is not updated again, and the others were
    // not held up.
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("broken")));
}

TEST_F(TweenTest, APathIsWalkedAtAnEvenPaceAndATurnStaysLevel) {
    Tweens::MoveAlong(box, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 1).Eased(Ease::Linear);
    Tweens::TurnToward(box, {5, 40, 0}, 1);
    RunSeconds(0.5);
    // The path is 1 + 3 = 4 long, so halfway is 2: past the corner and 1 up. By points instead of
    // length it would still be at the corner.
    EXPECT_THAT(box->Position(), IsAt(1, 1, 0));
    RunSeconds(0.5);
    EXPECT_THAT(box->Position(), IsAt(1, 3, 0));
    // The target is 40 higher, yet the box turns only around the upright axis.
    EXPECT_THAT(box->Forward(), IsAt(1, 0, 0));
}

TEST_F(TweenTest, AShakeSwingsByItsStrengthComesToRestAndDrawsNothingFromTheGame) {
    const Quat rest = Euler(0, 70, 0);
    box->SetLocalRotation(rest);
    Random::Force({0.25f});
    Tweens::ShakeRotation(box, {.duration = 0.5f, .strength = 5, .vibrato = 1, .randomness = 5});
    Tweens::ShakeScale(box, {.duration = 0.5f, .strength = 0.2f});
    RunSeconds(0.25);
    EXPECT_NEAR(Angle(box->LocalRotation(), rest), 5, 0.2f);
    EXPECT_NE(box->LocalScale(), Vec3(1));
    RunSeconds(0.25);
    EXPECT_EQ(box->LocalRotation(), rest);
    EXPECT_EQ(box->LocalScale(), Vec3(1));
    // The forced number is still waiting, so the shakes took no random numbers from the game.
    EXPECT_EQ(Random::Value(), 0.25f);
}

TEST_F(TweenTest, WidgetsFadeMoveAndShakeInTheirPlane) {
    const Ref<Image> image = box->AddComponent<Image>();
    const Ref<CanvasGroup> group = box->AddComponent<CanvasGroup>();
    Tweens::Fade(image, 0, 1);
    Tweens::Fade(group, 0.2f, 1);
    Tweens::MoveAnchored(image->Rectangle(), {0, 100}, 1);
    Tweens::ShakeRotation(box, {.duration = 1, .strength = 40, .vibrato = 1});
    RunFrames();
    // Changed while the fade runs. The fade may write only the alpha, or the old colour would come
    // back.
    image->SetColor(Colors::Red);
    RunFrames(29);
    EXPECT_EQ(image->GetColor().WithAlpha(1), Colors::Red);
    // Halfway, easing out has covered 75%: 1 - 0.75 here, 1 - 0.8 * 0.75 = 0.4 for the group, and
    // 75 of 100 for the position.
    EXPECT_NEAR(image->GetColor().a, 0.25f, Close);
    EXPECT_NEAR(group->Alpha(), 0.4f, Close);
    EXPECT_NEAR(image->Rectangle().AnchoredPosition().y, 75, Close);
    EXPECT_THAT(EulerAngles(box->Rotation()), IsAt(0, 0, 40));
}

using TweenAnimationTest = RuntimeTest;

TEST_F(TweenAnimationTest, PlaysFromContentAndRestartsWithANewDuration) {
    // "#2" tells two components of one type apart, since both could not have the same key. Without
    // autoPlay the second one leaves the hand where it is.
    AddFile("templates/circle.json", R"({
      "TweenAnimation": { "mode": "From", "value": 0, "ease": "Linear", "autoKill": false,
                          "onComplete": [{ "call": "SceneObject.SetActive", "on": "./Hand", "with": [false] }] },
      "children": { "Hand": {
        "TweenAnimation": { "property": "Rotation", "mode": "By", "value": [0, 360, 0], "duration": 2,
                            "ease": "Linear", "loops": -1 },
        "TweenAnimation#2": { "property": "Position", "value": [0, 9, 0], "autoPlay": false } } } })");
    Start();
    const auto grow = Instantiate(Content::Load<TweenAnimation>("templates/circle"));
    const Ref<SceneObject> hand = grow->Node().Find("Hand");
    grow->Node().SetLocalScale({8, 2, 8});
    grow->duration = 2;
    grow->Restart();
    RunSeconds(0.5);
    // Growing from 0 to the scale set just before the restart: a quarter of 2 seconds gives a
    // quarter of it. The hand has turned 90 of its 360 degrees in that time.
    EXPECT_THAT(grow->Node().LocalScale(), IsAt(2, 0.5f, 2));
    EXPECT_THAT(hand->Forward(), IsAt(1, 0, 0));
    EXPECT_EQ(hand->LocalPosition(), Vec3());

    grow->duration = 0.5f;
    // Restarted while the scale is (2, 0.5, 2). The goal must stay the full scale and not become
    // this halfway value, and the start is applied at once, before any frame.
    grow->Restart();
    EXPECT_EQ(grow->Node().LocalScale(), Vec3());
    RunSeconds(0.5);
    EXPECT_EQ(grow->Node().LocalScale(), Vec3(8, 2, 8));
    EXPECT_FALSE(hand->ActiveSelf());

    // Possible after the end because autoKill is off.
    grow->PlayBackwards();
    RunSeconds(0.25);
    EXPECT_THAT(grow->Node().LocalScale(), IsAt(4, 1, 4));
}

TEST_F(TweenAnimationTest, AFadeWithNothingToFadeIsAMistakeInTheContent) {
    AddFile("templates/ghost.json", R"({ "TweenAnimation": { "property": "Alpha" } })");
    // Found when the content is read at the start, without anything loading or playing the
    // template.
    EXPECT_THROW(Start(), ContentError);
}

} // namespace
