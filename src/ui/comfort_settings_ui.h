// ComfortSettingsUI: the settings popup's rows beyond the sound toggles: text speed (cycles
// slow, normal, fast, instant), auto-advance (on or off) and the three volume sliders. Every
// change is stored at once and takes effect at once; the rows show the stored values each time
// the popup opens.
#pragma once

#include "flow/player_comforts.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"

namespace verdict {

class ComfortSettingsUI : public engine::Component {
public:
    engine::Handle<engine::Text> textSpeedValue;
    engine::Handle<engine::GameObject> autoAdvanceOnIcon, autoAdvanceOffIcon;
    struct VolumeControl {
        engine::Handle<engine::Slider> slider;
        engine::Handle<engine::Text> percent;  // "80%"
    };
    VolumeControl music, voices, effects;

    void OnClickTextSpeedButton();
    void OnClickAutoAdvanceButton();
    void OnVolumeChanged(comforts::Bus bus, float volume);
    // The rows from the stored settings.
    void Refresh();

protected:
    void OnEnable() override;
};

}  // namespace verdict
