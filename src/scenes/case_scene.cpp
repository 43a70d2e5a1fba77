/*
 * Assembles a playable case from nothing but a location name. The name is turned into the paths of
 * the scenario, voice and photo files, and tuning data and catalog entries fill a ScenarioManager,
 * which is the hub the other parts are attached to. Button clicks travel back the other way, into
 * TalkingScript and the manager. The manager must therefore exist first, and its price style must
 * be read before the answer buttons are sized and placed.
 */
#include "scenes/case_scene.h"

#include <filesystem>

#include "content/interface_text.h"
#include "dialogue/line_history.h"
#include "dialogue/talking_script.h"
#include "flow/developer_menu.h"
#include "flow/group_handler.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/store/resources.h"
#include "scenes/case_characters.h"
#include "scenes/developer_prefab.h"
#include "scenes/game_content.h"
#include "scenes/hud_prefab.h"
#include "scenes/level_completed_prefab.h"
#include "scenes/palette.h"
#include "scenes/phase_catalog.h"
#include "scenes/scene_common.h"
#include "scenes/tuning_file.h"
#include "scenes/ui_kit.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using ui_kit::Place;

namespace {

constexpr int kCaseUiSortingOrder = 5;   // over the 3D scene, under the HUD
constexpr float kBannerClearance = 160;  // canvas px kept free at the bottom for the banner ad
// 80 + 160 = 240, so the lower answer begins well above the strip left to the banner.
constexpr float kRedAnswerBottom = 80 + kBannerClearance;  // canvas px from the bottom edge
constexpr float kAnswerGap = 20;                           // canvas px between the two answers, both priced
constexpr engine::Color kTapBacking{0, 0, 0, 0.55f};       // keeps the white label readable on the paper

// Scene content of the case interface (data/tuning/case.json).
struct CaseTuning {
    // ReadTuningFile fills this struct through ReadFields, so a new setting needs both a member
    // and a Field line.
    PriceStyle priceStyle;
    void ReadFields(engine::JsonFields& f) { f.Field("priceStyle", priceStyle); }
};

// An answer button with the parts the scenario manager's price style switches.
GameObject* MakeAnswerButton(const std::string& name, GameObject* parent, const Place& place, Color color,
                             std::function<void()> onClick) {
    auto* button =
        ui_kit::Shows(ui_kit::MakeButton(name, parent, place, "", color, 50, std::move(onClick)), "answer");
    // PricedButton collects the label, price, gem and cannot-afford mark, so the price style can
    // be switched on without looking up children by name. The three price parts start hidden,
    // which leaves a plain answer button.
    auto& parts = button->AddComponent<PricedButton>();
    parts.label = ui_kit::LabelOf(button);
    auto* price = ui_kit::MakeText("Price", button, Place::Top({30, 10}, {300, 70}), "", 48, palette::kGold);
    price->SetActive(false);
    parts.price = price->GetComponent<engine::Text>();
    auto* gem = ui_kit::MakeImage("GemIcon", button, Place::Top({-110, 12}, {62, 62}), Color::White(), "gem");
    gem->SetActive(false);
    parts.gemIcon = gem;
    auto* mark =
        ui_kit::MakeImage("CannotAfford", button, Place::Top({0, 10}, {70, 70}), {1, 1, 1, 1}, "video");
    mark->SetActive(false);
    parts.cannotAfford = mark;
    // The button itself starts hidden too, so showing an answer means activating the button, and
    // showing its price means activating the parts separately.
    button->SetActive(false);
    return button;
}

// The control is a fully transparent image over the whole canvas, so a tap anywhere counts and not
// just one on the words. It starts inactive, because while active it would take taps meant for
// what lies beneath it.
GameObject* BuildTapToContinue(GameObject* parent, ScenarioManager& manager) {
    auto* tap = ui_kit::MakeImage("TapToContinue", parent, Place::Fill(), {0, 0, 0, 0});
    // The manager is captured by reference, so it has to outlive this button.
    tap->AddComponent<engine::Button>().onClick.AddListener([&manager] { manager.TappedToContinue(); });
    // The words stay on their backing: a long translation shrinks inside it.
    const Place place = Place::Bottom({0, 190 + kBannerClearance}, {580, 90});
    // The backing is 40 px wider and 20 px taller than the label and starts 10 px lower. With the
    // label at 190 + 160 = 350, the backing sits at 340, leaving a margin of 20 px at the sides
    // and 10 px above and below.
    auto* backing = ui_kit::MakeImage("Backing", tap, Place::Bottom({0, place.position.y - 10}, {620, 110}),
                                      kTapBacking, "rounded");
    // The button is on the full-screen image, so the backing must not catch the taps that land on
    // it.
    backing->GetComponent<engine::Image>()->raycastTarget = false;
    auto* label = ui_kit::MakeText("Label", tap, place, "", 54);
    ui_kit::Localized(label, InterfaceText::Get("case.tap_to_continue"));
    auto& blink = tap->AddComponent<TapToContinue>();
    blink.tapToContinueText = label->GetComponent<engine::Text>();
    tap->SetActive(false);
    manager.tapToContinueButton = tap;
    manager.tapToContinueText = label->GetComponent<engine::Text>();
    return tap;
}

// The special-case offer, its parts handed to the SpecialCaseOffer on its root.
engine::Prefab MakeSpecialCaseOffer() {
    engine::Prefab prefab;
    prefab.name = "SpecialCaseOffer";
    prefab.ui = true;
    // The build function captures nothing, so it does not depend on the scene that made the prefab
    // and can run again for another copy of the offer.
    prefab.build = [](GameObject& root) {
        ui_kit::Apply(*root.rectTransform(), Place::Fill());
        ui_kit::MakeImage("Dim", &root, Place::Fill(), {0, 0, 0, 0.8f});
        auto* panel =
            ui_kit::MakeImage("Panel", &root, Place::Center({0, 0}, {900, 1300}), {0.22f, 0.18f, 0.30f, 1});
        ui_kit::Localized(
            ui_kit::MakeText("Title", panel, Place::Top({0, 40}, {860, 120}), "", 72, palette::kGold),
            InterfaceText::Get("case.special_title"));
        // The component on the root carries references to the photo, both buttons and the two
        // texts, so the user of a copy finds them in one place. Neither button gets a click
        // listener here; that is left to whoever shows the offer.
        auto& parts = root.AddComponent<SpecialCaseOffer>();
        parts.photo = ui_kit::MakeImage("Photo", panel, Place::Center({0, 200}, {460, 460}), Color::White())
                          ->GetComponent<engine::Image>();
        auto* watch = ui_kit::MakeButton("Watch", panel, Place::Bottom({0, 230}, {700, 160}), "",
                                         palette::kAnswerGreen);
        ui_kit::Localized(watch, InterfaceText::Get("case.special_watch"));
        parts.watch = watch->GetComponent<engine::Button>();
        auto* decline = ui_kit::MakeButton("Decline", panel, Place::Bottom({0, 80}, {500, 120}), "",
                                           {0.4f, 0.4f, 0.45f, 1}, 44);
        ui_kit::Localized(decline, InterfaceText::Get("case.special_decline"));
        parts.decline = decline->GetComponent<engine::Button>();
        parts.characterName =
            ui_kit::Shows(ui_kit::MakeText("Name", panel, Place::Center({0, -110}, {860, 90}), "", 60)
                              ->GetComponent<engine::Text>(),
                          "special.name");
        parts.characterJob = ui_kit::Shows(ui_kit::MakeText("Job", panel, Place::Center({0, -190}, {860, 70}),
                                                            "", 46, {0.85f, 0.85f, 0.9f, 1})
                                               ->GetComponent<engine::Text>(),
                                           "special.job");
    };
    return prefab;
}

// Looks up the factory for the phase and lets it fill the manager's template and setup through the
// two references. A phase without a factory leaves both as they were, and each half of a factory
// is optional, so a phase may supply a template with no setup or the reverse.
void InstallPhase(ScenarioManager& manager, PhaseKind kind, const std::string& location,
                  engine::PrefabRef& slot, PhaseSetup& setup) {
    const PhaseFactory* factory = PhaseCatalog::Find(kind);
    if (!factory) return;
    if (factory->makeTemplate) slot = factory->makeTemplate(location);
    if (factory->makeSetup) setup = factory->makeSetup(manager);
}

}  // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid, but later changes to the funnels do not show in it.
const std::vector<std::string>& CaseLocations() {
    static const auto locations = [] {
        // Plain auto makes a copy here, so appending the special cases does not alter the normal
        // funnel itself.
        auto all = GroupHandler::NormalLevelFunnel();
        const auto& special = GroupHandler::RvLevelFunnel();
        all.insert(all.end(), special.begin(), special.end());
        return all;
    }();
    return locations;
}

void BuildCaseScene(const std::string& location) {
    MakeSceneCamera();

    auto* uiManager = ui_kit::MakeCanvas("UI Manager", kCaseUiSortingOrder);
    auto* managerObject = GameObject::Create("Scenario Manager");
    auto& manager = managerObject->AddComponent<ScenarioManager>();
    // Location "s3" reads scenarios/s3.json, with scenarios/s3_alt.json as the alternative. The
    // scenario files have to follow this naming.
    manager.scenarioJsonFile = "scenarios/" + location + ".json";
    manager.alternativeScenarioJsonFile = "scenarios/" + location + "_alt.json";
    // The voice gets an object and audio source of its own, routed to the voice bus, so speech can
    // be controlled apart from other sound.
    auto* voice = GameObject::Create("Voice", &managerObject->transform());
    manager.audioSource = &voice->AddComponent<engine::AudioSource>();
    manager.audioSource->bus = comforts::kVoiceBus;
    managerObject->AddComponent<LineHistory>();
    // The clip set is named after the scenario file without folder and extension:
    // scenarios/s3_alt.json loads the set "s3_alt". The main and alternative scenarios therefore
    // have separate voice sets.
    manager.voiceClipsOf = [](const std::string& file) {
        return LoadVoiceClips(std::filesystem::path(file).stem().string());
    };
    manager.scenario.criminalPhoto = "photo/" + location;
    manager.costButton = "button_cost";
    // Read before the dialogue is built, because the heights in the price style decide the size
    // and position of the answers below.
    manager.priceStyle = ReadTuningFile<CaseTuning>("tuning/case.json").priceStyle;
    // find is used because operator[] would insert an empty entry for each location not in the
    // map. Such a location keeps the manager's default name and job.
    if (auto it = GroupHandler::rvCasesInfo.find(location); it != GroupHandler::rvCasesInfo.end()) {
        manager.characterName = it->second.textName;
        manager.characterJob = it->second.job;
    }
    BuildCaseCharacters(location, manager);
    // Evidence comes from an optional catalog function; without one both evidence lists are left
    // alone.
    if (PhaseCatalog::caseEvidence) {
        manager.evidencesArray = PhaseCatalog::caseEvidence(location);
        // Items without an icon are skipped, so the image list can be shorter than the evidence
        // list. With three items of which the second has no icon, image 1 belongs to item 2, so
        // the two lists must not be indexed together.
        for (const auto& item : manager.evidencesArray)
            if (!item.icon.empty()) manager.evidenceImagesArray.push_back(item.icon);
    }

    auto* talk = ui_kit::MakeElement("Dialogue", uiManager, Place::Fill());
    // The answer buttons below are children of this same object and call the component by
    // reference, so they go when it goes.
    auto& talking = talk->AddComponent<TalkingScript>();
    const float height = manager.priceStyle.normalHeight;
    // The green answer stands far enough above the red one that both can take the price style
    // (taller, and raised) without the red one covering the green one's label.
    const float greenBottom = kRedAnswerBottom + manager.priceStyle.costHeight + kAnswerGap;
    // With a costHeight of 200 the green answer starts at 240 + 200 + 20 = 460, while a priced red
    // one reaches from 240 to 440. Both are built at normalHeight, and the room for the taller
    // style is reserved from the start.
    auto* good = MakeAnswerButton("GreenButton", talk, Place::Bottom({0, greenBottom}, {940, height}),
                                  palette::kAnswerGreen, [&talking] { talking.GoodButtonFunction(); });
    auto* bad = MakeAnswerButton("RedButton", talk, Place::Bottom({0, kRedAnswerBottom}, {940, height}),
                                 palette::kAnswerRed, [&talking] { talking.BadButtonFunction(); });
    ui_kit::MarkChoice(good, ui_kit::ChoiceSide::Green);
    ui_kit::MarkChoice(bad, ui_kit::ChoiceSide::Red);
    talking.goodButton = good;
    talking.badButton = bad;
    talking.goodButtonText = ui_kit::LabelOf(good);
    talking.badButtonText = ui_kit::LabelOf(bad);
    manager.talkingScript = &talking;
    BuildTapToContinue(uiManager, manager);

    // The templates are held as shared pointers to const, so copies can be made from them but the
    // templates themselves cannot be changed through the manager.
    manager.specialCaseUiTemplate = std::make_shared<const engine::Prefab>(MakeSpecialCaseOffer());
    manager.levelCompletedUITemplate = std::make_shared<const engine::Prefab>(MakeLevelCompletedPrefab());
    // Each phase is tied to its own pair of manager fields, so the kind and both fields must be
    // changed together.
    InstallPhase(manager, PhaseKind::Subpoena, location, manager.subpoenaLevelObject, manager.subpoenaSetup);
    InstallPhase(manager, PhaseKind::Evidence, location, manager.evidenceLevelObject, manager.evidenceSetup);
    InstallPhase(manager, PhaseKind::Lawyer, location, manager.lawyerLevelObject, manager.lawyerSetup);
    InstallPhase(manager, PhaseKind::Court, location, manager.courtLevelObject, manager.courtSetup);
    // The bonus hooks are copied from the catalog as they stand now; a hook registered after this
    // scene is built does not reach this manager.
    manager.minorVerdictInit = PhaseCatalog::bonus.minorVerdictInit;
    manager.dilemmaInit = PhaseCatalog::bonus.dilemmaInit;
    manager.dateSetup = PhaseCatalog::bonus.dateSetup;

    BuildHud();
    // levelTogglerUI is set only when the returned object carries a DeveloperMenu, and otherwise
    // keeps its default.
    if (auto* developer = BuildDeveloperMenu()->GetComponent<DeveloperMenu>())
        manager.levelTogglerUI = developer->levelToggler;
}

}  // namespace verdict
