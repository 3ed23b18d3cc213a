/*
 * Exercises holders that keep a value of some class derived from Chore as text, plus a list of the
 * objects which that text refers to by number. The reflected fields of the small classes below
 * decide what is written and read back. Some tests drive a holder directly through its two
 * serialize hooks; others put one into a template that is loaded, copied or derived from. The same
 * text is judged differently on these two paths: the hook tolerates mistakes that content loading
 * rejects.
 */
#include "game/core/generic.h"

#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "support/runtime_fixture.h"

namespace {

// The value of Loud differs from its position, so "manner":4 in the text shows that the value is
// written and not the index 1.
enum class Manner { Soft, Loud = 4 };

struct Chore {
    virtual ~Chore() = default;
    int order = 0;
};

struct ChoreHolder : Varn::Generic<Chore> {};

// Brings together the kinds of field a holder has to deal with, including a holder inside the held
// value.
struct Knock : Chore {
    float pause = 1;
    Manner manner = Manner::Soft;
    Ref<SceneObject> door;
    List<Ref<SceneObject>> others;
    Vec3 offset;
    ChoreHolder next;
    // Left out of FIELDS on purpose of the copy test: what is not reflected starts again at 0 in a
    // copy.
    int knocksSoFar = 0;
};

struct Butler : Component {
    ChoreHolder chore;
};

} // namespace

REFLECT_ENUM(Manner, Soft, Loud);
REFLECT(Chore) {
    FIELDS(order);
}
REFLECT(Knock, Chore) {
    FIELDS(pause, manner, door, others, offset, next);
}
REFLECT_HOLDER(ChoreHolder);
REFLECT(Butler, Component) {
    FIELDS(chore);
}

namespace {

class HoldersTest : public RuntimeTest {
public:
    void AddButler(const std::string& chore) {
        AddFile("templates/butler.json",
                R"({"Butler": {"chore": )" + chore + R"(}, "children": {"Door": {}}})");
    }

    // The text is a JSON string inside JSON, so each ' becomes an escaped quote. Object 0 is
    // "./Door", the child that AddButler gives the template.
    static std::string WithText(const std::string& text) {
        return R"({"saveObjects": ["./Door"], "saveData": ")" + ReplaceAll(text, "'", "\\\"") + "\"}";
    }

    // Fills the two saved fields and runs the hook by hand, without the content loader. There is
    // no outer JSON here, so ' becomes a plain quote.
    static ChoreHolder Read(const std::string& text, List<Ref<Object>> objects = {}) {
        ChoreHolder holder;
        holder.saveData = ReplaceAll(text, "'", "\"");
        holder.saveObjects = std::move(objects);
        holder.OnAfterDeserialize();
        return holder;
    }
};

TEST_F(HoldersTest, TheTextHoldsWhatCanBeWrittenAndReadsBack) {
    Start();
    const auto door = SceneObject::Create("Door");
    const auto gate = SceneObject::Create("Gate");
    const auto knock = MakeShared<Knock>();
    knock->order = 2;
    knock->pause = 0.1f;
    knock->manner = Manner::Loud;
    knock->door = door;
    // Objects are numbered by first use: door is 0 through its own field, gate becomes 1, and door
    // is reused. The null entry is dropped, so three entries become [1,0] and two objects are
    // saved.
    knock->others = {gate, nullptr, door};
    knock->next.value = MakeShared<Chore>();
    ChoreHolder holder;
    holder.value = knock;
    holder.OnBeforeSerialize();

    // The unnamed namespace is cut from the class names before comparing. Offset is reflected, yet
    // the expected text has no entry for it.
    EXPECT_EQ(ReplaceAll(holder.saveData, "(anonymous namespace)::", ""),
              R"({"ClassTypePropety":"Varn&Knock","value":{"order":2,"pause":0.1,"manner":4,"door":0,)"
              R"("others":[1,0],"next":{"ClassTypePropety":"Varn&Chore","value":{"order":0}}}})");
    EXPECT_EQ(holder.saveObjects.Count(), 2);

    const Shared<Knock> read = Read(holder.saveData, holder.saveObjects).value.As<Knock>();
    EXPECT_EQ(read->pause, 0.1f);
    EXPECT_EQ(read->manner, Manner::Loud);
    EXPECT_EQ(read->others, (List<Ref<SceneObject>>{gate, door}));
    EXPECT_TRUE(read->next.value);

    // A lone empty reference is written as -1, unlike an empty list entry, which is dropped.
    knock->door = nullptr;
    EXPECT_THAT(Varn::GenericText::Write(holder, holder.saveObjects, Varn::GenericText::Dialect::Comma),
                testing::AllOf(testing::HasSubstr("\"Varn,"), testing::HasSubstr("\"door\":-1")));
}

TEST_F(HoldersTest, ReadingForgivesWhatIsUnknownOrAbsent) {
    Start();
    // The part before & need not be Varn, and the unknown mood is skipped. With one object in the
    // list, both -1 and 1 lead to nothing. Reading keeps the empty entry, so the door stays at
    // others[1].
    const auto knock = Read("{'ClassTypePropety':'Any&Knock','value':{'mood':3,'door':-1,'others':[1,0]}}",
                            {SceneObject::Create("Door")})
                           .value.As<Knock>();
    EXPECT_EQ(knock->pause, 1);
    EXPECT_FALSE(knock->door);
    EXPECT_FALSE(knock->others[0]);
    EXPECT_TRUE(knock->others[1]);

    // An unknown class, the comma form and a class that is no Chore all fall back to a plain
    // Chore, which still receives its order.
    for (const std::string tag : {"Varn&Juggle", "Varn,Knock", "Varn&Butler"}) {
        const Shared<Chore> base = Read("{'ClassTypePropety':'" + tag + "','value':{'order':5}}").value;
        EXPECT_FALSE(base.As<Knock>());
        EXPECT_EQ(base->order, 5);
    }
    EXPECT_FALSE(Read("").value);
    EXPECT_EQ(Logged(""), 0);
}

TEST_F(HoldersTest, ACopyHasItsOwnValueThatPointsIntoTheCopy) {
    for (const std::string& chore :
         {std::string(R"({"class": "Knock", "order": 3, "door": "./Door"})"),
          WithText("{'ClassTypePropety':'Varn&Knock','value':{'order':3,'door':0}}")}) {
        AddButler(chore);
        Restart();
        const auto original = Content::Load<Butler>("templates/butler");
        const auto edited = original->chore.value.As<Knock>();
        // Pause is reflected and must reach the copy; knocksSoFar is not and must not.
        edited->pause = 2;
        edited->knocksSoFar = 9;

        const auto copy = Instantiate(original);
        const auto knock = copy->chore.value.As<Knock>();
        EXPECT_NE(knock, edited);
        EXPECT_EQ(knock->order, 3);
        EXPECT_EQ(knock->pause, 2);
        EXPECT_EQ(knock->knocksSoFar, 0);
        // The reference has to lead to the copy's own child, not to the template's Door.
        EXPECT_EQ(knock->door, copy->Node().Find("Door"));
    }
}

// The heir's text replaces the inherited one as a whole, class included: the Knock gives way to a
// Chore of order 8.
TEST_F(HoldersTest, ADerivedTemplateCanReplaceTheText) {
    AddButler(WithText("{'ClassTypePropety':'Varn&Knock'}"));
    AddFile("templates/heir.json", R"({"from": "templates/butler", "Butler": {"chore": )" +
                                       WithText("{'ClassTypePropety':'Varn&Chore','value':{'order':8}}") +
                                       "}}");
    Start();
    EXPECT_EQ(Content::Load<Butler>("templates/heir")->chore.value->order, 8);
}

// Content is held to a stricter rule than the hook: the unknown class and the unknown field that
// Read tolerates stop the start here.
TEST_F(HoldersTest, ContentMayNotHoldAnUnknownClassOrABrokenText) {
    for (const std::string& chore :
         {std::string(R"({"class": "Juggle"})"), std::string(R"({"class": "Knock", "mood": 3})"),
          WithText("{'ClassTypePropety':'Varn&Juggle'}"), WithText("{'ClassTypePropety':")}) {
        AddButler(chore);
        EXPECT_THROW(Start(), ContentError) << chore;
    }
}

} // namespace
