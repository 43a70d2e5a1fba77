// Sections: tuning · layout · assembly
#include "scenes/level_completed_prefab.h"

#include <cmath>
#include <string>

#include "content/interface_text.h"
#include "economy/level_completed.h"
#include "localization/localized_labels.h"
#include "platform/core/rect_transform.h"
#include "scenes/palette.h"
#include "scenes/tuning_file.h"
#include "scenes/ui_kit.h"
#include "ui/choice_mark.h"

namespace verdict {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using ui_kit::Place;

void LevelCompletedTuning::ReadFields(engine::JsonFields& f) {
    f.Field("skipButtonAppearTime", skipButtonAppearTime);
    f.Field("gavelStartAngle", gavelStartAngle);
    f.Field("sortingOrder", sortingOrder);
}

namespace {

// --- layout (canvas px on the 1080 x 1920 reference screen, relative to its centre) ---

constexpr Color kBannerColor{0.96f, 0.76f, 0.2f, 1};
constexpr Color kDialColor{0.09f, 0.11f, 0.18f, 0.95f};
constexpr Color kAmountColor{1, 0.86f, 0.35f, 1};
constexpr Color kClaimColor{0.22f, 0.68f, 0.36f, 1};
constexpr Color kSkipColor{0.36f, 0.38f, 0.46f, 0.9f};
constexpr Color kGavelHeadColor{0.45f, 0.27f, 0.13f, 1};
constexpr Color kGavelHandleColor{0.62f, 0.42f, 0.24f, 1};

// Top to bottom, each clear of the next: the banner, the reward, the dial with the gavel, the
// claim and the skip button, all above the banner ad at the bottom (150 px).
constexpr Vec2 kBannerSize{940, 220};
constexpr float kTopPanelRestY = -160;  // from the top edge
constexpr float kTopPanelStartY = 400;  // above the top edge, off screen
constexpr Vec2 kGemRewardCenter{0, 430};
constexpr Vec2 kGemRewardSize{600, 220};
constexpr Vec2 kDialCenter{0, 30};
constexpr Vec2 kDialSize{900, 500};
constexpr float kDialRadius = 360;
constexpr Vec2 kGavelPivot{0, -180};   // where the gavel swings from, once moved in
constexpr Vec2 kGavelStart{0, -1300};  // its holder starts below the screen
constexpr float kGavelLength = 215;    // its head swings inside the ring of tiles, never over them
constexpr Vec2 kClaimCenter{0, -340};
constexpr Vec2 kSkipCenter{0, -540};

// The dial: 2x at both ends, 5x in the middle, as the amount peaks mid-swing.
struct DialSegment {
    int factor;
    Color color;
};
constexpr DialSegment kDial[] = {
    {2, {0.3f, 0.55f, 0.95f, 1}}, {3, {0.25f, 0.75f, 0.45f, 1}}, {4, {0.98f, 0.6f, 0.2f, 1}},
    {5, {0.92f, 0.26f, 0.3f, 1}}, {4, {0.98f, 0.6f, 0.2f, 1}},   {3, {0.25f, 0.75f, 0.45f, 1}},
    {2, {0.3f, 0.55f, 0.95f, 1}},
};

void Localized(GameObject* textObject, std::string_view id) {
    auto* text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    auto& label = textObject->AddComponent<LocalizedLabelUiText>();
    label.labelKey = InterfaceText::Get(id);
    label._textComponent = text;
    text->text = label.labelKey;
}

GameObject* Marker(std::string name, GameObject* parent, const Place& place) {
    return ui_kit::MakeElement(std::move(name), parent, place);
}

// The tiles lie along the gavel's swing, which turns from the start angle to its mirror image: the
// ends point at x2, the middle (the peak of the amount) at x5.
void BuildDial(GameObject* dial, float swingStart) {
    const int n = int(std::size(kDial));
    const Vec2 pivot = kGavelPivot - kDialCenter;
    for (int i = 0; i < n; ++i) {
        const float degrees = 90 + swingStart - 2 * swingStart * float(i) / float(n - 1);
        const float radians = degrees * engine::kDeg2Rad;
        const Vec2 at = pivot + Vec2{std::cos(radians), std::sin(radians)} * kDialRadius;
        GameObject* segment = ui_kit::MakeImage("Segment" + std::to_string(i + 1), dial,
                                                Place::Center(at, {100, 76}), kDial[i].color);
        ui_kit::MakeText("Label", segment, Place::Fill(), "x" + std::to_string(kDial[i].factor), 44);
    }
}

// --- assembly ---

void BuildInto(GameObject& root, const LevelCompletedTuning& tuning) {
    root.rectTransform()->Stretch();
    root.AddComponent<engine::Canvas>().sortingOrder = tuning.sortingOrder;
    auto& screen = root.AddComponent<LevelCompleted>();
    screen.skipButtonAppearTime = tuning.skipButtonAppearTime;

    // The backdrop takes every tap, so nothing behind the screen reacts while it shows.
    GameObject* background =
        ui_kit::MakeImage("Background", &root, Place::Fill(), Color::Black().WithAlpha(0));
    screen.background = background->GetComponent<engine::Image>();

    const Vec2 bannerSize = kBannerSize;
    screen.topPartTopPos =
        &Marker("TopPartTopPos", &root, Place::Top({0, -kTopPanelStartY}, bannerSize))->transform();
    screen.topPartAppearPos =
        &Marker("TopPartAppearPos", &root, Place::Top({0, -kTopPanelRestY}, bannerSize))->transform();
    GameObject* top =
        ui_kit::MakeImage("TopPart", &root, Place::Top({0, -kTopPanelRestY}, bannerSize), kBannerColor);
    Localized(ui_kit::MakeText("Title", top, Place::Fill(20), {}, 84, Color::Black()),
              "economy.levelCompleted");
    screen.topPartPos = &top->transform();

    GameObject* gem = ui_kit::MakeImage("GemReward", &root, Place::Center(kGemRewardCenter, kGemRewardSize),
                                        palette::kPanel);
    Localized(ui_kit::MakeText("Caption", gem, Place::Top({0, 16}, {560, 60}), {}, 38), "economy.reward");
    ui_kit::MakeImage("GemIcon", gem, Place::At({0, 0.5f}, {110, -20}, {100, 100}), palette::kGem, "gem");
    GameObject* amount = ui_kit::MakeText("EarnAmount", gem, Place::At({0.5f, 0.5f}, {60, -20}, {380, 130}),
                                          "0", 104, kAmountColor);
    screen.earnAmountTMP = amount->GetComponent<engine::Text>();
    screen.gemReward = gem;

    GameObject* dial =
        ui_kit::MakeImage("Multiplier", &root, Place::Center(kDialCenter, kDialSize), kDialColor);
    BuildDial(dial, tuning.gavelStartAngle);
    screen.multiplier = dial;

    // The holder moves in; the gavel inside it swings about its own bottom end.
    GameObject* holder = Marker("GavelPos", &root, Place::Center(kGavelStart, {10, 10}));
    GameObject* gavel =
        ui_kit::MakeImage("Gavel", holder, Place::Center({0, 0}, {40, kGavelLength}), kGavelHandleColor);
    gavel->rectTransform()->pivot = {0.5f, 0};
    GameObject* head = ui_kit::MakeImage("Head", gavel, Place::Top({0, -10}, {130, 70}), kGavelHeadColor);
    // Drawn turned, but laid out upright: it must never stand in the way of a tap.
    gavel->GetComponent<engine::Image>()->raycastTarget = false;
    head->GetComponent<engine::Image>()->raycastTarget = false;
    gavel->transform().localRotation = engine::Quat::Euler({0, 0, tuning.gavelStartAngle});
    screen.gavel = gavel;
    screen.gavelPos = &holder->transform();
    screen.gavelAppearPos =
        &Marker("GavelAppearPos", &root, Place::Center(kGavelPivot, {10, 10}))->transform();

    // Child 0 the label, child 1 the video icon: one picture, so the fade-in shows nothing early.
    GameObject* claim = ui_kit::MakeButton("ClaimButton", &root, Place::Center(kClaimCenter, {640, 170}), {},
                                           kClaimColor, 64);
    if (auto* label = ui_kit::LabelOf(claim)) {
        label->rectTransform()->SetOffsetMin({130, 12});
        Localized(&label->gameObject(), "economy.claim");
    }
    ui_kit::MakeImage("VideoIcon", claim, Place::At({0, 0.5f}, {95, 0}, {100, 76}), Color::White(), "video");
    screen.claimButton = claim;

    GameObject* skip =
        ui_kit::MakeButton("SkipButton", &root, Place::Center(kSkipCenter, {440, 120}), {}, kSkipColor, 46);
    if (auto* label = ui_kit::LabelOf(skip)) Localized(&label->gameObject(), "economy.noThanks");
    skip->AddComponent<KeyboardDefault>();  // the plain reward, without a video
    skip->SetActive(false);
    screen.skipButton = skip;

    engine::Handle<LevelCompleted> handle = &screen;
    claim->GetComponent<engine::Button>()->onClick.AddListener([handle] {
        if (auto* s = handle.get()) s->OnClickClaimButton();
    });
    skip->GetComponent<engine::Button>()->onClick.AddListener([handle] {
        if (auto* s = handle.get()) s->OnClickSkipButton();
    });
}

}  // namespace

engine::Prefab MakeLevelCompletedPrefab(const LevelCompletedTuning& tuning) {
    return {"LevelCompleted", [tuning](GameObject& root) { BuildInto(root, tuning); }, true};
}

engine::Prefab MakeLevelCompletedPrefab() {
    return MakeLevelCompletedPrefab(ReadTuningFile<LevelCompletedTuning>("tuning/level_completed.json"));
}

}  // namespace verdict
