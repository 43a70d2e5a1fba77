/*
 * Reads the ad layer's consent whenever the screen is enabled and shows one of two sets of legal
 * controls to match. The click handlers open a configured page or hand over to the ad layer's own
 * privacy settings.
 */
#include "ui/settings_screen.h"

#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/system/url_opener.h"

namespace verdict {

using engine::Log;

namespace {

void ShowButton(const engine::Handle<engine::Button>& button, bool visible) {
    if (auto* b = button.get()) b->gameObject().SetActive(visible);
}

// A page that cannot be opened is only logged; the player stays on the screen.
void OpenPage(const std::string& url, const char* what) {
    if (!engine::UrlOpener::Get().Open(url))
        Log::Warn("SettingsScreen: the {} page '{}' could not be opened", what, url);
}

}  // namespace

void SettingsScreen::OnEnable() {
    const bool privacySettings = ShouldShowPrivacySettings();
    // The two sets use opposite conditions, so they are not shown together and one of them is
    // switched on whatever the consent is.
    ShowButton(btnPrivacySettings, privacySettings);
    ShowButton(btnTermsOfUse, !privacySettings);
    ShowButton(btnPrivacyPolicy, !privacySettings);
}

bool SettingsScreen::ShouldShowPrivacySettings() const {
    const engine::Consent consent = engine::Engine::Get().ads().consent();
    Log::Info("ShouldShowPrivacySettings -> currentConsent = " + std::string(engine::ConsentName(consent)));
    // Any other consent value counts as no answer and leads to the two links.
    if (consent == engine::Consent::kNonPersonalised || consent == engine::Consent::kPersonalised) {
        Log::Info("ShouldShowPrivacySettings -> return TRUE");
        return true;
    }
    Log::Info("ShouldShowPrivacySettings -> return FALSE");
    return false;
}

void SettingsScreen::ClickedTermsOfUse() {
    OpenPage(termsOfUseUrl, "terms-of-use");
}
void SettingsScreen::ClickedPrivacyPolicy() {
    OpenPage(privacyPolicyUrl, "privacy-policy");
}
void SettingsScreen::ClickedPrivacySettings() {
    engine::Engine::Get().ads().ShowPrivacySettings();
}

}  // namespace verdict
