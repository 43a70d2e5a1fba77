// ScenarioManager, set-up and services. The sequencer is in scenario_manager_sequence.cpp.
#include "flow/scenario_manager.h"

#include <algorithm>
#include <cctype>

#include "analytics/events.h"
#include "common/lower_case.h"
#include "common/music_pause.h"
#include "common/pref_keys.h"
#include "dialogue/talking_script.h"
#include "economy/money_manager.h"
#include "economy/rv_manager.h"
#include "flow/group_handler.h"
#include "localization/localization_manager.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/prefs.h"
#include "platform/store/resources.h"

namespace verdict {

using engine::Log;

namespace {

// The casts to unsigned char matter: std::isspace is undefined for negative values, which bytes of
// non-ASCII text can be.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b])) ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Drops digits anywhere in the name, so "talk1" and "talk12" both belong to "talk".
std::string Family(std::string_view name) {
    std::string out;
    for (char c : name)
        if (!std::isdigit((unsigned char)c)) out += c;
    return out;
}

}  // namespace

// --- set-up ---

void ScenarioManager::Awake() {
    // An earlier instance that is still alive keeps the shared pointer; this one sets up its own
    // state all the same.
    if (_instance && _instance.get() != this) {
        Log::Info("Reset ScenarioManager");
    } else {
        Log::Info("Fresh start");
        _instance = this;
    }
    // The time scale is not part of the scene, so a 0 left by an ad or offer, or a 5 left by
    // SpeedUp, would otherwise carry over into this case.
    engine::Time::SetTimeScale(1);
    animations.clear();
    evidences.clear();
    evidenceImages.clear();
    randomEvidences.clear();
    // Read before the handler is registered: a resume message restores these values even when no
    // pause came before it.
    audioSourceVolume = audioSource ? audioSource->volume : 0.f;
    currentCrowdVolume = currentCrowd ? currentCrowd->volume : 0.f;
    pauseMusicToken_ = ListenToMusicPause(*this, &ScenarioManager::PauseGameMusicHandler);
}

void ScenarioManager::OnDestroy() {
    StopListeningToMusicPause(pauseMusicToken_);
    // Cleared only by its owner, so destroying another instance leaves the shared pointer alone.
    if (_instance.get() == this) _instance.Reset();
}

void ScenarioManager::Start() {
    // Set before loading, because the content errors name the location.
    location_ = engine::Engine::Get().scenes().activeSceneName();
    LoadScenarios();
}

void ScenarioManager::PauseGameMusicHandler(bool shouldPauseGameMusic) {
    if (!shouldPauseGameMusic) {
        pauseGameMusicActivated = false;
        if (audioSource) audioSource->volume = audioSourceVolume;
        if (currentCrowd) currentCrowd->volume = currentCrowdVolume;
        return;
    }
    // A second pause in a row must stop here, or it would save the muted volume 0 as the one to
    // restore.
    if (pauseGameMusicActivated) return;
    pauseGameMusicActivated = true;
    audioSourceVolume = audioSource ? audioSource->volume : 0.f;
    currentCrowdVolume = currentCrowd ? currentCrowd->volume : 0.f;
    if (audioSource) audioSource->volume = 0;
    if (currentCrowd) currentCrowd->volume = 0;
}

void ScenarioManager::LoadScenarios() {
    // LoadJson runs its callback directly, so this also catches content errors thrown while
    // NextScenario starts the first phase. Exceptions of other types pass through.
    try {
        LoadResources();
        LoadJson([this] { NextScenario(); });
    } catch (const engine::ContentError& e) {
        ReportBrokenContent(e.what());
    }
}

void ScenarioManager::LoadResources() {
    auto* controller = Controller::controllerInstance.get();
    const std::string where = "scene " + location_;
    if (controller) {
        for (const auto& clip : controller->animations) {
            if (!clip) continue;
            if (!animations.emplace(clip->name, clip).second)
                throw engine::ContentError(where + ": animation clips: two clips are named '" + clip->name +
                                           "'");
        }
    }
    // Items are keyed by trimmed lower-case name, so " Knife" and "knife" collide and stop the
    // load. The check works within one map: a decoy may share its name with an item of the scene,
    // and GetEvidenceObject then returns the scene's item. Entries without a prefab are skipped.
    auto addItems = [&](const std::vector<EvidenceItem>& items, auto& map, const char* what) {
        for (const auto& item : items) {
            if (!item.prefab) continue;
            std::string key = Trim(Lower(item.prefab->name));
            if (!map.emplace(key, item).second)
                throw engine::ContentError(where + ": " + what + ": two items are named '" + key + "'");
        }
    };
    addItems(evidencesArray, evidences, "evidence items");
    if (controller) addItems(controller->randomEvidences, randomEvidences, "decoy evidence items");
    for (const auto& sprite : evidenceImagesArray) {
        std::string key = Trim(Lower(sprite));
        if (!evidenceImages.emplace(key, sprite).second)
            throw engine::ContentError(where + ": evidence icons: two icons are named '" + key + "'");
    }
    isAudioOn = engine::Prefs().GetInt(prefs::kIsAudioOn) == 1;
    specialCaseSelected = controller && controller->specialCaseSelected;
}

void ScenarioManager::LoadJson(const std::function<void()>& callback) {
    auto& store = engine::Prefs();
    // The alternative needs the group switch, a stored case index of 0 and an existing file. If
    // any of these is lacking, the normal file is used, and only if that one is missing does
    // loading fail.
    bool useAlternative = !alternativeScenarioJsonFile.empty() && GroupHandler::CurrentSnappierLevels &&
                          store.GetInt(prefs::kScenarioIndex) == 0 &&
                          engine::Resources().Exists(alternativeScenarioJsonFile);
    scenarioFileUsed_ = useAlternative ? alternativeScenarioJsonFile : scenarioJsonFile;
    auto text = engine::Resources().Load(scenarioFileUsed_);
    if (!text)
        throw engine::ContentError(scenarioFileUsed_ + ": the scenarios file of " + location_ +
                                   " is missing");
    auto file = ReadScenariosFile(*text, scenarioFileUsed_);
    // Only the first scenario of the file is taken, into this manager's own copy.
    CopyCaseContent(file.scenarios.front(), scenario);
    Log::Info("Scenario Number => {}", store.GetInt(prefs::kScenarioIndex));
    if (voiceClipsOf) scenario.audios = voiceClipsOf(scenarioFileUsed_);
    BindVoiceClips(scenario, scenarioFileUsed_);
    WarnAboutSilentClips();
    CheckCaseContent(scenario, scenarioFileUsed_);
    // Set only after the content check: if that throws, neither the new pointer nor the callback
    // takes effect, and LoadScenarios reports the error.
    currentScenario = &scenario;
    callback();
}

void ScenarioManager::WarnAboutSilentClips() const {
    std::vector<std::string> silent;
    for (const auto& name : scenario.declaredClips)
        if (!scenario.audioDict.count(name)) silent.push_back(name);
    if (silent.empty()) return;
    // Voices are generated (scripts/make-voices) and may be absent: one line for the whole case.
    Log::Warn("{}: {} of {} voice clips have no readable file (first: '{}'); those lines play silent",
              scenarioFileUsed_, silent.size(), scenario.declaredClips.size(), silent.front());
}

// Each call is logged, but only the first resets the time scale and sends the player to the lobby.
// The flag is raised before the controller is called, so a further report during the return cannot
// start a second one.
void ScenarioManager::ReportBrokenContent(const std::string& message) {
    Log::Error("Broken content in {}: {}", location_.empty() ? std::string("the case") : location_, message);
    if (broken_) return;
    broken_ = true;
    engine::Time::SetTimeScale(1);
    if (auto* controller = Controller::controllerInstance.get()) controller->ReturnToLobbyAfterBrokenCase();
}

// --- services ---

bool ScenarioManager::VoicesAllowed() {
    auto* manager = _instance.get();
    // The audio setting is the copy held by the manager, while the voice-over setting is read from
    // the store on each call and counts only in the group with FasterGameplayByRemovals. Without a
    // manager, voices are off.
    return manager && manager->isAudioOn &&
           (!GroupHandler::FasterGameplayByRemovals || engine::Prefs().GetInt(prefs::kIsVoiceOversOn) == 1);
}

std::string ScenarioManager::GetCurrentScenarioCriminalFullName() const {
    return currentScenario ? currentScenario->CriminalData.fullName : std::string();
}

engine::AnimationClipRef ScenarioManager::GetAnimationClip(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : it->second;
}

// The unnamed bool only selects this overload. A request for "talk2" may return any loaded clip of
// the "talk" family, even if "talk2" itself does not exist; null means that the family is empty.
engine::AnimationClipRef ScenarioManager::GetAnimationClip(std::string_view name, bool) const {
    std::string family = Family(name);
    std::vector<const engine::AnimationClipRef*> members;
    for (const auto& [clipName, clip] : animations)
        if (Family(clipName) == family) members.push_back(&clip);
    if (members.empty()) return nullptr;
    return *members[size_t(engine::Random::current->Range(0, int(members.size())))];
}

// Scene items are searched before decoys. The result points into this manager's maps, so it must
// not be kept after they are cleared or the manager is gone.
const EvidenceItem* ScenarioManager::GetEvidenceObject(std::string_view name) const {
    std::string key = Trim(Lower(name));
    if (auto it = evidences.find(key); it != evidences.end()) return &it->second;
    if (auto it = randomEvidences.find(key); it != randomEvidences.end()) return &it->second;
    return nullptr;
}

std::string ScenarioManager::GetEvidenceImage(std::string_view name) const {
    auto it = evidenceImages.find(Lower(name));
    return it == evidenceImages.end() ? std::string() : it->second;
}

// Names are compared with the map keys, so notInList must hold them trimmed and in lower case:
// "Knife" would not exclude "knife".
std::vector<std::string> ScenarioManager::GetNRandomEvidenceNames(
    int n, const std::vector<std::string>& notInList) const {
    std::vector<std::string> names;
    for (const auto& [key, item] : randomEvidences)
        if (std::find(notInList.begin(), notInList.end(), key) == notInList.end()) names.push_back(key);
    // Shuffled before the cut, otherwise the same first keys would be returned each time. With
    // five candidates, n = 3 gives three of them; n = 8 or a negative n gives all five.
    engine::Random::current->Shuffle(names);
    if (n >= 0 && size_t(n) < names.size()) names.resize(size_t(n));
    return names;
}

void ScenarioManager::ShowInterstitialAd(std::function<void()> callback, const std::string& placement) {
    engine::Time::SetTimeScale(0);
    engine::Engine::Get().ads().ShowInterstitial(
        placement, [self = engine::Handle<ScenarioManager>(this), cb = std::move(callback)] {
            // Restored before the handle is checked, so the game does not stay frozen when the
            // scene has gone during the ad.
            engine::Time::SetTimeScale(1);
            Log::Info("AD Closed");
            // The scene may have gone while the ad was up; its follow-ups go with it.
            if (self && cb) cb();
        });
}

namespace {

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void SetLabelTopOffset(engine::Text* label, float offset) {
    if (auto* rt = label ? label->gameObject().rectTransform() : nullptr)
        rt->SetOffsetMax({rt->offsetMax().x, -offset});
}

}  // namespace

// Only one button can be priced at a time, since the button and its old sprite sit in single
// fields. SwitchBackToNormalButton must run before the next one, or the earlier button cannot be
// restored.
void ScenarioManager::SwitchButtonToCost(engine::GameObject& btn, int cost) {
    if (auto* rt = btn.rectTransform()) {
        rt->SetHeight(priceStyle.costHeight);
        rt->anchoredPosition.y += priceStyle.raise;
    }
    // Remembered before the parts are looked up, so a button without price parts can still get its
    // height, position and sprite back.
    currentCostButton = &btn;
    if (auto* image = btn.GetComponent<engine::Image>()) {
        costButtonOldSprite = image->sprite;
        image->sprite = costButton;
    }
    auto* parts = btn.GetComponent<PricedButton>();
    if (!parts) {
        Log::Warn("Answer button '{}' has no price parts; its price is not shown", btn.Path());
        return;
    }
    SetLabelTopOffset(parts->label.get(), priceStyle.labelTopOffset);
    auto* money = MoneyManager::instance.get();
    // The cost is passed as a negative change: a price of 50 asks about -50. A missing money
    // manager counts as not being able to pay.
    if (!money || !money->HaveEnoughMoney(-cost)) {
        SetActive(parts->cannotAfford.get(), true);
        return;
    }
    if (auto* price = parts->price.get()) {
        price->text = std::to_string(cost);
        SetActive(parts->gemIcon.get(), true);
        price->gameObject().SetActive(true);
    }
}

void ScenarioManager::SwitchBackToNormalButton() {
    auto* btn = currentCostButton.get();
    if (!btn) return;
    if (auto* image = btn->GetComponent<engine::Image>()) image->sprite = costButtonOldSprite;
    if (auto* rt = btn->rectTransform()) {
        rt->SetHeight(priceStyle.normalHeight);
        // Takes back exactly what SwitchButtonToCost added, so priceStyle.raise must not change
        // between the two calls.
        rt->anchoredPosition.y -= priceStyle.raise;
    }
    if (auto* parts = btn->GetComponent<PricedButton>()) {
        SetLabelTopOffset(parts->label.get(), 0);
        if (auto* price = parts->price.get()) price->gameObject().SetActive(false);
        SetActive(parts->gemIcon.get(), false);
        SetActive(parts->cannotAfford.get(), false);
    }
    // Makes a second call return early; without it the button would move down by the raise again.
    currentCostButton.Reset();
}

// Shows the offer and stops game time while it waits for an answer. The group's custom photo is
// used only if one is set, otherwise the photo from the case. An offer without its parts is still
// shown, with a warning, but a missing template ends the case as broken content.
void ScenarioManager::TriggerSpecialEventUI() {
    if (!specialCaseUiTemplate) {
        ReportBrokenContent("the special-case offer has no template");
        return;
    }
    auto* uiManager = engine::World::Get().Find("UI Manager");
    auto* offer =
        engine::Instantiate(*specialCaseUiTemplate, uiManager ? &uiManager->transform() : nullptr, false);
    offer->transform().SetAsFirstSibling();
    specialCaseUiObject = offer;
    if (auto* parts = offer->GetComponent<SpecialCaseOffer>()) {
        if (auto* photo = parts->photo.get())
            photo->sprite = GroupHandler::VipCustomCharacters && !customMadeCharacterPhoto.empty()
                                ? customMadeCharacterPhoto
                                : scenario.criminalPhoto;
        if (auto* watch = parts->watch.get())
            watch->onClick.AddListener([this] { ShowRvForSpecialScenario(); });
        if (auto* decline = parts->decline.get())
            decline->onClick.AddListener([this] { LevelSkipped(true); });
        auto setText = [](engine::Text* t, const std::string& english) {
            if (!t) return;
            t->text = Localize(english, &t->gameObject());
            t->font = LocalizedFont();
        };
        setText(parts->characterName.get(), characterName);
        setText(parts->characterJob.get(), characterJob);
    } else {
        Log::Warn("The special-case offer '{}' has no SpecialCaseOffer parts", offer->Path());
    }
    offer->SetActive(true);
    engine::Time::SetTimeScale(0);
}

void ScenarioManager::ShowRvForSpecialScenario() {
    auto* rv = RVManager::rvManager.get();
    if (!rv) return;
    // Copied before the video, so the placement and the event afterwards carry the same name.
    // Without a video manager the offer simply stays open.
    std::string fullName = GetCurrentScenarioCriminalFullName();
    rv->ShowRv(fullName,
               [self = engine::Handle<ScenarioManager>(this), fullName] {
                   if (!self) return;
                   if (auto* offer = self->specialCaseUiObject.get()) offer->SetActive(false);
                   if (auto* talk = self->talkingScript.get()) talk->ContinueLevelAfterAd();
                   Events::TriggerSpecialScenarioStarted(fullName);
               },
               {});
}

void ScenarioManager::ShowRvForDateLevel(const std::string& placement, std::function<void()> onSuccessful) {
    auto* rv = RVManager::rvManager.get();
    if (!rv) return;
    rv->ShowRv(placement,
               [self = engine::Handle<ScenarioManager>(this), placement, onSuccessful] {
                   if (!self) return;
                   // Runs before the dialogue continues, so whatever the caller changes here is in
                   // place when the level resumes. It may be empty.
                   if (onSuccessful) onSuccessful();
                   Events::TriggerSpecialScenarioStarted(placement);
                   if (auto* talk = self->talkingScript.get()) talk->ContinueLevelAfterAd();
               },
               {});
}

void ScenarioManager::SpeedUp() {
    // A toggle: normal speed 1 is below 4 and becomes 5, and the next call finds 5 and returns to
    // 1.
    engine::Time::SetTimeScale(engine::Time::timeScale() < 4 ? 5.f : 1.f);
}

}  // namespace verdict
