// Physics: ray casts over the scene's colliders, trigger enter, rigid bodies and explosions.
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

namespace {

// Builds small scenes in a real engine and checks what ray casts, trigger contacts and rigid
// bodies make of them. A test creates objects through the helpers, changes components or
// transforms, and then either queries physics at once or calls engine.Step() to let simulation and
// contacts run. A step is 1/60 s, which the expected velocities and distances rely on. The trigger
// tests extend the fixture with a shared log that listener components write to and the tests empty
// between phases.
struct PhysicsTest : ::testing::Test {
    Engine engine;
    // Bound from engine, which therefore has to be declared first, since members are initialised
    // in declaration order.
    Physics& physics = engine.physics();

    GameObject* MakeObject(const std::string& name, Vec3 position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().localPosition = position;
        go->SetLayer(layer);
        return go;
    }
    BoxCollider& MakeBox(const std::string& name, Vec3 position, int layer = 0) {
        return MakeObject(name, position, layer)->AddComponent<BoxCollider>();
    }
    // A miss becomes the string "none", so hits and misses can be compared in the same way without
    // opening an empty result. No test object may carry that name.
    std::string HitName(const Ray& ray, float max = Physics::kInfinity, LayerMask mask = kAllLayers) {
        auto hit = physics.Raycast(ray, max, mask);
        return hit ? hit->gameObject()->name() : "none";
    }
};

const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

// --- ray casts ---

TEST_F(PhysicsTest, RaycastHitsTheNearestColliderOnTheMaskedLayers) {
    // The farthest box is made first, so a result in creation order would fail both the
    // nearest-hit check and the sorted list at the end.
    MakeBox("far", {0, 0, 20}, 1);
    MakeBox("near", {0, 0, 10}, 2);
    MakeObject("ball", {0, 0, 15}, 3)->AddComponent<SphereCollider>().radius = 1;

    EXPECT_EQ(HitName(kAlongZ), "near");
    // Layer 2 is left out, so the ray passes through "near" and meets the ball at 14 before "far"
    // at 19.5.
    EXPECT_EQ(HitName(kAlongZ, Physics::kInfinity, LayerBit(1) | LayerBit(3)), "ball");
    EXPECT_EQ(HitName(kAlongZ, Physics::kInfinity, LayerBit(1)), "far");
    EXPECT_EQ(HitName(kAlongZ, Physics::kInfinity, LayerBit(5)), "none");
    EXPECT_EQ(HitName(kAlongZ, 9), "none") << "beyond the ray's length";

    auto hit = physics.Raycast(kAlongZ);
    ASSERT_TRUE(hit);
    // A new BoxCollider has an edge of 1, so the box centred at z = 10 starts at 9.5. That is also
    // why the length of 9 above falls short.
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    EXPECT_EQ(hit->point, (Vec3{0, 0, 9.5f}));
    EXPECT_EQ(hit->normal, (Vec3{0, 0, -1}));

    // RaycastAll returns its hits ordered by distance: 9.5, 14, 19.5.
    auto all = physics.RaycastAll(kAlongZ);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "ball", "far"}));
}

TEST_F(PhysicsTest, RaycastSkipsInactiveDisabledAndDyingCollidersAndCanSkipTriggers) {
    // The colliders stand in one line, and those to be skipped are nearer than the ones expected.
    // A filter that fails shows up as the wrong name.
    BoxCollider& off = MakeBox("inactive", {0, 0, 5});
    off.gameObject().SetActive(false);
    MakeBox("disabled", {0, 0, 6}).SetEnabled(false);
    // No Step follows before the first ray, so an object marked for destruction must already be
    // invisible to queries.
    Destroy(MakeBox("dying", {0, 0, 7}).gameObject());
    MakeBox("trigger", {0, 0, 8}).isTrigger = true;
    MakeBox("wall", {0, 0, 9});

    EXPECT_EQ(HitName(kAlongZ), "trigger");
    EXPECT_EQ(
        physics.Raycast(kAlongZ, Physics::kInfinity, kAllLayers, TriggerQuery::Ignore)->gameObject()->name(),
        "wall");
    engine.Step();
    // The collider counts again as soon as its object is active, with no Step between this line
    // and the ray.
    off.gameObject().SetActive(true);
    EXPECT_EQ(HitName(kAlongZ), "inactive");
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsScaleRotationAndParent) {
    GameObject* parent = MakeObject("parent", {0, 0, 10});
    parent->transform().localScale = {4, 4, 4};
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().localPosition = {1, 0, 0};  // world x = 4
    BoxCollider& box = child->AddComponent<BoxCollider>();
    // The parent's scale of 4 applies to offset and size alike: the centre lands at x = 4 and the
    // edge becomes 2, so the box spans x from 3 to 5 and its front face lies at z = 9.
    box.size = {0.5f, 0.5f, 0.5f};  // world edge 2

    EXPECT_EQ(HitName({{4.9f, 0, 0}, {0, 0, 1}}), "child");
    EXPECT_EQ(HitName({{5.1f, 0, 0}, {0, 0, 1}}), "none");
    EXPECT_FLOAT_EQ(physics.Raycast({{4, 0, 0}, {0, 0, 1}})->distance, 9);

    // Turned 45° about Y the box reaches √2 from its centre along x.
    child->transform().localRotation = Quat::Euler({0, 45, 0});
    // The reach is 4 + √2 ≈ 5.414, between the two rays. No Step runs after the turn, so the query
    // has to read the current transform.
    EXPECT_EQ(HitName({{5.3f, 0, 0}, {0, 0, 1}}), "child");
    EXPECT_EQ(HitName({{5.5f, 0, 0}, {0, 0, 1}}), "none");
}

TEST_F(PhysicsTest, BadRaysFindNothingAndSayWhy) {
    // The wall stands on the path of kAlongZ, so the miss with length −1 comes from the bad length
    // and not from an empty scene.
    MakeBox("wall", {0, 0, 10});
    uint64_t since = Log::NextIndex();
    EXPECT_FALSE(physics.Raycast({{0, 0, 0}, {0, 0, 0}}));
    EXPECT_FALSE(physics.Raycast({{std::nanf(""), 0, 0}, {0, 0, 1}}));
    EXPECT_FALSE(physics.Raycast(kAlongZ, -1));
    // Three refused rays leave two lines in total, so at least one of them is refused silently.
    EXPECT_EQ(Log::Lines(since).size(), 2u);
    // An unnormalised direction is fine: distances are in world units.
    EXPECT_FLOAT_EQ(physics.Raycast({{0, 0, 0}, {0, 0, 3}})->distance, 9.5f);
}

// --- triggers ---

struct TriggerLog : Component {
    // Not owned: it points at the fixture's vector, which has to exist whenever a contact is
    // reported.
    std::vector<std::string>* log;
    explicit TriggerLog(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter(Collider& other) override {
        // An entry reads receiver<other, so "pen<dash" means that the pen's object was told about
        // the dash.
        log->push_back(gameObject().name() + "<" + other.gameObject().name());
    }
};

struct TriggerTest : PhysicsTest {
    std::vector<std::string> log;
    BoxCollider& MakeListening(const std::string& name, Vec3 position) {
        BoxCollider& c = MakeBox(name, position);
        c.gameObject().AddComponent<TriggerLog>(&log);
        return c;
    }
    // Hands over the entries and leaves the log empty, so the next check sees just what happened
    // since this call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using V = std::vector<std::string>;

TEST_F(TriggerTest, TriggerEnterFiresOnceWhenAnOverlapStartsOnBothSides) {
    BoxCollider& pen = MakeListening("pen", {-5, 0, 0});
    pen.isTrigger = true;
    // A kinematic body satisfies the rule that a pair needs a Rigidbody, while gravity leaves it
    // where the test puts it.
    pen.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    MakeListening("dash", {0, 0, 0});

    // Lets one step pass with the boxes apart, so that the move below is a real start of an
    // overlap.
    engine.Step();
    EXPECT_TRUE(Take().empty());

    pen.transform().localPosition = {0.5f, 0, 0};
    engine.Step();
    // The order is part of the check: the trigger's side is told first, then the other side.
    EXPECT_EQ(Take(), (V{"pen<dash", "dash<pen"}));
    engine.Step(5);
    EXPECT_TRUE(Take().empty()) << "staying inside is not a new enter";

    pen.transform().localPosition = {5, 0, 0};
    // The pair has to be seen apart for one step. Without it the pen would go from one overlapping
    // position to another, which is no new enter.
    engine.Step();
    pen.transform().localPosition = {0, 0, 0};
    engine.Step();
    EXPECT_EQ(Take(), (V{"pen<dash", "dash<pen"}));
}

TEST_F(TriggerTest, PairsNeedATriggerAndARigidbodyAndDifferentBodies) {
    struct Case {
        const char* name;
        bool aTrigger, bTrigger, aBody, bBody, sameBody;
        bool fires;
    };
    // A pair fires when at least one side is a trigger, at least one has a body, and the two don't
    // share the same body. The rows that don't fire break one of these conditions at a time.
    const Case cases[] = {
        {"trigger and body", true, false, false, true, false, true},
        {"two triggers, one body", true, true, true, false, false, true},
        {"no trigger", false, false, true, true, false, false},
        {"no body", true, false, false, false, false, false},
        {"one body holding both", true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = MakeObject("root", {});
        if (c.sameBody) root->AddComponent<Rigidbody>().isKinematic = true;
        BoxCollider& a = MakeListening("a", {});
        // Half a unit from a, with edges of 1, so the boxes overlap in every case and the flags
        // alone decide the outcome.
        BoxCollider& b = MakeListening("b", {0.5f, 0, 0});
        a.transform().SetParent(&root->transform());
        b.transform().SetParent(&root->transform());
        a.isTrigger = c.aTrigger;
        b.isTrigger = c.bTrigger;
        if (c.aBody) a.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        if (c.bBody) b.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        engine.Step();
        // Both sides carry a TriggerLog, so one contact gives two entries.
        EXPECT_EQ(Take().size(), c.fires ? 2u : 0u);
        // The next case builds at the same spot. The Step after this finishes the destruction, so
        // old colliders can't add contacts to its count.
        Destroy(root);
        engine.Step();
    }
}

TEST_F(TriggerTest, BodyOnAParentHearsContactsOfItsColliders) {
    GameObject* body = MakeObject("body", {});
    body->AddComponent<Rigidbody>().isKinematic = true;
    body->AddComponent<TriggerLog>(&log);
    GameObject* part = GameObject::Create("part", &body->transform());
    part->AddComponent<BoxCollider>().isTrigger = true;
    MakeBox("wall", {0.5f, 0, 0});

    engine.Step();
    // The receiver is named "body", not "part": the contact goes to the object holding the
    // Rigidbody. The wall has no listener, which leaves a single entry.
    EXPECT_EQ(Take(), (V{"body<wall"}));
}

struct Eraser : Component {
    // Changes the scene from inside a contact callback, while further contacts of the same step
    // may still be waiting.
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(TriggerTest, HandlerThatDeactivatesTheOtherSideEndsThatContactCleanly) {
    // Made without a listener, so whatever lands in the log can come from the dashes alone.
    BoxCollider& pen = MakeBox("pen", {0, 0, 0});
    pen.isTrigger = true;
    pen.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    pen.gameObject().AddComponent<Eraser>();
    std::vector<BoxCollider*> dashes;
    for (int i = 0; i < 3; ++i) {
        // Centres at 0, 0.3 and 0.6 lie within one box width of the pen, so all three contacts
        // start in the same step.
        dashes.push_back(&MakeListening("dash" + std::to_string(i), {0.3f * float(i), 0, 0}));
    }
    engine.Step();
    for (BoxCollider* d : dashes) EXPECT_FALSE(d->gameObject().activeSelf());
    EXPECT_TRUE(Take().empty()) << "an erased dash hears nothing of the contact that erased it";

    // Erased dashes come back and are erased again by the same, unmoved pen.
    for (BoxCollider* d : dashes) d->gameObject().SetActive(true);
    // Nothing has moved, yet the contacts must start anew: deactivating a dash has to end its
    // pair, or the pen would treat it as still inside and not erase it.
    engine.Step();
    for (BoxCollider* d : dashes) EXPECT_FALSE(d->gameObject().activeSelf());
}

TEST_F(TriggerTest, DestroyedSideDropsOutOfItsPairs) {
    BoxCollider& pen = MakeListening("pen", {});
    pen.isTrigger = true;
    pen.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    BoxCollider& dash = MakeListening("dash", {});
    engine.Step();
    // Drops the entries of the first contact, which isn't what this test is about.
    Take();
    Destroy(dash.gameObject());
    engine.Step(2);
    // Takes the exact place of the destroyed box. A pair left over from the old one must not
    // suppress or double the new enter.
    MakeListening("dash2", {});
    engine.Step();
    EXPECT_EQ(Take(), (V{"pen<dash2", "dash2<pen"}));
}

TEST_F(TriggerTest, NoContactsWhileTheGameClockIsStopped) {
    BoxCollider& pen = MakeListening("pen", {5, 0, 0});
    pen.isTrigger = true;
    pen.gameObject().AddComponent<Rigidbody>().isKinematic = true;
    MakeListening("dash", {});
    engine.Step();
    engine.clock().SetTimeScale(0);
    // The overlap begins while time stands still. It is held back, not lost: the first step after
    // the clock runs again reports it to both sides.
    pen.transform().localPosition = {};
    engine.Step(3);
    EXPECT_TRUE(Take().empty());
    engine.clock().SetTimeScale(1);
    engine.Step();
    EXPECT_EQ(Take().size(), 2u);
}

// --- rigid bodies ---

TEST_F(PhysicsTest, BodiesFallUnderGravityUnlessKinematicOrGravityIsOff) {
    Rigidbody& falling = MakeObject("falling", {0, 100, 0})->AddComponent<Rigidbody>();
    Rigidbody& kinematic = MakeObject("kinematic", {0, 100, 0})->AddComponent<Rigidbody>();
    kinematic.isKinematic = true;
    Rigidbody& floating = MakeObject("floating", {0, 100, 0})->AddComponent<Rigidbody>();
    floating.useGravity = false;
    floating.velocity = {1, 0, 0};

    // Sixty steps make one second, so the speed ends at 9.81 and the drop is 9.81 · 0.5 · 61/60 ≈
    // 4.987. The extra sixtieth appears because velocity is updated before position.
    engine.Step(60);
    EXPECT_NEAR(falling.velocity.y, -9.81f, 1e-3f);
    // Semi-implicit Euler over 60 steps: y drops g·t²·(1 + 1/n)/2.
    EXPECT_NEAR(falling.transform().position().y, 100 - 9.81f * 0.5f * (1 + 1.f / 60), 1e-3f);
    EXPECT_EQ(kinematic.transform().position(), (Vec3{0, 100, 0}));
    EXPECT_NEAR(floating.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(floating.transform().position().y, 100, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one 1/60 s step, mass 2, force 12 along x
    };
    // Force and Impulse divide by mass, Force and Acceleration multiply by the step: 0.1, 0.2, 6
    // and 12 in table order.
    const Case cases[] = {
        {ForceMode::Force, 12.f / 2 / 60},
        {ForceMode::Acceleration, 12.f / 60},
        {ForceMode::Impulse, 12.f / 2},
        {ForceMode::VelocityChange, 12.f},
    };
    for (const Case& c : cases) {
        Rigidbody& body = MakeObject("body", {})->AddComponent<Rigidbody>();
        body.mass = 2;
        body.useGravity = false;
        body.AddForce({12, 0, 0}, c.mode);
        engine.Step();
        EXPECT_NEAR(body.velocity.x, c.expectedVx, 1e-5f) << int(c.mode);
        engine.Step();
        EXPECT_NEAR(body.velocity.x, c.expectedVx, 1e-5f) << "a force lasts one step";
    }
}

TEST_F(PhysicsTest, DragSlowsABodyAndTheFloorStopsIt) {
    // The floor is a plain height on Physics; the body has no collider, so nothing else could stop
    // it.
    physics.floorY = 0;
    Rigidbody& body = MakeObject("body", {0, 1, 0})->AddComponent<Rigidbody>();
    body.drag = 2;
    body.velocity = {10, 0, 0};
    engine.Step(120);
    // Two seconds at drag 2 leave about 10 · e⁻⁴ ≈ 0.183. The factor 1.2 allows for stepwise
    // integration, and the next check makes sure drag doesn't reverse the motion.
    EXPECT_LT(body.velocity.x, 10 * std::exp(-2.f * 2) * 1.2f);
    EXPECT_GT(body.velocity.x, 0);
    EXPECT_FLOAT_EQ(body.transform().position().y, 0);
    EXPECT_GE(body.velocity.y, 0);
}

TEST_F(PhysicsTest, ExplosionPushesBodiesAwayWithLinearFallOffInsideItsRadius) {
    auto make = [&](const std::string& name, Vec3 at) -> Rigidbody& {
        Rigidbody& b = MakeObject(name, at)->AddComponent<Rigidbody>();
        b.useGravity = false;
        return b;
    };
    Rigidbody& near = make("near", {1, 0, 0});
    Rigidbody& mid = make("mid", {0, 0, -5});
    Rigidbody& outside = make("outside", {0, 11, 0});
    Rigidbody& heavy = make("heavy", {-1, 0, 0});
    heavy.mass = 4;
    // Impulse changes velocity at once, so the checks below need no Step.
    for (Rigidbody* b : {&near, &mid, &outside, &heavy})
        b->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);

    EXPECT_NEAR(near.velocity.x, 90, 1e-3f);  // 100 · (1 − 1/10)
    EXPECT_NEAR(mid.velocity.z, -50, 1e-3f);  // 100 · (1 − 5/10), away from the centre
    EXPECT_EQ(outside.velocity, (Vec3{}));
    EXPECT_NEAR(heavy.velocity.x, -90.f / 4, 1e-3f);
    EXPECT_NEAR(near.velocity.y, 0, 1e-5f);

    // The upwards modifier lifts: the push comes from below the centre.
    Rigidbody& lifted = make("lifted", {2, 0, 0});
    // The fall-off uses the distance to the real centre, 100 · (1 − 2/10) = 80, while the
    // direction starts two units lower, at (0, −2, 0). From there to (2, 0, 0) x and y are equal,
    // about 56.6 each.
    lifted.AddExplosionForce(100, {0, 0, 0}, 10, 2, ForceMode::VelocityChange);
    EXPECT_NEAR(lifted.velocity.Length(), 80, 1e-3f);
    EXPECT_NEAR(lifted.velocity.x, lifted.velocity.y, 1e-3f);

    // Force mode (the default) spreads the push over the next step.
    Rigidbody& gentle = make("gentle", {5, 0, 0});
    // Half the radius away halves the force to 300, which over one step at mass 1 gives a speed of
    // 5.
    gentle.AddExplosionForce(600, {0, 0, 0}, 10);
    engine.Step();
    EXPECT_NEAR(gentle.velocity.x, 300.f / 60, 1e-3f);
}

TEST_F(PhysicsTest, BadBodyInputIsRefusedWithAWarning) {
    Rigidbody& body = MakeObject("body", {})->AddComponent<Rigidbody>();
    body.useGravity = false;
    uint64_t since = Log::NextIndex();
    body.AddForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
    body.AddExplosionForce(10, {}, 0);
    body.mass = 0;
    body.AddForce({3, 0, 0}, ForceMode::Impulse);  // mass treated as 1
    // An exact 3 also shows that the NaN impulse was dropped, because a NaN in the velocity would
    // survive later additions.
    EXPECT_EQ(body.velocity, (Vec3{3, 0, 0}));
    EXPECT_EQ(Log::Lines(since).size(), 3u);
}

}  // namespace
