// EvidenceLevel, the agents at the bench: arrival with the item and the opening line, the two
// answers, and the leave that brings on the next agent or ends the level.
//
// Sections: voice · arrival · answers · leave
#include <algorithm>

#include "analytics/events.h"
#include "common/group_flags.h"
#include "common/pref_keys.h"
#include "dialogue/line_history.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "pretrial/clip_playback.h"
#include "pretrial/evidence_level.h"
#include "pretrial/sprite_fade.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;
namespace rules = evidence_rules;

namespace {

// Gives null for an agent without an object or animator. PlayManagerClip accepts that, so the
// scene goes on without animation.
engine::Animator* MixerOf(const AgentC& agent) {
    auto* go = agent.agentObject.get();
    return go ? go->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

engine::SpriteRenderer* SpriteOf(engine::GameObject* go) {
    return go ? go->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// Without a balloon sprite the same time passes, owned by the phase.
engine::Tween FadeBalloon(const engine::Component& owner, engine::GameObject* balloon, float alpha,
                          float seconds) {
    if (auto* sprite = SpriteOf(balloon)) return FadeSprite(*sprite, alpha, seconds);
    return engine::DelayedCall(owner, seconds, {});
}

// Union of every renderer's world box below the object.
engine::Bounds RenderedBounds(engine::GameObject& go) {
    engine::Bounds all;
    bool any = false;
    for (auto* renderer : go.GetComponentsInChildren<engine::Renderer>(true)) {
        engine::Bounds b = renderer->WorldBox().WorldBounds();
        // The first box is copied, not merged into the default one, which would otherwise count as
        // part of the union. With no renderers the default box is returned.
        if (any) {
            all.Encapsulate(b);
        } else {
            all = b;
            any = true;
        }
    }
    return all;
}

}  // namespace

// --- voice ---

ClipRef EvidenceLevel::ClipOf(const std::string& line) const {
    // The lookup takes the line as drawn from the tables, before localization. Null means no
    // voice, and callers then use their fixed times.
    auto it = audioClips.find(rules::VoiceClipName(line));
    return it == audioClips.end() ? nullptr : it->second;
}

// How long an answer holds the level: the spoken answer, or a short beat without voice.
float EvidenceLevel::AnswerWait(const ClipRef& clip) const {
    // A 6 s clip holds the level for 6 s, or 1.5 s with TapToSkip. Only the wait is shortened; the
    // clip itself is not cut here.
    if (ScenarioManager::VoicesAllowed() && clip) return clip->length() / (GroupFlags::TapToSkip ? 4.f : 1.f);
    return GroupFlags::TapToSkip ? 0.1f : 0.2f;
}

// --- arrival ---

engine::Routine EvidenceLevel::AgentArrival(AgentC agent) {
    // The agent is passed by value because this coroutine outlasts the caller's local variable.
    // Accept, Reject and AgentLeave later read it from currentAgent.
    currentAgent = agent;
    // The drawn lines are kept apart from the button labels: AnswerVoice needs the original
    // wording to find the clip, while the labels show the localized text.
    acceptButtonText_EN = rules::DrawLine(acceptLines, tempAccepts, agent.evidence, LineRandom());
    rejectButtonText_EN = rules::DrawLine(rejectLines, tempRejects, agent.evidence, LineRandom());
    const std::string font = LocalizedFont();
    if (auto* t = acceptButtonText.get()) {
        t->text = Localize(acceptButtonText_EN, &t->gameObject());
        t->font = font;
    }
    if (auto* t = rejectButtonText.get()) {
        t->text = Localize(rejectButtonText_EN, &t->gameObject());
        t->font = font;
    }

    PlayManagerClip(MixerOf(agent), "walk", 0);
    // Without an agent object or a path, the same time passes as the walk would take, so the pace
    // of the level holds.
    if (auto* go = agent.agentObject.get(); go && !walkPath.empty()) {
        co_await engine::DoPath(go->transform(), walkPath, peopleWalkDuration, engine::PathType::CatmullRom,
                                kPathResolution, kLookAhead);
    } else {
        co_await engine::WaitSeconds{peopleWalkDuration};
    }

    ShowItem(agent.evidence);
    if (auto* balloon = dialogueBalloon.get()) balloon->SetActive(true);
    co_await FadeBalloon(*this, dialogueBalloon.get(), 1, kBalloonFade);

    if (auto* t = agentText.get()) t->text.clear();
    PlayManagerClip(MixerOf(agent), "talk", 0);
    const std::string entry = rules::DrawLine(entryLines, tempEntries, agent.evidence, LineRandom());
    LineHistory::Record(speakers::kAgent, entry);
    const ClipRef clip = ClipOf(entry);
    // Decided once, so that playback and the typing time below agree on whether there is a voice.
    const bool voiced = ScenarioManager::VoicesAllowed() && clip;
    if (auto* manager = ScenarioManager::_instance.get(); voiced && manager->audioSource) {
        manager->audioSource->SetClip(clip);
        manager->audioSource->Play();
    }
    // A 4 s clip gives 4 s, or 1 s with TapToSkip; a line without voice gets 1 s or 0.5 s.
    const float lineTime =
        voiced ? clip->length() / (GroupFlags::TapToSkip ? 4.f : 1.f) : (GroupFlags::TapToSkip ? 0.5f : 1.f);
    if (auto* t = agentText.get()) {
        t->richText = true;
        t->font = font;
        co_await engine::DoText(*t, Localize(entry, &t->gameObject()), comforts::TypingTime(lineTime));
    } else {
        co_await engine::WaitSeconds{lineTime};
    }

    // The answer buttons come last, after the typing has been awaited, so the judge hears the
    // agent out before choosing.
    PlayManagerClip(MixerOf(agent), "idle", kAnimationFade);
    if (auto* ui = decideUI.get()) ui->SetActive(true);
}

void EvidenceLevel::ShowItem(const std::string& name) {
    auto* manager = ScenarioManager::_instance.get();
    const EvidenceItem* item = manager ? manager->GetEvidenceObject(name) : nullptr;
    if (!item || !item->prefab) {
        // The agent comes empty-handed; the judge still answers by the name.
        Log::Warn("No evidence object named '{}'", name);
        // Clearing the handle keeps AgentLeave from moving and destroying an item left over from
        // an earlier agent.
        currentEvidenceObj.Reset();
        return;
    }
    auto* copy = engine::Instantiate(*item->prefab, &transform(), false);
    // The rotation relative to the level is reapplied as a world rotation, so the item keeps the
    // prefab's orientation however the level is turned.
    const engine::Quat ownRotation = copy->transform().localRotation;
    if (auto* spawn = evidenceSpawnPos.get()) copy->transform().SetPosition(spawn->transform().position());
    copy->transform().SetRotation(ownRotation);
    // Detached while it is measured and scaled, so the scale set below counts in world units and
    // not in those of the level.
    copy->transform().SetParent(nullptr, true);
    const engine::Bounds bounds = RenderedBounds(*copy);
    const float larger = std::max(bounds.size.x, bounds.size.y);
    // An item whose larger side is 1.4 gets 1 / (1.4 / 0.7) = 0.5. Depth is ignored, and an item
    // with nothing to measure gets scale 1 instead of a division by zero.
    const float inspected = larger > 0 ? 1 / std::fabs(larger / kItemSize) : 1;
    copy->transform().localScale = engine::Vec3::One() * inspected;
    copy->transform().SetParent(&transform(), true);
    copy->SetActive(true);
    // The full scale is read before shrinking, since the tween needs it as its end value: 0.5
    // starts at 0.2 and grows back. Neither tween is awaited, so the item rises while the balloon
    // appears. Without an inspection point it stays at the spawn position in full size.
    if (auto* inspect = inspectLocation.get()) {
        // Held in the agent's hands it is small; it grows to its inspection size as it floats up.
        const engine::Vec3 full = copy->transform().localScale;
        copy->transform().localScale = full * kHeldShare;
        engine::DoMove(copy->transform(), inspect->position(), kItemMove);
        engine::DoScale(copy->transform(), full, kItemMove);
    }
    currentEvidenceObj = copy;
}

// --- answers ---

void EvidenceLevel::AcceptButton() {
    // Hidden before the coroutine starts, so the same agent is not answered twice while the voice
    // plays.
    if (auto* ui = decideUI.get()) ui->SetActive(false);
    StartCoroutine(Accept(), "EvidenceLevel.Accept");
}

void EvidenceLevel::RejectButton() {
    if (auto* ui = decideUI.get()) ui->SetActive(false);
    StartCoroutine(Reject(), "EvidenceLevel.Reject");
}

// Accept and Reject await this, so their effects and verdict follow the spoken answer. The line
// comes by reference and must outlive the coroutine; both callers pass a member string.
engine::Routine EvidenceLevel::AnswerVoice(const std::string& line, const char* placement) {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    auto* manager = ScenarioManager::_instance.get();
    if (GroupFlags::InterEveryClick && manager) manager->ShowInterstitialAd({}, placement);
    const ClipRef clip = ClipOf(line);
    if (ScenarioManager::VoicesAllowed() && clip && manager && manager->audioSource) {
        manager->audioSource->SetClip(clip);
        manager->audioSource->Play();
    }
    co_await engine::WaitRealtime{AnswerWait(clip)};
}

engine::Routine EvidenceLevel::Accept() {
    co_await AnswerVoice(acceptButtonText_EN, "EvidenceAcceptButtonInter");
    if (IsCaseItem(currentAgent.evidence)) {
        const auto& names = jsonEvidence->names;
        // IsCaseItem has already established that the case data exists and holds this name, so the
        // search finds it. Its index chooses the tick: 0 the first, 1 the second.
        const size_t at =
            size_t(std::find(names.begin(), names.end(), currentAgent.evidence) - names.begin());
        // The case may list more than two names, but the board has only two ticks. A later name is
        // reported and the coroutine ends without calling AgentLeave.
        if (at >= 2) {
            Broken("Json file is corrupted");
            co_return;
        }
        if (auto* fx = trueEvidencePickedFX.get()) fx->Play();
        if (at == 0) {
            MarkTick(evidence1Tick.get(), evidence1BoardTick.get());
        } else {
            MarkTick(evidence2Tick.get(), evidence2BoardTick.get());
        }
    } else if (auto* fx = falseEvidencePickedFX.get()) {
        fx->Play();
    }
    // MarkTick activates a tick at once and only its fill takes time, so the tick just given
    // already counts here.
    const bool bothTicked =
        evidence1Tick && evidence1Tick->activeSelf() && evidence2Tick && evidence2Tick->activeSelf();
    // Emptying the queue is how the level ends early: AgentLeave finds no next agent and calls
    // LevelFinished.
    if (bothTicked) agents.clear();
    StartCoroutine(AgentLeave(false), "EvidenceLevel.AgentLeave");
}

// Any of the parts may be absent. Accept relies on the tick's active state to know what has been
// found, so the activation is more than display.
void EvidenceLevel::MarkTick(engine::GameObject* tick, engine::SpriteRenderer* boardTick) {
    if (tick) {
        tick->SetActive(true);
        if (auto* image = tick->GetComponent<engine::Image>()) engine::DoFillAmount(*image, 1, kTickFade);
    }
    if (boardTick) FadeSprite(*boardTick, 1, kTickFade);
}

engine::Routine EvidenceLevel::Reject() {
    co_await AnswerVoice(rejectButtonText_EN, "EvidenceRejectButtonInter");
    // Turning away a decoy is the right answer and plays the success effect; turning away a case
    // item passes failure on to AgentLeave.
    if (!IsCaseItem(currentAgent.evidence)) {
        if (auto* fx = trueEvidencePickedFX.get()) fx->Play();
        StartCoroutine(AgentLeave(false), "EvidenceLevel.AgentLeave");
    } else {
        StartCoroutine(AgentLeave(true), "EvidenceLevel.AgentLeave");
    }
}

// --- leave ---

engine::Routine EvidenceLevel::AgentLeave(bool failed) {
    if (auto* t = agentText.get()) t->text.clear();
    co_await FadeBalloon(*this, dialogueBalloon.get(), 0, kBalloonFade);

    const AgentC leaving = currentAgent;
    PlayManagerClip(MixerOf(leaving), "walk", kAnimationFade);
    if (auto* item = currentEvidenceObj.get()) {
        engine::Transform& t = item->transform();
        engine::DoScale(t, t.localScale * 0.5f, kItemMove);
        // The callback holds its own handle because currentEvidenceObj is reassigned for the next
        // agent. The handle is checked again in case the item is already gone.
        engine::Handle<engine::GameObject> copy(item);
        // Without an accepted position the item moves to where it already is, so the tween still
        // completes and destroys it.
        const engine::Vec3 to = acceptedPosition ? acceptedPosition->position() : t.position();
        engine::DoMove(t, to, kItemMove).OnComplete([copy] {
            if (auto* go = copy.get()) engine::Destroy(go);
        });
    }
    // This walk is not awaited, so the next agent can set out while this one leaves.
    if (auto* go = leaving.agentObject.get(); go && !exitWalkPath.empty())
        engine::DoPath(go->transform(), exitWalkPath, peopleWalkDuration, engine::PathType::CatmullRom,
                       kPathResolution, kLookAhead);

    // With FasterGameplayByRemovals a rejected case item does not stop the level; the queue
    // continues as after a right answer.
    if (!failed || GroupFlags::FasterGameplayByRemovals) {
        if (!agents.empty()) {
            AgentC next = agents.front();
            agents.pop_front();
            co_await AgentArrival(next);
            co_return;
        }
        if (auto* board = evidenceUI.get()) board->SetActive(false);
        LevelFinished();
        co_return;
    }

    auto* manager = ScenarioManager::_instance.get();
    // A special case shows the failed screen too, but sends no failure event and leaves the saved
    // flag untouched.
    if (!manager || !manager->specialCaseSelected) {
        Events::TriggerMissionFailed("levels");
        engine::Prefs().SetInt(prefs::kHasFailed, 1);
    }
    if (auto* board = evidenceUI.get()) board->SetActive(false);
    if (auto* screen = failedUI.get()) screen->SetActive(true);
}

}  // namespace verdict
