/*
 * Puts the stored comfort settings on the popup's rows and writes the player's changes back. The
 * two click handlers store the new value first and then call Refresh, which reads everything again
 * from comforts, so the rows keep no settings of their own. A volume change takes a shorter path
 * that rewrites only its own percentage. Widgets whose handles are empty are skipped.
 */
#include "ui/comfort_settings_ui.h"

#include <cmath>
#include <string>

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
            // Instant leaves the switch and wraps round to Slow, as would a value outside the
            // enum.
            break;
    }
    return TextSpeed::Slow;
}

void ShowPercent(const ComfortSettingsUI::VolumeControl& control, float volume) {
    // lround gives the nearest whole percent, so 0.756 shows as 76% where a plain cast would show
    // 75%.
    if (auto* p = control.percent.get()) p->text = std::to_string(int(std::lround(volume * 100))) + "%";
}

void ShowVolume(const ComfortSettingsUI::VolumeControl& control, comforts::Bus bus) {
    const float volume = comforts::Volume(bus);
    // Set without notifying, so showing a stored volume does not count as a new slider change.
    if (auto* s = control.slider.get()) s->SetValueWithoutNotify(volume);
    ShowPercent(control, volume);
}

}  // namespace

void ComfortSettingsUI::OnEnable() {
    Refresh();
}

void ComfortSettingsUI::Refresh() {
    if (auto* value = textSpeedValue.get()) {
        value->text =
            Localize(InterfaceText::Get(comforts::LabelId(comforts::CurrentTextSpeed())), &gameObject());
        value->font = LocalizedFont();
    }
    const bool autoAdvance = comforts::AutoAdvance();
    if (auto* on = autoAdvanceOnIcon.get()) on->SetActive(autoAdvance);
    if (auto* off = autoAdvanceOffIcon.get()) off->SetActive(!autoAdvance);
    ShowVolume(music, comforts::Bus::Music);
    ShowVolume(voices, comforts::Bus::Voices);
    ShowVolume(effects, comforts::Bus::Effects);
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
    // The percentage comes from the volume read back after storing, not from the argument, so the
    // label shows what comforts now holds.
    ShowPercent(bus == comforts::Bus::Music    ? music
                : bus == comforts::Bus::Voices ? voices
                                               : effects,
                comforts::Volume(bus));
}

}  // namespace verdict
