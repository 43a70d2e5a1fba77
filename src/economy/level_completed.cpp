// Sections: durations and the reward draw · appearance · gavel loop · claim and the video ·
// skip · paying and leaving · helpers
#include "economy/level_completed.h"

#include "common/group_flags.h"
#include "common/pref_keys.h"
#include "economy/money_manager.h"
#include "flow/scenario_manager.h"
#include "platform/core/random.h"
#include "platform/core/rect_transform.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "ui/general_ui.h"
#include "ui/marker_moves.h"

namespace verdict {

using engine::Log;
using engine::SetActive;

namespace {

constexpr int kCourtDoneLevelIndex = 4;  // the stored phase index right after the court
constexpr float kBackgroundAlpha = 0.85f;
constexpr float kBackgroundFade = 1.5f;  // s
constexpr float kCountUp = 3.5f;         // s
constexpr int kLoopLowFactor = 2, kLoopHighFactor = 5;
constexpr float kAmountHalfSwing = 0.5f;         // s, 2R -> 5R and back again each
constexpr float kGavelSwingAngle = 110;          // degrees about the gavel's own z axis
constexpr float kGavelSwing = 1.f;               // s
constexpr float kHitAngle = 25;                  // degrees about the gavel's own x axis
constexpr float kHitDown = 0.3f, kHitUp = 0.2f;  // s
constexpr float kMultipliedCount = 2.f;          // s
constexpr float kPulseScales[4] = {1.4f, 1.f, 1.4f, 1.f};

template <class T>
T* ChildComponent(const engine::Handle<engine::GameObject>& parent, size_t index) {
    auto* go = parent.get();
    if (!go) return nullptr;
    auto* child = go->transform().GetChild(index);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

template <class T>
T* OwnComponent(const engine::Handle<engine::GameObject>& object) {
    auto* go = object.get();
    return go ? go->GetComponent<T>() : nullptr;
}

engine::Tween FadeTo(engine::Graphic* graphic, float alpha, float duration) {
    return graphic ? engine::DoFade(*graphic, alpha, duration) : engine::Tween{};
}

engine::Tween ScaleTo(const engine::Handle<engine::GameObject>& object, float scale, float duration) {
    auto* go = object.get();
    return go ? engine::DoScale(go->transform(), scale, duration) : engine::Tween{};
}

}  // namespace

// --- durations and the reward draw ---

const LevelCompletedDurations& LevelCompletedDurations::Current() {
    static constexpr LevelCompletedDurations kNormal{
        1.5f, 0.75f, 0.5f, 1.f, 0.25f, 1.f, {0.5f, 0.5f, 0.5f, 0.5f}, 1.f};
    static constexpr LevelCompletedDurations kTapToSkip{
        1.25f, 0.5f, 0.3f, 0.5f, 0.5f, 0.5f, {0.25f, 0.35f, 0.45f, 0.55f}, 0.5f};
    return GroupFlags::TapToSkip ? kTapToSkip : kNormal;
}

int LevelCompleted::DrawBaseReward() {
    auto& random = *engine::Random::current;
    const bool afterCourt = engine::Prefs().GetInt(prefs::kLevelIndex) == kCourtDoneLevelIndex;
    int reward = afterCourt ? random.Range(100, 130) : random.Range(80, 95);
    if (auto* manager = ScenarioManager::_instance.get(); manager && manager->specialCaseSelected)
        reward *= 2;
    return reward;
}

// --- appearance ---

void LevelCompleted::Start() {
    StartCoroutine(Appear(), "LevelCompleted.Appear");
}

// A missing part of the template has no tween to wait for: the screen goes straight on, so it
// never hangs half-way.
engine::Routine LevelCompleted::Appear() {
    const auto& d = LevelCompletedDurations::Current();
    if (auto* ui = GeneralUI::UI.get()) ui->HideUI();
    SetActive(skipButton, false);
    skipClicked = false;

    if (auto* go = gemReward.get()) go->transform().localScale = {0, 0, 0};
    if (auto* go = multiplier.get()) go->transform().localScale = {0, 0, 0};
    if (topPartPos && topPartTopPos) PlaceAtMarker(*topPartPos, *topPartTopPos);

    if (auto* image = ChildComponent<engine::Image>(claimButton, 1)) image->SetAlpha(0);
    if (auto* text = ChildComponent<engine::Text>(claimButton, 0)) text->SetAlpha(0);
    if (auto* image = OwnComponent<engine::Image>(claimButton)) image->SetAlpha(0);
    if (auto* button = OwnComponent<engine::Button>(claimButton)) button->interactable = false;

    randomAmount = DrawBaseReward();

    // The backdrop dims and the amount counts up while the rest comes in.
    FadeTo(background.get(), kBackgroundAlpha, kBackgroundFade);
    engine::DoValue(*this, 0, randomAmount, kCountUp, [this](int v) { SetAmountText(v); }).OnComplete([this] {
        SetAmountText(randomAmount);
    });

    // The top panel drops in.
    if (topPartPos && topPartAppearPos)
        co_await MoveToMarker(*topPartPos, *topPartAppearPos, d.topPanelDrop)
            .SetEase(engine::Ease::OutBounce);

    // The reward and the dial grow in; then the gavel moves in.
    ScaleTo(gemReward, 1, d.scaleIn);
    co_await ScaleTo(multiplier, 1, d.scaleIn);
    if (gavelPos && gavelAppearPos) co_await MoveToMarker(*gavelPos, *gavelAppearPos, d.gavelMoveIn);

    // The claim button fades in, its three parts each at its own pace.
    FadeTo(ChildComponent<engine::Image>(claimButton, 1), 1, d.claimImageFadeIn);
    FadeTo(ChildComponent<engine::Text>(claimButton, 0), 1, d.claimTextFadeIn);
    co_await FadeTo(OwnComponent<engine::Image>(claimButton), 1, d.claimOwnImageFadeIn);

    // The claim becomes usable, the skip button follows after its delay, the gavel swings.
    if (auto* button = OwnComponent<engine::Button>(claimButton)) button->interactable = true;
    StartCoroutine(SkipButtonAfterDelay(), "LevelCompleted.AppearSkipButton");
    gavelLoopIE = StartCoroutine(GavelLoop(), "LevelCompleted.GavelLoop");
}

engine::Routine LevelCompleted::SkipButtonAfterDelay() {
    co_await engine::WaitSeconds{skipButtonAppearTime};
    AppearSkipButton();
}

void LevelCompleted::AppearSkipButton() {
    if (!isClaimButtonClicked) SetActive(skipButton, true);
}

// --- gavel loop ---

// Swing after swing until the claim: each turn of the gavel, one way and back, takes the amount
// from 2R up to 5R and down again.
engine::Routine LevelCompleted::GavelLoop() {
    while (!isClaimButtonClicked) {
        if (!gavel) {
            Log::Error("LevelCompleted on {}: no gavel, so the multiplier does not run", gameObject().Path());
            co_return;
        }
        currentHammerLoopMoney = kLoopLowFactor * randomAmount;
        isMoneyChanging = true;
        for (float turn : {-kGavelSwingAngle, kGavelSwingAngle}) {
            StartCoroutine(AmountUpAndDown(), "LevelCompleted.AmountUpAndDown");
            auto* go = gavel.get();
            if (!go) co_return;
            engine::Tween swing = engine::DoRotateBy(go->transform(), {0, 0, 1}, turn, kGavelSwing);
            if (!swing.IsActive()) co_await engine::NextFrame{};  // never a loop without time passing
            co_await swing;
        }
        isMoneyChanging = false;
    }
}

engine::Routine LevelCompleted::AmountUpAndDown() {
    auto amount = [this](int to) {
        return engine::To(
            *this, [this] { return currentHammerLoopMoney; }, [this](int v) { currentHammerLoopMoney = v; },
            to, kAmountHalfSwing);
    };
    co_await amount(kLoopHighFactor * randomAmount);
    if (isClaimButtonClicked) co_return;  // the claim froze the amount
    co_await amount(kLoopLowFactor * randomAmount);
}

// --- claim and the video ---

void LevelCompleted::OnClickClaimButton() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    if (skipClicked) return;  // the base reward is already on its way
    if (!engine::Engine::Get().ads().IsRewardedVideoReady(kExtraGemPlacement)) {
        if (auto* ui = GeneralUI::UI.get()) ui->ShowNoAdsAvailableUI();
        return;
    }
    SetActive(claimButton, false);
    SetActive(skipButton, false);
    if (isClaimButtonClicked) return;

    lastHammerLoopMoney = currentHammerLoopMoney;
    isClaimButtonClicked = true;
    isMoneyChanging = false;
    SetAmountText(lastHammerLoopMoney);
    StopCoroutine(gavelLoopIE);
    engine::Tweens::KillTree(gameObject());
    if (!StartCoroutine(GavelHit(), "LevelCompleted.GavelHit")) OfferRewardedVideo();
}

// The gavel strikes (down about its own x axis and back up), then the video is offered.
engine::Routine LevelCompleted::GavelHit() {
    // Only the screen's own tweens: the rest of the game (the gem counter) keeps moving.
    engine::Tweens::KillTree(gameObject());
    if (auto* go = gavel.get()) {
        co_await engine::DoRotateBy(go->transform(), {1, 0, 0}, -kHitAngle, kHitDown);
        if (auto* g = gavel.get()) co_await engine::DoRotateBy(g->transform(), {1, 0, 0}, kHitAngle, kHitUp);
    }
    OfferRewardedVideo();
}

void LevelCompleted::OfferRewardedVideo() {
    auto& ads = engine::Engine::Get().ads();
    if (!ads.IsRewardedVideoReady(kExtraGemPlacement)) {
        Log::Info("Ad not ready.");
        OnAddGemWithAdResult(false);
        return;
    }
    Log::Error(std::string("Showing Add => ") + kExtraGemPlacement);
    ads.ShowRewardedVideo(kExtraGemPlacement, [self = engine::Handle<LevelCompleted>(this)](bool watched) {
        if (auto* screen = self.get()) {
            screen->OnAddGemWithAdResult(watched);
        } else {
            Log::Warn("LevelCompleted: the screen was gone when its video ended");
        }
    });
}

void LevelCompleted::OnAddGemWithAdResult(bool isSuccess) {
    if (!isSuccess) {
        Pay(randomAmount);
        LeaveThroughInterstitial();
        Log::Info("User didn't watch add or add was not ready.");
        return;
    }
    Log::Info("Gem added watching add");
    Pay(lastHammerLoopMoney);
    if (!StartCoroutine(PayMultipliedReward(), "LevelCompleted.PayMultipliedReward")) {
        SetAmountText(lastHammerLoopMoney);
        if (auto* manager = ScenarioManager::_instance.get()) manager->FinishUIs();
    }
}

engine::Routine LevelCompleted::PayMultipliedReward() {
    const auto& d = LevelCompletedDurations::Current();
    engine::DoValue(*this, randomAmount, lastHammerLoopMoney, kMultipliedCount,
                    [this](int v) { SetAmountText(v); });
    for (int i = 0; i < 4; ++i) {
        engine::Tween pulse = ScaleTo(gemReward, kPulseScales[i], d.gemPulse[i]);
        if (pulse.IsActive()) co_await pulse;
    }
    co_await engine::WaitRealtime{d.pauseBeforeLeaving};
    if (auto* manager = ScenarioManager::_instance.get()) {
        manager->FinishUIs();
    } else {
        Log::Error("LevelCompleted: no scenario manager to continue with");
    }
}

// --- skip ---

void LevelCompleted::OnClickSkipButton() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    if (skipClicked || isClaimButtonClicked) return;
    skipClicked = true;
    SetActive(skipButton, false);
    engine::Time::SetTimeScale(1);
    Pay(randomAmount);
    LeaveThroughInterstitial();
}

// --- paying and leaving ---

void LevelCompleted::Pay(int amount) {
    if (auto* money = MoneyManager::instance.get()) {
        money->ModifyMoney(amount);
    } else {
        Log::Error("LevelCompleted: no MoneyManager in the scene; {} gems were not paid", amount);
    }
}

void LevelCompleted::LeaveThroughInterstitial() {
    auto* manager = ScenarioManager::_instance.get();
    if (!manager) {
        Log::Error("LevelCompleted: no scenario manager to continue with");
        return;
    }
    manager->ShowInterstitialAd(
        [] {
            if (auto* m = ScenarioManager::_instance.get()) m->FinishUIs();
        },
        kLevelEndPlacement);
}

// --- helpers ---

void LevelCompleted::LateUpdate() {
    // After the frame's tweens, so the amount drawn is the amount a tap would freeze.
    if (isMoneyChanging) SetAmountText(currentHammerLoopMoney);
}

void LevelCompleted::OnDisable() {
    SetActive(skipButton, false);
    gavelLoopIE = {};
    isClaimButtonClicked = false;
}

void LevelCompleted::SetAmountText(int amount) {
    if (auto* text = earnAmountTMP.get()) text->text = std::to_string(amount);
}

}  // namespace verdict
