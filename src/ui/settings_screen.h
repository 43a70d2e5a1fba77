// SettingsScreen: sits on the settings popup and picks its legal controls each time it opens:
// the ad network's privacy-settings button for players who gave a consent answer, else the two
// links to the terms of use and the privacy policy.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"

namespace verdict {

class SettingsScreen : public engine::Component {
public:
    engine::Handle<engine::Button> btnTermsOfUse;
    engine::Handle<engine::Button> btnPrivacyPolicy;
    engine::Handle<engine::Button> btnPrivacySettings;
    std::string termsOfUseUrl;     // build setting (data/settings.json)
    std::string privacyPolicyUrl;  // build setting (data/settings.json)

    // True for the consents NPA and PA.
    bool ShouldShowPrivacySettings() const;
    void ClickedTermsOfUse();
    void ClickedPrivacyPolicy();
    void ClickedPrivacySettings();

protected:
    void OnEnable() override;
};

}  // namespace verdict
