#include "localization/localized_labels.h"

#include "localization/localization_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace verdict {

namespace {

// The widget on the label's own object; a label without one is a scene mistake, logged.
template <class Widget>
Widget* FindWidget(const engine::Component& label, engine::Handle<Widget>& remembered) {
    remembered = label.GetComponent<Widget>();
    if (!remembered)
        engine::Log::Warn("{}: no text widget on {}", label.TypeName(), label.gameObject().Path());
    return remembered.get();
}

}  // namespace

void LanguageFollower::ShowNow() {
    // Built before the game knew its language (the loading screen), it shows English for now and
    // its language once it is next enabled or started.
    shown_ = LocalizationManager::Current() != nullptr;
    UpdateText();
}

void LanguageFollower::Start() {
    if (!shown_) ShowNow();
}

void LanguageFollower::OnEnable() {
    if (!shown_ && ReadyToShow()) ShowNow();
    if (subscription_) return;
    engine::Handle<LanguageFollower> self(this);
    subscription_ = LocalizationManager::onLanguageChanged.AddListener([self] {
        if (auto* follower = self.get()) follower->UpdateText();
    });
}

void LanguageFollower::OnDisable() {
    if (!subscription_) return;
    LocalizationManager::onLanguageChanged.RemoveListener(subscription_);
    subscription_ = 0;
}

void LocalizedLabelWorldText::UpdateText() {
    engine::WorldText* widget = FindWidget(*this, _textComponent);
    if (!widget) return;
    _localizedStrings = Localize(labelKey, &gameObject());
    _localizedFont = LocalizedFont();
    widget->text = _localizedStrings;
    widget->font = _localizedFont;
}

void LocalizedLabelUiText::UpdateText() {
    engine::Text* widget = FindWidget(*this, _textComponent);
    if (!widget) return;
    _localizedStrings = Localize(labelKey, &gameObject());
    _localizedFont = LocalizedFont();
    widget->text = _localizedStrings;
    widget->font = _localizedFont;
}

void LocalizedLabelTextRegular::UpdateText() {
    engine::Text* widget = FindWidget(*this, _textComponent);
    if (!widget) return;
    localizedText = Localize(labelKey, &gameObject());
    widget->text = localizedText;
}

}  // namespace verdict
