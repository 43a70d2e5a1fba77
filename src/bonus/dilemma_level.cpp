// Sections: preparing · activation · talk · answers and verdict · queue step · finishing
#include "bonus/dilemma_level.h"

#include <algorithm>

#include "analytics/events.h"
#include "bonus/character_clips.h"
#include "common/group_flags.h"
#include "common/pref_counters.h"
#include "common/pref_keys.h"
#include "dialogue/line_history.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "pretrial/sprite_fade.h"

namespace verdict {

using engine::Log;

namespace {

constexpr float kCrossFade = 1;       // s
constexpr float kIdleAtPlace = 0.5f;  // s, the first idle in the places
constexpr float kBalloonFade = 0.4f;  // s
constexpr float kTyping = 0.5f;       // s, one side's words
constexpr float kAfterWords = 0.25f;  // s
constexpr float kToExit = 4;          // s
constexpr float kMoveUp = 1;          // s
constexpr float kNextTalk = 1.2f;     // s after the queue step begins

engine::SpriteRenderer* SpriteOf(engine::GameObject* balloon) {
    return balloon ? balloon->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// Gives null for an empty queue, so callers can ask for the front person without checking first.
engine::GameObject* Front(const std::vector<engine::Handle<engine::GameObject>>& queue) {
    return queue.empty() ? nullptr : queue.front().get();
}

// Moves and turns a person onto a marker's world pose; `arrived` runs when the move ends.
void WalkTo(engine::GameObject* person, const engine::Transform* marker, float seconds,
            std::function<void()> arrived) {
    // Without a person or a marker nothing moves and `arrived` is never called, so no step that
    // must happen may depend on it.
    if (!person || !marker) return;
    engine::Transform& t = person->transform();
    engine::DoRotate(t, marker->rotation(), seconds);
    engine::DoMove(t, marker->position(), seconds).OnComplete(std::move(arrived));
}

}  // namespace

// --- preparing ---

void DilemmaLevel::PrepareLevel(int dilemmaLevelIndex) {
    if (dilemmaLevelIndex < 0 || size_t(dilemmaLevelIndex) >= dilemmaLevels.size())
        throw engine::ContentError("dilemmas: no level " + std::to_string(dilemmaLevelIndex) +
                                   " (there are " + std::to_string(dilemmaLevels.size()) + ")");
    const DilemmaLevelC& level = dilemmaLevels[size_t(dilemmaLevelIndex)];
    // The shorter side sets the number of places, since a quarrel needs one on each side. With 4
    // left and 5 right places and 3 quarrels, places is 4, pairs is 3 and the warning is logged.
    // With 6 quarrels, pairs is 4 and the last two are not played, because the talk ends when the
    // people run out.
    const size_t places = std::min(leftPositions.size(), rightPositions.size());
    const size_t pairs = std::min(places, level.dilemmas.size());
    if (pairs < places)
        Log::Warn("Dilemma level {} has {} quarrels for {} places: the back places stay empty",
                  dilemmaLevelIndex, level.dilemmas.size(), places);
    for (size_t i = 0; i < pairs; ++i) {
        const DilemmaC& quarrel = level.dilemmas[i];
        if (!quarrel.left || !quarrel.right)
            throw engine::ContentError("dilemmas: level " + std::to_string(dilemmaLevelIndex) + ", quarrel " +
                                       std::to_string(i) + " has no people");
        leftPeople.push_back(engine::Instantiate(*quarrel.left, &transform()));
        rightPeople.push_back(engine::Instantiate(*quarrel.right, &transform()));
    }
    for (size_t i = 0; i < pairs; ++i) {
        for (auto [person, place] : {std::pair{leftPeople[i].get(), leftPositions[i].get()},
                                     std::pair{rightPeople[i].get(), rightPositions[i].get()}}) {
            person->transform().localScale = engine::Vec3::One() * kPersonScale;
            if (place) {
                person->transform().SetPosition(place->position());
                person->transform().SetRotation(place->rotation());
            }
            PlayManagerClipOn(person, "idle", true, kIdleAtPlace);
            if (auto* mixer = MixerOf(person)) mixer->SetLayerMask(ActionLayer, actionMask);
        }
    }
    // Points into dilemmaLevels, so that vector must not be changed while the level is played.
    currentDilemmaLevel = &level;
    dilemmaCount = 0;
}

// --- activation ---

void DilemmaLevel::OnEnable() {
    // A second activation must not start another queue step beside the running one.
    if (started_) return;
    started_ = true;
    Events::TriggerMissionStarted("bonus");
    if (auto* typing = typeSound.get()) {
        typing->pitch = 2;
        if (!typing->outputAudioMixerGroup)
            typing->outputAudioMixerGroup = std::make_shared<engine::AudioMixer>();
        typing->outputAudioMixerGroup->SetFloat("Pitch", 0.5f);
    }
    StartCoroutine(QueueStep(), "DilemmaLevel.QueueStep");
}

bool DilemmaLevel::SoundOn() const {
    auto* manager = ScenarioManager::_instance.get();
    return manager && manager->isAudioOn;
}

// --- talk ---

engine::Routine DilemmaLevel::Say(engine::GameObject* person, engine::GameObject* balloon, engine::Text* text,
                                  const std::string& english) {
    // Stopping comes before the sound check, so a typing sound left from the previous speaker ends
    // even when audio has been switched off since.
    if (auto* typing = typeSound.get()) {
        typing->Stop();
        if (SoundOn()) typing->Play();
    }
    PlayManagerClipOn(person, "talk", true, kCrossFade);
    // Cleared before the balloon fades in, or the previous quarrel's words could show in it.
    if (text) text->text.clear();
    // The history gets the English line; the translation happens only for the label below.
    LineHistory::Record(speakers::kPerson, english);
    if (auto* sprite = SpriteOf(balloon)) co_await FadeSprite(*sprite, 1, kBalloonFade);
    if (text) {
        text->font = LocalizedFont();
        text->richText = true;
        co_await engine::DoText(*text, Localize(english, &text->gameObject()), comforts::TypingTime(kTyping));
    }
    co_await engine::WaitRealtime{kAfterWords};
    PlayManagerClipOn(person, "idle", true, kCrossFade);
}

engine::Routine DilemmaLevel::Talk() {
    // The order of the tests matters: the null check on the level stands before the access to its
    // quarrels. An empty queue is the normal end, reached after the last pair has been dropped.
    if (leftPeople.empty() || !currentDilemmaLevel ||
        size_t(dilemmaCount) >= currentDilemmaLevel->dilemmas.size()) {
        Finish();
        co_return;
    }
    const DilemmaC& quarrel = currentDilemmaLevel->dilemmas[size_t(dilemmaCount)];
    // Each side is awaited in full, so the right person starts only after the left has finished
    // and gone back to idle.
    co_await Say(Front(leftPeople), leftTalkingBalloon.get(), leftTalkingTMP.get(), quarrel.leftText);
    co_await Say(Front(rightPeople), rightTalkingBalloon.get(), rightTalkingTMP.get(), quarrel.rightText);
    if (auto* typing = typeSound.get()) typing->Stop();

    const std::string font = LocalizedFont();
    for (auto [label, english] : {std::pair{goodButtonText.get(), &quarrel.greenText},
                                  std::pair{badButtonText.get(), &quarrel.redText}}) {
        if (!label) continue;
        label->text = Localize(*english, &label->gameObject());
        label->font = font;
    }
    // The answers appear last, once both sides have spoken and the labels are filled, so a verdict
    // cannot start in the middle of a line.
    if (auto* b = goodButton.get()) b->SetActive(true);
    if (auto* b = badButton.get()) b->SetActive(true);
}

// --- answers and verdict ---

void DilemmaLevel::GoodButtonFunction() {
    Answer(true);
}

void DilemmaLevel::BadButtonFunction() {
    Answer(false);
}

void DilemmaLevel::Answer(bool green) {
    for (auto* text : {leftTalkingTMP.get(), rightTalkingTMP.get()})
        if (text) text->text.clear();
    // The balloons vanish at once by alpha, without being deactivated; Say fades the same sprites
    // in again for the next pair.
    for (auto* balloon : {leftTalkingBalloon.get(), rightTalkingBalloon.get()})
        if (auto* sprite = SpriteOf(balloon)) sprite->color.a = 0;
    // Hidden before the verdict starts, so that a second click cannot launch a second verdict for
    // the same quarrel.
    if (auto* b = goodButton.get()) b->SetActive(false);
    if (auto* b = badButton.get()) b->SetActive(false);
    StartCoroutine(Verdict(green), "DilemmaLevel.Verdict");
}

engine::Routine DilemmaLevel::MoveHammerTo(const engine::Transform* pose, float seconds) {
    auto* gavel = hammer.get();
    // A missing gavel or pose still uses up the time, which keeps the pace of the verdict the
    // same.
    if (!gavel || !pose) {
        co_await engine::WaitSeconds{seconds};
        co_return;
    }
    // Both tweens are started before either is awaited, so they run side by side and the move
    // takes `seconds`, not twice that.
    engine::Tween turn = engine::DoRotate(*gavel, pose->rotation(), seconds);
    co_await engine::DoMove(*gavel, pose->position(), seconds);
    co_await turn;
}

engine::Routine DilemmaLevel::Verdict(bool green) {
    co_await MoveHammerTo(hammerUpPosition.get(), 0.5f);
    co_await MoveHammerTo(hammerHitPosition.get(), 0.25f);
    if (auto* hit = hammerHitSound.get(); hit && SoundOn()) hit->Play();
    // The left side wins when the answer's colour is the left side's colour. With leftGreen false,
    // the red answer gives false == false, so the left person cheers and the right one cries.
    const bool leftWins =
        currentDilemmaLevel && green == currentDilemmaLevel->dilemmas[size_t(dilemmaCount)].leftGreen;
    PlayManagerClipOn(Front(leftPeople), leftWins ? "cheer" : "cry", false, kCrossFade, ActionLayer);
    PlayManagerClipOn(Front(rightPeople), leftWins ? "cry" : "cheer", false, kCrossFade, ActionLayer);
    co_await engine::WaitRealtime{0.25f};
    co_await MoveHammerTo(hammerIdlePosition.get(), 0.35f);
    // Started only after the gavel is back at rest; from here the next quarrel, or the end of the
    // level, follows without further input.
    StartCoroutine(QueueStep(), "DilemmaLevel.QueueStep");
}

// --- queue step ---

engine::Routine DilemmaLevel::QueueStep() {
    // On the first run the people already stand in their places, so nobody walks and the first
    // quarrel begins directly.
    if (start) {
        start = false;
        co_await Talk();
        co_return;
    }
    // Holds handles, not pointers, because the callback runs when the walk ends, up to 4 s later.
    auto idle = [](engine::Handle<engine::GameObject> a, engine::Handle<engine::GameObject> b) {
        return [a, b] {
            PlayManagerClipOn(a.get(), "idle", true, kCrossFade);
            PlayManagerClipOn(b.get(), "idle", true, kCrossFade);
        };
    };
    const size_t pairs = std::min(leftPeople.size(), rightPeople.size());
    for (size_t i = 0; i < pairs; ++i) {
        auto* left = leftPeople[i].get();
        auto* right = rightPeople[i].get();
        PlayManagerClipOn(left, "walk", true, kCrossFade);
        PlayManagerClipOn(right, "walk", true, kCrossFade);
        // The judged pair heads for the exits while each pair behind takes the place one further
        // forward: pair 2 goes to place 1, pair 1 to place 0. Only the left person's move carries
        // the callback, which sets both to idle, as the two walk for the same time.
        if (i == 0) {
            WalkTo(left, leftExitPosition.get(), kToExit, idle(left, right));
            WalkTo(right, rightExitPosition.get(), kToExit, {});
        } else {
            WalkTo(left, leftPositions[i - 1].get(), kMoveUp, idle(left, right));
            WalkTo(right, rightPositions[i - 1].get(), kMoveUp, {});
        }
    }
    // Only the queue entries go; the people themselves stay in the scene and finish their walk.
    // The count rises with each removal so that it keeps naming the quarrel of the pair in front.
    auto dropFront = [this] {
        leftPeople.erase(leftPeople.begin());
        rightPeople.erase(rightPeople.begin());
        ++dilemmaCount;
    };
    if (pairs == 1) dropFront();  // the last pair leaves the queues at once
    // Longer than the 1 s move-up, so the new front pair has arrived before it speaks, while the
    // old one is still on its 4 s walk out.
    co_await engine::WaitRealtime{kNextTalk};
    // With 3 pairs this drops one and leaves 2, the next step leaves 1, and the step after that
    // empties the queues through the early drop above. The size is then 0, so this line does not
    // drop again and Talk finishes the level.
    if (leftPeople.size() > 1) dropFront();
    co_await Talk();
}

// --- finishing ---

void DilemmaLevel::Finish() {
    // Keeps the stored index from rising twice, which would pass over a dilemma level.
    if (finished_) return;
    finished_ = true;
    auto& store = engine::Prefs();
    prefs::Increment(store, prefs::kSmallDilemmaIndex);
    if (GroupFlags::NewLevelSmallDilemma) store.SetInt(prefs::kPlayedStartLevel, 1);
    if (auto* manager = ScenarioManager::_instance.get()) manager->BonusMissionFinished();
}

}  // namespace verdict
