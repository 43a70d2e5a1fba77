// MoneyManager: the one balance of the game (shown to the player as gems). It keeps the balance
// in the preference store, shows it in a counter that counts to each new value, flashes the
// counter red when a payment is refused, and can offer a rewarded video in place of a payment.
// One per scene that shows the balance; the most recently created one is `instance`.
//
// Amounts are signed changes: a price p is passed as -p, a reward as +p.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/widgets.h"

namespace verdict {

class MoneyManager : public engine::Component {
public:
    static inline engine::Handle<MoneyManager> instance;
    static inline engine::Handle<MoneyManager>& mm = instance;

    static constexpr int kFirstRunBalance = 100;
    static constexpr float kCountDuration = 2.f;       // s, game time
    static constexpr float kCountSettleDelay = 0.1f;   // s, real time
    static constexpr float kFlashHalfDuration = 1.f;   // s, to red and back again each
    static constexpr uint8_t kFlashLowComponent = 20;  // green and blue at the reddest point
    static constexpr const char* kLobbyGemPlacement = "Lobby Extra 200 GEM";

    // --- scene content ---
    engine::Handle<engine::Text> moneyTmp;  // the counter; its resting colour is expected to be white

    // --- state ---
    bool isMoneyChanging = false;  // the counter animates; its text follows currentMoney every frame
    bool isFlashing = false;       // the red flash runs; another request is ignored
    double currentMoney = 0;       // the value shown while the counter animates (exact for any balance)
    uint8_t g = 255, b = 255;      // green and blue of the counter during the flash
    std::function<void()> onSuccesfullAction;  // runs when the video offered for a payment was watched

    // The stored balance (read afresh every time: the store is the single truth); a negative one reads
    // as 0.
    static int Balance();

    // balance + amount >= 0. No side effect.
    bool HaveEnoughMoney(int amount) const;
    // The same test; on failure the counter flashes red.
    bool CanModifyMoney(int amount);
    // Stores balance + amount and counts the counter to it; false (and a red flash) when the
    // balance cannot pay, and then nothing changes. A reward past the int limit fills the balance to it.
    bool ModifyMoney(int amount);
    // As above; on failure also offers a rewarded video at `location`, and `action` runs (in
    // place of the payment) if it is watched to the end. The balance never changes for the video.
    bool ModifyMoney(int amount, std::function<void()> action, const std::string& location);

    void AddGemWithAd(std::function<void()> callbackIfSuccessful, const std::string& location);
    // The same at "Lobby Extra 200 GEM", keeping whatever action is stored.
    void AddGemWithAd();
    void OnAddGemWithAdResult(bool isSuccess);
    void FlashMoneyRed();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ChangeMoneyTo(int target);
    engine::Routine CountTo(int target);
    engine::Routine FlashRed();
    void EndFlash();
    void ApplyFlashColour();
    void SetCounterText(int value);
};

}  // namespace verdict
