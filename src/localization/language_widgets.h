// Small screens of the localization: the level and day texts with a number, the name of the
// current language, and the developer buttons that switch the language while the game runs.
#pragma once

#include <string>

#include "localization/languages.h"
#include "localization/localized_labels.h"
#include "platform/core/event.h"
#include "platform/ui/widgets.h"

namespace verdict {

// "Level {0}" and "Day {0} complete!" with the current level number.
class UI_Controller : public LanguageFollower {
public:
    engine::Handle<engine::Text> Level;        // plain text
    engine::Handle<engine::Text> DayComplete;  // plain text
    engine::Handle<engine::Text> LevelTMP;     // takes the language's font
    int _currentLevel = 1;

    void UpdateText() override;
};

// Shows the current language by its name ("French").
class SystemLanguageScript : public LanguageFollower {
public:
    engine::Handle<engine::Text> systemLanguage;

    void UpdateText() override;
};

// A developer button that switches the language to `localizationLanguage` when pressed.
class Debug_LocaliziationButton : public engine::Component {
public:
    LocalizationLanguageEnum localizationLanguage = LocalizationLanguageEnum::English;  // set in the scene
    engine::Handle<engine::Button> btn;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<>::Token listener_ = 0;
};

}  // namespace verdict
