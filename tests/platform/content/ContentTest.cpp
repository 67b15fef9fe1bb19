/*
 * Checks how JSON content becomes live components, using a component made for the purpose with one
 * field of each kind. It lists its fields and operations by name in Describe; the loader fills the
 * fields through those names, and authored actions find the operations through them. The tests
 * load scenes and templates and follow the references between objects, then check the messages for
 * wrong fields, and finally call operations on an object built in code.
 */
#include "platform/content/ActionCall.h"
#include "platform/content/Fields.h"
#include "platform/content/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {

enum class Flavour { Sweet, Sour };
// The names stand in the order of the enumerators, so "Sour" at index 1 belongs to the value 1.
// The message for an unknown name lists them in this order too.
template <>
struct EnumNames<Flavour> {
    static constexpr std::array<std::string_view, 2> Names{"Sweet", "Sour"};
};

namespace {

struct Part {
    int Count = 0;
    Flavour Kind = Flavour::Sweet;
    // Gives the elements of a vector the same treatment as a component: each JSON object in
    // "_parts" is read through these names.
    void Describe(Fields& f) {
        f.Field("Count", Count);
        f.Field("Kind", Kind);
    }
};

}  // namespace

class Widget : public Component {
public:
    int _number = 1;
    float _speed = 2.5f;
    bool _on = false;
    std::string _label;
    glm::vec3 _offset{0.0f};
    Flavour _flavour = Flavour::Sweet;
    std::vector<Part> _parts;
    Widget* _partner = nullptr;
    Object* _anchor = nullptr;
    const Template* _prefab = nullptr;
    int poked = 0;
    float lastArg = 0.0f;

    // The fields are passed by reference, so loading writes straight into the members. A JSON key
    // that is not listed here is refused as an unknown field, as the "_sped" case below shows, so
    // a new field has to be added here before content can use it.
    void Describe(Fields& f) override {
        f.Field("_number", _number);
        f.Field("_speed", _speed);
        f.Field("_on", _on);
        f.Field("_label", _label);
        f.Field("_offset", _offset);
        f.Field("_flavour", _flavour);
        f.Field("_parts", _parts);
        f.Field("_partner", _partner);
        f.Field("_anchor", _anchor);
        f.Field("_prefab", _prefab);
        // The operations capture this, so they may be called only while the component is alive.
        f.Operation("Poke", [this] { ++poked; });
        f.OperationFloat("Push", [this](float v) { lastArg = v; });
    }
};
// Makes the type name known to the loader; a name without a registration, such as "Gadget" below,
// is an error.
ISLANDS_REGISTER_COMPONENT(Widget)

namespace {

struct ContentTest : ::testing::Test {
    test::TestWorld w;
};

TEST_F(ContentTest, ReadsEveryKindOfFieldAndResolvesReferences) {
    w.File("templates/Crate.json",
           R"({"name": "Crate", "components": [{"type": "Widget", "_partner": "Lid"}],
        "children": [{"name": "Lid", "components": [{"type": "Widget", "_number": 7, "_anchor": ""}]}]})");
    // A refers to B and B/C, which come later in the list, so references can be resolved only once
    // all the objects exist.
    w.File("scenes/Main.json", R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [{"type": "Widget",
            "_number": -4, "_speed": 0.5, "_on": true, "_label": "hi", "_offset": [1, 0, -1],
            "_flavour": "Sour", "_parts": [{"Count": 2, "Kind": "Sour"}, {"Count": 5}],
            "_partner": "B", "_anchor": "B/C", "_prefab": "Crate"}]},
        {"name": "B", "components": [{"type": "Widget"}], "children": [{"name": "C"}]},
        {"template": "Crate", "name": "Placed", "position": [0, 5, 0],
         "overrides": [{"path": "Lid", "type": "Widget", "_number": 99}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Main"));
    auto* a = w.Find<Widget>("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->_number, -4);
    EXPECT_FLOAT_EQ(a->_speed, 0.5f);
    EXPECT_TRUE(a->_on);
    EXPECT_EQ(a->_label, "hi");
    EXPECT_EQ(a->_offset, glm::vec3(1, 0, -1));
    EXPECT_EQ(a->_flavour, Flavour::Sour);
    ASSERT_EQ(a->_parts.size(), 2u);
    EXPECT_EQ(a->_parts[1].Count, 5);
    EXPECT_EQ(a->_parts[0].Kind, Flavour::Sour);
    EXPECT_EQ(a->_partner, w.Find<Widget>("B"));
    EXPECT_EQ(a->_anchor, w.Find("B/C"));
    ASSERT_NE(a->_prefab, nullptr);
    // Forward is +Z before turning, and 90 degrees about Y carry it to +X.
    EXPECT_NEAR(w.Find("A")->GetTransform().Forward().x, 1.0f, 1e-5f);

    // A placed template: its own references stay inside the copy, overrides apply on top.
    auto* placed = w.Find<Widget>("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->_partner, w.Find<Widget>("Placed/Lid"));
    EXPECT_EQ(w.Find<Widget>("Placed/Lid")->_number, 99);
    // The empty path in the template stands for the template's own root, which in this copy is the
    // object named Placed.
    EXPECT_EQ(w.Find<Widget>("Placed/Lid")->_anchor, w.Find("Placed"));

    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    Object* copy =
        w.GetContent().Instantiate(*a->_prefab, glm::vec3(4, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // The partner must be this copy's own Lid, not the one under Placed, although both come from
    // the same template.
    EXPECT_EQ(copy->GetComponent<Widget>()->_partner, copy->Find("Lid")->GetComponent<Widget>());
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(4, 0, 0));
}

TEST_F(ContentTest, ErrorsNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* scene;
        const char* expected;
    };
    // A path that leads nowhere and an object that lacks the wanted component are separate
    // mistakes with separate messages. Nested objects are named by their path, as in 'A/B'.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_speed": "fast"}]}]})",
         "object 'A', component 'Widget', field '_speed': expected a number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Widget", "_partner": "Nope"}]}]}]})",
         "object 'A/B', component 'Widget', field '_partner': no object at 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_partner": "A/C"}], "children": [{"name": "C"}]}]})",
         "field '_partner': object 'A/C' has no component of the expected type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_sped": 1}]}]})",
         "object 'A', component 'Widget', field '_sped': unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Gadget"}]}]})",
         "object 'A', field 'components[0].type': unknown component type 'Gadget'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_flavour": "Salty"}]}]})",
         "field '_flavour': expected one of Sweet, Sour"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Widget", "_prefab": "Ghost"}]}]})",
         "field '_prefab': no template named 'Ghost'"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
         "object 'A', field 'layer': no layer \"Nowhere\""},
        {R"({"objects": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        world.File("scenes/Main.json", c.scene);
        EXPECT_FALSE(world.LoadContent()) << c.scene;
        EXPECT_NE(world.ContentError().find("Main.json"), std::string::npos)
            << world.ContentError();
        EXPECT_NE(world.ContentError().find(c.expected), std::string::npos) << world.ContentError();
    }
}

TEST_F(ContentTest, AuthoredActionsCallNamedOperations) {
    Object* o = w.Create("Target");
    auto* widget = o->AddComponent<Widget>();
    // With the component name left empty the operation is still found on the object; the next call
    // names Widget and passes a number.
    ActionCall poke{o, "", "Poke", {}};
    ActionCall push{o, "Widget", "Push", 2.5f};
    ActionCall::InvokeAll({poke, push});
    EXPECT_EQ(widget->poked, 1);
    EXPECT_FLOAT_EQ(widget->lastArg, 2.5f);
    // An unknown operation does not throw: the call does nothing but log a message with the names
    // of the object and the operation.
    ActionCall missing{o, "", "Explode", {}};
    missing.Invoke();
    EXPECT_TRUE(Log::Contains("Object 'Target' has no operation 'Explode'"));
}

}  // namespace
}  // namespace islands
