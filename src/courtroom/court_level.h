// CourtLevel: phase 3, the trial. One component runs it from the opening statements to the
// sentence; the class is split by stage:
//
//   court_level.cpp    set-up, intro, camera moves, the gavel stage, shared services
//   court_witness.cpp  the witness, objections, sustain and overrule
//   court_hearing.cpp  the hearing of the accused, the evidence choice, the reaction lines
//   court_verdict.cpp  the sentence buttons, arrest, forgive and the six executions
//
// Sections: scene content · case data · trial state · operations · internals
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/records.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace verdict {

class WhackAMole;
struct EvidenceItem;

class CourtLevel : public engine::Component {
public:
    using Sound = engine::Handle<engine::AudioSource>;
    using Object = engine::Handle<engine::GameObject>;
    using Place = engine::Handle<engine::Transform>;
    using Effect = engine::Handle<engine::ParticleEffect>;

    // --- scene content ---
    Sound prisonCellSound, sustainSound, overruleSound, crowdSound, boomSound, execution_electricSound;
    std::vector<std::string> executionSprites;  // icon per execution kind, "selectedExecution" - 1
    engine::Handle<engine::Image> executionIcon;
    engine::Handle<WhackAMole> whackAMoleScript;
    engine::Handle<engine::Camera> DefenderCam, AttackerCam, JudgeCam, witnessCam;
    engine::Handle<engine::SpriteRenderer> Baloon_Attacker, Baloon_Defender, Baloon_Witness;
    Object Baloon_Criminal;  // carries a sprite renderer; the dialogue runner fades it
    engine::Handle<engine::Text> Text_Witness, Text_Attacker, Text_Defender, Text_Criminal;
    engine::Handle<engine::Animator> AttackerAnimator, DefenderAnimator, CriminalAnimator, WitnessAnimator;
    Place SpawnParent;
    Place SpawnPositionCriminal, SpawnPositionAttacker, SpawnPositionWitness, SpawnPositionDefender;
    float baloonFadeDuration = 0.3f;  // s
    Place EvidenceSpawnPosition, EvidenceRevalPosition;
    Object Evidence1Button, Evidence2Button, Evidence3Button;
    engine::Handle<engine::Image> LeftButtonImage, RightButtonImage, MiddleButtonImage;
    engine::Handle<engine::Text> LeftButtonText, RightButtonText, MiddleButtonText;  // the items' names
    Object witnessButtons;
    Object ArrestButton, ForgiveButton, ExecuteButton;
    engine::Handle<engine::Text> executePriceText;  // the price on the execute button
    engine::Handle<engine::Image> PrisonBarIMG;     // filled
    Object failUI;
    Object buttons;  // shown and hidden by the scene controls only
    Effect Execution_ElectricFX, fire_FX, rope_FX, pill_FX, tnt_FX, gunShot_FX;
    Place ropeAppearPos, pillAppearPos, tntAppearPos, gunAppearPos;
    Object ropePos, pillPos, tntPos, gunPos;

    // --- case data (InitJsonData) ---
    DialogEventC dialogEvent;
    std::optional<EvidenceC> jsonEvidence;
    SmallDialogC attacker, defender;
    std::string attackerText, defenderText;
    SmallDialogChoiceC evidenceDialog, punishmentDialog;
    WitnessC witnessDialog;
    std::map<std::string, ClipRef, std::less<>> audioDict;
    std::string correctEvidence, correctEvidence2;
    const EvidenceItem* correctEvidenceObj = nullptr;
    const EvidenceItem* randomEvidenceObj = nullptr;
    Object criminalObject, attackerObject, witnessObject, defenderObject;  // the created characters

    // --- trial state ---
    bool win = false;
    bool arrest = false;
    bool isLeftCorrectEvidence = false;
    int witnessCount = 0;
    engine::Tween talkingTween;
    engine::Random r;
    Object clickedEvidence;
    float prisonCellSoundVolume = 0, sustainSoundVolume = 0, overruleSoundVolume = 0, crowdSoundVolume = 0,
          boomSoundVolume = 0, execution_electricSoundVolume = 0;
    bool pauseGameMusicActivated = false;

    // --- operations ---
    // Stores the case and creates the four characters from their templates (a missing template
    // leaves that role empty, with a warning).
    void InitJsonData(const DialogEventC& dialogEvent, const std::optional<EvidenceC>& jsonEvidence,
                      const SmallDialogC& attackerDialog, const SmallDialogC& defender,
                      const SmallDialogChoiceC& evidenceDialog, const SmallDialogChoiceC& punishmentDialog,
                      const std::map<std::string, ClipRef, std::less<>>& audioDict,
                      const WitnessC& witnessDialog, engine::GameObject* criminal,
                      engine::GameObject* witness, engine::GameObject* lawyer, engine::GameObject* attacker);
    void GaveHit();
    engine::Routine LookAt(engine::Camera* target, float duration);
    ClipRef GetAudioClipByName(const std::string& name) const;
    void LevelFinished();
    void PauseGameMusicHandler(bool shouldPauseGameMusic);

    // witnesses
    void StartWitnessPart();
    void SustainButton();
    void OverruleButton();
    static bool ContainsObjection(const std::string& text);

    // hearing and evidence
    void CleanBeforeCriminal();
    void DialogEnd();
    void ShowEvidenceUI();
    void LeftEvidenceButton() { EvidenceButtonFunction(true); }
    void RightEvidenceButton() { EvidenceButtonFunction(false); }
    void EvidenceButtonFunction(bool left);
    void MiddleEvidenceButton();
    void RevealEvidence(engine::GameObject* evidence);
    engine::Routine SmallDialogReaction(SmallDialogChoiceC& smallDialog, bool isEvidence);

    // verdict
    void ShowPunishmentUI();
    void ArrestButtonFunction();
    void ForgiveButtonFunction();
    void ExecuteButtonFunction();
    void DisappearPunishmentUI();
    void EndLevel();
    int ExecutionPrice() const;  // the execute button's label read as a whole number; 0 when unreadable

    // scene controls
    void StartButtonFunction();
    void RestartButtonFunction();
    void LevelFailed();
    void FailedButton();
    void GavelHitButtonFunction() {}
    void ShowDialogueButtons();
    void DisappearDialogueButtons();

    // Evidence copies are scaled so their larger side is this many world units.
    static constexpr float kEvidenceSize = 0.3f;
    static constexpr float kAnimationFade = 1;  // s, every court animation
    std::string TypeName() const override { return "CourtLevel"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // set-up and intro (court_level.cpp)
    engine::Routine Intro();
    engine::Routine GaveHitRoutine();
    engine::Routine Statement(SmallDialogC& line, std::string& shown, engine::Text* text);
    void PlayOpeningAnimations();
    void CreateCharacters(engine::GameObject* criminal, engine::GameObject* witness,
                          engine::GameObject* lawyer, engine::GameObject* attacker);
    engine::GameObject* CreateCharacter(engine::GameObject* templ, engine::Transform* spawn,
                                        bool ownScaleIfChild, engine::Handle<engine::Animator>& mixer);
    void RecordVolumes();

    // shared services (court_level.cpp)
    // Voices the line by the voice rule; the clip when it plays, else null.
    ClipRef Voice(const SmallDialogC& line);
    void Play(engine::Animator* mixer, const std::string& clip);
    // Types `english`'s translation into `text` (font first) and stores the tween.
    engine::Tween Type(engine::Text* text, const std::string& shown, float seconds);
    std::string Translate(const std::string& english) const;
    engine::Tween FadeText(engine::Text* text, float alpha, float seconds);
    engine::Tween FadeBalloon(engine::SpriteRenderer* balloon, float alpha, float seconds);
    const char* SpeakerOf(const engine::Text* text) const;  // for the line history
    void EmptyText(engine::Text* text);
    void RequestInterstitial(const char* placement);
    void ClickHook();

    // witnesses (court_witness.cpp)
    struct Side {
        engine::Camera* camera;
        engine::SpriteRenderer* balloon;
        engine::Text* text;
        engine::Animator* mixer;
    };
    Side CallingSide() const;
    Side ObjectingSide() const;
    engine::Routine WitnessPart();
    using ObjectionRoutine = engine::Routine (CourtLevel::*)(SmallDialogC& line);
    engine::Routine Testimony(size_t first, ObjectionRoutine objection, float lookBack);
    engine::Routine TestimonyLine(SmallDialogC& line);
    engine::Routine Objection(SmallDialogC& line);
    engine::Routine ContinuationObjection(SmallDialogC& line);
    engine::Routine SustainRoutine();
    engine::Routine OverruleRoutine();
    engine::Routine Continuation();
    engine::Routine RulingSound(engine::AudioSource* sound);

    // hearing and evidence (court_hearing.cpp)
    engine::GameObject* CreateEvidenceCopy(const EvidenceItem* item);
    engine::Routine Reveal(Object evidence);
    engine::Routine WinningLine(SmallDialogC& line);
    engine::Routine LosingLine(SmallDialogC& line);
    void PlayReactionAnimations(const SmallDialogC& line);
    engine::Routine JumpBack();

    // verdict (court_verdict.cpp)
    void Sentence(bool arrestChosen, const char* placement);
    void RunExecution();
    engine::Routine PrisonRoutine();
    engine::Routine PropExecution(engine::GameObject* prop, engine::Transform* to, bool jump,
                                  engine::ParticleEffect* effect, const char* clip, bool boom);

    engine::Event<bool>::Token pauseToken_ = 0;  // 0: not listening
    bool finished_ = false;
    bool executed_ = false;
    bool sentenced_ = false;
};

}  // namespace verdict
