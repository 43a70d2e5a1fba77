// Sections: line tables · loading · activation and the next offender · answers · verdict ·
// queue move · end
#include "bonus/minor_verdict_level.h"

#include "analytics/events.h"
#include "bonus/character_clips.h"
#include "common/group_flags.h"
#include "common/line_table.h"
#include "common/pref_keys.h"
#include "economy/money_manager.h"
#include "economy/rv_manager.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/random.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

namespace {

engine::Random& LevelRandom() {
    static engine::Random fallback;  // tests of single parts may run without the game's source
    return engine::Random::current ? *engine::Random::current : fallback;
}

}  // namespace

// --- line tables ---

const std::vector<std::string> MinorVerdictLevel::kArrestLines{
    "Go to prison", "To prison with you", "Damn criminal, serve your time", "You don't deserve sun light"};
const std::vector<std::string> MinorVerdictLevel::kForgiveLines{
    "i forgive you", "You're free", "Don't commit crime again", "Consider yourself lucky"};

std::string MinorVerdictLevel::ClipNameOf(std::string_view line) {
    return FirstWordClipName(line, ",'");
}

// Draws from the pool that fits the last answer, so `arrested` must be set before. The clip is
// found by a name derived from the line's text; changing a line can therefore lose its voice. Null
// means no clip has that name, and the verdict then goes on silently.
ClipRef MinorVerdictLevel::DrawVerdictClip() {
    const std::string line = arrested ? DrawWithoutRepetition(arrestLines, tempArrests, LevelRandom())
                                      : DrawWithoutRepetition(forgiveLines, tempForgives, LevelRandom());
    auto it = audios.find(ClipNameOf(line));
    return it == audios.end() ? nullptr : it->second;
}

// --- loading ---

void MinorVerdictLevel::InitJsonData(const std::vector<CriminalC>& criminalsArray,
                                     const std::vector<engine::PrefabRef>& verdictPeopleObjects) {
    // Checked before anybody is placed. Spare places or people are fine: 3 offenders in a court
    // with 5 places use the first three.
    if (criminalsArray.size() > spawnLocations.size() || criminalsArray.size() > verdictPeopleObjects.size())
        throw engine::ContentError("minor verdicts: " + std::to_string(criminalsArray.size()) +
                                   " offenders, but the court has " + std::to_string(spawnLocations.size()) +
                                   " places and " + std::to_string(verdictPeopleObjects.size()) + " people");
    for (size_t i = 0; i < criminalsArray.size(); ++i) {
        engine::Transform* place = spawnLocations[i].get();
        if (!place || !verdictPeopleObjects[i])
            throw engine::ContentError("minor verdicts: place or person " + std::to_string(i) +
                                       " is missing");
        auto* person = engine::Instantiate(*verdictPeopleObjects[i], place->parent());
        person->transform().SetPosition(place->position());
        person->transform().SetRotation(place->rotation());
        if (auto* mixer = MixerOf(person)) mixer->SetLayerMask(ActionLayer, _ActionMask);
        // Each offender is kept twice: the queue loses its entry when the offender is called,
        // while the array keeps everyone, in the same order, for the walk in QueueMove.
        Convict convict{person, criminalsArray[i]};
        convictArray.push_back(convict);
        convictQueue.push_back(std::move(convict));
    }
    Prepare();
}

void MinorVerdictLevel::Prepare() {
    initialActivePrisonerCount = activePrisonerCount = int(convictArray.size());
    audios.clear();
    // Clips are keyed by name, so of two with the same name the later one stays.
    for (const auto& clip : audiosArray)
        if (clip) audios[clip->name()] = clip;
    arrestLines = kArrestLines;
    forgiveLines = kForgiveLines;
    tempArrests.clear();
    tempForgives.clear();
}

// --- activation and the next offender ---

void MinorVerdictLevel::OnEnable() {
    if (started_) return;
    started_ = true;
    Events::TriggerMissionStarted("bonus");
    randomBribeLocation = LevelRandom().Range(1, 4);
    StartCoroutine(CallNextPrisoner(), "MinorVerdictLevel.CallNextPrisoner");
}

engine::Routine MinorVerdictLevel::CallNextPrisoner() {
    // Reached after the last offender has walked off, and also at activation when the level was
    // given no offenders.
    if (convictQueue.empty()) {
        LevelFinishedButton();
        co_return;
    }
    currentConvict = convictQueue.front();
    convictQueue.pop_front();
    const std::string font = LocalizedFont();
    if (auto* t = crimeNarrativeText.get()) {
        t->text = Localize(currentConvict.CriminalData.narrative, &t->gameObject());
        t->font = font;
    }
    if (auto* t = crimeType.get()) {
        t->text = Localize(currentConvict.CriminalData.crime, &t->gameObject());
        t->font = font;
    }
    // The sheet's arrival is awaited, so the answers cannot be pressed before the case is in view.
    if (auto* sheet = casePosition.get(); sheet && caseAppearPosition)
        co_await engine::DoMove(*sheet, caseAppearPosition->position(), Tts(0.25f, 1.f));
    // The count runs down, so the drawn number is a position from the end of the queue. With 5
    // offenders and a draw of 2, the count is 5, 4, 3, 2 for the first four, and the fourth brings
    // the bribe. A draw above the number of offenders brings none.
    if (GroupFlags::BribeRv && activePrisonerCount == randomBribeLocation)
        if (auto* bribe = takeBribeButton.get()) bribe->SetActive(true);
    if (auto* b = buttons.get()) b->SetActive(true);
}

// --- answers ---

void MinorVerdictLevel::ArrestButtonFunction() {
    Judge(true);
}

void MinorVerdictLevel::ForgiveButtonFunction() {
    Judge(false);
}

void MinorVerdictLevel::Judge(bool arrest) {
    // Stored for later steps: the choice of the voice line and of the exit both read it after this
    // method has returned.
    arrested = arrest;
    // The buttons go before the sequence starts, since a second answer would run a second gavel
    // and queue move over the first.
    SetButtonsShown(false);
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    if (auto* manager = ScenarioManager::_instance.get(); manager && GroupFlags::InterEveryClick)
        manager->ShowInterstitialAd({}, "QuickJudgeButtonInter");
    StartCoroutine(VerdictSequence(), "MinorVerdictLevel.VerdictSequence");
}

void MinorVerdictLevel::SetButtonsShown(bool shown) {
    if (auto* b = buttons.get()) b->SetActive(shown);
    if (auto* bribe = takeBribeButton.get()) bribe->SetActive(shown);
}

void MinorVerdictLevel::TakeBribeButtonFunction() {
    auto* rv = RVManager::rvManager.get();
    if (!rv) {
        Log::Warn("No rewarded videos in this scene: the bribe is not offered");
        return;
    }
    // The video can outlast the level, so both callbacks go through a handle and do nothing once
    // it is gone.
    engine::Handle<MinorVerdictLevel> self(this);
    rv->ShowRv(
        "TakeBribeButtonRV",
        [self] {
            auto* level = self.get();
            if (!level) return;
            if (auto* money = MoneyManager::instance.get()) money->ModifyMoney(kBribeReward);
            if (auto* fx = level->moneyFX.get()) fx->Play();
            // A paid bribe ends as an ordinary pardon, with the same gavel, voice and walk as the
            // forgive button.
            level->ForgiveButtonFunction();
        },
        [self] {
            // Here nobody is judged: the answers and the bribe are shown again for the same
            // offender.
            if (auto* level = self.get()) level->SetButtonsShown(true);
        });
}

// --- verdict ---

engine::Routine MinorVerdictLevel::MoveGavelTo(const engine::Transform* pose, float seconds) {
    auto* gavel = gavelPosition.get();
    if (!gavel || !pose) {
        co_await engine::WaitSeconds{seconds};
        co_return;
    }
    // Works in local space, so the gavel and its pose markers must share a parent for the
    // positions to match. Turn and move run together and take `seconds` in all.
    engine::Tween turn = engine::DoLocalRotate(*gavel, pose->localRotation, seconds);
    co_await engine::DoLocalMove(*gavel, pose->localPosition, seconds);
    co_await turn;
}

engine::Routine MinorVerdictLevel::VerdictSequence() {
    auto* manager = ScenarioManager::_instance.get();
    if (ScenarioManager::VoicesAllowed()) {
        if (ClipRef clip = DrawVerdictClip()) {
            if (auto* voice = manager->audioSource.get()) {
                voice->SetClip(clip);
                voice->Play();
            }
            // The wait is cut a little short of the clip's length, and the maximum keeps a very
            // short clip from giving a negative time. With the flag set, the gavel sequence starts
            // while the voice is still playing.
            if (!GroupFlags::FasterGameplayByRemovals)
                co_await engine::WaitRealtime{std::max(0.f, clip->length() - Tts(0.1f, 0.f))};
        }
    }
    if (auto* sheet = casePosition.get(); sheet && caseDisappearPosition)
        co_await engine::DoMove(*sheet, caseDisappearPosition->position(), Tts(0.25f, 0.5f));
    co_await MoveGavelTo(gavelBeforeHitPosition.get(), Tts(0.15f, 0.3f));
    co_await MoveGavelTo(gavelHitPosition.get(), Tts(0.2f, 0.3f));
    if (auto* hit = hitAudio.get(); hit && manager && manager->isAudioOn) hit->Play();
    co_await engine::WaitRealtime{Tts(0.125f, 0.25f)};
    co_await MoveGavelTo(gavelIdlePosition.get(), Tts(0.15f, 0.3f));
    co_await engine::WaitRealtime{Tts(0.125f, 0.25f)};
    StartCoroutine(QueueMove(), "MinorVerdictLevel.QueueMove");
}

// --- queue move ---

engine::Routine MinorVerdictLevel::QueueMove() {
    // The number of offenders already gone is also the array index of the one just judged. With 5
    // at the start and 3 active it is 2, so entries 0 and 1 are left alone and entry 2 walks out.
    const int judged = initialActivePrisonerCount - activePrisonerCount;
    if (judged >= int(convictArray.size())) {
        LevelFinishedButton();
        co_return;
    }
    const size_t d = size_t(judged);
    engine::Transform* exit = (arrested ? exitLocationArrested : exitLocationForgiven).get();
    for (size_t k = d; k < convictArray.size(); ++k)
        PlayClipOn(MixerOf(convictArray[k].PersonObject.get()), happyWalk, 0, ActionLayer);

    // Each one steps into the place the one ahead of it held when the move began.
    engine::Vec3 target = exit ? exit->position() : engine::Vec3{};
    // With places at x = 0, 1, 2 and the exit at -5, the first goes to -5, the second to 0 and the
    // third to 1. A missing person is passed over without changing the target, so the next one
    // closes the gap.
    for (size_t k = d; k < convictArray.size(); ++k) {
        auto* person = convictArray[k].PersonObject.get();
        if (!person) continue;
        engine::Transform& t = person->transform();
        const engine::Vec3 from = t.position();
        // Without an exit the judged one stays put, as the zero target is no real place; those
        // behind still move up.
        if (exit || k > d) {
            engine::DoMove(t, target, Tts(0.75f, 1.5f));
            const engine::Vec3 way = target - from;
            // A step of almost no length has no direction to look along, so the person keeps the
            // old rotation.
            if (way.Length() > 1e-4f) engine::DoRotate(t, engine::Quat::LookRotation(way), Tts(0.25f, 0.5f));
        }
        target = from;
    }
    co_await engine::WaitRealtime{Tts(0.1f, 1.5f)};

    for (size_t k = d; k < convictArray.size(); ++k)
        if (auto* mixer = MixerOf(convictArray[k].PersonObject.get())) mixer->Stop(ActionLayer);
    // Lowered before the next call, because the bribe check there and the next queue move both
    // count from it.
    --activePrisonerCount;
    co_await CallNextPrisoner();
}

// --- end ---

void MinorVerdictLevel::LevelFinishedButton() {
    // The level can end from more than one place, here and through the emptied queue; the flag
    // lets the manager hear of it once.
    if (finished_) return;
    finished_ = true;
    if (GroupFlags::StartJusticeLevel) engine::Prefs().SetInt(prefs::kPlayedStartLevel, 1);
    if (auto* manager = ScenarioManager::_instance.get()) manager->BonusMissionFinished();
}

}  // namespace verdict
