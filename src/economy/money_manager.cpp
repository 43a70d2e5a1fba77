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

// A damaged save's negative balance reads as its nearest valid value: nothing.
int MoneyManager::Balance() {
    return std::max(0, engine::Prefs().GetInt(prefs::kMoneyAmount));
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
    if (isMoneyChanging) SetCounterText(int(std::clamp(std::trunc(currentMoney), 0.0, double(INT_MAX))));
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
        // The balance is full: what fits is paid, the rest cannot be kept.
        Log::Warn("MoneyManager: a change of {} takes the balance past {}; paid up to it", amount, INT_MAX);
        target = INT_MAX;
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
    currentMoney = before;
    isMoneyChanging = true;
    if (!StartCoroutine(CountTo(target), "MoneyManager.CountTo")) {
        // An inactive manager shows nothing: it settles at once.
        currentMoney = target;
        isMoneyChanging = false;
        SetCounterText(target);
    }
}

// The counter counts from the old balance to the new one, settles on it, and stops following a
// tenth of a real second later. A second change counts on its own from where the store stands.
engine::Routine MoneyManager::CountTo(int target) {
    // The tween runs the fraction of the way; the value itself is a double, exact for every balance.
    const double from = currentMoney, to = target;
    co_await engine::DoValue(*this, 0.f, 1.f, kCountDuration, [this, from, to](float fraction) {
        currentMoney = from + (to - from) * double(fraction);
    }).OnUpdate([this] { isMoneyChanging = true; });
    currentMoney = target;
    co_await engine::WaitRealtime{kCountSettleDelay};
    isMoneyChanging = false;
}

void MoneyManager::FlashMoneyRed() {
    if (isFlashing) return;
    isFlashing = true;
    engine::Color face = moneyTmp ? moneyTmp->color : engine::Color::White();
    g = ToByte(face.g * 255.f);
    b = ToByte(face.b * 255.f);
    if (!StartCoroutine(FlashRed(), "MoneyManager.FlashRed")) EndFlash();
}

// Green and blue fall to 20 together over a second (the counter turns red) and rise back to 255
// over the next; the last frame of the flash is white again.
engine::Routine MoneyManager::FlashRed() {
    auto turn = [this](uint8_t MoneyManager::*component, float to) {
        return engine::DoValue(*this, float(this->*component), to, kFlashHalfDuration,
                               [this, component](float v) { this->*component = ToByte(v); });
    };
    engine::Tween green = turn(&MoneyManager::g, kFlashLowComponent);
    turn(&MoneyManager::b, kFlashLowComponent);
    co_await green;
    if (g == kFlashLowComponent) {  // not cut short
        green = turn(&MoneyManager::g, 255);
        turn(&MoneyManager::b, 255);
        co_await green;
    }
    EndFlash();
}

void MoneyManager::EndFlash() {
    g = b = 255;
    ApplyFlashColour();
    isFlashing = false;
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
