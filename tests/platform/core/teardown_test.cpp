// Changes made while things are being destroyed: components and children added from teardown
// callbacks, re-parenting into and out of destroyed objects, a destroyed component's visibility,
// routines of owners that are not running or are marked, and tweens whose owner goes. Run under ASan: a
// freed object touched anywhere here fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Probe : public Component {
public:
    explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
    std::function<void(Probe&)> onDisable, onDestroy, onEnable;
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override {
        calls.push_back(tag_ + ".OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void OnDisable() override {
        calls.push_back(tag_ + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        calls.push_back(tag_ + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    std::string tag_;
};

struct TeardownTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        calls.clear();
        Log::Clear();
    }
    static bool Logged(const std::string& part) {
        for (const auto& line : Log::Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    static int Count(const std::string& call) { return int(std::count(calls.begin(), calls.end(), call)); }
};

TEST_F(TeardownTest, ComponentsAddedByTeardownCallbacksStayInertAndGoWithTheObject) {
    // Adding from OnDisable / OnDestroy grows the list the teardown walks (a use-after-free once).
    using Hook = std::function<void(Probe&)> Probe::*;
    for (Hook hook : {&Probe::onDisable, &Probe::onDestroy}) {
        calls.clear();
        Log::Clear();
        auto* go = GameObject::Create("dying");
        for (int i = 0; i < 3; ++i) {
            auto& p = go->AddComponent<Probe>("p" + std::to_string(i));
            p.*hook = [](Probe& self) {
                for (int k = 0; k < 8; ++k) self.gameObject().AddComponent<Probe>("late");
            };
        }
        Handle<GameObject> handle = go;
        Destroy(go);
        engine.Step();
        EXPECT_FALSE(handle);
        EXPECT_EQ(Count("p0.OnDestroy") + Count("p1.OnDestroy") + Count("p2.OnDestroy"), 3);
        EXPECT_EQ(Count("late.Awake") + Count("late.OnEnable") + Count("late.OnDestroy"), 0)
            << "a refused component never runs";
        EXPECT_TRUE(Logged("AddComponent<Probe> on '/dying' refused: the object is being destroyed"));
        EXPECT_EQ(World::Get().objectCount(), 0u);
    }
}

TEST_F(TeardownTest, ChildrenCreatedOrMovedDuringTeardownAreRefusedOrGoWithIt) {
    auto* root = GameObject::Create("root");
    auto* kept = GameObject::Create("kept");
    auto* child = GameObject::Create("child", &root->transform());
    Handle<GameObject> made;
    auto& p = root->AddComponent<Probe>("root");
    p.onDisable = [&](Probe& self) {
        child->transform().SetParent(&kept->transform());      // out of the dying tree
        kept->transform().SetParent(&self.transform());        // into it
        made = GameObject::Create("made", &self.transform());  // a new child
        made->AddComponent<Probe>("made");
    };
    Destroy(root);
    engine.Step();
    EXPECT_TRUE(Logged("SetParent of '/root/child' refused: '/root/child' is being destroyed"));
    EXPECT_TRUE(Logged("SetParent of '/kept' refused: '/root' is being destroyed"));
    EXPECT_TRUE(Logged("'made' was created under '/root', which is being destroyed; it goes with it"));
    EXPECT_FALSE(made);
    EXPECT_EQ(Count("made.Awake"), 0);
    EXPECT_NE(World::Get().Find("kept"), nullptr);
    EXPECT_EQ(World::Get().objectCount(), 1u);
}

TEST_F(TeardownTest, ChangingAChildListWhileItsActivationIsWalkedIsRefused) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* a = GameObject::Create("a", &parent->transform());
    auto* b = GameObject::Create("b", &parent->transform());
    auto* elsewhere = GameObject::Create("elsewhere");
    auto& p = a->AddComponent<Probe>("a");
    p.onEnable = [&](Probe&) {
        b->transform().SetAsFirstSibling();
        b->transform().SetParent(&elsewhere->transform());
    };
    parent->SetActive(true);
    EXPECT_TRUE(Logged("SetSiblingIndex of '/parent/b' refused: '/parent' is busy walking its children"));
    EXPECT_TRUE(Logged("SetParent of '/parent/b' refused: '/parent' is busy walking its children"));
    EXPECT_EQ(parent->transform().GetChild(1), &b->transform());
    // Once the walk is over the same changes go through.
    b->transform().SetParent(&elsewhere->transform());
    EXPECT_EQ(b->transform().parent(), &elsewhere->transform());
}

TEST_F(TeardownTest, AChildMovedOutOfADestroyedParentBeforeTheFrameEndsLivesOn) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    auto* doomed = GameObject::Create("doomed", &child->transform());
    child->AddComponent<Probe>("child");
    auto* other = GameObject::Create("other", &parent->transform());
    auto* dead = GameObject::Create("dead");
    Destroy(parent);
    Destroy(doomed);  // destroyed on its own: moving its parent does not save it
    EXPECT_EQ(World::Get().Find("child"), nullptr);

    child->transform().SetParent(nullptr);
    EXPECT_FALSE(child->IsDestroying());
    EXPECT_TRUE(doomed->IsDestroying());
    EXPECT_EQ(World::Get().Find("child"), child);
    Destroy(dead);
    other->transform().SetParent(&dead->transform());  // under another destroyed object: it goes too
    EXPECT_TRUE(other->IsDestroying());

    Handle<GameObject> hChild = child, hDoomed = doomed, hOther = other;
    engine.Step();
    EXPECT_TRUE(hChild);
    EXPECT_FALSE(hDoomed);
    EXPECT_FALSE(hOther);
    EXPECT_EQ(Count("child.Update"), 1) << "it keeps running";
    EXPECT_EQ(Count("child.OnDestroy"), 0);
    EXPECT_EQ(World::Get().objectCount(), 1u);
}

TEST_F(TeardownTest, ADestroyedComponentIsHiddenAtOnceAndFreedAtTheEndOfTheFrame) {
    auto* go = GameObject::Create("a");
    auto& first = go->AddComponent<Probe>("first");
    auto& second = go->AddComponent<Probe>("second");
    Destroy(&first);
    EXPECT_EQ(go->GetComponent<Probe>(), &second);
    EXPECT_EQ(go->GetComponents<Probe>(), std::vector<Probe*>{&second});
    EXPECT_EQ(World::Get().FindObjectsOfType<Probe>(), std::vector<Probe*>{&second});
    Destroy(&first);  // twice is once
    engine.Step();
    EXPECT_EQ(Count("first.OnDestroy"), 1);
    EXPECT_EQ(Count("second.OnDestroy"), 0);
    EXPECT_EQ(go->GetComponents<Probe>().size(), 1u);
}

TEST_F(TeardownTest, OnlyAnEnabledComponentOnAnActiveLiveObjectStartsARoutine) {
    int resumed = 0;
    auto loop = [&resumed]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++resumed;
        }
    };
    struct Case {
        const char* name;
        std::function<Component*()> make;
        const char* why;
    };
    const Case cases[] = {
        {"never activated",
         [] {
             auto* go = GameObject::Create("never");
             go->SetActive(false);
             return &go->AddComponent<Probe>();
         },
         "is on an inactive object"},
        {"an inactive prefab copy",
         [] {
             Prefab prefab{"copy", [](GameObject& root) { root.AddComponent<Probe>(); }};
             return static_cast<Component*>(Instantiate(prefab, nullptr, false)->GetComponent<Probe>());
         },
         "is on an inactive object"},
        {"disabled",
         [] {
             auto& p = GameObject::Create("off")->AddComponent<Probe>();
             p.SetEnabled(false);
             return &p;
         },
         "is disabled"},
        {"destroyed component",
         [] {
             auto& p = GameObject::Create("gone")->AddComponent<Probe>();
             Destroy(&p);
             return &p;
         },
         "is being destroyed"},
        {"destroyed object",
         [] {
             auto* go = GameObject::Create("gone");
             Destroy(go);
             return &go->AddComponent<Probe>();
         },
         "is being destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        Component* owner = c.make();
        EXPECT_FALSE(owner->StartCoroutine(loop(), "Loop").IsRunning());
        EXPECT_TRUE(
            Logged(std::string("Routine 'Loop' not started: Probe on '/") + owner->name() + "' " + c.why));
        engine.Step(3);
    }
    EXPECT_EQ(resumed, 0);
    auto& live = GameObject::Create("live")->AddComponent<Probe>();
    EXPECT_TRUE(live.StartCoroutine(loop()).IsRunning());
    engine.Step(3);
    EXPECT_EQ(resumed, 3);
}

class Counter : public Component {
public:
    int value = 0;
    void StartAll() {
        DelayedCall(*this, 0.5f, [this] { value = -1; });
        DoValue(*this, 0, 10, 1.f, [this](int v) { value = v; });
        To(
            *this, [this] { return value; }, [this](int v) { value = v; }, 100, 1.f);
    }
};

TEST_F(TeardownTest, TweensDieWithTheOwnerTheirCallbacksCapture) {
    // The callbacks capture `this`; the component is freed at the end of the frame it is
    // destroyed in, so a tween outliving it would write into freed memory.
    for (bool wholeObject : {false, true}) {
        auto* go = GameObject::Create("counter");
        auto& counter = go->AddComponent<Counter>();
        counter.StartAll();
        engine.Step(5);
        EXPECT_EQ(engine.tweens().activeCount(), 3u);
        if (wholeObject) {
            Destroy(go);
        } else {
            Destroy(&counter);
        }
        engine.Step(60);
        EXPECT_EQ(engine.tweens().activeCount(), 0u);
        if (!wholeObject) {
            EXPECT_NE(World::Get().Find("counter"), nullptr);
            Destroy(go);
            engine.Step();
        }
    }
}

// Everything an owner can have running; each counts its runs before and after the owner is marked.
class Doomed : public Component {
public:
    const bool* marked = nullptr;
    int* before = nullptr;
    int* after = nullptr;
    void StartAll() {
        StartCoroutine(Every([] { return NextFrame{}; }), "NextFrame");
        StartCoroutine(Every([] { return EndOfFrame{}; }), "EndOfFrame");
        StartCoroutine(Every([] { return WaitSeconds{0.2f}; }), "Sleeper");  // queued, wakes at frame 12
        StartCoroutine(AfterTween(), "AfterTween");
        DoValue(*this, 0, 100, 10.f, [this](int) { Note(); });
    }

private:
    void Note() { ++*(*marked ? after : before); }
    template <class Wait>
    Routine Every(Wait wait) {
        for (;;) {
            co_await wait();
            Note();
        }
    }
    Routine AfterTween() {
        co_await DelayedCall(*this, 30.f, [] {});  // killed with its owner, which ends the wait
        Note();
    }
};

// Marks its victim from its 12th Update (frame 12).
class Killer : public Component {
public:
    std::function<void()> kill;
    void Update() override {
        if (++updates_ == 12 && kill) kill();
    }

private:
    int updates_ = 0;
};

TEST_F(TeardownTest, NothingOfAnOwnerRunsOnceItIsMarkedEvenLaterInTheSameFrame) {
    // Each case marks the owner at frame 12 before its routines and tweens have had their turn
    // in that frame; the killer's routine and tween come first in a fresh engine.
    enum class Mark { Object, Component, Parent };
    enum class From { Update, Routine, Tween };
    struct Case {
        const char* name;
        Mark mark;
        From from;
    };
    const Case cases[] = {
        {"its object, from an Update", Mark::Object, From::Update},
        {"the component, from an Update", Mark::Component, From::Update},
        {"its parent, from an Update", Mark::Parent, From::Update},
        {"its object, from an earlier routine", Mark::Object, From::Routine},
        {"its object, from an earlier tween's completion", Mark::Object, From::Tween},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        bool marked = false;
        int before = 0, after = 0;
        auto* parent = GameObject::Create("parent");
        auto* go = GameObject::Create("doomed");
        go->transform().SetParent(&parent->transform());
        auto& killer = GameObject::Create("killer")->AddComponent<Killer>();
        auto kill = [&] {
            marked = true;
            if (c.mark == Mark::Object) Destroy(go);
            if (c.mark == Mark::Component) Destroy(go->GetComponent<Doomed>());
            if (c.mark == Mark::Parent) Destroy(parent);
        };
        auto afterTwelveFrames = [&]() -> Routine {
            co_await WaitSeconds{0.19f};
            kill();
        };
        if (c.from == From::Update) killer.kill = kill;
        if (c.from == From::Routine) killer.StartCoroutine(afterTwelveFrames(), "Killer");
        if (c.from == From::Tween) DelayedCall(killer, 0.19f, kill);
        auto& doomed = go->AddComponent<Doomed>();
        doomed.marked = &marked;
        doomed.before = &before;
        doomed.after = &after;
        doomed.StartAll();

        local.Step(11);
        ASSERT_FALSE(marked);
        EXPECT_GT(before, 0);
        local.Step(3);  // the frame it is marked in, and two more; under ASan a touch of it fails
        EXPECT_TRUE(marked);
        EXPECT_EQ(after, 0);
    }
}

TEST_F(TeardownTest, ATweenWhoseLastStepDestroysItsOwnerEndsWithoutItsCompletion) {
    auto* go = GameObject::Create("owner");
    auto& owner = go->AddComponent<Probe>("owner");
    int completed = 0, updates = 0;
    // Six frames: the sixth update is the one of its last step.
    DelayedCall(owner, 0.1f, [&completed] { ++completed; }).OnUpdate([go, &updates] {
        if (++updates == 6) Destroy(go);
    });
    engine.Step(10);
    EXPECT_EQ(updates, 6);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(World::Get().Find("owner"), nullptr);
}

}  // namespace

namespace {
std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (GameObject* r : World::Get().roots()) names.push_back(r->name());
    return names;
}
}  // namespace

TEST_F(TeardownTest, TheListOfRootsKeepsItsOrderThroughRemovalsMovesAndUnloads) {
    // Removed roots leave holes that are closed later: every reader must still see the live
    // roots in order, sibling indices must count only those, and an unload mid-way through
    // must never hand a callback a destroyed root.
    std::vector<GameObject*> r;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) r.push_back(GameObject::Create(name));
    Destroy(r[1]);
    Destroy(r[3]);
    engine.Step();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"a", "c", "e", "f"}));
    EXPECT_EQ(r[4]->transform().GetSiblingIndex(), 2u);

    r[2]->transform().SetParent(&r[0]->transform());  // a hole, then a move to the front
    r[5]->transform().SetAsFirstSibling();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"f", "a", "e"}));
    EXPECT_EQ(r[0]->transform().GetSiblingIndex(), 1u);
    r[2]->transform().SetParent(nullptr);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"f", "a", "e", "c"}));
    EXPECT_EQ(World::Get().Find("c"), r[2]);

    // Unloading visits roots in order; each one's OnDestroy looks at the world as it is then.
    std::vector<std::string> seen;
    for (GameObject* go : {r[5], r[0], r[4], r[2]}) {
        auto& p = go->AddComponent<Probe>(go->name());
        p.onDestroy = [&seen](Probe&) {
            std::string names;
            for (const std::string& n : RootNames()) names += n;
            seen.push_back(names + (World::Get().Find("e") ? "+e" : "-e"));
        };
    }
    calls.clear();
    World::Get().DestroySceneObjectsNow();
    EXPECT_EQ(seen, (std::vector<std::string>{"faec+e", "aec+e", "ec-e", "c-e"}));
    EXPECT_TRUE(World::Get().roots().empty());
}
