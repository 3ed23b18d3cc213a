/*
 * Draws small scenes and checks single pixels, so each rule of rendering shows up as a colour at a
 * known place. Stage writes a scene file, starts the engine and runs frames; SeenAt then captures
 * the screen and turns a ground position into a pixel. Files a test needs must be added before
 * Stage, because content is read at the start. Some tests count triangles in a collected batch,
 * capture a single camera or compare whole pictures instead. The last test draws a showcase from
 * its own content folder at several screen sizes.
 */
#include <gmock/gmock.h>

#include "engine/base/build_info.h"
#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/render/decal.h"
#include "engine/render/geometry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_target.h"
#include "engine/render/world_batch.h"
#include "engine/render/world_text.h"
#include "support/runtime_fixture.h"
#include "support/screenshot.h"

namespace {

// Allows each channel to differ by 6 of 255, which absorbs rounding in blending, and leaves alpha
// out. The plus signs make the listener print channels as numbers, not as characters.
MATCHER_P(Looks, color, "") {
    const Color32 expected = ToColor32(color);
    *result_listener << "which is " << +arg.r << ", " << +arg.g << ", " << +arg.b;
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g),
                     std::abs(arg.b - expected.b)}) <= 6;
}

/// Looks straight down on 10 x 10 metres of black, at 10 pixels to the metre.
class DrawingTest : public RuntimeTest {
public:
    static constexpr Color Black = Colors::Black;

    DrawingTest() {
        settings.screenSize = {100, 100};
        AddFile("project.json", R"({"scenes": ["stage"], "layers": ["Default", "hidden"]})");
        AddFile("assets/flat.json", R"({"class": "Material", "unlit": true})");
        // Red fills the top half, blue the bottom left quarter, and the bottom right stays clear.
        // A few pixels thus tell which way up the sprite stands and where it is transparent.
        AddFile("sprites/flag.svg", R"(<svg stroke-width="3" viewBox="0 0 20 10" data-slice="1 2 3 4">
            <rect width="20" height="5" fill="#f00"/><rect y="5" width="10" height="5" fill="#00f"/></svg>)");
    }

    // Takes the members of a JSON object without the outer braces. The comma is added only when
    // there are some, as the text must stay valid JSON.
    void Stage(const std::string& objects) {
        AddFile("scenes/stage.json", R"({"children": {"Eye": {"position": [0, 20, 0], "rotation": [90, 0, 0],
            "Camera": {"isMain": true, "lens": {"orthographicSize": 5}, "clearColor": "#000000",
                       "cullingMask": ["Default"]}})" +
                                         (objects.empty() ? "" : ", " + objects) + "}}");
        Start();
        RunFrames();
    }

    template <class T>
    static Ref<T> On(std::string_view name) {
        return FindObject(name)->GetComponent<T>();
    }

    // The camera looks down with +z at the top of the screen, so (-3, 1) is pixel (20, 60). Every
    // call captures anew, so changes to materials or renderers show without running a frame. Keep
    // x and z inside -5 to 5.
    static Color32 SeenAt(float x, float z) {
        return Drawing::CaptureScreen().At(RoundToInt(50 + x * 10), RoundToInt(50 + z * 10));
    }

    // Counts what the main camera would really be sent, after culling.
    static int Triangles() {
        WorldBatch batch;
        batch.Collect(*Camera::Main(), 0);
        return static_cast<int>(batch.Indices().size() / 3);
    }

    // The painter stays registered after this call returns, so it must own what it captures; the
    // tests capture references to engine objects by value.
    static void PaintOverlay(std::function<void(Overlay&)> paint) {
        Overlay::OnPaint().Add(std::move(paint));
    }
};

TEST_F(DrawingTest, EveryPrimitiveFitsItsBoxAndFacesTheWayItIsLit) {
    Stage("");
    // Walks the reflected names, so a primitive added to the enum is tested without a change here.
    for (const auto& [name, number] : TypeOf<Primitive>().enumerators) {
        SCOPED_TRACE(name);
        MeshPart part;
        part.shape = static_cast<Primitive>(number);
        const Geometry& geometry = part.UnitGeometry();
        EXPECT_EQ(geometry.indices.empty(), part.shape == Primitive::None);
        // A shape fits a box of side 1 and so reaches 0.5 from its middle, plus a little for
        // rounding. The rock is uneven and may stick out.
        EXPECT_LT(std::max({geometry.reach.x, geometry.reach.y, geometry.reach.z}),
                  part.shape == Primitive::Rock ? 0.65f : 0.501f);

        float volume = 0;
        for (std::size_t i = 0; i < geometry.indices.size(); i += 3) {
            const auto corner = [&](int n) { return geometry.vertices[geometry.indices[i + n]]; };
            const Vec3 face = FaceNormal(corner(0).position, corner(1).position, corner(2).position);
            // The winding of a triangle must agree with its stored normals, or the face would be
            // lit from the wrong side.
            EXPECT_GT(Dot(face, corner(0).normal + corner(1).normal + corner(2).normal), 0);
            // With a face normal as long as twice the triangle's area, this adds the signed volume
            // of the tetrahedron between face and origin. Faces that wind inward subtract, so a
            // shape turned inside out ends below zero.
            volume += Dot(face, corner(0).position) / 6;
        }
        if (!geometry.twoSided && part.shape != Primitive::None) EXPECT_GT(volume, 0.1f);
    }
}

TEST_F(DrawingTest, NearerThingsHideAndSeeThroughOnesBlendWhateverTheirOrder) {
    // Glass lies above Tint but is listed first, so blending in list order would give the wrong
    // colour. The mirrored part of High appears at x = -3 as well as at x = 3.
    Stage(R"(
        "Glass": {"position": [0, 5, 2], "MeshRenderer": {"shape": "Plane", "color": "#0000ff80", "size": [9, 1, 1], "material": "assets/flat"}},
        "Tint": {"position": [0, 4, 2], "MeshRenderer": {"shape": "Plane", "color": "#00ff0080", "material": "assets/flat"}},
        "High": {"MeshRenderer": {"material": "assets/flat", "parts": [
            {"shape": "Box", "color": "#ff0000", "size": [1, 1, 6], "at": [3, 2, 0], "mirror": true}]}},
        "Low": {"MeshRenderer": {"shape": "Box", "color": "#00ff00", "size": [9, 1, 1], "material": "assets/flat"}},
        "Secret": {"layer": "hidden", "position": [0, 0, -3], "MeshRenderer": {"shape": "Box"}})");
    EXPECT_THAT(SeenAt(0, 0), Looks(Colors::Green));
    EXPECT_THAT(SeenAt(3, 0), Looks(Colors::Red));
    EXPECT_THAT(SeenAt(-3, 0), Looks(Colors::Red));
    EXPECT_THAT(SeenAt(3, 2), Looks(Color{0.5f, 0, 0.5f}));
    // Tint is blended over black first, giving 0.5 green; the glass then halves that to 0.25 and
    // adds 0.5 blue.
    EXPECT_THAT(SeenAt(0, 2), Looks(Color{0, 0.25f, 0.5f}));
    EXPECT_THAT(SeenAt(0, -3), Looks(Black));

    On<MeshRenderer>("High")->SetEnabled(false);
    EXPECT_THAT(SeenAt(3, 0), Looks(Colors::Green));
    Destroy(FindObject("Low"));
    // Destroying an object takes effect in a frame, unlike disabling a renderer, which the next
    // capture already shows.
    RunFrames();
    EXPECT_THAT(SeenAt(3, 0), Looks(Black));
}

TEST_F(DrawingTest, ThingsOutOfSightCastShadowsIntoItExceptAtTheLowestQuality) {
    // The light falls at 45 degrees toward +x, so a cloud 8 up at x = -8 throws its shadow on x =
    // 0. The cloud itself is outside the 5 metres that the camera sees to each side.
    Stage(R"(
        "Sun": {"rotation": [45, 90, 0], "Light": {}},
        "Ground": {"MeshRenderer": {"shape": "Plane", "size": 50}},
        "Cloud": {"position": [-8, 8, 0], "MeshRenderer": {"shape": "Box", "size": 2}})");
    const Color32 sunny = SeenAt(0, 4);
    for (const int level : {1, 2}) {
        Drawing::SetQualityLevel(level);
        EXPECT_THAT(SeenAt(0, 0), Looks(Air().skyLight));
        EXPECT_THAT(SeenAt(0, 4), Looks(ToColor(sunny)));
    }
    // A level below the range is accepted and counts as the lowest, which draws no shadows.
    Drawing::SetQualityLevel(-1);
    EXPECT_THAT(SeenAt(0, 0), Looks(ToColor(sunny)));
    EXPECT_GT(sunny.r, 230);
    // The two triangles are the ground. The cloud is not in the batch of the view, so its shadow
    // must come from elsewhere.
    EXPECT_EQ(Triangles(), 2);

    On<Light>("Sun")->intensity = 0;
    EXPECT_THAT(SeenAt(0, 4), Looks(Air().skyLight * Air().nightTint));
}

TEST_F(DrawingTest, FogAndVolumesColourTheWorldButNotTheOverlay) {
    Stage(
        R"("Air": {"Atmosphere": {"fogStart": 10, "fogEnd": 30}, "PostVolume": {"tint": "#0000ff", "weight": 0}},
        "Ground": {"MeshRenderer": {"shape": "Plane", "size": 500, "color": "#00ff00", "material": "assets/flat"}})");
    // Swaps the orthographic lens for the default one. The ground is large enough to fill the view
    // either way.
    Camera::Main()->lens = {};
    Atmosphere::Current().fogColor = Colors::Red;
    PaintOverlay([](Overlay& overlay) { overlay.AddRect(SpriteImage(), {{0, 0}, {20, 20}}, {}); });
    // The camera is 20 above the ground, halfway between the fog's start at 10 and its end at 30,
    // so green and red mix evenly.
    EXPECT_THAT(SeenAt(0, 0), Looks(Color{0.5f, 0.5f, 0}));

    On<PostVolume>("Air")->weight = 0.5f;
    // The volume mixes toward its tint instead of multiplying: half of (0.5, 0.5, 0) plus half of
    // blue. The overlay's corner stays white.
    EXPECT_THAT(SeenAt(0, 0), Looks(Color{0.25f, 0.25f, 0.5f}));
    EXPECT_THAT(SeenAt(-4, -4), Looks(Colors::White));
}

TEST_F(DrawingTest, AnOwnMaterialChangesOneRendererAndGoesWithIt) {
    Stage(
        R"("Lamp": {"at": [[-2, 0, 0], [2, 0, 0]], "MeshRenderer": {"shape": "Box", "material": "assets/flat"}})");
    const List<Ref<MeshRenderer>> lamps = FindObjectsOfType<MeshRenderer>();
    // The first request gives this renderer a material of its own, and later ones return the same.
    // The other lamp keeps the shared one.
    const Ref<Material> own = lamps[0]->OwnMaterial();
    own->SetColor("_Color0", Colors::Red);
    EXPECT_EQ(lamps[0]->OwnMaterial(), own);
    EXPECT_THAT(SeenAt(-2, 0), Looks(Colors::Red));
    EXPECT_THAT(SeenAt(2, 0), Looks(Colors::White));

    // The copy must be made while its source exists. It stays red after the source and its
    // material are gone, so it has a material of its own.
    Instantiate(lamps[0], {0, 0, 3}, {});
    Destroy(Ref(&lamps[0]->Node()));
    RunFrames(2);
    EXPECT_FALSE(own);
    EXPECT_THAT(SeenAt(0, 3), Looks(Colors::Red));
}

TEST_F(DrawingTest, ASurfaceCanAddItsLightShowOnTopOrFade) {
    // Beam adds blue to the red below it, giving magenta. Marker lies under the floor and shows
    // only because it is drawn on top.
    Stage(R"(
        "Floor": {"MeshRenderer": {"shape": "Box", "color": "#ff0000", "size": [10, 1, 10], "material": "assets/flat"}},
        "Beam": {"position": [-3, 2, 0], "MeshRenderer": {"shape": "Box", "color": "#0000ff", "material": {"unlit": true, "additive": true}}},
        "Marker": {"position": [0, -2, 0], "MeshRenderer": {"shape": "Box", "color": "#00ff00", "material": {"unlit": true, "onTop": true}}},
        "Crown": {"position": [3, 2, 0], "MeshRenderer": {"shape": "Box", "color": "#00ff00",
            "material": {"unlit": true, "floats": {"_HideSides": 1, "_HidePower": 0.5}}}})");
    EXPECT_THAT(SeenAt(-3, 0), Looks(Color{1, 0, 1}));
    EXPECT_THAT(SeenAt(0, 0), Looks(Colors::Green));
    EXPECT_THAT(SeenAt(3, 0), Looks(Colors::Green));
    // The value of _HidePower has no effect until the keyword is on; then half of the floor shows
    // through.
    On<Renderer>("Crown")->SharedMaterial()->SetKeyword("_HIDESIDES_ON", true);
    EXPECT_THAT(SeenAt(3, 0), Looks(Color{0.5f, 0.5f, 0}));
}

TEST_F(DrawingTest, ATextureRepeatsAlongALineAndRunsTowardItsEnd) {
    Stage(R"("Guide": {"LineRenderer": {"positions": [[-4, 0, 0], [4, 0, 0]], "width": 4, "flat": true,
        "material": {"texture": "sprites/flag", "scroll": 0.25}}})");
    const Ref<Material> material = On<Renderer>("Guide")->SharedMaterial();
    // Two repeats along 8 metres make flags of 4 metres, with blue in the first half of each: from
    // -4 to -2 and from 0 to 2.
    material->SetVector("_tile", {2, 1, 0, 0});
    // Looks on both sides of the line's middle, so the test does not depend on which way up the
    // texture lies.
    const auto blueAt = [](float x) { return std::max(SeenAt(x, -1).b, SeenAt(x, 1).b) > 200; };
    EXPECT_TRUE(blueAt(-3.5f) && !blueAt(-1.5f) && blueAt(0.5f) && !blueAt(2.5f));
    // Setting the time by hand moves the pattern without running frames: a quarter of the 8 metres
    // is 2 metres, half a flag, so blue and clear change places.
    material->SetFloat("_time", 1);
    EXPECT_TRUE(!blueAt(-3.5f) && blueAt(-1.5f) && !blueAt(0.5f) && blueAt(2.5f));
}

TEST_F(DrawingTest, TheWindBendsOnlyWhatSwaysAndLeavesItsFootInPlace) {
    // Reed and Post have the same shape, and the sway of the material is what sets them apart.
    // Post is checked at the same offset from its foot, 1.2 - 3 = -1.8.
    Stage(
        R"("Reed": {"position": [0, 3, 0], "MeshRenderer": {"shape": "Box", "size": [1, 4, 1], "at": [0, 2, 0],
        "material": {"unlit": true, "sway": 1}}},
        "Post": {"position": [0, 3, -3], "MeshRenderer": {"shape": "Box", "size": [1, 4, 1], "at": [0, 2, 0], "material": "assets/flat"}})");
    EXPECT_THAT(SeenAt(1.6f, 1.2f), Looks(Black));
    GlobalShaderValues().SetFloat("WindPower", 10);
    // Speed times game time comes to a quarter turn, where a sine is at its peak. The clock must
    // be past 0 here, which the frames run by Stage ensure.
    GlobalShaderValues().SetFloat("WindSpeed", Pi / 2 / Time::Game());
    EXPECT_THAT(SeenAt(1.6f, 1.2f), Looks(Colors::White));
    EXPECT_THAT(SeenAt(-0.3f, -0.3f), Looks(Colors::White));
    EXPECT_THAT(SeenAt(1.6f, -1.8f), Looks(Black));
}

TEST_F(DrawingTest, AMeshReplacesTheOwnPartsUntilItIsTakenAway) {
    Stage(
        R"("Figure": {"SkinRenderer": {"material": "assets/flat", "parts": [{"shape": "Box", "color": "#ff0000", "bone": "Hand"}]},
        "children": {"Arm": {"children": {"Hand": {"position": [-3, 0, 0]}}}}})");
    const Ref<MeshRenderer> skin = On<MeshRenderer>("Figure");
    // Kept so that the renderer can be given back its own parts later.
    const Ref<Mesh> original = skin->GetMesh();
    EXPECT_THAT(SeenAt(-3, 0), Looks(Colors::Red));

    // The triangle covers the ground where x + z stays below 4, so (1, 1) is inside it.
    skin->SetMesh(Mesh::Create({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}, {0, 1, 2}));
    EXPECT_THAT(SeenAt(-3, 0), Looks(Black));
    EXPECT_THAT(SeenAt(1, 1), Looks(Colors::White));
    // Index 1 points past the only vertex and is refused when the mesh is made, before anything is
    // drawn.
    EXPECT_ANY_THROW(Mesh::Create({{0, 0, 0}}, {0, 0, 1}));

    skin->SetMesh(original);
    // The restored part must still be tied to its bone, not frozen where it was drawn before.
    FindObject("Hand")->SetPosition({0, 0, -3});
    EXPECT_THAT(SeenAt(0, -3), Looks(Colors::Red));
}

TEST_F(DrawingTest, SpritesKnowTheirMeasuresAndShowUprightGreyOrClipped) {
    AddFile("assets/atlas.json", R"({"class": "SpriteAtlas", "folders": ["sprites"]})");
    Stage("");
    const Ref<SpriteAtlas> atlas = Content::Load<SpriteAtlas>("assets/atlas");
    const Ref<Sprite> flag = atlas->GetSprite("flag");
    EXPECT_FALSE(atlas->GetSprite("banner"));
    EXPECT_EQ(flag->Size(), Vec2(20, 10));
    EXPECT_EQ(flag->Border(), (SliceBorder{1, 2, 3, 4}));

    PaintOverlay([flag](Overlay& overlay) {
        const SpriteImage image{flag, {100, 50}};
        overlay.AddRect(image, {{0, 50}, {100, 100}}, {});
        // A clip holds for what is added after it, so the first flag keeps its right half while
        // the second loses it.
        overlay.SetClip(Rect{{0, 0}, {50, 100}});
        overlay.AddRect(image, {{0, 0}, {100, 50}}, {.grey = true});
    });
    EXPECT_THAT(SeenAt(3, 4), Looks(Colors::Red));
    EXPECT_THAT(SeenAt(-3, 1), Looks(Colors::Blue));
    EXPECT_THAT(SeenAt(3, 1), Looks(Black));
    // Grey takes the brightness of the colour, and red counts for about 0.3 of it.
    EXPECT_THAT(SeenAt(-3, -1), Looks(Colors::White * 0.3f));
    EXPECT_THAT(SeenAt(3, -1), Looks(Black));
}

TEST_F(DrawingTest, SpritesMayHaveGradientsInFractionsAndColoursWithOpacity) {
    // The gradient's end point is given as a fraction of the shape, so it runs from the top of the
    // rectangle to its bottom, and a stop without an offset stands at 0.
    AddFile("sprites/fade.svg", R"svg(<svg width="10" height="10">
        <linearGradient id="down" x2="0" y2="1"><stop stop-color="#f00"/><stop offset="1" stop-color="#00f"/></linearGradient>
        <rect width="5" height="10" fill="url(#down)"/><rect x="5" width="5" height="10" fill="#00ff0080"/></svg>)svg");
    Stage(R"("Sign": {"SpriteRenderer": {"sprite": "sprites/fade", "size": 10}})");
    EXPECT_THAT(SeenAt(-2, 0), Looks(Color{0.5f, 0, 0.5f}));
    // Green at half opacity over the black background leaves half of the green.
    EXPECT_THAT(SeenAt(2, 0), Looks(Color{0, 0.5f, 0}));
}

TEST_F(DrawingTest, ACameraDrawsIntoAnImageOfTheOverlayOrIntoAPicture) {
    // The second camera shows 2 units up and down, and the model covers heights 0 to 2. The top
    // half of its image is therefore red and the bottom half is the blue background.
    Stage(
        R"("Model": {"position": [100, 1, 5], "MeshRenderer": {"shape": "Box", "color": "#ff0000", "size": 2, "material": "assets/flat"}},
        "Portrait": {"position": [100, 0, 0], "Camera": {"lens": {"orthographicSize": 2}, "clearColor": "#0000ff",
                                                         "target": {"class": "RenderTarget", "width": 32, "height": 64}}})");
    const Ref<Camera> camera = On<Camera>("Portrait");
    PaintOverlay([camera](Overlay& overlay) { overlay.AddRect(camera->target, {{0, 0}, {50, 100}}, {}); });
    EXPECT_THAT(SeenAt(-2, 2), Looks(Colors::Red));
    EXPECT_THAT(SeenAt(-2, -2), Looks(Colors::Blue));

    const Picture picture = Drawing::Capture(*camera);
    EXPECT_EQ(Vec2(picture.width, picture.height), Vec2(32, 64));
    // Rows count from the bottom, so 48 of 64 lies in the red half.
    EXPECT_THAT(picture.At(16, 48), Looks(Colors::Red));
    // At this size the point (3072, 3072) is still three quarters of the way up, at height 1 in
    // the middle of the model.
    camera->target = RenderTarget::Create(6144, 4096);
    EXPECT_THAT(Drawing::Capture(*camera).At(3072, 3072), Looks(Colors::Red));
}

TEST_F(DrawingTest, ParticlesLiveOutTheirTimeAndLeaveTheGamesDrawsAlone) {
    Stage(R"("Fire": {"ParticleSystem": {"rate": 10, "lifetime": 1, "playOnEnable": false},
        "children": {"Sparks": {"ParticleSystem": {"burst": 5, "lifetime": 0.5, "playOnEnable": false}}}})");
    const Ref<ParticleSystem> fire = On<ParticleSystem>("Fire");
    // A particle is a quad of two triangles.
    const auto particles = [] { return Triangles() / 2; };
    EXPECT_EQ(particles(), 0);

    Random::Force({0.25f});
    fire->Play();
    RunSeconds(0.25);
    // At 10 a second, particles appear at 0, 0.1 and 0.2 seconds. Playing the parent also starts
    // its child, whose burst adds 5.
    EXPECT_EQ(particles(), 3 + 5);
    RunSeconds(2);
    // The burst has died and does not repeat; a rate of 10 with a lifetime of 1 second holds 10
    // alive.
    EXPECT_EQ(particles(), 10);
    fire->Stop();
    RunSeconds(0.5);
    // Stopping ends the supply but lets living particles finish, so half of them remain after half
    // a lifetime.
    EXPECT_EQ(particles(), 5);
    RunSeconds(0.6);
    EXPECT_FALSE(fire->IsPlaying());
    // The forced value is still waiting, so the particles have not drawn from the random sequence
    // that the game uses.
    EXPECT_EQ(Random::Value(), 0.25f);
}

TEST_F(DrawingTest, ALineFollowsItsObjectAndATrailItsWayUntilCleared) {
    // The line is in the object's own space and moves with it, while the trail stays where the
    // object has been.
    Stage(R"("Arrow": {"position": [-4, 0, 0], "TrailRenderer": {"width": 1, "time": 1, "color": "#ff0000"},
        "LineRenderer": {"positions": [[0, 0, 1], [0, 0, 4]], "worldSpace": false, "width": 1}})");
    EXPECT_THAT(SeenAt(-4, 2), Looks(Colors::White));
    FindObject("Arrow")->SetPosition({4, 0, 0});
    EXPECT_THAT(SeenAt(4, 2), Looks(Colors::White));
    // The jump from -4 to 4 leaves a trail across the middle, although no frame has run in
    // between.
    EXPECT_THAT(SeenAt(0, 0), Looks(Colors::Red));
    On<TrailRenderer>("Arrow")->Clear();
    EXPECT_THAT(SeenAt(0, 0), Looks(Black));

    FindObject("Arrow")->SetPosition({-4, 0, 0});
    EXPECT_THAT(SeenAt(0, 0), Looks(Colors::Red));
    // Outlasts the trail's time of 1 second, after which its points are dropped.
    RunSeconds(1.1);
    EXPECT_THAT(SeenAt(0, 0), Looks(Black));
}

TEST_F(DrawingTest, ADecalShowsOnlyOnTheReceiversThatItsHandlersLeave) {
    Stage(R"("Left": {"position": [-5, 0, 0], "BoxCollider": {"size": [10, 1, 20]}},
        "Right": {"position": [5, 0, 0], "BoxCollider": {"size": [10, 1, 20]}},
        "Mark": {"Decal": {"sprite": "sprites/flag", "size": 6, "material": "assets/flat"}})");
    // The handler may shorten the list of colliders found, and the decal is drawn on those that
    // remain. Without it the red half would also show at (2, 2).
    On<Decal>("Mark")->onCandidates.Add(
        [](List<Ref<Collider>>& found) { found.Remove(On<Collider>("Right")); });
    EXPECT_THAT(SeenAt(-2, 2), Looks(Colors::Red));
    EXPECT_THAT(SeenAt(-2, -2), Looks(Colors::Blue));
    // A size of 6 reaches 3 to each side, so x = -4 is outside the decal even though its receiver
    // goes on.
    EXPECT_THAT(SeenAt(-4, 2), Looks(Black));
    EXPECT_THAT(SeenAt(2, 2), Looks(Black));
}

TEST_F(DrawingTest, LettersMoveOnlyWhileTheirAnimatorIsOn) {
    Stage(
        R"("Sign": {"WorldText": {"text": "<wiggle>字", "size": 6}, "TextAnimator": {"animateLetters": false}})");
    // Two captures with time between them differ only if something moved. The wiggle tag is in the
    // text from the start, so the switch on the animator decides.
    const auto changes = [this] {
        const Picture before = Drawing::CaptureScreen();
        RunSeconds(0.2);
        return before.pixels != Drawing::CaptureScreen().pixels;
    };
    EXPECT_FALSE(changes());
    On<TextAnimator>("Sign")->animateLetters = true;
    EXPECT_TRUE(changes());
}

TEST_F(DrawingTest, AWorldTextShowsTheIconsOfItsSpriteTagsAmongItsLetters) {
    AddFile("sprites/mark.svg",
            R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#0f0"/></svg>)");
    Stage(R"("Sign": {"WorldText": {"text": "<sprite=7>1<sprite=8>", "size": 3, "color": "#ff0000",
        "icons": {"7": "sprites/mark"}}})");
    const Ref<WorldText> sign = On<WorldText>("Sign");
    const TextLayout layout = sign->LaidOut();
    // Each sprite tag takes one place in the layout, like a letter, even when no icon belongs to
    // its number. The test stops here on a wrong count, since the lines below index the letters.
    ASSERT_EQ(layout.letters.size(), 3);
    EXPECT_EQ(layout.letters[0].icon, 7);
    EXPECT_EQ(layout.letters[1].code, U'1');
    EXPECT_EQ(layout.letters[2].icon, 8);

    WorldBatch batch;
    batch.Collect(*Camera::Main(), 0);
    const WorldBatch::Axes axes = batch.AxesOf(sign->Node(), Facing::Camera);
    Picture picture = Screenshot("world_text_icons");
    // Turns a place in the layout, measured in ems, into a pixel: along the text's axes, scaled by
    // its size, then through the camera. The sign stands at the origin, so no position is added.
    // The picture is captured by reference, so a later capture is read by the same function.
    const auto seenAt = [&](Vec2 ems) {
        const Vec3 point =
            Camera::Main()->WorldToScreenPoint((axes.right * ems.x + axes.up * ems.y) * sign->size);
        return picture.At(ToInt(point.x), ToInt(point.y));
    };
    // The icon fills its square, and a number without a picture leaves its square empty.
    for (const Vec2 corner : {Vec2(0.1f), Vec2(0.5f), Vec2(0.9f)}) {
        const Rect square = layout.letters[0].IconRect();
        EXPECT_THAT(seenAt(square.min + square.Size() * corner), Looks(Colors::Green));
        const Rect empty = layout.letters[2].IconRect();
        EXPECT_THAT(seenAt(empty.min + empty.Size() * corner), Looks(Black));
    }
    // The shape of the digit depends on the font, so its red pixels are counted instead of checked
    // at fixed places.
    const auto red =
        std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.r > 200 && pixel.g < 60; });
    EXPECT_GT(red, 20);

    // Without its picture the first icon goes too, and the letter stays.
    sign->icons = {};
    RunFrames();
    picture = Drawing::CaptureScreen();
    EXPECT_THAT(seenAt(layout.letters[0].IconRect().Center()), Looks(Black));
}

TEST_F(DrawingTest, GradientsAreWrittenAsOneColourAListOrTimedKeys) {
    Stage(R"("One": {"LineRenderer": {"color": "#ff0000"}},
        "Even": {"LineRenderer": {"color": ["#000000", "#ff0000", "#ffffff"]}},
        "Timed": {"LineRenderer": {"color": [[0.5, "#000000"], [0.75, "#ff0000"]]}})");
    EXPECT_EQ(On<LineRenderer>("One")->color.Evaluate(0.7f), Colors::Red);
    // Colours in a plain list are spread evenly, at 0, 0.5 and 1, so 0.75 is halfway from red to
    // white.
    EXPECT_EQ(On<LineRenderer>("Even")->color.Evaluate(0.75f), (Color{1, 0.5f, 0.5f}));
    // Before the first key the gradient holds that key's colour. Between the keys, 0.625 is
    // halfway from 0.5 to 0.75.
    EXPECT_EQ(On<LineRenderer>("Timed")->color.Evaluate(0.25f), Black);
    EXPECT_EQ(On<LineRenderer>("Timed")->color.Evaluate(0.625f), (Color{0.5f, 0, 0}));
}

using ShowcaseTest = RuntimeTest;

TEST_F(ShowcaseTest, ShowsTheWalkerOnScreensOfEveryShape) {
    // Must be set before Start, which reads the content from this folder.
    settings.contentDir = BuildInfo::SourceDir() + "/tests/engine/showcase";
    Start();
    for (const Vec2 size : {Vec2(540, 960), Vec2(1080, 1920), Vec2(800, 600)}) {
        Application::SetScreenSize(size);
        RunSeconds(0.5);
        const Picture picture = Screenshot(FormatText("showcase-{0}x{1}", size.x, size.y));
        // Stops the test on a wrong size, because the pixel looked up below is worked out for the
        // requested one.
        ASSERT_EQ(Vec2(picture.width, picture.height), size);

        const Vec3 tunic =
            Camera::Main()->WorldToScreenPoint(FindObject("Walker")->Position() + Axis::Up * 0.9f);
        const Color32 seen = picture.At(ToInt(tunic.x), ToInt(tunic.y));
        // Light and shade change the exact colour, so it is enough that the tunic is more blue
        // than green.
        EXPECT_GT(seen.b, seen.g);
    }
}

} // namespace
