// WhackAMole: the gavel game that quiets the courtroom. A row of blocks slides in front of the
// judge; one block at a time lights up, and a tap with the gavel while it is lit bursts it into
// splinters. When the last one is gone the final blow sounds, the crowd falls silent, the camera
// returns to the judge and the court goes on with its gavel stage. No score, no failure.
//
// Enabled by the court at the end of its intro; does nothing when enabled under
// FasterGameplayByRemovals (the court plays the silencing routine itself).
//
// Sections: scene content · run-time state · operations
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"

namespace verdict {

class CourtLevel;
class WoodScript;

class WhackAMole : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<CourtLevel> courtScript;
    std::vector<engine::Handle<engine::GameObject>> woodVariations;  // rows; a row's children are its blocks
    engine::Handle<engine::Camera> MainCamera, WhackAMoleCamera, JudgeCamera;
    engine::Handle<engine::Transform> WoodsAppearLocation, WoodsDisappearLocation;
    engine::Handle<engine::Transform> CurrentGavelPosition, DefaultGavelPosition, GavelParent;
    float clickCooldown = 0.3f;  // s, real time; at least the 0.2 s swing
    bool canClick = true;
    engine::AudioClipRef hitSound, finalHitSound;
    engine::Handle<engine::AudioSource> crowdSound, SilenceSound;
    engine::Handle<engine::GameObject> hint;  // shown while the blocks are up
    float splinterMass = 1;                   // kg of each splinter
    float explosionForce = 5000;              // N, centred on the struck block
    float explosionRadius = 100;              // world units
    float splinterLifetime = 2;               // s before the splinters are removed

    // --- run-time state ---
    engine::Handle<engine::Transform> Woods;
    std::vector<engine::Handle<engine::GameObject>> woods;  // blocks not yet struck, in child order
    bool whackAmoleCompleted = false;
    float crowdSoundVolume = 0, SilenceSoundVolume = 0;
    bool pauseGameMusicActivated = false;

    // --- operations ---
    void StartWhackAMoleMinigame();
    void EndWhackAMoleMiniGame();
    engine::Routine sounds();
    void ProceedToCourt();
    // A block's tap handler hands the tap here.
    void WoodTapped(WoodScript& wood);
    void PauseGameMusicHandler(bool shouldPauseGameMusic);

    static constexpr const char* kLitTag = "TrueWood";
    static constexpr const char* kDarkTag = "FalseWood";
    static constexpr float kSwing = 0.2f;  // s from the tap until the gavel lands
    static constexpr float kHitPitchStep = 0.025f;
    static constexpr float kSilencedCrowdVolume = 0.1f;
    std::string TypeName() const override { return "WhackAMole"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine LightingLoop();
    engine::Routine Strike(engine::Handle<engine::GameObject> block);
    engine::Routine Cooldown();
    void CountStrike(engine::GameObject& block);
    void Burst(engine::GameObject& block);
    void Completion();
    engine::Camera* Main() const;

    engine::Random random_;
    engine::Event<bool>::Token pauseToken_ = 0;  // 0: not listening
};

// One block of a row: 0 the lit look, 1 the splinter group, 2 the gavel's striking pose.
class WoodScript : public engine::Component {
public:
    engine::Handle<WhackAMole> miniGameScript;
    std::string TypeName() const override { return "WoodScript"; }
    void OnMouseDown() override;
};

}  // namespace verdict
