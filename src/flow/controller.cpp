/*
 * Takes the game from boot to its first scene, then picks and loads later scenes behind a cover.
 * Start runs a coroutine that reads the content, waits for the remote configuration, applies the
 * group switches, and loads the lobby or, on a first run, a case. ChooseScenario turns the saved
 * counters and GroupHandler's funnel stacks into a location name. LoadScene runs the cover, the
 * progress bar and the asynchronous load as one coroutine. After a successful load the cover stays
 * closed until something calls CloseLoadingScreen, as the case board does in its Start.
 */
#include "flow/controller.h"

#include <algorithm>

#include "common/app_services.h"
#include "common/lower_case.h"
#include "common/pref_keys.h"
#include "content/scenario.h"
#include "flow/pref_helpers.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/json_reader.h"
#include "platform/store/prefs.h"
#include "platform/store/resources.h"
#include "platform/tween/tweens.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

namespace {

// Turns a missing file into a ContentError that names it, so StartUp's handler can report which
// file stopped the game.
std::string LoadText(const std::string& name) {
    auto text = engine::Resources().Load(name);
    if (!text) throw engine::ContentError(name + ": the file is missing");
    return *text;
}

}  // namespace

void Controller::Awake() {
    gameObject().MarkSurvivesLoads();
    if (controllerInstance && controllerInstance.get() != this) {
        Log::Info("Reset GameManager");
    } else {
        Log::Info("Fresh start");
        controllerInstance = this;
    }
    VerdictLevelCriminals.clear();
    dateAudioClips.clear();
    rvCasesPhotos.clear();
}

void Controller::Start() {
    StartCoroutine(StartUp(), "Controller.StartUp");
}

// The content is read before the wait for the remote configuration, so a broken file is reported
// at once and no scene is loaded.
engine::Routine Controller::StartUp() {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    try {
        ReadDateDialogs();
        ReadMinorVerdictCriminals();
    } catch (const std::exception& e) {
        Log::Error("The game cannot start: {}", e.what());
        AppServices::Fail(e.what());
        co_return;
    }
    while (!engine::Engine::Get().ads().remoteConfigReady()) co_await engine::NextFrame{};

    GroupConstants constants;
    // Overrides go into the local constants before Apply, because the location lists and funnels
    // are derived there from the final switch values.
    for (const auto& [name, value] : GroupOverrides::values) {
        if (constants.Override(name, value)) {
            Log::Info("Group parameter {} overridden to {} for this run", name, value ? 1 : 0);
        } else {
            Log::Warn("Group parameter {} is unknown; override ignored", name);
        }
    }
    constants.Apply();
    // These copies must follow Apply, which may replace the lists. GroupHandler assigns new list
    // objects instead of editing old ones, so a later change there does not reach these copies
    // until they are taken again.
    DateLevelLocations = GroupHandler::DateLevelLocations;
    VerdictLevelLocations = GroupHandler::VerdictLevelLocations;
    SelectedRvList = GroupHandler::SelectedRvList;

    auto& store = engine::Prefs();
    if (store.HasKey(prefs::kFirstTime)) {
        LoadScene("lobby");
    } else {
        // The key is written before the case loads, so the next start goes to the lobby even if
        // this first case is never finished.
        store.SetInt(prefs::kFirstTime, 1);
        LoadScenario();
    }
}

namespace {
DateLevelJson ParseDates(const std::string& file) {
    auto dates = engine::ParseJsonAs<DateLevelJson>(LoadText(file), file);
    // A bad index in one date must not keep the whole game from starting: the dialogue runner
    // plays it safely, and `verdict --check-data` reports it.
    ContentReport report;
    for (size_t i = 0; i < dates.dateDialogs.size(); ++i)
        CheckConversation(dates.dateDialogs[i], file, "$.dateDialogs[" + std::to_string(i) + "]", report);
    report.LogAsWarnings();
    return dates;
}
}  // namespace

void Controller::CheckStartUpContent() const {
    ParseDates(intenseDateLevelJsons.empty() ? dateLevelJsons : intenseDateLevelJsons);
    engine::ParseJsonAs<VerdictLevelJson>(LoadText(verdictLevelJsons), verdictLevelJsons);
}

void Controller::ReadDateDialogs() {
    std::string file = intenseDateLevelJsons.empty() ? dateLevelJsons : intenseDateLevelJsons;
    DateLevelDialogs = ParseDates(file).dateDialogs;
    for (const auto& clip : dateAudiosArray) {
        if (!clip) continue;
        // Clips are looked up by name, so a second clip with the same name would be unreachable;
        // the failed insertion stops the start-up instead. Null handles are skipped above.
        if (!dateAudioClips.emplace(clip->name(), clip).second)
            throw engine::ContentError(file + ": date voice clips: two clips are named '" + clip->name() +
                                       "'");
    }
    // The list is zero-based and the locations start at one: entry 0 becomes the photo of "ss1".
    for (size_t i = 0; i < rvCasesPhotosList.size(); ++i)
        rvCasesPhotos["ss" + std::to_string(i + 1)] = rvCasesPhotosList[i];
}

void Controller::ReadMinorVerdictCriminals() {
    const std::string& file = verdictLevelJsons;
    auto verdicts = engine::ParseJsonAs<VerdictLevelJson>(LoadText(file), file);
    VerdictLevelCriminals.clear();
    CriminalGroup group;
    size_t filled = 0;
    for (const auto& criminal : verdicts.verdictCriminals) {
        group[filled++] = criminal;
        // Only full groups of four are stored: ten records give two groups, and the last two
        // records are left out. The same array is refilled for the next group, because push_back
        // has copied it.
        if (filled == group.size()) {
            Log::Info("*********");
            for (const auto& c : group) Log::Info(c.name);
            Log::Info("*********");
            VerdictLevelCriminals.push_back(group);
            filled = 0;
        }
    }
}

// Rebuilds the stacks and replays the saved progress on them, so the result depends on the
// counters alone and repeated calls do not drift. With two normal cases done, funnel 1 drops "s5"
// and "s12" and has "s14" on top. All three funnels advance, whichever one is active.
void Controller::InitializeLevelFunnelStacks() {
    GroupHandler::ResetFunnelStacks();
    // Read within their range first: the pops below run once per case played.
    const auto cycle = prefs::ReadCycle(engine::Prefs(), normalScenarioAmount, specialScenarioAmount);
    auto popEach = [](int times, std::initializer_list<std::vector<std::string>*> stacks) {
        for (int i = 0; i < times; ++i)
            for (auto* s : stacks)
                if (!s->empty()) s->pop_back();
    };
    popEach(cycle.normalDone(), {&GroupHandler::Funnel1NormalLevels, &GroupHandler::Funnel2NormalLevels,
                                 &GroupHandler::Funnel3NormalLevels});
    popEach(cycle.specialScenarioIndex,
            {&GroupHandler::Funnel1RvLevels, &GroupHandler::Funnel2RvLevels, &GroupHandler::Funnel3RvLevels});
    std::string remaining;
    // The back of the vector is played first, so walking it in reverse logs the cases in playing
    // order.
    for (auto it = GroupHandler::Funnel1NormalLevels.rbegin(); it != GroupHandler::Funnel1NormalLevels.rend();
         ++it)
        remaining += (remaining.empty() ? "" : " - ") + *it;
    Log::Info(remaining);
}

std::string Controller::ChooseScenario() {
    auto& store = engine::Prefs();
    const int n = normalScenarioAmount;
    // A finished cycle resets its three counters before the stacks are rebuilt; otherwise the pops
    // would still count the old cycle's cases.
    if (prefs::ReadCycle(store, n, specialScenarioAmount).normalDone() >= n) {
        store.SetInt(prefs::kScenarioIndex, 0);
        store.SetInt(prefs::kTimesProposedVip, 0);
        store.SetInt(prefs::kSpecialScenarioIndex, 0);
    }
    Log::Info("Scenario Number => {}", store.GetInt(prefs::kScenarioIndex));
    if (!store.HasKey(prefs::kSpecialScenarioIndex)) store.SetInt(prefs::kSpecialScenarioIndex, 0);
    InitializeLevelFunnelStacks();

    const auto cycle = prefs::ReadCycle(store, n, specialScenarioAmount);
    const int i = cycle.scenarioIndex;
    const int k = cycle.specialScenarioIndex;
    const int flag = store.GetInt(prefs::kShouldSpecialCaseAppear);
    const int v = cycle.timesProposedVip;
    Log::Info("Proposed index => {}", v);

    // A damaged store (negative counters, a flag like -1) must not pick a location that does
    // not exist: the funnel stacks are never popped empty and numbers stay in range.
    auto pop = [](std::vector<std::string>& stack, const std::string& fallback) {
        if (stack.empty()) return fallback;
        std::string top = stack.back();
        stack.pop_back();
        return top;
    };
    // A special case needs an odd flag, at least one case behind it in the cycle and a special one
    // left. The double modulo makes negative flags work: -1 becomes 1, which is odd. With n at 14,
    // i - v may reach 12 but not 13, so no special case comes right before the last normal one.
    const bool special = i > 0 && ((flag % 2 + 2) % 2) == 1 && i - v < n - 1 && k < specialScenarioAmount;
    if (special) {
        specialCaseSelected = true;
        std::string fallback = "ss" + std::to_string(std::clamp(k + 1, 1, specialScenarioAmount));
        // The pop is not saved. The next call rebuilds the stacks from the counters, so asking
        // again without changing them gives the same location.
        return GroupHandler::ChangedLevelFunnel ? pop(GroupHandler::ActiveRvStack(), fallback) : fallback;
    }
    specialCaseSelected = false;
    // Subtracting v gives the normal case's own number: i at 5 and v at 2 lead to "s4".
    std::string fallback = "s" + std::to_string(std::clamp(i - v + 1, 1, n));
    return GroupHandler::ChangedLevelFunnel ? pop(GroupHandler::ActiveNormalStack(), fallback) : fallback;
}

void Controller::LoadScenario() {
    LoadScene(ChooseScenario());
}

void Controller::LoadScene(const std::string& sceneName) {
    // Lower case is what the later tests rely on, both the comparison with "lobby" and the search
    // for an 's' in CloseLoadingScreen.
    currentSceneName = Lower(sceneName);
    StartCoroutine(SceneLoad(currentSceneName), "Controller.LoadScene " + currentSceneName);
}

void Controller::SetCover(float value, float duration) {
    if (auto* bg = transitionBg.get()) {
        engine::DoFade(*bg, value, duration);
        engine::DoFillAmount(*bg, value, duration);
    }
}

// The name is taken by value because the coroutine outlives the call, and LoadScene passes a
// member that another load may overwrite.
engine::Routine Controller::SceneLoad(std::string sceneName) {
    SetCover(1, 0.5f);
    if (auto* screen = loadingScreen.get()) screen->SetActive(true);
    // The wait matches the cover's 0.5 s fade, so the scene is not swapped while the old one still
    // shows through.
    co_await engine::WaitRealtime{0.5f};
    // The bar is a fixed one-second run that ends before the load begins; it does not measure
    // loading, and a slow load waits at 100%.
    co_await ProgressBar();
    auto& scenes = engine::Engine::Get().scenes();
    auto load = scenes.LoadSceneAsync(sceneName);
    while (!load->isDone) co_await engine::NextFrame{};
    if (load->failed) {
        // Never leave the player behind a cover that nothing will open: fall back to the lobby.
        Log::Error("Scene '{}' could not be loaded", sceneName);
        // A failed lobby must not ask for the lobby again, which would loop; in that case the
        // cover simply opens.
        if (sceneName != "lobby" && scenes.Has("lobby")) {
            ReturnToLobbyAfterBrokenCase();
        } else {
            CloseLoadingScreen();
        }
        co_return;
    }
    // The flag carries the failure across the load and is cleared here, so the notice appears for
    // one lobby visit only.
    if (sceneName == "lobby" && brokenCaseNoticePending_) {
        brokenCaseNoticePending_ = false;
        if (auto* notice = brokenCaseNotice.get()) notice->SetActive(true);
    }
}

void Controller::ReturnToLobbyAfterBrokenCase() {
    brokenCaseNoticePending_ = true;
    LoadScene("lobby");
}

engine::Routine Controller::ProgressBar() {
    auto setProgress = [this](int percent) {
        if (auto* s = slider.get()) s->SetValue(float(percent));
        if (auto* t = loadingPercentage.get()) t->text = std::to_string(percent) + "%";
    };
    engine::Tween progress = engine::DoValue(*this, 0, 100, 1.f, setProgress);
    co_await progress;
}

void Controller::OpenLoadingScreen(std::function<void()> callback) {
    StartCoroutine(OpenCover(std::move(callback)), "Controller.OpenLoadingScreen");
}

// Closes the cover alone, without the loading screen and its bar. Owning the callback keeps it
// valid through the wait; an empty one is allowed.
engine::Routine Controller::OpenCover(std::function<void()> callback) {
    SetCover(1, 0.5f);
    co_await engine::WaitRealtime{0.5f};
    if (callback) callback();
}

void Controller::CloseLoadingScreen(std::function<void()> callback) {
    SetCover(0, 0.75f);
    // The reset skips the slider's change listeners, since it is no real progress.
    if (auto* s = slider.get()) s->SetValueWithoutNotify(0);
    if (auto* t = loadingPercentage.get()) t->text = "0%";
    if (auto* screen = loadingScreen.get()) screen->SetActive(false);
    // Any 's' in the name counts: "s3", "ss2" and "caseboard" show the general interface, "lobby"
    // does not.
    if (currentSceneName.find('s') != std::string::npos) {
        if (auto* ui = GeneralUI::UI.get()) ui->ShowUI();
    }
    // The callback runs as the cover starts to open, not after its 0.75 s fade.
    if (callback) callback();
}

}  // namespace verdict
