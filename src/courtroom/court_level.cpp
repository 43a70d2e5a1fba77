// CourtLevel, set-up and intro: the hand-over of the case, the four characters, the opening
// statements, the camera moves, the gavel stage, tap to skip, muting for ads and the end of the
// phase. The later stages are in court_witness.cpp, court_hearing.cpp and court_verdict.cpp.
//
// Sections: set-up · intro · gavel stage · shared services · muting · end and scene controls
#include "courtroom/court_level.h"

#include "analytics/events.h"
#include "common/group_flags.h"
#include "common/music_pause.h"
#include "common/pref_counters.h"
#include "common/pref_keys.h"
#include "content/character_template.h"
#include "courtroom/whack_a_mole.h"
#include "dialogue/line_history.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "pretrial/camera_moves.h"
#include "pretrial/clip_playback.h"
#include "pretrial/sprite_fade.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

namespace {

// Can be null, so callers test the result before using it.
ScenarioManager* Manager() {
    return ScenarioManager::_instance.get();
}

// An unassigned source reads as volume 0, which lets RecordVolumes run over all six sources
// without checking each one.
float VolumeOf(const engine::Handle<engine::AudioSource>& source) {
    return source ? source->volume : 0.f;
}

}  // namespace

// --- set-up ---

void CourtLevel::InitJsonData(const DialogEventC& dialog, const std::optional<EvidenceC>& evidence,
                              const SmallDialogC& attackerDialog, const SmallDialogC& defenderDialog,
                              const SmallDialogChoiceC& afterEvidence,
                              const SmallDialogChoiceC& afterPunishment,
                              const std::map<std::string, ClipRef, std::less<>>& clips,
                              const WitnessC& witness, engine::GameObject* criminal,
                              engine::GameObject* witnessTemplate, engine::GameObject* lawyer,
                              engine::GameObject* attackerTemplate) {
    // The records are stored as members because the later stages read them long after this call
    // returns. witnessDialog in particular has to be here before GaveHitRoutine looks at
    // isDefender.
    dialogEvent = dialog;
    jsonEvidence = evidence;
    attacker = attackerDialog;
    defender = defenderDialog;
    evidenceDialog = afterEvidence;
    punishmentDialog = afterPunishment;
    audioDict = clips;
    witnessDialog = witness;
    // With no evidence, or fewer than two names, the correct-evidence fields keep their earlier
    // values. Only the first name is looked up as an object; the second is kept as a name.
    if (jsonEvidence && jsonEvidence->names.size() >= 2) {
        correctEvidence = jsonEvidence->names[0];
        correctEvidence2 = jsonEvidence->names[1];
        if (auto* manager = Manager()) correctEvidenceObj = manager->GetEvidenceObject(correctEvidence);
    }

    const int selected = engine::Prefs().GetInt(prefs::kSelectedExecution);
    if (auto* icon = executionIcon.get()) {
        // The stored choice counts from 1 and the list from 0, so choice 1 shows sprite 0 and
        // choice 6 needs at least six sprites. The lower bound matters: a stored 0 would pass the
        // size check alone and then index with -1. A choice out of range leaves the icon as it
        // was.
        if (selected >= 1 && size_t(selected) <= executionSprites.size()) {
            icon->sprite = executionSprites[size_t(selected - 1)];
        } else {
            Log::Warn("No execution icon for execution {}", selected);
        }
    }

    // These hold the untranslated lines for now. Statement overwrites each with its translation
    // when the line is spoken.
    attackerText = attacker.text;
    defenderText = defender.text;
    CreateCharacters(criminal, witnessTemplate, lawyer, attackerTemplate);
}

void CourtLevel::CreateCharacters(engine::GameObject* criminal, engine::GameObject* witness,
                                  engine::GameObject* lawyer, engine::GameObject* attackerTemplate) {
    // Each call fills one role's object and, through the last argument, that role's animator. The
    // flag is true for the accused and the witness, the two roles where a template tagged "Child"
    // keeps its own scale.
    criminalObject = CreateCharacter(criminal, SpawnPositionCriminal.get(), true, CriminalAnimator);
    attackerObject = CreateCharacter(attackerTemplate, SpawnPositionAttacker.get(), false, AttackerAnimator);
    witnessObject = CreateCharacter(witness, SpawnPositionWitness.get(), true, WitnessAnimator);
    defenderObject = CreateCharacter(lawyer, SpawnPositionDefender.get(), false, DefenderAnimator);
}

engine::GameObject* CourtLevel::CreateCharacter(engine::GameObject* templ, engine::Transform* spawn,
                                                bool ownScaleIfChild,
                                                engine::Handle<engine::Animator>& mixer) {
    // A missing template leaves the role's animator handle unchanged as well as returning null.
    // Play accepts a null animator, so the trial can run with an empty role.
    if (!templ) {
        Log::Warn("The court has no character template for one of its roles");
        return nullptr;
    }
    // Without a spawn parent the characters hang under this component's own transform.
    engine::Transform* parent = SpawnParent ? SpawnParent.get() : &transform();
    auto* copy = CopyCharacter(*templ, parent, false);
    if (!copy) return nullptr;
    // The placement is copied from the spawn point before the activation below, so the character
    // is switched on already standing at its spot. With no spawn point it stays where
    // CopyCharacter left it.
    if (spawn) {
        copy->transform().SetPosition(spawn->position());
        copy->transform().SetRotation(spawn->rotation());
        // Children keep their own (smaller) scale.
        if (!(ownScaleIfChild && templ->CompareTag("Child")))
            copy->transform().localScale = spawn->localScale;
    }
    copy->SetActive(true);
    // The animator may sit anywhere below the root. If none is found, one is added to the root, so
    // a character that was created always leaves its role with an animator to play on.
    mixer = copy->GetComponentInChildren<engine::Animator>(true);
    if (!mixer) mixer = &copy->AddComponent<engine::Animator>();
    return copy;
}

void CourtLevel::Awake() {
    // Draws one number from the shared generator as the seed, which also moves that generator on
    // by one. Without a shared generator the seed is 0 and the court's random sequence is the same
    // each time.
    r.Seed(engine::Random::current ? uint64_t(engine::Random::current->engine()()) : 0);
    // Has to come before listening starts. An unmute writes the recorded volumes back even if no
    // mute came first, and the fields start at 0, so an early one would silence all the sources.
    RecordVolumes();
    pauseToken_ = ListenToMusicPause(*this, &CourtLevel::PauseGameMusicHandler);
}

void CourtLevel::OnDestroy() {
    // The listener is bound to this component, so it must be removed before the component goes
    // away.
    StopListeningToMusicPause(pauseToken_);
}

void CourtLevel::OnEnable() {
    Events::TriggerMissionStarted("levels");
    // The shortened opening for scenario index 0 bypasses Intro altogether: no camera moves, no
    // opening statements, no crowd start and no gavel game. The characters' animators should
    // already be set here, because the clips are played at once and a null animator is skipped.
    if (GroupFlags::CurrentSnappierLevels && engine::Prefs().GetInt(prefs::kScenarioIndex) == 0) {
        PlayOpeningAnimations();
        GaveHit();
        return;
    }
    StartCoroutine(Intro(), "CourtLevel.Intro");
}

void CourtLevel::PlayOpeningAnimations() {
    Play(CriminalAnimator.get(), "argue");
    Play(AttackerAnimator.get(), "telloff");
    Play(DefenderAnimator.get(), "talk");
    Play(WitnessAnimator.get(), "idle");
}

// --- intro ---

engine::Routine CourtLevel::Intro() {
    co_await engine::EndOfFrame{};  // the sound sources below wake after this component
    auto* manager = Manager();
    if (auto* crowd = crowdSound.get()) {
        // The manager is given the crowd source before it starts. With audio off, or no manager,
        // the crowd still plays but at volume 0, so raising the volume later is enough to hear it.
        if (manager) manager->currentCrowd = crowd;
        crowd->volume = manager && manager->isAudioOn ? 1.f : 0.f;
        crowd->Play();
    }
    PlayOpeningAnimations();
    co_await engine::WaitRealtime{1};

    // Each step is awaited, so the camera arrives before the balloon appears, and the balloon is
    // fully shown before the text is typed into it. The defender's turn below keeps the same
    // order.
    co_await LookAt(AttackerCam.get(), 0.5f);
    co_await FadeBalloon(Baloon_Attacker.get(), 1, Tts(0.1f, 0.25f));
    co_await Statement(attacker, attackerText, Text_Attacker.get());
    co_await engine::WaitSeconds{Tts(0.25f, 1)};

    co_await LookAt(DefenderCam.get(), Tts(0.25f, 0.5f));
    co_await FadeBalloon(Baloon_Defender.get(), 1, Tts(0.1f, 0.25f));
    co_await Statement(defender, defenderText, Text_Defender.get());
    co_await engine::WaitSeconds{Tts(0.25f, 1)};

    co_await LookAt(JudgeCam.get(), 0.5f);
    co_await engine::WaitRealtime{Tts(0.6f, 1)};

    auto* game = whackAMoleScript.get();
    if (GroupFlags::FasterGameplayByRemovals || !game) {
        // The game stays disabled, so the court runs its silencing sounds.
        if (game) StartCoroutine(game->sounds(), "WhackAMole.sounds");
        GaveHit();
    } else {
        // This branch does not call GaveHit, so the trial stays at this point until a call comes
        // from outside the intro.
        game->SetEnabled(true);
    }
}

// An opening statement: voiced by the voice rule, typed over the clip or a fixed time.
engine::Routine CourtLevel::Statement(SmallDialogC& line, std::string& shown, engine::Text* text) {
    // The voice starts first because its length sets the typing time: a clip of 3.2 s asks Type
    // for 3.2 s, which Type may still adjust. Both line and shown are references used across a
    // wait, so they must outlive the coroutine; the intro passes members.
    const ClipRef clip = Voice(line);
    shown = Translate(line.text);
    const float seconds = clip ? clip->length() : Tts(0.5f, 1);
    co_await Type(text, shown, seconds);
}

engine::Routine CourtLevel::LookAt(engine::Camera* target, float duration) {
    auto* camera = engine::Camera::main();
    // The move runs on its own while the wait below lasts just as long. With no main camera or no
    // target nothing moves, but the caller's timing stays the same.
    if (camera && target) MoveCameraTo(*camera, *target, duration);
    co_await engine::WaitSeconds{duration};
}

// --- gavel stage ---

void CourtLevel::GaveHit() {
    // Returns at once and leaves the work to the coroutine. Call it once per trial, since each
    // call runs through to StartWitnessPart.
    StartCoroutine(GaveHitRoutine(), "CourtLevel.GaveHit");
}

engine::Routine CourtLevel::GaveHitRoutine() {
    co_await engine::WaitSeconds{0.5f};
    // The flag decides who stays up for the testimony: when it is set the defender idles and the
    // attacker sits, otherwise the other way round.
    if (witnessDialog.isDefender) {
        Play(DefenderAnimator.get(), "idle");
        Play(AttackerAnimator.get(), "sit");
    } else {
        Play(AttackerAnimator.get(), "idle");
        Play(DefenderAnimator.get(), "sit");
    }
    // None of these fades is awaited, so they run together. The texts vanish in 0.125 s and the
    // balloons in 1 s, and the 1 s wait below covers the longest before the witness part begins.
    FadeText(Text_Attacker.get(), 0, 0.125f);
    FadeText(Text_Defender.get(), 0, 0.125f);
    FadeBalloon(Baloon_Attacker.get(), 0, 1);
    FadeBalloon(Baloon_Defender.get(), 0, 1);
    Play(CriminalAnimator.get(), "idle");
    co_await engine::WaitSeconds{1};
    StartWitnessPart();
}

void CourtLevel::Update() {
    // A tap counts only while a line is being typed; between lines it does nothing here.
    if (!GroupFlags::SkipTextOnTap || !talkingTween.IsActive()) return;
    if (!engine::Engine::current || !engine::Engine::Get().input().pointerDown()) return;
    // Completing the tween jumps to the full text and releases the coroutine that awaits it. The
    // voice is stopped too, or it would run on into the next step.
    talkingTween.Complete();
    if (auto* manager = Manager(); manager && manager->audioSource) manager->audioSource->Stop();
}

// --- shared services ---

ClipRef CourtLevel::GetAudioClipByName(const std::string& name) const {
    // An unknown name gives null, which Voice treats as a line without a recording.
    auto it = audioDict.find(name);
    return it == audioDict.end() ? nullptr : it->second;
}

ClipRef CourtLevel::Voice(const SmallDialogC& line) {
    ClipRef clip = GetAudioClipByName(line.audioName);
    auto* manager = Manager();
    // Null is also returned when a clip exists but may not play. Statement then falls back to its
    // fixed time instead of pacing the text to a voice nobody hears.
    if (!clip || !ScenarioManager::VoicesAllowed() || !manager->audioSource) return nullptr;
    // All voices share the manager's one source, so a new line takes the place of the clip set
    // before it.
    manager->audioSource->SetClip(clip);
    manager->audioSource->Play();
    return clip;
}

void CourtLevel::Play(engine::Animator* mixer, const std::string& clip) {
    // A missing character or an empty clip name leaves the current animation running, so callers
    // need not check either.
    if (mixer && !clip.empty()) PlayManagerClip(mixer, clip, kAnimationFade);
}

std::string CourtLevel::Translate(const std::string& english) const {
    // Without a localization manager the text is shown as it was passed in.
    if (auto* localization = LocalizationManager::Current())
        return localization->GetLocalizedValueByEnglishTextAsKey(english, &gameObject());
    return english;
}

const char* CourtLevel::SpeakerOf(const engine::Text* text) const {
    // The speaker is told by which text widget is used, not by the line itself. A widget that
    // matches none of the four roles is recorded as a general person.
    if (text == Text_Criminal.get()) return speakers::kAccused;
    if (text == Text_Witness.get()) return speakers::kWitness;
    if (text == Text_Defender.get()) return speakers::kLawyer;
    if (text == Text_Attacker.get()) return speakers::kProsecutor;
    return speakers::kPerson;
}

engine::Tween CourtLevel::Type(engine::Text* text, const std::string& shown, float seconds) {
    // The court's lines arrive translated already.
    LineHistory::Record(SpeakerOf(text), shown, false);
    seconds = comforts::TypingTime(seconds);
    if (!text) {
        // A plain delay of the same length stands in for the missing widget, so awaiting callers
        // keep their pace and a tap can still cut it short.
        talkingTween = engine::DelayedCall(*this, seconds, {});
        return talkingTween;
    }
    text->font = LocalizedFont();
    text->richText = true;
    // Kept in talkingTween because Update completes whatever is stored there. Typing a new line
    // replaces the previous tween.
    talkingTween = engine::DoText(*text, shown, seconds);
    return talkingTween;
}

engine::Tween CourtLevel::FadeText(engine::Text* text, float alpha, float seconds) {
    // Callers may await the result or ignore it. A missing text yields a delay of equal length, so
    // an awaited fade takes the same time either way.
    if (text) return engine::DoFade(*text, alpha, seconds);
    return engine::DelayedCall(*this, seconds, {});
}

engine::Tween CourtLevel::FadeBalloon(engine::SpriteRenderer* balloon, float alpha, float seconds) {
    if (balloon) return FadeSprite(*balloon, alpha, seconds);
    return engine::DelayedCall(*this, seconds, {});
}

void CourtLevel::EmptyText(engine::Text* text) {
    if (text) text->text.clear();
}

void CourtLevel::RequestInterstitial(const char* placement) {
    if (auto* manager = Manager()) manager->ShowInterstitialAd({}, placement);
}

void CourtLevel::ClickHook() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
}

// --- muting ---

void CourtLevel::RecordVolumes() {
    prisonCellSoundVolume = VolumeOf(prisonCellSound);
    sustainSoundVolume = VolumeOf(sustainSound);
    overruleSoundVolume = VolumeOf(overruleSound);
    crowdSoundVolume = VolumeOf(crowdSound);
    boomSoundVolume = VolumeOf(boomSound);
    execution_electricSoundVolume = VolumeOf(execution_electricSound);
}

void CourtLevel::PauseGameMusicHandler(bool shouldPauseGameMusic) {
    // Pairs each source with the field that remembers its volume, so muting and restoring walk the
    // same list. A new sound needs a row here and a line in RecordVolumes.
    const std::pair<Sound*, float*> sources[] = {{&prisonCellSound, &prisonCellSoundVolume},
                                                 {&sustainSound, &sustainSoundVolume},
                                                 {&overruleSound, &overruleSoundVolume},
                                                 {&crowdSound, &crowdSoundVolume},
                                                 {&boomSound, &boomSoundVolume},
                                                 {&execution_electricSound, &execution_electricSoundVolume}};
    if (shouldPauseGameMusic) {
        // A repeated mute must stop here. With the crowd at 0.8, the first call stores 0.8 and
        // sets 0; a second one would store that 0, and the unmute would then restore silence.
        if (pauseGameMusicActivated) return;
        pauseGameMusicActivated = true;
        // Volumes are read again at each mute because they change after Awake; Intro, for one,
        // sets the crowd to 1 or 0.
        RecordVolumes();
        for (auto [source, volume] : sources)
            if (auto* s = source->get()) s->volume = 0;
        return;
    }
    pauseGameMusicActivated = false;
    for (auto [source, volume] : sources)
        if (auto* s = source->get()) s->volume = *volume;
}

// --- end and scene controls ---

void CourtLevel::LevelFinished() {
    // Several paths end here: EndLevel directly, the prison routine and the execution. The flag
    // lets only the first one report to the manager.
    if (finished_) return;
    finished_ = true;
    // The reward screen opens over the room: the accused's last line would peek out around it.
    if (auto* balloon = Baloon_Criminal.get())
        FadeBalloon(balloon->GetComponent<engine::SpriteRenderer>(), 0, baloonFadeDuration);
    FadeText(Text_Criminal.get(), 0, baloonFadeDuration);
    auto* manager = Manager();
    if (!manager) return;
    // Exactly one of the two reports is made, depending on whether a special case is being played.
    if (manager->specialCaseSelected) {
        manager->SpecialMissionFinished();
    } else {
        manager->MissionFinished();
    }
}

void CourtLevel::StartButtonFunction() {
    StartCoroutine(Intro(), "CourtLevel.Intro");
}

void CourtLevel::RestartButtonFunction() {
    auto& store = engine::Prefs();
    // Raised before the reload, so the scene that comes up reads the new index. Without a running
    // engine only the stored number changes.
    prefs::Increment(store, prefs::kCurrentLevelIndex);
    if (engine::Engine::current) {
        auto& scenes = engine::Engine::Get().scenes();
        scenes.LoadSceneAsync(scenes.activeSceneIndex());
    }
}

void CourtLevel::LevelFailed() {
    // Only opens the panel. The manager hears of the failure later, through FailedButton.
    if (auto* ui = failUI.get()) ui->SetActive(true);
}

void CourtLevel::FailedButton() {
    if (auto* manager = Manager()) manager->LevelFailed();
}

void CourtLevel::ShowDialogueButtons() {
    if (auto* b = buttons.get()) b->SetActive(true);
}

void CourtLevel::DisappearDialogueButtons() {
    if (auto* b = buttons.get()) b->SetActive(false);
}

}  // namespace verdict
