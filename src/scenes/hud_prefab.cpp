// Sections: tuning · small builders · top bar · popups · assembly
#include "scenes/hud_prefab.h"

#include <functional>

#include "content/interface_text.h"
#include "economy/money_manager.h"
#include "economy/rv_manager.h"
#include "flow/player_comforts.h"
#include "localization/localized_labels.h"
#include "platform/core/rect_transform.h"
#include "platform/log/log.h"
#include "scenes/palette.h"
#include "scenes/tuning_file.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"
#include "ui/comfort_settings_ui.h"
#include "ui/general_ui.h"
#include "ui/history_ui.h"
#include "ui/keyboard_controls.h"
#include "ui/no_ads_available.h"
#include "ui/settings_screen.h"
#include "ui/stacked_rows.h"
#include "ui/ui_scaler.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui_kit::Place;

// --- tuning ---

void HudTuning::ReadFields(engine::JsonFields& f) {
    // The values are taken as they are. The dot count is checked later: MakeHudPrefab warns about
    // it and BuildTopBar clamps it.
    f.Field("sortingOrder", sortingOrder);
    f.Field("popupSortingOrder", popupSortingOrder);
    f.Field("topBarHeight", topBarHeight);
    f.Field("phaseDotCount", phaseDotCount);
    f.Field("phaseDotSize", phaseDotSize);
    f.Field("phaseDotSpacing", phaseDotSpacing);
    f.Field("endSymbolWidth", endSymbolWidth);
    f.Field("endSymbolMinFontSize", endSymbolMinFontSize);
    f.Field("phaseDotSprite", phaseDotSprite);
    f.Field("passedLevelSprite", passedLevelSprite);
    f.Field("gemSprite", gemSprite);
    f.Field("popupWidth", popupWidth);
    f.Field("settingsRowsTop", settingsRowsTop);
    f.Field("settingsRowSpacing", settingsRowSpacing);
    f.Field("settingsPanelLift", settingsPanelLift);
    f.Field("keyboardFocus", keyboardFocus);
}

void LegalPages::ReadFields(engine::JsonFields& f) {
    // BuildInto and BuildSettingsPopup hand both addresses on, to GeneralUI and to SettingsScreen,
    // so the two work from the same pages.
    f.Field("termsOfUseUrl", termsOfUseUrl);
    f.Field("privacyPolicyUrl", privacyPolicyUrl);
}

namespace {

constexpr int kMaxPhaseDots = 6;  // wider rows leave the top bar

// Palette of the interface shell.
constexpr Color kBarColor{0.07f, 0.09f, 0.15f, 1};  // opaque: a sheet sliding under it never shows through
constexpr Color kDimColor{0, 0, 0, 0.62f};
constexpr Color kButtonColor{0.2f, 0.45f, 0.85f, 1};
constexpr Color kRowColor{0.18f, 0.22f, 0.34f, 1};
constexpr Color kOnColor{0.22f, 0.68f, 0.36f, 1};
constexpr Color kOffColor{0.78f, 0.26f, 0.26f, 1};
constexpr Color kDotColor{0.45f, 0.5f, 0.62f, 1};
constexpr Color kDateColor{0.93f, 0.4f, 0.62f, 1};
constexpr Color kSpecialColor{0.96f, 0.76f, 0.2f, 1};
constexpr Color kQuietColor{0.36f, 0.38f, 0.46f, 1};

// --- small builders ---

// The English text of an interface id, shown in the current language (and re-read when the
// language is switched while the game runs).
void Localized(GameObject* textObject, std::string_view id) {
    // Takes a null object or one without a Text and does nothing, so callers need not check first.
    auto* text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    auto& label = textObject->AddComponent<LocalizedLabelUiText>();
    // The key is the English text itself, not the id. A changed English text is therefore a
    // changed key for the translations.
    label.labelKey = InterfaceText::Get(id);
    label._textComponent = text;
    // Puts the English text in at once, so the label is not blank before the component has set the
    // translated one.
    text->text = label.labelKey;
}

GameObject* Button(std::string name, GameObject* parent, const Place& place, std::string_view textId,
                   Color color, std::function<void()> onClick, float fontSize = 50) {
    // The button is made with an empty label, because the text comes from an interface id and
    // Localized has to attach the component that follows the language.
    GameObject* button =
        ui_kit::MakeButton(std::move(name), parent, place, {}, color, fontSize, std::move(onClick));
    if (auto* label = ui_kit::LabelOf(button)) Localized(&label->gameObject(), textId);
    return button;
}

GameObject* Label(std::string name, GameObject* parent, const Place& place, std::string_view textId,
                  float fontSize, Color color = Color::White()) {
    GameObject* text = ui_kit::MakeText(std::move(name), parent, place, {}, fontSize, color);
    Localized(text, textId);
    return text;
}

// Calls a GeneralUI handler while that interface still exists.
std::function<void()> Call(engine::Handle<GeneralUI> ui, void (GeneralUI::*handler)()) {
    // Captures the handle, not a pointer, so a tap that arrives after GeneralUI is gone finds null
    // and does nothing.
    return [ui, handler] {
        if (auto* u = ui.get()) (u->*handler)();
    };
}

// A settings row: the label on the left, an ON and an OFF pill on the right (one shows).
// The settings rows' labels: one size for every row, room for the longer languages.
constexpr float kRowLabelSize = 44;

// The whole row is the button, not just the pill. The handles to both pills go back through onIcon
// and offIcon, so that their owner can swap them when the setting changes. A new row shows ON
// whatever the stored setting is, until the owner updates it.
GameObject* Toggle(std::string name, GameObject* parent, float y, std::string_view textId,
                   std::function<void()> onClick, engine::Handle<GameObject>& onIcon,
                   engine::Handle<GameObject>& offIcon) {
    GameObject* row = ui_kit::MakeButton(std::move(name), parent, Place::Top({0, y}, {700, 130}), {},
                                         kRowColor, 50, std::move(onClick));
    if (auto* label = ui_kit::LabelOf(row)) {
        label->alignment = engine::Text::Align::MiddleLeft;
        label->fontSize = kRowLabelSize;
        label->rectTransform()->SetOffsetMin({40, 12});
        // The pill is 180 wide and centred 120 from the right edge, so it begins 210 from that
        // edge. The label stops at 225, which leaves 15 between them.
        label->rectTransform()->SetOffsetMax({-225, -12});  // clear of the pill
        Localized(&label->gameObject(), textId);
    }
    auto pill = [&](const char* pillName, std::string_view pillText, Color color) {
        GameObject* go = ui_kit::MakeImage(pillName, row, Place::At({1, 0.5f}, {-120, 0}, {180, 86}), color);
        Label("Label", go, Place::Fill(), pillText, 40);
        return go;
    };
    // Both pills lie in the same place, so exactly one should be active at a time; OFF is the one
    // hidden at first.
    onIcon = pill("OnIcon", "hud.on", kOnColor);
    offIcon = pill("OffIcon", "hud.off", kOffColor);
    offIcon->SetActive(false);
    return row;
}

// A full-screen popup: a dimmed backdrop that takes every tap, and a centred panel with a title.
// It draws on its own canvas order, so a popup opened from a screen above the HUD shows over it.
GameObject* Popup(std::string name, GameObject* root, Vec2 panelSize, std::string_view titleId,
                  GameObject** panel, const HudTuning& t) {
    // Returns the whole popup and gives the inner panel back through the out parameter, for the
    // caller to fill. The popup is still active on return: each builder hides it once its content
    // is in place.
    GameObject* popup = ui_kit::MakeElement(std::move(name), root, Place::Fill());
    auto& canvas = popup->AddComponent<engine::Canvas>();
    canvas.sortingOrder = t.popupSortingOrder;
    // The popup is a child of the HUD, which has a canvas of its own. The override makes
    // popupSortingOrder count here instead of the HUD's order.
    canvas.overrideSorting = true;
    // The backdrop is made before the panel, so the panel and its buttons lie over it and get
    // their taps first.
    ui_kit::MakeImage("Dim", popup, Place::Fill(), kDimColor);
    *panel = ui_kit::MakeImage("Panel", popup, Place::Center({0, 0}, panelSize), palette::kPanel);
    Label("Title", *panel, Place::Top({0, 50}, {panelSize.x - 80, 110}), titleId, 64);
    return popup;
}

// --- top bar ---

void BuildTopBar(GameObject* safeArea, GeneralUI& ui, MoneyManager& money, const HudTuning& t) {
    engine::Handle<GeneralUI> handle = &ui;
    GameObject* bar = ui_kit::MakeImage("TopBar", safeArea, Place::TopStretch(t.topBarHeight), kBarColor);
    // Leaves 20 free above and below whatever is centred in the bar: a bar 160 high gives sections
    // 120 high.
    const float inner = t.topBarHeight - 40;

    ui.settingsButtonObject =
        Button("SettingsButton", bar, Place::At({0, 0.5f}, {150, 0}, {240, inner}), "hud.settings",
               kButtonColor, Call(handle, &GeneralUI::OnClickSettingsButton), 40);
    ui.settingsButtonObject->AddComponent<KeyboardIgnored>();

    GameObject* gems =
        ui_kit::MakeImage("GemSection", bar, Place::At({1, 0.5f}, {-170, 0}, {280, inner}), kRowColor);
    ui_kit::MakeImage("GemIcon", gems, Place::At({0, 0.5f}, {55, 0}, {70, 70}), palette::kGem, t.gemSprite);
    GameObject* counter = ui_kit::MakeText("MoneyText", gems, Place::Fill(), "0", 56, Color::White(),
                                           engine::Text::Align::MiddleRight);
    // The icon is 70 wide and centred at 55, so it ends at 90. The counter starts at 100 and is
    // aligned right, so a growing number spreads towards the icon.
    counter->rectTransform()->SetOffsetMin({100, 0});
    counter->rectTransform()->SetOffsetMax({-24, 0});
    ui.gemSectionObject = gems;
    // The number belongs to MoneyManager, while GeneralUI gets just the section around it. The "0"
    // stands until MoneyManager writes the balance.
    money.moneyTmp = counter->GetComponent<engine::Text>();

    // Child 0 the day text, then one dot per phase, then the end symbols (the last child).
    const int dots = std::clamp(t.phaseDotCount, 1, kMaxPhaseDots);
    // One slot more than there are dots, for the badge at the end of the row.
    const float rowWidth = t.phaseDotSpacing * float(dots + 1);
    GameObject* day = ui_kit::MakeElement("DaySection", bar, Place::Center({0, 0}, {rowWidth + 40, inner}));
    ui_kit::MakeText("DayText", day, Place::Top({0, 0}, {rowWidth + 40, inner * 0.5f}), "", 42);
    const float dotY = -inner * 0.22f;
    // The row of dots and the badge after them stays centred however wide the badge is.
    const float badgeShift = std::max(0.f, t.endSymbolWidth - t.phaseDotSize) * 0.5f;
    // Example with 5 dots, spacing 60, dot size 40 and a badge 100 wide: badgeShift is 30, so the
    // first dot is centred at -180 and the last at 60. The row then begins at -200.
    auto dotX = [&](int i) { return (float(i) - float(dots) * 0.5f) * t.phaseDotSpacing - badgeShift; };
    for (int i = 0; i < dots; ++i)
        ui_kit::MakeImage("Dot" + std::to_string(i + 1), day,
                          Place::Center({dotX(i), dotY}, {t.phaseDotSize, t.phaseDotSize}), kDotColor,
                          t.phaseDotSprite);
    // Keeps the gap between the last dot and the badge equal to the gap between two dots. In the
    // same example endX is 60 + 60 - 20 + 50 = 150, so the badge covers 100 to 200. The row
    // reaches from -200 to 200 and is centred.
    const float endX = dotX(dots - 1) + t.phaseDotSpacing - t.phaseDotSize * 0.5f + t.endSymbolWidth * 0.5f;
    GameObject* end =
        ui_kit::MakeElement("EndSymbol", day, Place::Center({endX, dotY}, {t.endSymbolWidth, 64}));
    // Both symbols fill the same badge and start hidden. At most one should be shown at a time, or
    // the later one covers the other.
    auto symbol = [&](const char* name, std::string_view textId, Color color) {
        GameObject* go = ui_kit::MakeImage(name, end, Place::Fill(), color);
        // One word on a badge as wide as the row leaves it: it may shrink further than other labels.
        Label("Label", go, Place::Fill(), textId, 30, Color::Black())
            ->GetComponent<engine::Text>()
            ->minFontSize = t.endSymbolMinFontSize;
        go->SetActive(false);
        return go;
    };
    ui.dateLevelSymbol = symbol("DateSymbol", "hud.date", kDateColor);
    ui.specialCaseSymbol = symbol("SpecialCaseSymbol", "hud.specialCase", kSpecialColor);
    ui.daySectionObject = day;
    ui.passedLevelSprite = t.passedLevelSprite;
}

// --- popups ---

// A settings row that cycles through values: the label on the left, the value in a pill.
GameObject* ValueRow(std::string name, GameObject* parent, std::string_view textId,
                     std::function<void()> onClick, engine::Handle<engine::Text>& value) {
    // Built at y 0, because StackedRows sets the final position. The value pill starts empty; its
    // text goes back through value for the settings component to fill.
    GameObject* row = ui_kit::MakeButton(std::move(name), parent, Place::Top({0, 0}, {700, 110}), {},
                                         kRowColor, 50, std::move(onClick));
    if (auto* label = ui_kit::LabelOf(row)) {
        label->alignment = engine::Text::Align::MiddleLeft;
        label->fontSize = kRowLabelSize;
        label->rectTransform()->SetOffsetMin({40, 12});
        // The pill is 250 wide and centred 150 from the right, so it begins 275 from the edge; the
        // label ends 15 before it.
        label->rectTransform()->SetOffsetMax({-290, -12});  // clear of the value
        Localized(&label->gameObject(), textId);
    }
    GameObject* pill =
        ui_kit::MakeImage("Value", row, Place::At({1, 0.5f}, {-150, 0}, {250, 80}), kButtonColor);
    value = ui_kit::MakeText("Label", pill, Place::Fill(), "", 40)->GetComponent<engine::Text>();
    return row;
}

// A volume row: the label, a slider whose fill follows the value, and the value in percent;
// changes apply at once.
GameObject* VolumeRow(std::string name, GameObject* parent, std::string_view textId, comforts::Bus bus,
                      engine::Handle<ComfortSettingsUI> screen, ComfortSettingsUI::VolumeControl& out) {
    // A plain image, not a button: taps on the row itself change nothing, and the slider on it
    // takes the input.
    GameObject* row = ui_kit::MakeImage(std::move(name), parent, Place::Top({0, 0}, {700, 90}), kRowColor);
    GameObject* label = Label("Label", row, Place::At({0, 0.5f}, {170, 0}, {280, 90}), textId, 44);
    label->GetComponent<engine::Text>()->alignment = engine::Text::Align::MiddleLeft;
    GameObject* track =
        ui_kit::MakeImage("Slider", row, Place::At({1, 0.5f}, {-290, 0}, {280, 40}), palette::kPanel);
    GameObject* fill = ui_kit::MakeImage("Fill", track, Place::Fill(), kOnColor);
    // The fill is stretched by its anchors, so its right anchor is the share of the track that is
    // covered: 1 is full, in step with the start value of 1 and the "100%" text.
    fill->rectTransform()->anchorMax = {1, 1};
    GameObject* percent = ui_kit::MakeText("Percent", row, Place::At({1, 0.5f}, {-80, 0}, {130, 90}), "100%",
                                           36, Color::White(), engine::Text::Align::MiddleRight);
    auto& slider = track->AddComponent<engine::Slider>();
    slider.fillRect = fill->rectTransform();
    // Sets the start value without raising onValueChanged, since building the row is not a change
    // made by the player.
    slider.SetValueWithoutNotify(1);
    // The bus is captured with the handle, so one OnVolumeChanged serves music, voices and effects
    // alike.
    slider.onValueChanged.AddListener([screen, bus](float v) {
        if (auto* s = screen.get()) s->OnVolumeChanged(bus, v);
    });
    // The settings component needs both parts: the slider to put the stored volume in, and the
    // text to write the percentage.
    out.slider = &slider;
    out.percent = percent->GetComponent<engine::Text>();
    return row;
}

// Makes the rows first, all at y 0, and then leaves their placing to StackedRows. The toggles and
// links go to GeneralUI, the text speed, auto-advance and volume rows to ComfortSettingsUI, and
// the privacy settings to SettingsScreen. The last two components sit on the popup itself and are
// reached through handles.
void BuildSettingsPopup(GameObject* root, GeneralUI& ui, const HudTuning& t, const LegalPages& pages) {
    engine::Handle<GeneralUI> handle = &ui;
    GameObject* panel = nullptr;
    GameObject* popup = Popup("SettingsPopup", root, {t.popupWidth, 1240}, "hud.settings", &panel, t);

    GameObject* sound = Toggle("SoundButton", panel, 0, "hud.sound",
                               Call(handle, &GeneralUI::OnClickSoundButton), ui.soundOnIcon, ui.soundOffIcon);
    ui.voiceOversButton =
        Toggle("VoiceOverButton", panel, 0, "hud.voiceOver", Call(handle, &GeneralUI::OnClickVoiceoverButton),
               ui.voiceoverOnIcon, ui.voiceoverOffIcon);
    ui.hapticsButton =
        Toggle("HapticsButton", panel, 0, "hud.haptics", Call(handle, &GeneralUI::OnClickHapticsButton),
               ui.hapticOnIcon, ui.hapticOffIcon);
    // Hidden until something turns them on. GeneralUI holds both rows and can show them;
    // StackedRows closes the space they would take.
    ui.voiceOversButton->SetActive(false);
    ui.hapticsButton->SetActive(false);

    auto& comfort = popup->AddComponent<ComfortSettingsUI>();
    engine::Handle<ComfortSettingsUI> comfortHandle = &comfort;
    GameObject* textSpeed = ValueRow(
        "TextSpeedButton", panel, "hud.textSpeed",
        [comfortHandle] {
            if (auto* c = comfortHandle.get()) c->OnClickTextSpeedButton();
        },
        comfort.textSpeedValue);
    engine::Handle<GameObject> autoOn, autoOff;
    GameObject* autoAdvance = Toggle(
        "AutoAdvanceButton", panel, 0, "hud.autoAdvance",
        [comfortHandle] {
            if (auto* c = comfortHandle.get()) c->OnClickAutoAdvanceButton();
        },
        autoOn, autoOff);
    // Toggle makes rows 130 high; this one is cut to 110 to match the text speed row above it.
    autoAdvance->rectTransform()->sizeDelta.y = 110;
    comfort.autoAdvanceOnIcon = autoOn;
    comfort.autoAdvanceOffIcon = autoOff;
    GameObject* music = VolumeRow("MusicVolume", panel, "hud.musicVolume", comforts::Bus::Music,
                                  comfortHandle, comfort.music);
    GameObject* voices = VolumeRow("VoiceVolume", panel, "hud.voiceVolume", comforts::Bus::Voices,
                                   comfortHandle, comfort.voices);
    GameObject* effects = VolumeRow("EffectsVolume", panel, "hud.effectsVolume", comforts::Bus::Effects,
                                    comfortHandle, comfort.effects);

    auto& screen = popup->AddComponent<SettingsScreen>();
    engine::Handle<SettingsScreen> screenHandle = &screen;
    // One place serves all three links, because the stack moves them apart later.
    const Place link = Place::Top({0, 0}, {620, 120});
    GameObject* terms = Button("TermsOfUseButton", panel, link, "hud.termsOfUse", kQuietColor,
                               Call(handle, &GeneralUI::OnClickTermsOfUseButton), 44);
    GameObject* privacySettings = Button(
        "PrivacySettingsButton", panel, link, "hud.privacySettings", kQuietColor,
        [screenHandle] {
            if (auto* s = screenHandle.get()) s->ClickedPrivacySettings();
        },
        44);
    GameObject* privacy = Button("PrivacyPolicyButton", panel, link, "hud.privacyPolicy", kQuietColor,
                                 Call(handle, &GeneralUI::OnClickPrivacyPolicyButton), 44);
    // SettingsScreen gets all three buttons, though only the privacy settings button calls it
    // here. It needs the other two because they give way to that one.
    screen.btnTermsOfUse = terms->GetComponent<engine::Button>();
    screen.btnPrivacyPolicy = privacy->GetComponent<engine::Button>();
    screen.btnPrivacySettings = privacySettings->GetComponent<engine::Button>();
    screen.termsOfUseUrl = pages.termsOfUseUrl;
    screen.privacyPolicyUrl = pages.privacyPolicyUrl;

    constexpr float kCloseHeight = 130, kCloseMargin = 60;
    // Close is fixed to the panel's bottom edge and stays out of the stack, so it keeps its place
    // whichever rows are shown.
    Button("CloseButton", panel, Place::Bottom({0, kCloseMargin}, {420, kCloseHeight}), "hud.close",
           kButtonColor, Call(handle, &GeneralUI::OnClickHomeButton));

    // Rows of other groups and the legal links that give way to the privacy settings leave no gap.
    auto& stack = popup->AddComponent<StackedRows>();
    // The order of this list is the order on screen, not the order in which the rows were made. A
    // new row has to be added here too, or it stays at y 0, at the top edge of the panel.
    for (GameObject* row : {sound, ui.voiceOversButton.get(), ui.hapticsButton.get(), textSpeed, autoAdvance,
                            music, voices, effects, terms, privacySettings, privacy})
        stack.rows.push_back(row->rectTransform());
    stack.panel = panel->rectTransform();
    stack.top = t.settingsRowsTop;
    stack.spacing = t.settingsRowSpacing;
    // Reserves the room for the Close button under the last row: its height, its margin and two
    // row gaps. With a spacing of 15 that is 30 + 130 + 60 = 220.
    stack.bottom = t.settingsRowSpacing * 2 + kCloseHeight + kCloseMargin;
    // The tallest panel clears the banner at the bottom of the screen.
    panel->rectTransform()->anchoredPosition.y = t.settingsPanelLift;
    popup->SetActive(false);
    ui.settingsUI = popup;
}

// The line history: rows of speaker and text in a viewport that drags, arrows and Close.
void BuildHistoryPopup(GameObject* root, GeneralUI& ui, HistoryUI& history, const HudTuning& t) {
    // The text rows are a fixed set, made once and hidden. HistoryUI gets them in order from top
    // to bottom and fills them from the recorded lines, so the number limits how many can be seen
    // at once.
    constexpr int kRows = 16;
    engine::Handle<GeneralUI> handle = &ui;
    engine::Handle<HistoryUI> historyHandle = &history;
    GameObject* panel = nullptr;
    GameObject* popup = Popup("HistoryPopup", root, {t.popupWidth, 1640}, "hud.history", &panel, t);
    // The view covers 170 to 1420 of a panel 1640 high. The buttons below take up the space from
    // 50 to 180 above the bottom edge, so 40 stays free between them and the view.
    GameObject* view =
        ui_kit::MakeImage("Lines", panel, Place::Top({0, 170}, {t.popupWidth - 80, 1250}), {0, 0, 0, 0.25f});
    // The drag component sits on the view, which has an image to be touched, and passes the
    // movement on through its handle to HistoryUI.
    auto& drag = view->AddComponent<HistoryDrag>();
    drag.history = historyHandle;
    GameObject* inner = ui_kit::MakeElement("Rows", view, Place::Fill(24));
    for (int i = 0; i < kRows; ++i) {
        GameObject* rowObject = ui_kit::MakeText("Row" + std::to_string(i + 1), inner, Place::TopStretch(100),
                                                 "", 40, Color::White(), engine::Text::Align::UpperLeft);
        rowObject->SetActive(false);
        history.rows.push_back(rowObject->GetComponent<engine::Text>());
    }
    // The viewport is the inner area, 24 smaller on each side than the dark view, so the rows keep
    // a margin from its edge.
    history.viewport = inner->rectTransform();
    history.emptyText = Label("Empty", view, Place::Fill(40), "hud.historyEmpty", 44, kDotColor);
    // One builder for both arrows: step is handed to Scroll, -1 towards older lines and 1 towards
    // newer ones. At 310 from the middle and 150 wide, an arrow begins 235 out, clear of the Close
    // button, which ends at 210.
    auto arrow = [&](const char* name, Vec2 at, const char* glyph, int step) {
        GameObject* b = ui_kit::MakeButton(name, panel, Place::At({0.5f, 0}, at, {150, 130}), glyph,
                                           kQuietColor, 56, [historyHandle, step] {
                                               if (auto* h = historyHandle.get()) h->Scroll(step);
                                           });
        b->AddComponent<KeyboardIgnored>();
    };
    arrow("OlderButton", {-310, 115}, "\u25B2", -1);
    arrow("NewerButton", {310, 115}, "\u25BC", 1);
    Button("CloseButton", panel, Place::Bottom({0, 50}, {420, 130}), "hud.close", kButtonColor,
           Call(handle, &GeneralUI::OnClickHomeButton));
    popup->SetActive(false);
    // This popup is kept by HistoryUI, while the other four are kept by GeneralUI.
    history.popup = popup;
}

// Laid out from both ends of a panel 840 high: the gem and message hang from the top and the
// buttons stand on the bottom. The message ends at 490 and the video button begins at 500, so a
// taller message needs a taller panel.
void BuildNotEnoughGemsPopup(GameObject* root, GeneralUI& ui, const HudTuning& t) {
    engine::Handle<GeneralUI> handle = &ui;
    GameObject* panel = nullptr;
    GameObject* popup =
        Popup("NotEnoughGemsPopup", root, {t.popupWidth, 840}, "hud.notEnoughGemsTitle", &panel, t);
    ui_kit::MakeImage("GemIcon", panel, Place::Top({0, 190}, {120, 120}), palette::kGem, t.gemSprite);
    // Between the gem and the video button, room for three lines of a long translation.
    Label("Message", panel, Place::Top({0, 325}, {t.popupWidth - 100, 165}), "hud.notEnoughGemsMessage", 46);
    Button("WatchVideoButton", panel, Place::Bottom({0, 200}, {560, 140}), "hud.watchVideo", kOnColor,
           Call(handle, &GeneralUI::OnClickNotEnoughGemsUIWatchAdButton));
    Button("CloseButton", panel, Place::Bottom({0, 50}, {360, 110}), "hud.close", kQuietColor,
           Call(handle, &GeneralUI::OnClickNotEnoughGemsUICloseButton), 44);
    popup->SetActive(false);
    ui.notEnoughGemUI = popup;
}

void BuildNoAdsPopup(GameObject* root, GeneralUI& ui, const HudTuning& t) {
    GameObject* panel = nullptr;
    GameObject* popup = Popup("NoAdsPopup", root, {t.popupWidth, 620}, "hud.noAdsTitle", &panel, t);
    Label("Message", panel, Place::Top({0, 190}, {t.popupWidth - 100, 200}), "hud.noAdsMessage", 46);
    // This popup carries its own closing component, so its button does not go through GeneralUI,
    // which just keeps the popup in order to open it.
    auto& close = popup->AddComponent<NoAdsAvailable>();
    engine::Handle<NoAdsAvailable> closeHandle = &close;
    Button("CloseButton", panel, Place::Bottom({0, 60}, {360, 130}), "hud.ok", kButtonColor, [closeHandle] {
        if (auto* c = closeHandle.get()) c->OnClickCloseButton();
    });
    popup->SetActive(false);
    ui.noAdsAvailableUI = popup;
}

void BuildQuitPopup(GameObject* root, GeneralUI& ui, const HudTuning& t) {
    engine::Handle<GeneralUI> handle = &ui;
    GameObject* panel = nullptr;
    GameObject* popup = Popup("QuitPopup", root, {t.popupWidth, 520}, "hud.quitTitle", &panel, t);
    Button("QuitButton", panel, Place::At({0.5f, 0}, {-190, 130}, {320, 130}), "hud.quit", kOffColor,
           Call(handle, &GeneralUI::OnClickQuitButton));
    // The Stay button closes the popup from inside its own callback, so it holds the popup by
    // handle as well as the interface.
    engine::Handle<GameObject> popupHandle = popup;
    Button("StayButton", panel, Place::At({0.5f, 0}, {190, 130}, {320, 130}), "hud.stay", kButtonColor,
           [handle, popupHandle] {
               // The two handles are checked one by one: the popup still closes when GeneralUI is
               // already gone, just without the vibration.
               if (auto* u = handle.get()) u->OnClickVibrate();
               if (auto* p = popupHandle.get()) p->SetActive(false);
           });
    popup->SetActive(false);
    ui.quitPopUp = popup;
}

// --- assembly ---

void BuildInto(GameObject& root, const HudTuning& t, const LegalPages& pages) {
    // Puts the components on the root first, because the builders below write the objects they
    // make into them. The top bar and the history button go under SafeArea; the popups go straight
    // under the root, so their backdrops cover the whole screen and not just that area.
    root.rectTransform()->Stretch();
    root.AddComponent<engine::Canvas>().sortingOrder = t.sortingOrder;
    auto& ui = root.AddComponent<GeneralUI>();
    auto& money = root.AddComponent<MoneyManager>();
    root.AddComponent<RVManager>();
    ui.termsOfUseUrl = pages.termsOfUseUrl;
    ui.privacyPolicyUrl = pages.privacyPolicyUrl;

    GameObject* safeArea = ui_kit::MakeElement("SafeArea", &root, Place::Fill());
    safeArea->AddComponent<UI_Scaler>();
    BuildTopBar(safeArea, ui, money, t);
    // Added before the history button and the history popup, since both capture a handle to it.
    auto& history = root.AddComponent<HistoryUI>();
    root.AddComponent<KeyboardControls>().SetFocusLook(t.keyboardFocus);
    // The history's control sits under the top bar's right end, over the scene.
    GameObject* open = Button(
        "HistoryButton", safeArea, Place::At({1, 1}, {-130, -(t.topBarHeight + 70)}, {220, 100}),
        "hud.history", kQuietColor,
        [h = engine::Handle<HistoryUI>(&history)] {
            if (auto* u = h.get()) u->OnClickHistoryButton();
        },
        38);
    open->AddComponent<KeyboardIgnored>();
    // Starts hidden. HistoryUI gets the button just below, so it can show it when there is
    // something to open.
    open->SetActive(false);
    history.openButton = open;
    BuildSettingsPopup(&root, ui, t, pages);
    BuildHistoryPopup(&root, ui, history, t);
    BuildNotEnoughGemsPopup(&root, ui, t);
    BuildNoAdsPopup(&root, ui, t);
    BuildQuitPopup(&root, ui, t);
}

}  // namespace

engine::Prefab MakeHudPrefab(const HudTuning& tuning, const LegalPages& pages) {
    // A count out of range is reported but does not stop the game. The tuning keeps its value, and
    // BuildTopBar clamps it with the same limits: 9 gives 6 dots and 0 gives 1.
    if (tuning.phaseDotCount < 1 || tuning.phaseDotCount > kMaxPhaseDots)
        engine::Log::Warn("data/tuning/hud.json: phaseDotCount {} is outside 1..{}; clamped",
                          tuning.phaseDotCount, kMaxPhaseDots);
    // The tuning and the pages are captured by value, so the template can be used after the
    // caller's copies are gone.
    return {"HUD", [tuning, pages](GameObject& root) { BuildInto(root, tuning, pages); }, true};
}

// Besides reading the HUD's own files, this sets the shared comfort tuning, and does so before any
// settings row is built. A caller of the overload with arguments has to set that tuning itself.
engine::Prefab MakeHudPrefab() {
    comforts::SetTuning(ReadTuningFile<comforts::ComfortTuning>("tuning/comforts.json"));
    return MakeHudPrefab(ReadTuningFile<HudTuning>("tuning/hud.json"),
                         ReadTuningFile<LegalPages>("settings.json"));
}

engine::GameObject* BuildHud(engine::Transform* parent) {
    // Goes through the overload that reads the files, so each call reads the tuning again and
    // builds a new HUD under parent.
    return engine::Instantiate(MakeHudPrefab(), parent);
}

}  // namespace verdict
