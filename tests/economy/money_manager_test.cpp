// MoneyManager: the stored balance, the counter that counts to it, the red flash on a refused
// payment, and the rewarded video offered in place of a payment.
#include "economy/money_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

#include "platform/tween/tweens.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using Outcome = engine::HouseAds::RewardedOutcome;

// Fixture over the HUD's own MoneyManager. The tests compare three things that change at different
// times: the stored balance, the counter's text and the flash colour.
struct MoneyManagerTest : HudFixture {
    // Writes the store and the label directly, past ModifyMoney, so that no count or flash is
    // started and the label agrees with the store from the outset.
    void SetBalance(int value) {
        prefs->SetInt(prefs::kMoneyAmount, value);
        money->moneyTmp->text = std::to_string(value);
    }
    // The flash keeps red at 1 and lowers green and blue, so green alone tells how far it has
    // gone: 1 is white, 20/255 the reddest.
    float Green() const { return money->moneyTmp->color.g; }
};

TEST_F(MoneyManagerTest, FirstRunStoresOneHundredAndTheCounterShowsIt) {
    EXPECT_EQ(Balance(), 100);
    EXPECT_EQ(Counter(), "100");
    EXPECT_TRUE(Logged("Fresh start MoneyManager"));
    EXPECT_EQ(MoneyManager::instance.get(), money);
    EXPECT_EQ(MoneyManager::mm.get(), money);
}

TEST_F(MoneyManagerTest, AStoredBalanceIsKeptAndTheNewestManagerTakesOver) {
    prefs->SetInt(prefs::kMoneyAmount, 42);
    // Built while the first HUD is still alive, so two managers exist and the static handles have
    // to move to the later one.
    engine::GameObject* second = BuildHud();
    engine.Step();
    EXPECT_TRUE(Logged("Reset MoneyManager"));
    EXPECT_EQ(MoneyManager::instance.get(), second->GetComponent<MoneyManager>());
    EXPECT_EQ(Balance(), 42);
    EXPECT_EQ(second->GetComponent<MoneyManager>()->moneyTmp->text, "42");
}

TEST_F(MoneyManagerTest, ChangesAreStoredAtOnceAndRefusalsChangeNothingButTheColour) {
    struct Case {
        int balance, amount;
        bool accepted;
        int stored;
        bool flashes;
    };
    // The pairs sit on the borders: paying 30 out of 30 leaves 0, paying 31 is refused. In the
    // last row 2147483547 is no float value; floats of that size lie 128 apart and the nearest is
    // 2147483520, so a counter that ends on its float would show the wrong number.
    const Case cases[] = {
        {30, -30, true, 0, false},
        {30, -31, false, 30, true},
        {30, 200, true, 230, false},
        {0, 0, true, 0, false},
        {INT_MAX - 5, 10, true, INT_MAX, false},  // paid up to the limit, not refused and lost
        {INT_MAX, -10, true, INT_MAX - 10, false},
        {2147483447, 100, true, 2147483547, false},  // shown exactly, not as the nearest float
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.balance << " + " << c.amount);
        SetBalance(c.balance);
        // Widened to 64 bits because INT_MAX - 5 + 10 does not fit an int, and the overflow would
        // be undefined behaviour in the test itself.
        EXPECT_EQ(money->HaveEnoughMoney(c.amount), c.balance + int64_t(c.amount) >= 0);
        EXPECT_EQ(money->ModifyMoney(c.amount), c.accepted);
        EXPECT_EQ(Balance(), c.stored) << "the store is final before the counter moves";
        EXPECT_EQ(money->isFlashing, c.flashes);
        // Outlasts the 2 s count with its 0.1 s of settling as well as the 2 s flash, so the next
        // row starts with neither running.
        Seconds(2.5);
        EXPECT_FALSE(money->isFlashing);
        EXPECT_EQ(Counter(), std::to_string(c.stored));
    }
}

// A damaged save's negative balance reads as none at all: shown as 0, paying nothing, and a reward
// counts from 0.
TEST_F(MoneyManagerTest, ANegativeBalanceReadsAsNothing) {
    // Stored before a second HUD is built, so that a manager meets the negative value as it
    // starts.
    prefs->SetInt(prefs::kMoneyAmount, -50);
    engine::GameObject* second = BuildHud();
    engine.Step();
    auto* manager = second->GetComponent<MoneyManager>();
    EXPECT_EQ(manager->moneyTmp->text, "0");
    EXPECT_EQ(MoneyManager::Balance(), 0);
    EXPECT_TRUE(manager->HaveEnoughMoney(0));
    EXPECT_FALSE(manager->HaveEnoughMoney(-1));
    // Plain addition would give -50 + 10 = -40; counting from 0 stores 10.
    EXPECT_TRUE(manager->ModifyMoney(10));
    EXPECT_EQ(Balance(), 10);
    Seconds(2.5);
    EXPECT_EQ(manager->moneyTmp->text, "10");
}

TEST_F(MoneyManagerTest, ThePriceEqualToTheBalanceIsAffordable) {
    SetBalance(75);
    EXPECT_TRUE(money->HaveEnoughMoney(-75));
    EXPECT_FALSE(money->HaveEnoughMoney(-76));
    // 75 + INT_MAX would wrap to a negative number in int arithmetic and make a gain look
    // unaffordable.
    EXPECT_TRUE(money->HaveEnoughMoney(INT_MAX)) << "a positive amount always passes";
    EXPECT_FALSE(money->isFlashing) << "the plain test has no side effect";
}

TEST_F(MoneyManagerTest, CounterReachesTheTargetAfterTwoSecondsAndStopsATenthOfARealSecondLater) {
    // The store jumps from 100 to 300 at once while the label takes two seconds, which is why the
    // halfway value must lie strictly between them.
    ASSERT_TRUE(money->ModifyMoney(200));
    Seconds(1);
    const int halfway = std::stoi(Counter());
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 300);
    EXPECT_TRUE(money->isMoneyChanging);

    Seconds(1);
    EXPECT_EQ(Counter(), "300");
    EXPECT_TRUE(money->isMoneyChanging) << "the counter settles for 0.1 s after the count";

    // With scaled time stopped, only real time can end the wait. 0.1 s is six frames at 60 frames
    // a second: after three it still runs, after eight it is over.
    engine::Time::SetTimeScale(0);  // the settling wait is real time
    engine.Step(3);
    EXPECT_TRUE(money->isMoneyChanging);
    engine.Step(5);
    EXPECT_FALSE(money->isMoneyChanging);

    // A marker text: any further refresh by the manager would replace it with a number.
    money->moneyTmp->text = "untouched";
    engine.Step(5);
    EXPECT_EQ(Counter(), "untouched") << "no refresh once the counter has settled";
}

TEST_F(MoneyManagerTest, ASecondChangeDuringTheCountEndsOnTheLatestBalance) {
    // The store goes from 100 to 200 and then to 250. The first count ends 2 s in and the second 3
    // s in, so at 2.5 s isMoneyChanging must still be set, although the first count has already
    // finished.
    ASSERT_TRUE(money->ModifyMoney(100));
    Seconds(1);
    ASSERT_TRUE(money->ModifyMoney(50));
    EXPECT_EQ(Balance(), 250);
    Seconds(1.5);
    EXPECT_TRUE(money->isMoneyChanging) << "the first count ended, the second still runs";
    Seconds(1);
    EXPECT_EQ(Counter(), "250");
    EXPECT_FALSE(money->isMoneyChanging);
}

TEST_F(MoneyManagerTest, TwoRefusedPaymentsWithinTwoSecondsGiveOneFlash) {
    ASSERT_FALSE(money->ModifyMoney(-500));
    Seconds(0.5);
    ASSERT_FALSE(money->ModifyMoney(-500));
    // One second after the first refusal and half a second after the second. Had the second
    // restarted the flash, green would not be at its lowest here.
    Seconds(0.5);
    EXPECT_NEAR(Green(), 20 / 255.f, 1 / 255.f) << "reddest after one second";
    EXPECT_NEAR(money->moneyTmp->color.b, 20 / 255.f, 1 / 255.f);
    EXPECT_EQ(money->moneyTmp->color.r, 1.f);
    Seconds(1);
    EXPECT_FALSE(money->isFlashing) << "a second flash would still run until 2.5 s";
    EXPECT_EQ(money->moneyTmp->color, engine::Color::White());
    EXPECT_EQ(Balance(), 100);
}

TEST_F(MoneyManagerTest, AVideoOfferedInPlaceOfAPaymentRunsTheActionOnlyWhenWatched) {
    struct Case {
        const char* name;
        bool ready;
        std::optional<Outcome> outcome;
        int actionRuns;
        const char* resultLog;
        bool noAdsPopup;
    };
    const Case cases[] = {
        {"watched", true, Outcome::kWatched, 1, "Gem added watching add", false},
        {"closed early", true, Outcome::kClosed, 0, "User didn't watch add or add was not ready.", false},
        {"no video", false, std::nullopt, 0, "Ad not ready.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        SetBalance(10);
        ads().SetRewardedReady(c.ready);
        ads().SetRewardedOutcome(c.outcome);
        // The game stands still while a video is offered, so the result must arrive without scaled
        // time and then set the scale back to 1.
        engine::Time::SetTimeScale(0);
        // The ad records carry over from one row to the next, so the check below compares with
        // this count.
        const int shownBefore =
            ads().ShownCount(engine::HouseAds::AdKind::kRewardedVideo, "CourtLevel_Execution");
        int runs = 0;
        // Returns false even when the video will be watched: the payment itself is refused, and
        // the action is what the player gets in its place, some frames later.
        EXPECT_FALSE(money->ModifyMoney(
            -50, [&runs] { ++runs; }, "CourtLevel_Execution"));
        EXPECT_TRUE(money->isFlashing);
        EXPECT_EQ(runs, 0);
        engine.Step(3);
        EXPECT_EQ(runs, c.actionRuns);
        EXPECT_TRUE(Logged(c.resultLog));
        EXPECT_EQ(Balance(), 10) << "the video pays nothing by itself";
        EXPECT_EQ(Shown("NoAdsPopup"), c.noAdsPopup);
        if (c.ready) {
            EXPECT_TRUE(Logged("Showing Add => CourtLevel_Execution"));
            EXPECT_EQ(ads().ShownCount(engine::HouseAds::AdKind::kRewardedVideo, "CourtLevel_Execution"),
                      shownBefore + 1);
            EXPECT_EQ(engine::Time::timeScale(), 1.f);
        } else {
            EXPECT_TRUE(bool(money->onSuccesfullAction)) << "the action stays stored for a later offer";
        }
        Find("NoAdsPopup")->SetActive(false);
        engine::Time::SetTimeScale(1);
        // Lets this row's flash run out, so that the isFlashing check in the next row answers for
        // its own refusal.
        Seconds(2.5);
    }
}

TEST_F(MoneyManagerTest, ThePlainGemOfferUsesItsOwnPlacementAndRunsTheStoredAction) {
    ads().SetRewardedOutcome(Outcome::kWatched);
    int runs = 0;
    // AddGemWithAd takes no action of its own and runs the one stored here. The balance stays at
    // 100 because this action pays nothing.
    money->onSuccesfullAction = [&runs] { ++runs; };
    money->AddGemWithAd();
    engine.Step(3);
    EXPECT_TRUE(Logged("Showing Add => Lobby Extra 200 GEM"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Balance(), 100);
}

}  // namespace
}  // namespace verdict::testing
