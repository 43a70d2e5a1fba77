/*
 * Puts the start scene together in code. The special cases are loaded first, then the title is
 * drawn, and a Controller object is created with the loading overlay built beneath it. The
 * controller is then filled with clips, bonus levels and photo names from the loaders and
 * PhaseCatalog. CheckStartUpContent runs once those fields are set and before the scene loader and
 * localization objects exist, so new controller content belongs above that call.
 */
#include "scenes/boot_scene.h"

#include "content/interface_text.h"
#include "content/special_cases.h"
#include "flow/controller.h"
#include "flow/scene_loader.h"
#include "localization/localization_manager.h"
#include "platform/store/resources.h"
#include "scenes/game_content.h"
#include "scenes/phase_catalog.h"
#include "scenes/ui_kit.h"

namespace verdict {

using engine::Color;
using engine::Vec2;
using ui_kit::Place;

namespace {

constexpr Color kBackdrop{0.10f, 0.08f, 0.12f, 1};
constexpr Color kCover{0.07f, 0.06f, 0.09f, 1};
constexpr Color kGold{0.93f, 0.74f, 0.30f, 1};
constexpr Color kPanel{0.12f, 0.15f, 0.24f, 1};
constexpr Color kOk{0.2f, 0.45f, 0.85f, 1};
constexpr int kLoadingSortingOrder = 900;  // over every screen of the game but the ads

// Stands on a canvas of its own at sorting order 0, not under the controller, so the loading
// canvas at 900 covers it.
void BuildTitle() {
    auto* canvas = ui_kit::MakeCanvas("Boot Canvas", 0);
    ui_kit::MakeImage("Backdrop", canvas, Place::Fill(), kBackdrop);
    ui_kit::MakeText("Title", canvas, Place::Center({0, 260}, {1000, 200}), InterfaceText::Get("boot.title"),
                     140, kGold);
    ui_kit::Localized(ui_kit::MakeText("Subtitle", canvas, Place::Center({0, 40}, {1000, 100}), "", 56),
                      InterfaceText::Get("boot.subtitle"));
}

// The loading screen (title, progress bar, percentage) and the cover, under the controller.
void BuildLoading(Controller& controller) {
    // Parented to the controller, so the overlay lives as long as the controller does. The cover,
    // the loading screen and the notice are siblings made in that order, which puts the later ones
    // over the earlier.
    auto* canvas = ui_kit::MakeCanvas("Loading Canvas", kLoadingSortingOrder, &controller.transform());
    auto* cover = ui_kit::MakeImage("Loading Cover", canvas, Place::Fill(), kCover);
    auto* coverImage = cover->GetComponent<engine::Image>();
    coverImage->type = engine::Image::Type::Filled;
    coverImage->fillMethod = engine::Image::FillMethod::Radial360;
    coverImage->fillOrigin = 2;  // from the top
    // Zero fill and zero alpha each hide the cover, so it starts unseen although its object stays
    // active. Whoever shows it has to raise both.
    coverImage->fillAmount = 0;
    coverImage->color.a = 0;
    coverImage->raycastTarget = false;  // a fading cover must not eat taps

    // Opaque: the loading screen shows at once, over whatever the cover is still fading over.
    auto* screen = ui_kit::MakeImage("Loading Screen", canvas, Place::Fill(), kBackdrop);
    ui_kit::MakeText("Title", screen, Place::Center({0, 260}, {1000, 200}), InterfaceText::Get("boot.title"),
                     140, kGold);
    ui_kit::Localized(ui_kit::MakeText("Loading", screen, Place::Center({0, 60}, {1000, 90}), "", 52),
                      InterfaceText::Get("boot.loading"));
    auto* bar = ui_kit::MakeImage("Progress Bar", screen, Place::Center({0, -80}, {760, 48}),
                                  {0.25f, 0.22f, 0.28f, 1});
    auto* fill = ui_kit::MakeImage("Fill", bar, Place::Fill(), kGold);
    // Place::Fill() stretches the image over the whole bar. Pulling the right anchor back to the
    // left edge gives it no width, which matches the slider's starting value of 0.
    fill->rectTransform()->anchorMax = {0, 1};
    auto& slider = bar->AddComponent<engine::Slider>();
    slider.minValue = 0;
    // Whole steps from 0 to 100 let the slider value serve directly as the number in the
    // percentage label, which starts at "0%".
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    // The slider is a display, so the player must not be able to drag it.
    slider.interactable = false;
    slider.fillRect = fill->rectTransform();
    slider.SetValueWithoutNotify(0);
    auto* percent = ui_kit::MakeText("Percentage", screen, Place::Center({0, -170}, {400, 80}), "0%", 48);
    screen->SetActive(false);

    // Over the lobby after a case could not be opened; the player closes it.
    auto* notice = ui_kit::MakeImage("BrokenCaseNotice", canvas, Place::Fill(), {0, 0, 0, 0.62f});
    auto* panel = ui_kit::MakeImage("Panel", notice, Place::Center({0, 0}, {860, 520}), kPanel);
    ui_kit::Localized(ui_kit::MakeText("Message", panel, Place::Top({0, 70}, {760, 200}), "", 56),
                      InterfaceText::Get("case.not_opened"));
    // The click handler keeps a handle, not the raw pointer, and tests it at each click, so a
    // click after the notice is gone does nothing.
    engine::Handle<engine::GameObject> noticeHandle = notice;
    auto* ok = ui_kit::MakeButton("OkButton", panel, Place::Bottom({0, 70}, {360, 130}), "", kOk, 52,
                                  [noticeHandle] {
                                      if (auto* n = noticeHandle.get()) n->SetActive(false);
                                  });
    ui_kit::Localized(ok, InterfaceText::Get("hud.ok"));
    notice->SetActive(false);

    // The controller gets direct references to the parts, so it need not search the hierarchy by
    // name. A part that is replaced here must be handed over again.
    controller.loadingScreen = screen;
    controller.brokenCaseNotice = notice;
    controller.slider = &slider;
    controller.loadingPercentage = percent->GetComponent<engine::Text>();
    controller.transitionBg = coverImage;
}

}  // namespace

void BuildBootScene() {
    // Fills the shared map in which BuildCaseScene looks up a special case's character name and
    // job, so it has to happen before a case scene is built.
    GroupHandler::rvCasesInfo = LoadSpecialCases(engine::Resources(), GroupHandler::RvLevelFunnel());
    BuildTitle();

    auto* root = engine::GameObject::Create("Controller");
    auto& controller = root->AddComponent<Controller>();
    BuildLoading(controller);
    controller.animations = LoadAnimationClips();
    controller.dateAudiosArray = LoadVoiceClips("date_dialogs");
    // The catalog entry is an optional function. Calling it while empty would throw, so without it
    // randomEvidences keeps its default.
    if (PhaseCatalog::decoyEvidence) controller.randomEvidences = PhaseCatalog::decoyEvidence();
    controller.minorVerdictLevelObject = PhaseCatalog::bonus.minorVerdict;
    controller.minorVerdictLevelObjects = PhaseCatalog::bonus.offenders;
    controller.smallDilemmaLevel = PhaseCatalog::bonus.smallDilemma;
    controller.dateLevelObjects = PhaseCatalog::bonus.dates;
    // Numbering starts at 1 and includes the last number: an amount of 3 gives photo/ss1,
    // photo/ss2 and photo/ss3.
    for (int i = 1; i <= controller.specialScenarioAmount; ++i)
        controller.rvCasesPhotosList.push_back("photo/ss" + std::to_string(i));
    // Checked now so a broken file stops the game before anything (the first-run values
    // included) is written.
    controller.CheckStartUpContent();

    auto* loader = engine::GameObject::Create("SceneLoader");
    loader->AddComponent<SceneLoader>();
    loader->AddComponent<WaitForRemoteConfigReady>();
    loader->AddComponent<RemoteConfigHelperTest>();

    auto* localization = engine::GameObject::Create("LocalizationManager");
    // The right side of an assignment is evaluated first, so the language table is loaded before
    // the component is added.
    localization->AddComponent<LocalizationManager>()._localizationConfig = LoadLanguageTable();
}

}  // namespace verdict
