// The lobby's execution shop, gem video and sub-screens on the shipped lobby scene.
#include "ui/lobby_ui.h"

#include <gtest/gtest.h>

#include "ui/lobby_fixture.h"

namespace verdict::testing {
namespace {

// Queued taps and key presses drive the lobby here, and the results are read back from saved
// preferences, LobbyUI's public fields and the objects shown on screen. Scene paths and preference
// keys number the methods from 1, while executionObjects and PriceOf count from 0, so position p
// goes with index p - 1. Time moves only when the engine is stepped, so checks on a faded mark
// come after a call to Seconds.
constexpr const char* kShop = "/Lobby Canvas/ExecutionScreen";
constexpr const char* kOpenShop = "/Lobby Canvas/MainMenuButtons/MenuRow/ExecutionsButton";

std::string Method(int position) {
    return std::string(kShop) + "/Panel/Execution" + std::to_string(position);
}

struct LobbyTest : LobbyFixture {
    // A failed ASSERT in here ends only this helper, not the calling test, so later failures in
    // the same test may stem from a shop that never opened.
    void OpenShop() {
        TapPath(kOpenShop);
        ASSERT_TRUE(Shown(kShop));
    }
    // Takes a position from 1 up; 0 would turn into a huge index in the cast to size_t.
    float MarkAlpha(int position) {
        return lobby->executionObjects[size_t(position - 1)].selectionMark->color.a;
    }
};

TEST_F(LobbyTest, AFirstLobbyOwnsAndSelectsTheFirstMethodAndPricesTheOthers) {
    Seconds(1.2);  // the selection mark fades in
    EXPECT_EQ(prefs->GetInt(prefs::kSelectedExecution), 1);
    EXPECT_EQ(prefs->GetInt(prefs::ExecutionBoughtKey(1)), 1);
    for (int p = 2; p <= 6; ++p) {
        EXPECT_EQ(prefs->GetInt(prefs::ExecutionBoughtKey(p)), 0) << p;
        EXPECT_GT(lobby->PriceOf(p - 1), 0) << p;
        EXPECT_TRUE(lobby->executionObjects[size_t(p - 1)].priceTag->activeSelf()) << p;
    }
    EXPECT_FALSE(lobby->executionObjects[0].priceTag->activeSelf());
    EXPECT_FLOAT_EQ(MarkAlpha(1), 1);
    EXPECT_FLOAT_EQ(MarkAlpha(2), 0);
    EXPECT_EQ(lobby->executionCountTMP->text, "1");
}

TEST_F(LobbyTest, BuyingWithExactlyTheBalanceLeavesZeroAndSelectsTheMethod) {
    // Index 2 is the price of the method at position 3, the one tapped below. A balance equal to
    // the price is the smallest that must succeed, and it has to end at exactly 0.
    const int price = lobby->PriceOf(2);
    SetBalance(price);
    OpenShop();
    TapPath(Method(3));
    Seconds(2.5);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(prefs->GetInt(prefs::ExecutionBoughtKey(3)), 1);
    EXPECT_EQ(prefs->GetInt(prefs::kSelectedExecution), 3);
    EXPECT_FALSE(lobby->executionObjects[2].priceTag->activeSelf());
    EXPECT_FLOAT_EQ(MarkAlpha(3), 1);
    EXPECT_FLOAT_EQ(MarkAlpha(1), 0);
    EXPECT_EQ(lobby->executionCountTMP->text, "2");
    EXPECT_FALSE(Shown("/HUD/NotEnoughGemsPopup"));
}

TEST_F(LobbyTest, ABuyOneGemShortFlashesStoresNothingAndOffersGems) {
    const int price = lobby->PriceOf(1);
    // One gem below the price is the largest balance that must still be refused.
    SetBalance(price - 1);
    OpenShop();
    // The unaffordable price shows in its warning colour.
    EXPECT_EQ(lobby->executionObjects[1].priceText->color, lobby->unaffordablePriceColor);
    TapPath(Method(2));
    // These checks follow directly on the tap's two frames, so the flash must still be running and
    // the popup already open.
    EXPECT_TRUE(money->isFlashing);
    EXPECT_TRUE(Shown("/HUD/NotEnoughGemsPopup"));
    EXPECT_EQ(Balance(), price - 1);
    EXPECT_EQ(prefs->GetInt(prefs::ExecutionBoughtKey(2)), 0);
    EXPECT_EQ(prefs->GetInt(prefs::kSelectedExecution), 1);
}

TEST_F(LobbyTest, OneTapOrBackPressClosesTheShopAfterTheGemsPopupWasClosedByItsButton) {
    // Both rounds share one scene, so the second can open the shop only if the first left the main
    // menu showing again.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close control");
        SetBalance(0);
        OpenShop();
        TapPath(Method(2));
        TapPath("/HUD/NotEnoughGemsPopup/Panel/CloseButton");
        ASSERT_FALSE(Shown("/HUD/NotEnoughGemsPopup"));
        if (backKey) {
            engine.input().QueueKey(engine::Key::Back);
            // A single press has to close the shop: it must neither be spent on the popup that is
            // already gone nor reach the quit popup.
            engine.Step();
        } else {
            TapPath(std::string(kShop) + "/Panel/CloseButton");
        }
        EXPECT_FALSE(Shown(kShop));
        EXPECT_TRUE(Shown("/Lobby Canvas/MainMenuButtons"));
        EXPECT_FALSE(Shown("/HUD/QuitPopup"));
    }
}

TEST_F(LobbyTest, TappingAnOwnedMethodOnlyMovesTheMark) {
    // Ownership is stored after the lobby has started, so the tap must respect a value that was
    // not there at start-up.
    prefs->SetInt(prefs::ExecutionBoughtKey(4), 1);
    SetBalance(50);
    OpenShop();
    TapPath(Method(4));
    Seconds(1.2);
    EXPECT_EQ(prefs->GetInt(prefs::kSelectedExecution), 4);
    EXPECT_EQ(Balance(), 50);
    EXPECT_FLOAT_EQ(MarkAlpha(4), 1);
    EXPECT_FLOAT_EQ(MarkAlpha(1), 0);
}

TEST_F(LobbyTest, ANonMethodButtonLogsAndStoresNothing) {
    // Indices run from 0 to 5 here, so -1 and 6 lie just outside either end. Each call must log
    // once, which makes the expected count 2.
    lobby->OnClickExecutionButton(-1);
    lobby->OnClickExecutionButton(6);
    EXPECT_EQ(CountLogged("Error in executionButton"), 2);
    EXPECT_EQ(prefs->GetInt(prefs::kSelectedExecution), 1);
}

TEST_F(LobbyTest, TheCloseControlAndTheBackKeyReturnToTheMainMenu) {
    OpenShop();
    EXPECT_FALSE(Shown("/Lobby Canvas/MainMenuButtons"));
    TapPath(std::string(kShop) + "/Panel/CloseButton");
    EXPECT_FALSE(Shown(kShop));
    EXPECT_TRUE(Shown("/Lobby Canvas/MainMenuButtons"));
    OpenShop();
    engine.input().QueueKey(engine::Key::Back);
    engine.Step();
    EXPECT_FALSE(Shown(kShop));
    EXPECT_TRUE(Shown("/Lobby Canvas/MainMenuButtons"));
}

TEST_F(LobbyTest, TheGemVideoPaysOnlyWhenWatched) {
    using Outcome = engine::HouseAds::RewardedOutcome;
    struct Case {
        bool ready;
        std::optional<Outcome> outcome;
        int gained;
        bool noAdsPopup;
    };
    for (const Case c : {Case{true, Outcome::kWatched, 200, false}, Case{true, Outcome::kClosed, 0, false},
                         Case{false, std::nullopt, 0, true}}) {
        SetBalance(30);
        ads().SetRewardedReady(c.ready);
        ads().SetRewardedOutcome(c.outcome);
        TapPath("/Lobby Canvas/MainMenuButtons/MenuRow/GemVideoButton");
        Seconds(3);
        EXPECT_EQ(Balance(), 30 + c.gained) << c.ready;
        EXPECT_EQ(engine::Time::timeScale(), 1.f) << c.ready;
        EXPECT_EQ(Shown("/HUD/NoAdsPopup"), c.noAdsPopup) << c.ready;
        // Hiding the popup by hand keeps the cases independent of their order, since one left open
        // would count as shown in the next round.
        if (auto* popup = At("/HUD/NoAdsPopup")) popup->SetActive(false);
    }
}

// A damaged choice is mended to the first method, so the court never plays a method the lobby
// does not show as chosen.
struct DamagedSelectionTest : LobbyFixture, ::testing::WithParamInterface<int> {
    // Runs before the scene is built, so the lobby meets the damaged value when it starts.
    void Prepare() override { prefs->SetInt(prefs::kSelectedExecution, GetParam()); }
};

TEST_P(DamagedSelectionTest, FallsBackToTheFirstMethod) {
    Seconds(1.2);
    EXPECT_EQ(prefs->GetInt(prefs::kSelectedExecution), 1);
    EXPECT_FLOAT_EQ(lobby->executionObjects[0].selectionMark->color.a, 1);
}

// Valid positions are 1 to 6: 0 and 7 are the nearest values outside, and -1 covers negatives.
INSTANTIATE_TEST_SUITE_P(Values, DamagedSelectionTest, ::testing::Values(0, 7, -1));

}  // namespace
}  // namespace verdict::testing
