// The settings popup's legal controls by consent, and the banner lift of bottom controls.
#include "ui/settings_screen.h"

#include <gtest/gtest.h>

#include "platform/core/rect_transform.h"
#include "scenes/ui_kit.h"
#include "ui/bottom_ui_objects.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {
namespace {

using engine::Consent;

// Covers which legal controls the settings popup offers for each consent value, and how far bottom
// elements are raised to clear the banner. The privacy settings button and the pair of terms and
// policy buttons exclude each other. The lift is checked first as plain arithmetic, then on an
// element in a running engine.
TEST_F(HudFixture, TheLegalControlsFollowTheConsent) {
    struct Case {
        Consent consent;
        bool privacySettings;
    };
    for (const Case c : {Case{Consent::kPersonalised, true}, Case{Consent::kNonPersonalised, true},
                         Case{Consent::kUnderAge, false}, Case{Consent::kNotEligible, false},
                         Case{Consent::kUnknown, false}}) {
        // Consent is set before the popup opens, so each round shows the controls for its own
        // case.
        ads().SetConsent(c.consent);
        Tap(Find("SafeArea/TopBar/SettingsButton"));
        EXPECT_EQ(Shown("SettingsPopup/Panel/PrivacySettingsButton"), c.privacySettings) << int(c.consent);
        EXPECT_EQ(Shown("SettingsPopup/Panel/TermsOfUseButton"), !c.privacySettings) << int(c.consent);
        EXPECT_EQ(Shown("SettingsPopup/Panel/PrivacyPolicyButton"), !c.privacySettings) << int(c.consent);
        Tap(Find("SettingsPopup/Panel/CloseButton"));
    }
    EXPECT_TRUE(Logged("ShouldShowPrivacySettings -> currentConsent = PA"));
    EXPECT_TRUE(Logged("ShouldShowPrivacySettings -> return FALSE"));
}

TEST(BottomUIObjects, LiftsByTheBannerHeightPlusAMargin) {
    struct Case {
        int banner;
        float lift;
    };
    // The margin is 75, so 90 gives 165. A height of 0 gives the same 225 as a banner of 150.
    for (const Case c : {Case{0, 225}, Case{150, 225}, Case{90, 165}})
        EXPECT_EQ(BottomUIObjects::LiftFor(c.banner), c.lift) << c.banner;
}

TEST_F(EngineFixture, ABottomElementMovesUpOnceWhenItStarts) {
    auto* canvas = ui_kit::MakeCanvas("C", 0);
    auto* element = ui_kit::MakeElement("E", canvas, ui_kit::Place::Bottom({0, 40}, {100, 100}));
    element->AddComponent<BottomUIObjects>();
    const float lift = BottomUIObjects::LiftFor(engine.ads().bannerHeight());
    // Several frames reveal a lift applied more than once: with a lift of 165, y must be 205, not
    // 535.
    engine.Step(3);
    EXPECT_FLOAT_EQ(element->rectTransform()->anchoredPosition.y, 40 + lift);
}

}  // namespace
}  // namespace verdict::testing
