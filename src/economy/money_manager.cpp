#include "economy/money_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/pref_keys.h"
#include "economy/rv_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"

namespace verdict {

using engine::Log;

namespace {

uint8_t ToByte(float v) {
    return uint8_t(std::clamp(v, 0.f, 255.f));
}

}  // namespace

int MoneyManager::Balance() {
    return engine::Prefs().GetInt(prefs::kMoneyAmount);
}

void MoneyManager::Awake() {
    if (instance && instance.get() != this) {
        Log::Info("Reset MoneyManager");
    } else {
        Log::Info("Fresh start MoneyManager");
    }
    instance = this;
}

// A manager that is gone must not stay reachable (its id could name another object later).
void MoneyManager::OnDestroy() {
    if (instance.id() == id()) instance.Reset();
}

void MoneyManager::Start() {
    auto& store = engine::Prefs();
    if (!store.HasKey(prefs::kMoneyAmount)) store.SetInt(prefs::kMoneyAmount, kFirstRunBalance);
    if (!moneyTmp) Log::Warn("MoneyManager on {} has no counter text", gameObject().Path());
    SetCounterText(Balance());
}

// After the frame's tweens, so what is drawn is this frame's value.
void MoneyManager::LateUpdate() {
    if (isMoneyChanging)
        SetCounterText(int(std::clamp(std::trunc(currentMoney), float(INT_MIN), float(INT_MAX))));
    if (isFlashing) ApplyFlashColour();
}

bool MoneyManager::HaveEnoughMoney(int amount) const {
    return int64_t(Balance()) + amount >= 0;
}

bool MoneyManager::CanModifyMoney(int amount) {
    if (HaveEnoughMoney(amount)) return true;
    FlashMoneyRed();
    return false;
}

bool MoneyManager::ModifyMoney(int amount) {
    if (!CanModifyMoney(amount)) return false;
    int64_t target = int64_t(Balance()) + amount;
    if (target > INT_MAX) {
        Log::Error("MoneyManager: a change of {} would take the balance past {}; refused", amount, INT_MAX);
        return false;
    }
    ChangeMoneyTo(int(target));
    return true;
}

bool MoneyManager::ModifyMoney(int amount, std::function<void()> action, const std::string& location) {
    if (ModifyMoney(amount)) return true;
    if (!HaveEnoughMoney(amount)) AddGemWithAd(std::move(action), location);
    return false;
}

void MoneyManager::ChangeMoneyTo(int target) {
    const int before = Balance();
    // The store is final before the counter shows it; if the write fails nothing has changed.
    engine::Prefs().SetInt(prefs::kMoneyAmount, target);
    currentMoney = float(before);
    isMoneyChanging = true;
    auto settle = [this, target] {
        if (!StartCoroutine(FinishCounting(target), "MoneyManager.FinishCounting")) {
            // Inactive manager: no routine can run, so settle at once.
            currentMoney = std::ceil(float(target));
            isMoneyChanging = false;
            SetCounterText(target);
        }
    };
    engine::To(
        *this, [this] { return currentMoney; }, [this](float v) { currentMoney = v; }, float(target),
        kCountDuration)
        .OnUpdate([this] { isMoneyChanging = true; })
        .OnComplete(settle);
}

engine::Routine MoneyManager::FinishCounting(int target) {
    currentMoney = std::ceil(float(target));
    co_await engine::WaitRealtime{kCountSettleDelay};
    isMoneyChanging = false;
}

void MoneyManager::FlashMoneyRed() {
    if (isFlashing) return;
    isFlashing = true;
    engine::Color face = moneyTmp ? moneyTmp->color : engine::Color::White();
    g = ToByte(face.g * 255.f);
    b = ToByte(face.b * 255.f);
    FlashComponent(&MoneyManager::g, true);
    FlashComponent(&MoneyManager::b, false);
}

void MoneyManager::FlashComponent(uint8_t MoneyManager::*component, bool endsFlash) {
    auto set = [this, component](float v) { this->*component = ToByte(v); };
    auto end = [this] {
        g = b = 255;
        ApplyFlashColour();
        isFlashing = false;
    };
    auto back = [this, set, endsFlash, end] {
        engine::Tween up = engine::DoValue(*this, float(kFlashLowComponent), 255.f, kFlashHalfDuration, set);
        if (endsFlash) up.OnComplete(end);
    };
    engine::DoValue(*this, float(this->*component), float(kFlashLowComponent), kFlashHalfDuration, set)
        .OnComplete(back);
}

void MoneyManager::ApplyFlashColour() {
    if (moneyTmp) moneyTmp->color = {1.f, g / 255.f, b / 255.f, 1.f};
}

void MoneyManager::SetCounterText(int value) {
    if (moneyTmp) moneyTmp->text = std::to_string(value);
}

void MoneyManager::AddGemWithAd(std::function<void()> callbackIfSuccessful, const std::string& location) {
    onSuccesfullAction = std::move(callbackIfSuccessful);
    OfferRewardedVideo(location, *this, [this](bool watched) { OnAddGemWithAdResult(watched); });
}

void MoneyManager::AddGemWithAd() {
    OfferRewardedVideo(kLobbyGemPlacement, *this, [this](bool watched) { OnAddGemWithAdResult(watched); });
}

void MoneyManager::OnAddGemWithAdResult(bool isSuccess) {
    if (isSuccess) {
        Log::Info("Gem added watching add");
        engine::Time::SetTimeScale(1);
        // A copy: the action may make a new offer, which replaces the stored one.
        if (auto action = onSuccesfullAction) action();
    } else {
        Log::Info("User didn't watch add or add was not ready.");
        engine::Time::SetTimeScale(1);
    }
}

}  // namespace verdict
