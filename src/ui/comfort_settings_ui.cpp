#include "ui/comfort_settings_ui.h"

#include "content/interface_text.h"
#include "localization/localization_manager.h"
#include "ui/general_ui.h"

namespace verdict {

namespace {

comforts::TextSpeed NextSpeed(comforts::TextSpeed speed) {
    using comforts::TextSpeed;
    switch (speed) {
        case TextSpeed::Slow:
            return TextSpeed::Normal;
        case TextSpeed::Normal:
            return TextSpeed::Fast;
        case TextSpeed::Fast:
            return TextSpeed::Instant;
        case TextSpeed::Instant:
            break;
    }
    return TextSpeed::Slow;
}

void ShowSlider(const engine::Handle<engine::Slider>& slider, comforts::Bus bus) {
    if (auto* s = slider.get()) s->SetValueWithoutNotify(comforts::Volume(bus));
}

}  // namespace

void ComfortSettingsUI::OnEnable() {
    Refresh();
}

void ComfortSettingsUI::Refresh() {
    if (auto* value = textSpeedValue.get()) {
        value->text = Localize(InterfaceText::Get(comforts::LabelId(comforts::CurrentTextSpeed())), &gameObject());
        value->font = LocalizedFont();
    }
    const bool autoAdvance = comforts::AutoAdvance();
    if (auto* on = autoAdvanceOnIcon.get()) on->SetActive(autoAdvance);
    if (auto* off = autoAdvanceOffIcon.get()) off->SetActive(!autoAdvance);
    ShowSlider(musicSlider, comforts::Bus::Music);
    ShowSlider(voiceSlider, comforts::Bus::Voices);
    ShowSlider(effectsSlider, comforts::Bus::Effects);
}

void ComfortSettingsUI::OnClickTextSpeedButton() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    comforts::SetTextSpeed(NextSpeed(comforts::CurrentTextSpeed()));
    Refresh();
}

void ComfortSettingsUI::OnClickAutoAdvanceButton() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    comforts::SetAutoAdvance(!comforts::AutoAdvance());
    Refresh();
}

void ComfortSettingsUI::OnVolumeChanged(comforts::Bus bus, float volume) {
    comforts::SetVolume(bus, volume);
}

}  // namespace verdict
