/*
 * Checks that behaviours can be read, written and called by name through the type registry, and
 * that faults in behaviour code are logged instead of ending the frame. Controller registers its
 * members in Reflect; Read and Write look a field up by name and go through the registry's
 * conversion, and the tests then compare the plain members to see what really changed. The fault
 * tests compare whole log lines, so the wording, the registered field names and the object names
 * are all part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "recorder.h"

namespace engine::testing {
namespace {

// Values count from 0 in the order listed, so writing the number 1 gives airport. Their names are
// also the text that the registry accepts and lists in its error message, so renaming or
// reordering them changes the expectations.
KELVARO_ENUM(pageStatus, none, airport, park, field)

class Controller : public BehaviourOf<Controller> {
public:
    pageStatus page = pageStatus::none;
    float speed = 1.0f;
    bool paused = false;
    std::string label = "x";
    Color tint{};
    Ref<Controller> other;
    int calls = 0;
    pageStatus lastArg = pageStatus::none;
    Ref<GameObject> cell;

    void Reset() { ++calls; }
    float doubled() const { return speed * 2.0f; }
    void SetDoubled(float v) { speed = v / 2.0f; }
    void Open(pageStatus p) { lastArg = p; }
    void UseCell() { cell->SetActive(false); }

    // Lookups use the names given here, which may differ from the members: paused is found as
    // "isPaused". Both a ReadOnly field and a Property without a setter refuse writes.
    static void Reflect(TypeBuilder<Controller>& t) {
        t.Field("page", &Controller::page);
        t.Field("speed", &Controller::speed);
        t.Field("isPaused", &Controller::paused);
        t.Field("label", &Controller::label);
        t.Field("tint", &Controller::tint);
        t.Field("other", &Controller::other);
        t.Field("cell", &Controller::cell);
        t.ReadOnly("calls", &Controller::calls);
        t.Property("doubled", &Controller::doubled, &Controller::SetDoubled);
        t.Property("doubledView", &Controller::doubled);
        t.Op("Reset", &Controller::Reset);
        t.Op("Open", &Controller::Open);
        t.Op("UseCell", &Controller::UseCell);
    }
};

// Adds no members, so any field or operation found on it must be inherited from Controller.
class Derived : public BehaviourOf<Derived, Controller> {};

// The field must be registered: FindField returns null for an unknown name, and the result is
// dereferenced. The check for a missing name therefore calls FindField directly.
Value Read(Behaviour& b, const char* field) { return ReadField(*b.Type().FindField(field), RegistryAddress(b)); }
// Returns an empty string on success, otherwise the reason why the value was refused.
std::string Write(Behaviour& b, const char* field, const Value& v) {
    return WriteField(*b.Type().FindField(field), RegistryAddress(b), v);
}

TEST(Registry, FieldsReadAndWriteByNameWithEnumsByValueName) {
    Scene scene;
    Controller& c = scene.CreateObject("main").AddBehaviour<Controller>();
    EXPECT_EQ(c.Type().name, "Controller");
    EXPECT_EQ(Read(c, "page").ToString(), "none");
    EXPECT_EQ(Write(c, "page", Value("park")), "");
    EXPECT_EQ(c.page, pageStatus::park);
    EXPECT_EQ(Write(c, "page", Value(EnumValue{&TypeOf<pageStatus>(), 1})), "");
    EXPECT_EQ(c.page, pageStatus::airport);
    EXPECT_EQ(Write(c, "page", Value("sideways")), "expected a pageStatus (none, airport, park, field), got \"sideways\"");
    // A refused write leaves the field as it was, here at airport from the write by number.
    EXPECT_EQ(c.page, pageStatus::airport);

    struct Case {
        const char* field;
        Value value;
        bool ok;
    };
    // The cases share one object, so the checks after the loop see the last accepted write. Tint
    // first becomes {1, 0, 0, 1}, then the Vec4 makes it {0, 1, 0, 1}, and the refused Vec3
    // changes nothing. An integer is accepted for a float field, and an empty Value for a handle.
    for (const Case& k : {Case{"speed", Value(3), true}, Case{"speed", Value("fast"), false},
                          Case{"isPaused", Value(true), true}, Case{"isPaused", Value(1.5), false},
                          Case{"label", Value("hi"), true}, Case{"tint", Value(Color{1, 0, 0, 1}), true},
                          Case{"tint", Value(Vec4(0, 1, 0, 1)), true}, Case{"tint", Value(Vec3(0, 1, 0)), false},
                          Case{"other", Value(c.Behaviour::handle()), true}, Case{"other", Value(), true}}) {
        EXPECT_EQ(Write(c, k.field, k.value).empty(), k.ok) << k.field << " <- " << k.value.ToString();
    }
    EXPECT_EQ(c.speed, 3.0f);
    EXPECT_EQ(c.label, "hi");
    EXPECT_EQ(c.tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(Write(c, "calls", Value(3)), "field 'calls' is read-only");
    // The getter turns speed 3 into 6; writing 10 then goes through the setter and leaves speed at
    // 5.
    EXPECT_EQ(Read(c, "doubled").AsNumber(), 6.0);
    EXPECT_EQ(Write(c, "doubled", Value(10)), "");
    EXPECT_EQ(c.speed, 5.0f);
    EXPECT_EQ(Write(c, "doubledView", Value(1)), "field 'doubledView' is read-only");
    EXPECT_EQ(c.Type().FindField("missing"), nullptr);
}

TEST(Registry, BehaviourHandleFieldChecksTheTargetType) {
    Scene scene;
    Controller& c = scene.CreateObject("main").AddBehaviour<Controller>();
    Recorder& r = scene.CreateObject("rec").AddBehaviour<Recorder>();
    // The qualified call takes the base class's handle, so the target's actual type has to be
    // found at run time.
    EXPECT_EQ(Write(c, "other", Value(r.Behaviour::handle())), "expected a Controller, got a Recorder");
    Derived& d = scene.CreateObject("derived").AddBehaviour<Derived>();
    EXPECT_EQ(Write(c, "other", Value(d.Behaviour::handle())), "");
    EXPECT_EQ(c.other.Get(), &d);
}

TEST(Registry, OperationsAreCalledByNameAndInheritedByDerivedTypes) {
    Scene scene;
    Derived& d = scene.CreateObject("derived").AddBehaviour<Derived>();
    EXPECT_TRUE(d.Type().IsOrDerivesFrom("Controller"));
    const OpDesc* reset = d.Type().FindOp("Reset");
    ASSERT_NE(reset, nullptr);
    // An operation without a parameter is called with an empty Value.
    reset->call(RegistryAddress(d), Value());
    EXPECT_EQ(d.calls, 1);
    const OpDesc* open = d.Type().FindOp("Open");
    EXPECT_EQ(open->argType, &TypeOf<pageStatus>());
    open->call(RegistryAddress(d), Value("field"));
    EXPECT_EQ(d.lastArg, pageStatus::field);
    // A bad argument throws, unlike a bad field write, which returns its message.
    EXPECT_THROW(open->call(RegistryAddress(d), Value(2.5)), std::invalid_argument);
}

TEST(Faults, EmptyHandleIsLoggedWithObjectAndFieldAndTheFrameGoesOn) {
    struct Faulty : BehaviourOf<Faulty> {
        // Left empty so that Update faults; the log line names the field as registered in Reflect.
        Ref<GameObject> pageCell;
        static void Reflect(TypeBuilder<Faulty>& t) { t.Field("pageCell", &Faulty::pageCell); }
        void Update() override { pageCell->SetActive(true); }
    };
    Journal j;  // outlives the scene, whose teardown still notes OnDisable
    Scene scene;
    scene.log().SetEcho(false);
    scene.CreateObject("broken").AddBehaviour<Faulty>();
    // Created after the faulty object; its complete journal shows that the fault did not cut the
    // frame short.
    scene.CreateObject("fine").AddBehaviour<Recorder>(j, "fine");
    scene.Step(1.0f / 60.0f);
    ASSERT_EQ(scene.log().lines().size(), 1u);
    EXPECT_EQ(scene.log().lines()[0], "Faulty.Update on 'broken': field 'pageCell' is empty");
    EXPECT_EQ(j, (Journal{"fine.Awake", "fine.OnEnable", "fine.Start", "fine.Update", "fine.LateUpdate"}));

    Controller& c = scene.CreateObject("ctl").AddBehaviour<Controller>();
    // Guard gives a direct call the same treatment as a callback run by the frame: the fault is
    // caught and logged under the name passed in.
    scene.Guard(c, "UseCell", [&] { c.UseCell(); });
    EXPECT_EQ(scene.log().lines().back(), "Controller.UseCell on 'ctl': field 'cell' is empty");
}

// Required behaviours that are missing fault like empty handles: the field that held the
// object is named when the object was reached through one.
TEST(Faults, AMissingRequiredBehaviourIsLoggedWithWhereItWasLookedFor) {
    Scene scene;
    scene.log().SetEcho(false);
    Controller& c = scene.CreateObject("ctl").AddBehaviour<Controller>();
    // Bare sits below ctl and has no behaviours, so looking for a Controller on or below it fails
    // while looking upwards succeeds.
    GameObject& bare = scene.CreateObject("bare", &c.object());
    c.cell = bare.handle();
    struct Case {
        std::function<void()> lookup;
        std::string logged;
    };
    // The common prefix names ctl, the behaviour given to Guard, wherever the search began. The
    // first case reaches bare through the field cell, so its message names that field as well.
    for (const Case& k : {Case{[&] { c.cell.Require<Controller>(); }, "field 'cell': 'bare' has no Controller"},
                          Case{[&] { bare.Require<Controller>(); }, "'bare' has no Controller"},
                          Case{[&] { bare.RequireInChildren<Controller>(); }, "'bare' has no Controller on itself or below it"},
                          Case{[&] { scene.RequireFirst<Recorder>(); }, "the scene has no active Recorder"}}) {
        scene.Guard(c, "Look", k.lookup);
        EXPECT_EQ(scene.log().lines().back(), "Controller.Look on 'ctl': " + k.logged);
    }
    EXPECT_EQ(&bare.RequireInParent<Controller>(), &c);
    // One line for each of the four failed lookups; the successful one adds none.
    EXPECT_EQ(scene.log().lines().size(), 4u);
}

}  // namespace
}  // namespace engine::testing
