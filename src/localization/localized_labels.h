// Components that show the translation of an English text and re-read it when the language is
// switched at run time. Each refreshes when it first starts and follows switches only while it
// is active: an inactive one misses a switch and keeps its old text until the next one.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"

namespace verdict {

// The shared part: refresh at start, follow the manager's language switches while active. A
// label whose key is set refreshes already when it is first enabled, so the frame that first
// draws it shows the translation, never the English text for a frame.
class LanguageFollower : public engine::Component {
public:
    virtual void UpdateText() = 0;
    // The first refresh now (when a builder has just set the key).
    void ShowNow();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Whatever the refresh reads has been set (a label's key); false waits for Start.
    virtual bool ReadyToShow() const { return false; }

private:
    engine::Event<>::Token subscription_ = 0;  // 0: not subscribed
    bool shown_ = false;
};

// A text in the 3D world, in the current language's font.
class LocalizedLabelWorldText : public LanguageFollower {
public:
    std::string labelKey;  // the English text, set in the scene
    std::string _localizedStrings;
    std::string _localizedFont;
    engine::Handle<engine::WorldText> _textComponent;

    void UpdateText() override;

protected:
    bool ReadyToShow() const override { return !labelKey.empty(); }
};

// An interface text, in the current language's font.
class LocalizedLabelUiText : public LanguageFollower {
public:
    std::string labelKey;
    std::string _localizedStrings;
    std::string _localizedFont;
    engine::Handle<engine::Text> _textComponent;

    void UpdateText() override;

protected:
    bool ReadyToShow() const override { return !labelKey.empty(); }
};

// An interface text that keeps its own font.
class LocalizedLabelTextRegular : public LanguageFollower {
public:
    std::string labelKey;
    engine::Handle<engine::Text> _textComponent;
    std::string localizedText;

    void UpdateText() override;

protected:
    bool ReadyToShow() const override { return !labelKey.empty(); }
};

}  // namespace verdict
