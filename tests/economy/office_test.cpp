// Office decorations on the shipped lobby: price rule, purchase order, taps during an unlock, the
// tour and the back key.
#include "economy/office.h"

#include <gtest/gtest.h>

#include "ui/lobby_fixture.h"

namespace verdict::testing {
namespace {

// Absolute paths from the root objects of the lobby scene. TapPath and Shown look parts up by
// them, so they have to follow the hierarchy of the shipped lobby.
constexpr const char* kScreen = "/Lobby Canvas/DecorationScreen";
constexpr const char* kBuy = "/Lobby Canvas/DecorationScreen/Buttons/DecorateButton";
constexpr const char* kTour = "/Lobby Canvas/DecorationScreen/Buttons/TourButton";
constexpr const char* kStop = "/Lobby Canvas/DecorationScreen/Buttons/StopTourButton";
constexpr const char* kBack = "/Lobby Canvas/DecorationScreen/Buttons/BackButton";

// Fixture that works the decoration screen by taps, as a player does. OpenScreen() has to come
// first, since the buttons sit on that screen.
struct OfficeTest : LobbyFixture {
    void OpenScreen() {
        TapPath("/Lobby Canvas/MainMenuButtons/MenuRow/OfficeButton");
        ASSERT_TRUE(Shown(kScreen));
    }
    // Taps the buy button and lets the piece arrive.
    void Buy() {
        TapPath(kBuy);
        // Waits for the camera move and the pop of the piece, plus 0.3 s. A purchase tried earlier
        // would be ignored, because taps during an unlock buy nothing.
        Seconds(office->cameraSwitchDuration + office->popDuration + 0.3);
    }
    int ShownPieces() const {
        int n = 0;
        for (const auto& d : office->decorations) n += d.piece->activeSelf();
        return n;
    }
};

// Piece n, counted from 0, costs 5 + 20n: 5, 25 and 45 take 1000 down to 995, 970 and 925, and the
// label then offers the fourth for 65.
TEST_F(OfficeTest, PricesRiseByTwentyAndPiecesAppearInOrder) {
    ASSERT_GE(office->decorations.size(), 36u);
    SetBalance(1000);
    OpenScreen();
    EXPECT_EQ(office->decorationCostTMP->text, "5");
    Buy();
    EXPECT_EQ(Balance(), 995);
    Buy();
    EXPECT_EQ(Balance(), 970);
    Buy();
    EXPECT_EQ(Balance(), 925);
    EXPECT_EQ(prefs->GetInt(prefs::kDecorationCount), 3);
    EXPECT_EQ(office->decorationCostTMP->text, "65");
    EXPECT_EQ(office->decorationCountTMP->text, "3");
    for (size_t i = 0; i < office->decorations.size(); ++i)
        EXPECT_EQ(office->decorations[i].piece->activeSelf(), i < 3) << i;
    // The pop animates the scale, so the newest piece must end at exactly full size.
    EXPECT_EQ(office->decorations[2].piece->transform().localScale.x, 1.f);
}

TEST_F(OfficeTest, TapsDuringAnUnlockChargeNothingAndTheScreenStaysOpen) {
    SetBalance(100);
    OpenScreen();
    TapPath(kBuy);
    ASSERT_TRUE(office->isUnlocking);
    // These taps fall inside the unlock of the first. A single price of 5 is taken, which leaves
    // 95 and one piece.
    TapPath(kBuy);
    TapPath(kBuy);
    engine.input().QueueKey(engine::Key::Back);  // the closing action waits for the piece
    engine.Step();
    EXPECT_TRUE(Shown(kScreen));
    EXPECT_EQ(Balance(), 95);
    Seconds(3);
    EXPECT_EQ(prefs->GetInt(prefs::kDecorationCount), 1);
    EXPECT_EQ(ShownPieces(), 1);
    TapPath(kBack);
    EXPECT_FALSE(Shown(kScreen));
    EXPECT_TRUE(Shown("/Lobby Canvas/MainMenuButtons"));
}

TEST_F(OfficeTest, TooFewGemsOpensThePopupAndBuysNothing) {
    // One gem short of the first price of 5.
    SetBalance(4);
    OpenScreen();
    TapPath(kBuy);
    EXPECT_TRUE(Shown("/HUD/NotEnoughGemsPopup"));
    EXPECT_FALSE(office->isUnlocking);
    Seconds(2);
    EXPECT_EQ(Balance(), 4);
    EXPECT_EQ(prefs->GetInt(prefs::kDecorationCount), 0);
}

TEST_F(OfficeTest, TheBackKeyDuringTheTourEndsTheTourNotTheScreen) {
    OpenScreen();
    TapPath(kTour);
    EXPECT_TRUE(decorations->isInspecting);
    EXPECT_TRUE(Shown(kStop));
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_FALSE(Shown(kBack));
    Seconds(4);  // the camera travels, always facing the room's centre
    auto& cam = *engine::Camera::main();
    const engine::Vec3 toCenter = (decorations->center->position() - cam.transform().position()).Normalized();
    // A dot product of 0.999 allows the view to stray about 2.5 degrees from the centre.
    EXPECT_GT(engine::Dot(cam.transform().forward(), toCenter), 0.999f);

    // The key ends the innermost thing that is open. The tour takes it, so the screen below must
    // still be shown after the same frame.
    engine.input().QueueKey(engine::Key::Back);
    engine.Step();
    EXPECT_FALSE(decorations->isInspecting);
    EXPECT_TRUE(Shown(kScreen));
    // Time for the camera to get back to its default place and for the buttons to return.
    Seconds(1.2);
    EXPECT_TRUE(Shown(kBuy));
    EXPECT_TRUE(Shown(kBack));
    EXPECT_TRUE(Shown(kTour));
    EXPECT_LT((cam.transform().position() - decorations->defaultCamera->position()).Length(), 1e-3f);
}

// Every piece can be bought; once all are, the buy button stays hidden (on opening and after a tour).
struct FullOfficeTest : OfficeTest {
    // A count far above the number of pieces. The office must show them all and not index past the
    // end of its list.
    void Prepare() override { prefs->SetInt(prefs::kDecorationCount, 1000); }
};

TEST_F(FullOfficeTest, TheBuyButtonIsHiddenWhenNothingIsLeft) {
    const int total = int(office->decorations.size());
    EXPECT_EQ(ShownPieces(), total);
    // Opening the screen decides the button from the stored count, so changing the count between
    // two openings is enough, even with all pieces already standing.
    prefs->SetInt(prefs::kDecorationCount, total - 1);
    OpenScreen();
    EXPECT_TRUE(Shown(kBuy));  // the last piece is for sale too
    TapPath(kBack);
    prefs->SetInt(prefs::kDecorationCount, total);
    SetBalance(100000);
    OpenScreen();
    EXPECT_FALSE(Shown(kBuy));
    // Called directly because the hidden button cannot be tapped; with nothing left to unlock it
    // must not charge.
    office->UnlockNextDecoration();
    EXPECT_EQ(Balance(), 100000);
    TapPath(kTour);
    TapPath(kStop);
    Seconds(1.5);
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_TRUE(Shown(kBack));
}

}  // namespace
}  // namespace verdict::testing
