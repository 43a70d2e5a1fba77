// The frame's passes walk only the components whose classes have the call, keep creation order
// across removals, and a Start pass that is skipped on quiet frames still starts late arrivals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

struct Tagged : Component {
    explicit Tagged(std::string name) : tag(std::move(name)) {}
    std::string tag;
};
struct UpdateOnly : Tagged {
    using Tagged::Tagged;
    void Update() override { calls.push_back(tag + ".Update"); }
};
struct LateOnly : Tagged {
    using Tagged::Tagged;
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
};
struct Quiet : Tagged {
    using Tagged::Tagged;
    void Start() override { calls.push_back(tag + ".Start"); }
};
// Overrides out of reach of the engine must still be called, also in a derived class.
class Hidden : public Tagged {
public:
    using Tagged::Tagged;

private:
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
};
class HiddenChild : public Hidden {
public:
    using Hidden::Hidden;
};

struct FrameListsTest : ::testing::Test {
    Engine engine;
    void SetUp() override { calls.clear(); }
    std::vector<std::string> Frame() {
        calls.clear();
        engine.Step();
        return calls;
    }
};

using V = std::vector<std::string>;

TEST_F(FrameListsTest, EachPassCallsItsComponentsInCreationOrderAcrossRemovals) {
    auto* go = GameObject::Create("a");
    go->AddComponent<LateOnly>("l1");
    auto& u1 = go->AddComponent<UpdateOnly>("u1");
    go->AddComponent<Quiet>("q");
    go->AddComponent<HiddenChild>("h");
    go->AddComponent<UpdateOnly>("u2");
    go->AddComponent<LateOnly>("l2");
    EXPECT_EQ(Frame(), (V{"q.Start", "u1.Update", "h.Update", "u2.Update", "l1.LateUpdate", "h.LateUpdate",
                          "l2.LateUpdate"}));
    Destroy(&u1);
    engine.Step();  // removed at the end of this frame, the lists close up
    go->AddComponent<UpdateOnly>("u3");
    go->AddComponent<LateOnly>("l3");
    EXPECT_EQ(Frame(), (V{"h.Update", "u2.Update", "u3.Update", "l1.LateUpdate", "h.LateUpdate",
                          "l2.LateUpdate", "l3.LateUpdate"}));
}

TEST_F(FrameListsTest, StartComesTheFrameAfterEnablingEvenAfterQuietFrames) {
    auto* go = GameObject::Create("a");
    auto& late = go->AddComponent<Quiet>("late");
    late.SetEnabled(false);
    auto& off = GameObject::Create("b")->AddComponent<Quiet>("off");
    off.gameObject().SetActive(false);
    engine.Step(5);
    calls.clear();
    late.SetEnabled(true);
    EXPECT_EQ(Frame(), (V{"late.Start"}));
    EXPECT_TRUE(Frame().empty());
    off.gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (V{"off.Start"}));
}

}  // namespace
