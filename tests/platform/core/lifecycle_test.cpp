// Component lifecycle: the order of callbacks on create, activate, deactivate, destroy and
// scene load, and the deferred destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/engine.h"

using namespace engine;

namespace {

// Shared by all probes, so one list shows the order of callbacks across components and objects.
std::vector<std::string> calls;

// Logs each callback as its tag and the callback's name, which lets a test compare whole sequences
// and not just counts.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

struct LifecycleTest : ::testing::Test {
    Engine engine;
    void SetUp() override { calls.clear(); }
    // Hands over the log and empties it in one go, so each check sees only the calls made since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, CreateRunsAwakeAndOnEnableAtOnceThenStartBeforeTheFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    // Both callbacks have run by the time AddComponent returns, before any frame.
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child's own flag is on, but an inactive parent keeps it inactive, so its probe does not
    // wake when added.
    auto* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>("c");
    engine.Step();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    // Switched off again before any frame has run, so the Start is still owed. It comes in the
    // step below, after the second OnEnable.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
    parent->SetActive(true);  // Awake only once
    EXPECT_EQ(Take(), (V{"c.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (V{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
    auto* go = GameObject::Create("a");
    // With the object inactive, adding the probe does not wake it, which leaves time to disable
    // the component before its Awake.
    go->SetActive(false);
    auto& p = go->AddComponent<Probe>("a");
    p.SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"a.Awake"}));
    engine.Step();
    EXPECT_TRUE(Take().empty());
    // Enabling calls OnEnable at once, but Start waits for the next frame.
    p.SetEnabled(true);
    EXPECT_EQ(Take(), (V{"a.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
    auto* go = GameObject::Create("a");
    auto& p = go->AddComponent<Probe>("a");
    Handle<GameObject> hgo = go;
    Handle<Probe> hp = &p;
    engine.Step();
    Take();
    Destroy(go);
    EXPECT_TRUE(hgo);  // still there until the frame ends
    // Lookup by name already skips an object marked for destruction, though handles to it still
    // resolve until the frame ends.
    EXPECT_EQ(World::Get().Find("a"), nullptr);
    engine.Step();
    // The doomed object still gets its last Update and LateUpdate. OnDisable and OnDestroy follow
    // at the end of the frame.
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(hgo);
    EXPECT_FALSE(hp);
    EXPECT_EQ(hp.get(), nullptr);
}

TEST_F(LifecycleTest, HandleToAReusedSlotStaysNull) {
    Handle<GameObject> old = GameObject::Create("old");
    Destroy(old.get());
    engine.Step();
    // Several new objects are made so that one may take the freed slot. The old handle must stay
    // null and not resolve to the newcomer.
    for (int i = 0; i < 10; ++i) GameObject::Create("new" + std::to_string(i));
    EXPECT_FALSE(old);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Probe>("c");
    Handle<GameObject> hc = child;
    Take();
    Destroy(parent);
    engine.Step();
    EXPECT_FALSE(hc);
    auto seen = Take();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "c.OnDestroy"), seen.end());
    // The count includes inner objects, so zero shows that the child went along with the parent
    // and was not left without one.
    EXPECT_EQ(World::Get().objectCount(), 0u);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    Destroy(go);
    engine.Step();
    // OnDestroy pairs with Awake. A component that did not wake has nothing to undo, so it gets no
    // callbacks at all.
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
    auto* go = GameObject::Create("a");
    auto& p = go->AddComponent<Probe>("a");
    engine.Step();
    Take();
    // Destroying a component is deferred like destroying an object: it runs one more frame and is
    // then removed, while its owner stays.
    Destroy(&p);
    engine.Step();
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(World::Get().Find("a"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsButKeepsSurvivors) {
    auto& scenes = engine.scenes();
    scenes.Register("one", [] { GameObject::Create("inOne")->AddComponent<Probe>("one"); });
    scenes.Register("two", [] { GameObject::Create("inTwo")->AddComponent<Probe>("two"); });
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Probe>("keep");
    keeper->MarkSurvivesLoads();
    // The call only queues the load. The old scene is torn down and the new one built in the next
    // step.
    auto op = scenes.LoadSceneAsync("one");
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(scenes.loading());
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scenes.activeSceneName(), "one");
    Take();
    // Indices follow the order of registration from 0, so 1 is the second scene.
    scenes.LoadSceneAsync(1);  // by index: "two"
    engine.Step();
    auto seen = Take();
    // Old scene torn down before the new one wakes.
    auto pos = [&](const std::string& s) { return std::find(seen.begin(), seen.end(), s) - seen.begin(); };
    // Positions in the call log stand for time: the old scene's OnDestroy has to come before the
    // new scene's Awake.
    EXPECT_LT(pos("one.OnDestroy"), pos("two.Awake"));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "keep.OnDestroy"), 0);
    EXPECT_NE(World::Get().Find("keeper"), nullptr);
    EXPECT_EQ(World::Get().Find("inOne"), nullptr);
    EXPECT_NE(World::Get().Find("inTwo"), nullptr);
    EXPECT_EQ(scenes.activeSceneName(), "two");
}

// What a failed build made before it threw never wakes: a half-built scene would run and report
// faults of its own in place of the real one.
TEST_F(LifecycleTest, AFailedBuildLeavesNothingOfItselfBehind) {
    auto& scenes = engine.scenes();
    scenes.Register("broken", [] {
        GameObject::Create("halfBuilt")->AddComponent<Probe>("half");
        throw std::runtime_error("tuning.json:2:5: number overflow");
    });
    auto* keeper = GameObject::Create("keeper");
    keeper->MarkSurvivesLoads();
    Take();
    auto op = scenes.LoadSceneAsync("broken");
    // The first step runs the failing build. The second would give any leftover object its chance
    // to start and update.
    engine.Step(2);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(World::Get().Find("halfBuilt"), nullptr);
    EXPECT_NE(World::Get().Find("keeper"), nullptr);
    // Not even an Awake was logged, so objects made during a build are held back from waking until
    // the build has succeeded.
    EXPECT_TRUE(Take().empty()) << "nothing of the failed build ran";
}

TEST_F(LifecycleTest, UnknownSceneFailsWithoutTouchingTheCurrentOne) {
    GameObject::Create("here");
    auto op = engine.scenes().LoadSceneAsync("nowhere");
    // An unknown name fails inside the call itself, before any frame. The step after it shows that
    // no teardown was queued.
    EXPECT_TRUE(op->failed);
    engine.Step();
    EXPECT_NE(World::Get().Find("here"), nullptr);
}

class Wiring : public Component {
public:
    Handle<GameObject> target;  // set by the builder before Awake
    bool sawTargetInAwake = false;
    // Records whether the builder had already set the target at the moment Awake ran.
    void Awake() override { sawTargetInAwake = bool(target); }
};

TEST_F(LifecycleTest, PrefabCopiesAreFreshAndWakeAfterTheirBuild) {
    Prefab prefab{"thing", [](GameObject& root) {
                      auto& w = root.AddComponent<Wiring>();
                      // The target is set after AddComponent returns, so Awake can see it only if
                      // waking waits for the whole builder to finish.
                      w.target = GameObject::Create("part", &root.transform());
                  }};
    auto* a = Instantiate(prefab);
    // The last argument leaves this copy inactive, which puts its Awake off until SetActive is
    // called.
    auto* b = Instantiate(prefab, nullptr, false);
    auto* wa = a->GetComponent<Wiring>();
    auto* wb = b->GetComponent<Wiring>();
    EXPECT_TRUE(wa->sawTargetInAwake);
    // The builder runs anew for each copy, so each has a part of its own and shares none with the
    // other.
    EXPECT_NE(wa->target.get(), wb->target.get());
    EXPECT_EQ(wa->target->transform().parent(), &a->transform());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(wb->sawTargetInAwake);
    b->SetActive(true);
    EXPECT_TRUE(wb->sawTargetInAwake);
}

class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so failed updates are included in the total.
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    auto* go = GameObject::Create("t");
    auto& t = go->AddComponent<Thrower>();
    go->AddComponent<Probe>("after");
    Take();
    engine.Step(2);
    // A component that throws is not switched off: it is called again in the second frame.
    EXPECT_EQ(t.updates, 2);
    // The probe sits after the thrower on the same object, so its two updates show that the pass
    // carries on past the exception.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "after.Update"), 2);
}

TEST_F(LifecycleTest, ActivatingDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // The flag limits this to one spawn; otherwise every frame would add another probe and
            // the second check would see extra calls.
            if (!spawned) GameObject::Create("late")->AddComponent<Probe>("late");
            spawned = true;
        }
        bool spawned = false;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    engine.Step();
    // An object made inside Update wakes and is enabled on the spot, but the Start pass of this
    // frame is already over, so Start and the first Update come a frame later.
    EXPECT_EQ(Take(), (V{"late.Awake", "late.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (V{"late.Start", "late.Update", "late.LateUpdate"}));
}

}  // namespace
