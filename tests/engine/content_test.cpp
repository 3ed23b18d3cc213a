/*
 * Checks how JSON content becomes reflected objects, how templates are copied and overridden, and
 * how mistakes are reported. The local types are registered through the reflection macros, and the
 * fixture writes an ore file and a cart template that refer to each other. Files have to be added
 * before Start, which reads all content and throws one error holding every mistake. The tests then
 * load, instantiate or place the template and look at which objects a copy shares with its source
 * and which it owns.
 */
#include "engine/content/content.h"

#include <gmock/gmock.h>

#include "engine/content/reflect.h"
#include "support/runtime_fixture.h"

namespace {

using testing::HasSubstr;
using testing::UnorderedElementsAre;

// The gap before 5 tells a lookup by name from one that merely counts the names.
enum class Grade { Plain, Fine = 5 };

// Held through a base pointer, so the content must name the concrete class. An override of an
// existing trick may leave the class out and change single fields.
struct Trick {
    virtual ~Trick() = default;
    virtual int Power() const = 0;
    Ref<SceneObject> at;
};

struct Flash : Trick {
    int Power() const override { return brightness; }
    int brightness = 0;
};

struct Ore : DataAsset {
    void Deposit(int amount) { weight += amount; }

    Grade grade = Grade::Plain;
    int weight = 1;
    Ref<SceneObject> model;
};

struct Cart : Component {
    void Load(int amount) { cargo += amount; }

    int speed = 0;
    int label = 0;
    Ref<SceneObject> wheel;
    List<Ref<Ore>> ores;
    Shared<Trick> trick;
    WiredEvent<int> onFilled;
    // Not registered below, so neither the content nor a copy carries it: a copy starts at 0
    // whatever its source holds.
    int cargo = 0;
};

} // namespace

REFLECT_ENUM(Grade, Plain, Fine);

REFLECT(Trick) {
    FIELDS(at);
}

REFLECT(Flash, Trick) {
    FIELDS(brightness);
}

REFLECT(Ore, DataAsset) {
    FIELDS(grade, weight, model);
    METHODS(Deposit);
    // Reports the mistake instead of throwing, so that the remaining checks still run and their
    // findings join the same error.
    type.Check([](const Ore& ore, const ReportMistake& report) {
        if (ore.weight < 0) report("weighs less than nothing");
    });
}

REFLECT(Cart, Component) {
    FIELDS(speed, wheel, ores, trick, onFilled);
    // A marked field is read from content like the others, and Content::ForEachMarked can also
    // find it by its mark.
    MARKED_FIELDS("label", label);
    METHODS(Load);
}

namespace {

class ContentFormatTest : public RuntimeTest {
protected:
    void SetUp() override {
        // The files form a ring: the cart uses gold, gold is based on iron, and iron points at the
        // cart's wheel. Loading must therefore settle references after the objects exist. Gold
        // takes over the weight of 3 and the model, and changes the grade.
        AddFile("assets/ores.json", R"({"bundle": {
            "iron": {"class": "Ore", "weight": 3, "model": "templates/cart:Wheel"}, // refers back to its user
            "gold": {"from": "assets/ores/iron", "grade": "Fine"}
        }})");
        // A path with a leading slash starts at the root of the template, and "./" starts at the
        // object itself. A call without "on" goes to the cart's own object, and one without "with"
        // receives the argument of the event.
        AddFile("templates/cart.json", R"({
            "Cart": {
                "speed": 2, "label": 7, "wheel": "/Wheel",
                "ores": ["assets/ores/gold", {"weight": 9}],
                "trick": {"class": "Flash", "brightness": 4, "at": "./Lamp"},
                "onFilled": [
                    {"call": "Cart.Load"},
                    {"call": "SceneObject.SetActive", "on": "./Lamp", "with": [false]},
                    {"call": "Ore.Deposit", "on": "assets/ores/iron", "with": [10]}
                ]
            },
            "children": {"Wheel": {"position": [1, 0, 0]}, "Lamp": {}}
        })");
    }
};

TEST_F(ContentFormatTest, ACopyHasItsOwnValuesAndRefersIntoItself) {
    Start();
    const auto original = Content::Load<Cart>("templates/cart");
    // Changes the loaded template itself, which shows that a copy takes its registered fields from
    // the live object and not from the file.
    original->speed = 3;
    original->cargo = 100;
    const Ref<Cart> cart = Instantiate(original, {0, 0, 5}, Euler(0, 180, 0));

    EXPECT_EQ(cart->speed, 3);
    // The wheel sits at x = 1 in the cart. Turned by 180 degrees and moved by 5 along z, it lands
    // at (-1, 0, 5), which proves that the copy refers to its own wheel.
    EXPECT_TRUE(Approximately(cart->wheel->Position(), {-1, 0, 5}));
    EXPECT_NE(cart->trick, original->trick);
    EXPECT_EQ(cart->trick->Power(), 4);
    EXPECT_EQ(cart->ores[0]->grade, Grade::Fine);
    // The gold asset is shared, not copied, so its model still points into the template.
    EXPECT_EQ(cart->ores[0]->model, original->wheel);
    EXPECT_EQ(cart->ores[1]->weight, 9);

    // The cart loads 0 + 6, the lamp of the copy goes dark while the template's stays lit, and the
    // shared iron asset grows from 3 to 13.
    cart->onFilled.Raise(6);
    EXPECT_EQ(cart->cargo, 6);
    EXPECT_FALSE(cart->trick->at->ActiveSelf());
    EXPECT_TRUE(original->trick->at->ActiveSelf());
    EXPECT_EQ(Content::Load<Ore>("assets/ores/iron")->weight, 13);
    EXPECT_THROW(Destroy(original), std::logic_error);
}

TEST_F(ContentFormatTest, ASceneOverridesTheTemplatesItPlaces) {
    // Each entry of "at" places one cart, with an optional turn and scale after the position. "#2"
    // picks the second object of that name. Null removes an inherited child, and the index puts
    // Skid ahead of Lamp, which makes Lamp child 1.
    AddFile("scenes/mine.json", R"({"children": {
        "Cart": {"from": "templates/cart", "at": [[0, 0, 0], [4, 0, 0, 180, 2]]},
        "Sled": {
            "from": "templates/cart",
            "Cart": {"wheel": "/Cart#2/Wheel", "trick": {"brightness": 8}, "label": 8},
            "children": {"Wheel": null, "Skid": {"index": 0}}
        }
    }})");
    Start();
    Scenes::LoadNow("mine");
    const List<Ref<Cart>> carts = FindObjectsOfType<Cart>();

    ASSERT_EQ(carts.Count(), 3);
    EXPECT_EQ(carts[1]->wheel->Path(), "Cart/Wheel");
    // The wheel's offset of 1 is doubled by the scale and turned around: 4 - 2 = 2.
    EXPECT_TRUE(Approximately(carts[1]->wheel->Position(), {2, 0, 0}));
    EXPECT_EQ(carts[2]->wheel, carts[1]->wheel);
    EXPECT_EQ(carts[2]->speed, 2);
    // Overriding the brightness alone keeps the class and the lamp of the inherited trick, and the
    // reference leads to the sled's own lamp.
    EXPECT_EQ(carts[2]->trick->Power(), 8);
    EXPECT_EQ(carts[2]->trick->at, carts[2]->Node().Child(1));

    List<int> labels;
    // The cast holds because the one field with this mark is an int. The placed carts account for
    // 7, 7 and 8, and the template itself for the third 7.
    Content::ForEachMarked("label", [&](const std::string&, const Shape&, const void* value) {
        labels.push_back(*static_cast<const int*>(value));
    });
    EXPECT_THAT(labels, UnorderedElementsAre(7, 7, 7, 8));
}

TEST_F(ContentFormatTest, AllMistakesAreReportedAtOnceAndEachOnce) {
    AddFile("assets/broken.json", "{");
    AddFile("assets/loop.json", R"({"from": "assets/loop"})");
    AddFile("assets/light.json", R"({"class": "Ore", "weight": -1, "grade": "Good", "grade": "Good"})");
    AddFile("templates/bad.json", R"({"Wagon": {}, "postion": 1, "children": {"Inner": {"Cart": {
        "sped": 1, "speed": 1.5, "wheel": "../Nothing", "ores": ["templates/cart"], "trick": {},
        "onFilled": [{"call": "SceneObject.SetActive"}]
    }}}})");
    // Inherits everything wrong in its base, yet adds no entry to the list below, since a mistake
    // is reported where it stands and not again for each heir.
    AddFile("templates/worse.json", R"({"from": "templates/bad"})");
    try {
        Start();
        // Without this line the test would pass if Start threw nothing.
        FAIL() << "the content was accepted";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.mistakes,
                    UnorderedElementsAre(
                        HasSubstr("assets/broken.json: parse error at line 1"),
                        HasSubstr("assets/loop.json: from: a cycle"),
                        HasSubstr("assets/light.json: the key \"grade\" stands twice"),
                        HasSubstr("assets/light.json: grade: expected one of Plain, Fine"),
                        HasSubstr("assets/light.json: weighs less than nothing"),
                        HasSubstr("templates/bad.json: Wagon: unknown class"),
                        HasSubstr("templates/bad.json: postion: unknown key"),
                        HasSubstr("templates/bad.json: children.Inner.Cart.sped: unknown field"),
                        HasSubstr("Cart.speed: expected a whole number"),
                        HasSubstr("Cart.wheel: \"../Nothing\" leads nowhere"),
                        HasSubstr("Cart.ores[0]: \"templates/cart\" has no such component; expected a Ore"),
                        HasSubstr("Cart.trick: expected \"class\""),
                        HasSubstr("Cart.onFilled[0]: SetActive does not take the event's arguments")));
    }
    // A failed start must also release the objects it had already made.
    EXPECT_EQ(ObjectStore::LiveCount(), 0);
}

} // namespace
