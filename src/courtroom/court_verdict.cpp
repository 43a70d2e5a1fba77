// CourtLevel, the verdict: the three sentence buttons, arrest with the prison bars, forgive, and
// the execution the player chose in the lobby, paid from the balance or by a rewarded video.
//
// Sections: sentence buttons · arrest and forgive · execution
#include <optional>

#include "common/group_flags.h"
#include "common/label_number.h"
#include "common/pref_keys.h"
#include "courtroom/court_level.h"
#include "economy/money_manager.h"
#include "flow/scenario_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"

namespace verdict {

using engine::Log;
using engine::SetActive;

namespace {

// Both numbers are positions among the execute button's children, so reordering those children in
// the scene means changing these too.
constexpr size_t kPricePanelChild = 3;    // shown when the balance pays
constexpr size_t kCannotAffordChild = 4;  // shown when it does not
// Also the length of the wait when a prop is missing, which keeps the effect at the same moment.
constexpr float kPropMove = 0.5f;         // s
constexpr const char* kExecutionPlacement = "CourtLevel_Execution";

bool AudioOn() {
    // No manager counts as audio off.
    auto* manager = ScenarioManager::_instance.get();
    return manager && manager->isAudioOn;
}

}  // namespace

// --- sentence buttons ---

int CourtLevel::ExecutionPrice() const {
    // The label is the only source of the price. It is read when the buttons appear and again on
    // the press, so the player is charged what the label says at that moment.
    const std::string text = executePriceText ? executePriceText->text : std::string();
    const std::optional<int> price = ReadLabelNumber(text);
    if (!price) {
        Log::Error("The execute button's price \"{}\" is not a whole number; the execution is free", text);
        return 0;
    }
    return *price;
}

void CourtLevel::ShowPunishmentUI() {
    const int price = ExecutionPrice();
    auto* money = MoneyManager::instance.get();
    // HaveEnoughMoney takes a signed change, hence the minus: a price of 250 is asked as -250.
    // Without a manager the stored balance is compared with the price directly, and 250 is enough
    // for 250.
    const bool affordable = money ? money->HaveEnoughMoney(-price) : MoneyManager::Balance() >= price;
    if (auto* button = ExecuteButton.get()) {
        engine::Transform& t = button->transform();
        // Exactly one of the two children is meant to be visible. The button itself stays usable
        // when the balance is short, because a press can still lead to the video offer.
        if (auto* panel = t.GetChild(kPricePanelChild)) panel->gameObject().SetActive(affordable);
        if (auto* mark = t.GetChild(kCannotAffordChild)) mark->gameObject().SetActive(!affordable);
    }
    // Reopens the choice, as both sentence paths and the execute button refuse a press while this
    // is set.
    sentenced_ = false;
    SetActive(ArrestButton, true);
    SetActive(ForgiveButton, true);
    SetActive(ExecuteButton, true);
}

void CourtLevel::DisappearPunishmentUI() {
    SetActive(ArrestButton, false);
    SetActive(ForgiveButton, false);
    SetActive(ExecuteButton, false);
}

// --- arrest and forgive ---

void CourtLevel::ArrestButtonFunction() {
    Sentence(true, "courtArrestButtonInter");
}

void CourtLevel::ForgiveButtonFunction() {
    Sentence(false, "courtForgiveButtonInter");
}

void CourtLevel::Sentence(bool arrestChosen, const char* placement) {
    // The first sentence wins. The flag is set before anything else happens, so a quick second tap
    // cannot start another reaction or request another ad.
    if (sentenced_) return;
    sentenced_ = true;
    ClickHook();
    if (GroupFlags::InterEveryClick) RequestInterstitial(placement);
    DisappearPunishmentUI();
    // Both results are stored before the reaction starts. EndLevel reads arrest later to choose
    // between the prison bars and finishing at once.
    win = arrestChosen;
    arrest = arrestChosen;
    StartCoroutine(SmallDialogReaction(punishmentDialog, false), "CourtLevel.SmallDialogReaction");
}

void CourtLevel::EndLevel() {
    if (arrest) {
        // For an arrest LevelFinished is left to the routine, so the bars are down before the
        // level is reported as finished.
        StartCoroutine(PrisonRoutine(), "CourtLevel.Prison");
    } else {
        LevelFinished();
    }
}

engine::Routine CourtLevel::PrisonRoutine() {
    if (auto* sound = prisonCellSound.get(); sound && AudioOn()) sound->Play();
    co_await engine::WaitRealtime{0.6f};
    if (auto* bars = PrisonBarIMG.get()) {
        bars->gameObject().SetActive(true);
        // The bars take 2 s to fill, and the branch without them waits the same 2 s. Together with
        // the pauses around it the routine lasts about 3.35 s: 0.6 + 2 + 0.75.
        co_await engine::DoFillAmount(*bars, 1, 2).SetEase(engine::Ease::OutBounce);
    } else {
        co_await engine::WaitSeconds{2};
    }
    co_await engine::WaitRealtime{0.75f};
    LevelFinished();
}

// --- execution ---

void CourtLevel::ExecuteButtonFunction() {
    // Checks the flag but does not set it; RunExecution does that once the execution really goes
    // ahead. Until then the buttons stay, so a player who is short of money and skips the video
    // can still arrest or forgive.
    if (sentenced_) return;
    ClickHook();
    if (GroupFlags::InterEveryClick) RequestInterstitial("courtExecuteButtonInter");
    const int price = ExecutionPrice();
    // The callback may run after a video, when the court could already be gone. Going through a
    // handle instead of a bare pointer turns that late call into nothing.
    engine::Handle<CourtLevel> self(this);
    auto run = [self] {
        if (auto* court = self.get()) court->RunExecution();
    };
    auto* money = MoneyManager::instance.get();
    if (!money) {
        Log::Warn("No money manager in the court: the execution is not charged");
        RunExecution();
        return;
    }
    // A short balance flashes the counter and offers a video; a watched one runs the execution free.
    if (money->ModifyMoney(-price, run, kExecutionPlacement)) RunExecution();
}

void CourtLevel::RunExecution() {
    // Reached either straight from the button or from the video callback. A second arrival, or one
    // after the level has finished, must not play another execution.
    if (executed_ || finished_) return;
    executed_ = true;
    // Closes the arrest and forgive paths from here on, in addition to hiding their buttons.
    sentenced_ = true;
    DisappearPunishmentUI();
    auto* mixer = CriminalAnimator.get();
    const int kind = engine::Prefs().GetInt(prefs::kSelectedExecution);
    switch (kind) {
        case 1:
            Play(mixer, "execute_electric");
            if (auto* fx = Execution_ElectricFX.get()) fx->Play();
            if (auto* sound = execution_electricSound.get(); sound && AudioOn()) sound->Play();
            break;
        case 2:
            // Fire shares the electric animation, but has its own effect and plays no sound.
            if (auto* fx = fire_FX.get()) fx->Play();
            Play(mixer, "execute_electric");
            break;
        case 3:
            // The rope is the one prop that slides into place; the other three hop. Like the pill
            // it makes no boom.
            StartCoroutine(
                PropExecution(ropePos.get(), ropeAppearPos.get(), false, rope_FX.get(), "hang", false),
                "CourtLevel.Rope");
            break;
        case 4:
            StartCoroutine(
                PropExecution(pillPos.get(), pillAppearPos.get(), true, pill_FX.get(), "die1", false),
                "CourtLevel.Pill");
            break;
        case 5:
            // Dynamite and the gun pass true at the end, which adds the boom sound to the effect.
            // The gun reuses the pill's animation, "die1".
            StartCoroutine(PropExecution(tntPos.get(), tntAppearPos.get(), true, tnt_FX.get(), "die2", true),
                           "CourtLevel.Dynamite");
            break;
        case 6:
            StartCoroutine(
                PropExecution(gunPos.get(), gunAppearPos.get(), true, gunShot_FX.get(), "die1", true),
                "CourtLevel.Gun");
            break;
        default:
            Log::Warn("Execution {} is not one of the six: the sentence ends without one", kind);
            break;
    }
    // Runs for every kind, an unknown one included, so a bad stored choice cannot leave the trial
    // stuck. It does not wait for a prop coroutine, whose effect comes only after the 0.5 s move.
    LevelFinished();
}

// The prop comes to its spot (a slide, or one hop), then the effect and the accused's end.
engine::Routine CourtLevel::PropExecution(engine::GameObject* prop, engine::Transform* to, bool jump,
                                          engine::ParticleEffect* effect, const char* clip, bool boom) {
    // Both the prop and its target are needed. If either is absent, the wait below replaces the
    // move and the accused's animation still plays.
    if (prop && to) {
        prop->SetActive(true);
        if (jump) {
            co_await engine::DoJump(prop->transform(), to->position(), 1, 1, kPropMove);
        } else {
            co_await engine::DoMove(prop->transform(), to->position(), kPropMove);
        }
    } else {
        Log::Warn("Execution prop missing: the effect plays without it");
        co_await engine::WaitSeconds{kPropMove};
    }
    // Effect, sound and animation start together once the prop has arrived. The sound depends on
    // the audio setting, the other two do not.
    if (effect) effect->Play();
    if (boom)
        if (auto* sound = boomSound.get(); sound && AudioOn()) sound->Play();
    Play(CriminalAnimator.get(), clip);
}

}  // namespace verdict
