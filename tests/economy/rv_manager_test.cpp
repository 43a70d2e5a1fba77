// RVManager: one rewarded-video request at a time, the caller's action for each result, and the
// time scale back to 1 whatever happened.
#include "economy/rv_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using Outcome = engine::HouseAds::RewardedOutcome;

// Fixture that logs which actions ran, and in what order, as names in `calls`.
struct RVManagerTest : HudFixture {
    // Read from the static handle on each call, since the manager in use can change or be null
    // once the HUD is destroyed.
    RVManager* rv() { return RVManager::rvManager.get(); }
    std::vector<std::string> calls;
    std::function<void()> Record(std::string what) {
        // Holds its own copy of the name but a pointer to the fixture, so an action must not run
        // after the test has ended.
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(RVManagerTest, TheResultRunsOnlyItsOwnActionAndRestoresTheTimeScale) {
    struct Case {
        Outcome outcome;
        const char* ran;
        const char* log;
    };
    const Case cases[] = {
        {Outcome::kWatched, "success", "TakeBribeButtonRV unlocked with watching add."},
        {Outcome::kClosed, "failure", "User didn't watch add, TakeBribeButtonRV"},
    };
    ASSERT_NE(rv(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ran);
        calls.clear();
        ads().SetRewardedOutcome(c.outcome);
        // Starts from a stopped game, so that the return to 1 is visible for both outcomes.
        engine::Time::SetTimeScale(0);
        rv()->ShowRv("TakeBribeButtonRV", Record("success"), Record("failure"));
        EXPECT_TRUE(Logged("Showing Add => TakeBribeButtonRV"));
        EXPECT_TRUE(calls.empty()) << "nothing runs before the video has ended";
        // The result comes in a later frame, not inside ShowRv; three frames are enough for it.
        engine.Step(3);
        EXPECT_EQ(calls, std::vector<std::string>{c.ran});
        EXPECT_TRUE(Logged(c.log));
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
}

TEST_F(RVManagerTest, NoVideoReadyOpensTheNoAdsPopupAndRunsNeitherAction) {
    ads().SetRewardedReady(false);
    rv()->ShowRv("Lobby_ExtraGem_200", Record("success"), Record("failure"));
    engine.Step(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("Ad not ready."));
    EXPECT_TRUE(Shown("NoAdsPopup"));
}

TEST_F(RVManagerTest, ASecondRequestBeforeTheFirstResultReplacesItsActions) {
    ads().SetRewardedOutcome(Outcome::kWatched);
    rv()->ShowRv("first", Record("first success"), Record("first failure"));
    // The network is still showing the first video, so it turns the second down at once.
    rv()->ShowRv("second", Record("second success"), Record("second failure"));
    engine.Step(3);
    // The refusal of the second request runs its failure action at once. When the first video then
    // ends as watched, the result goes to the actions now stored, so "second success" runs and
    // neither of the first pair does.
    EXPECT_EQ(calls, (std::vector<std::string>{"second failure", "second success"}));
    EXPECT_EQ(rv()->currentLocation, "second");
}

TEST_F(RVManagerTest, AnActionMayStartTheNextRequest) {
    ads().SetRewardedOutcome(Outcome::kWatched);
    // The new request is made while the first result is still being handled. If the manager
    // cleared its stored actions after running one, it would wipe out those of the new request.
    rv()->ShowRv("first", [this] { rv()->ShowRv("again", Record("again success"), Record("again failure")); },
                 {});
    engine.Step(6);
    EXPECT_EQ(calls, std::vector<std::string>{"again success"});
}

TEST_F(RVManagerTest, TheFirstLiveManagerStaysInUseUntilItIsGone) {
    RVManager* first = rv();
    engine::GameObject* other = engine::GameObject::Create("other");
    other->AddComponent<RVManager>();
    // Unlike MoneyManager, a later manager does not take over while an earlier one lives.
    EXPECT_EQ(rv(), first);

    engine::Destroy(hud);
    engine.Step();
    EXPECT_EQ(rv(), nullptr);
    // With the old manager gone the slot is empty, so the next one to be created takes it.
    engine::GameObject::Create("later")->AddComponent<RVManager>();
    EXPECT_NE(rv(), nullptr);
}

}  // namespace
}  // namespace verdict::testing
