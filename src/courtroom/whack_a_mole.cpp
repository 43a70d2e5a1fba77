// WhackAMole: the row of blocks, the lighting loop, taps with their cooldown and the gavel
// swing, counted strikes with their splinters, the silencing sounds and the way back to court.
//
// Sections: life · start and end · lighting · taps · strikes · silencing · muting
#include "courtroom/whack_a_mole.h"

#include <algorithm>

#include "common/group_flags.h"
#include "common/music_pause.h"
#include "common/pref_keys.h"
#include "courtroom/court_level.h"
#include "flow/scenario_manager.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "pretrial/camera_moves.h"
#include "ui/choice_mark.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

namespace {

// Tag, look and key handler change together. The tag is what Strike tests when the gavel lands, so
// a look changed without it would show a lit block that doesn't count.
void ShowLitLook(engine::GameObject& block, bool lit) {
    block.SetTag(lit ? WhackAMole::kLitTag : WhackAMole::kDarkTag);
    if (auto* look = engine::ChildObject(&block, 0)) look->SetActive(lit);
    if (auto* key = block.GetComponent<KeyboardTap>()) key->SetEnabled(lit);
}

}  // namespace

// --- life ---

void WhackAMole::Awake() {
    // The game draws from its own generator, seeded once from the shared one, or with 0 if there
    // is none.
    random_.Seed(engine::Random::current ? uint64_t(engine::Random::current->engine()()) : 0);
    crowdSoundVolume = crowdSound ? crowdSound->volume : 0.f;
    SilenceSoundVolume = SilenceSound ? SilenceSound->volume : 0.f;
    // The token is kept for OnDestroy, so the game goes on listening while it is merely disabled.
    pauseToken_ = ListenToMusicPause(*this, &WhackAMole::PauseGameMusicHandler);
}

void WhackAMole::OnDestroy() {
    StopListeningToMusicPause(pauseToken_);
}

void WhackAMole::OnEnable() {
    if (GroupFlags::FasterGameplayByRemovals) return;
    // Empty entries go first, so that the index below can only land on a row that exists.
    std::erase_if(woodVariations, [](const auto& row) { return !row; });
    if (woodVariations.empty()) {
        Log::Error("The gavel game has no block row: the court goes on");
        // Takes the normal way out, so the court isn't left waiting for a game that can't be
        // played.
        Completion();
        return;
    }
    size_t index = 0;
    if (GroupFlags::OverallFineTuning) {
        const int scenario = std::max(0, engine::Prefs().GetInt(prefs::kScenarioIndex));
        // Cases cycle through the rows: with three rows, case 7 gets row 1. The clamp above keeps
        // a negative index from turning into a huge unsigned one. Without the flag, row 0 is used.
        index = size_t(scenario) % woodVariations.size();
    }
    engine::GameObject& row = *woodVariations[index];
    row.SetActive(true);
    Woods = &row.transform();
    woods.clear();
    whackAmoleCompleted = false;
    for (engine::Transform* child : row.transform().children()) {
        // Every block starts dark, so taps made while the row is still sliding in don't count.
        ShowLitLook(child->gameObject(), false);
        woods.push_back(&child->gameObject());
    }
    StartWhackAMoleMinigame();
}

// --- start and end ---

engine::Camera* WhackAMole::Main() const {
    return MainCamera ? MainCamera.get() : engine::Camera::main();
}

void WhackAMole::StartWhackAMoleMinigame() {
    if (auto* h = hint.get()) h->SetActive(true);
    if (auto* camera = Main(); camera && WhackAMoleCamera)
        MoveCameraTo(*camera, *WhackAMoleCamera, Tts(0.5f, 1));
    auto* row = Woods.get();
    // With nothing to slide, the lighting starts at once; otherwise it waits for the slide to end.
    if (!row || !WoodsAppearLocation) {
        StartCoroutine(LightingLoop(), "WhackAMole.LightingLoop");
        return;
    }
    engine::Handle<WhackAMole> self(this);
    engine::DoMove(*row, WoodsAppearLocation->position(), Tts(0.75f, 1.5f)).OnComplete([self] {
        // The game may have been destroyed or disabled during the slide, so both are checked
        // before a coroutine is started on it.
        if (auto* game = self.get(); game && game->isActiveAndEnabled())
            game->StartCoroutine(game->LightingLoop(), "WhackAMole.LightingLoop");
    });
}

void WhackAMole::EndWhackAMoleMiniGame() {
    if (auto* camera = Main(); camera && JudgeCamera) MoveCameraTo(*camera, *JudgeCamera, Tts(0.5f, 1));
    if (auto* row = Woods.get(); row && WoodsDisappearLocation)
        engine::DoMove(*row, WoodsDisappearLocation->position(), 1.5f);
}

void WhackAMole::ProceedToCourt() {
    if (auto* court = courtScript.get()) court->GaveHit();
}

// --- lighting ---

engine::Routine WhackAMole::LightingLoop() {
    while (!whackAmoleCompleted && !woods.empty()) {
        // Held by handle, not by position, because a strike during the wait below removes entries
        // from woods. The draw is independent each time, so the same block may light twice
        // running.
        engine::Handle<engine::GameObject> block = woods[size_t(random_.Range(0, int(woods.size())))];
        if (auto* go = block.get()) ShowLitLook(*go, true);
        // Lasts 1 or 2 s and isn't cut short by a strike: if a block is hit 0.5 s into 2 s, the
        // next one lights after the other 1.5 s plus the dark pause.
        co_await engine::WaitRealtime{float(random_.Range(1, 3))};
        if (auto* go = block.get()) ShowLitLook(*go, false);
        co_await engine::WaitRealtime{GroupFlags::TapToSkip ? random_.Range(0.1f, 0.15f)
                                                            : random_.Range(0.1f, 0.5f)};
    }
}

// --- taps ---

void WoodScript::OnMouseDown() {
    if (auto* game = miniGameScript.get()) game->WoodTapped(*this);
}

void WhackAMole::WoodTapped(WoodScript& wood) {
    // Taps during the cooldown are dropped, not queued. Dark blocks aren't refused here: the gavel
    // still swings at them and the cooldown is spent.
    if (!canClick || whackAmoleCompleted || !isActiveAndEnabled()) return;
    StartCoroutine(Strike(&wood.gameObject()), "WhackAMole.Strike");
}

engine::Routine WhackAMole::Cooldown() {
    co_await engine::WaitRealtime{clickCooldown};
    canClick = true;
}

// The strike is judged when the gavel lands, so a block that goes dark mid-swing does not count.
engine::Routine WhackAMole::Strike(engine::Handle<engine::GameObject> block) {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    // Cleared before the first wait, so a second tap can't start a swing over this one. Cooldown
    // runs as its own coroutine and isn't delayed by the swing.
    canClick = false;
    StartCoroutine(Cooldown(), "WhackAMole.Cooldown");

    engine::Transform* gavel = CurrentGavelPosition.get();
    engine::GameObject* pose = engine::ChildObject(block.get(), 2);
    if (gavel && pose) {
        // The pose is a child of the block, so once the gavel hangs there too, the pose's local
        // position and rotation can be used as its targets unchanged.
        gavel->SetParent(&block->transform(), true);
        engine::DoLocalMove(*gavel, pose->transform().localPosition, Tts(0.15f, kSwing));
        engine::DoLocalRotate(*gavel, pose->transform().localRotation, Tts(0.15f, kSwing));
    }
    co_await engine::WaitSeconds{kSwing};
    if (gavel && GavelParent) {
        // Has to happen before CountStrike, because Burst switches the block off and a gavel still
        // attached would vanish with it.
        gavel->SetParent(GavelParent.get(), true);
        if (auto* rest = DefaultGavelPosition.get()) {
            engine::DoLocalMove(*gavel, rest->localPosition, Tts(0.3f, 0.6f));
            engine::DoLocalRotate(*gavel, rest->localRotation, Tts(0.3f, 0.6f));
        }
    }
    if (auto* go = block.get(); go && go->CompareTag(kLitTag) && !whackAmoleCompleted) CountStrike(*go);
}

// --- strikes ---

void WhackAMole::CountStrike(engine::GameObject& block) {
    // Removed before anything else, along with handles whose block is gone, so that an empty list
    // below means this was the last blow.
    std::erase_if(woods, [&block](const auto& b) { return b.get() == &block || !b; });
    auto* manager = ScenarioManager::_instance.get();
    engine::AudioSource* voice = manager ? manager->audioSource.get() : nullptr;
    if (!woods.empty()) {
        if (voice) {
            voice->SetClip(hitSound);
            // The pitch climbs with each hit but the last, even with audio off. From 1 with five
            // blocks, the fourth hit is at 1.1, and the last sets it back to 1.
            voice->pitch += kHitPitchStep;
            if (manager->isAudioOn && hitSound) voice->Play();
        }
    } else {
        if (voice) {
            voice->SetClip(finalHitSound);
            voice->pitch = 1;
        }
        // The clip and pitch must be set by now, because sounds() plays whatever the source holds.
        StartCoroutine(sounds(), "WhackAMole.sounds");
    }
    Burst(block);
    if (woods.empty()) Completion();
}

void WhackAMole::Burst(engine::GameObject& block) {
    engine::GameObject* splinters = engine::ChildObject(&block, 1);
    // Works in three stages: the block is hidden, its splinters are moved out and given bodies,
    // and the group is shown and later destroyed.
    const engine::Vec3 centre = block.transform().position();
    block.SetActive(false);
    if (!splinters) return;
    // The splinters are a child of the block just switched off, so they would stay hidden unless
    // moved under the row.
    splinters->transform().SetParent(Woods.get(), true);
    for (engine::Transform* piece : splinters->transform().children()) {
        auto& go = piece->gameObject();
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.mass = splinterMass;
        auto& box = go.AddComponent<engine::BoxCollider>();
        // Fits the collider to the piece's mesh; a piece without a renderer keeps the default box.
        if (auto* mesh = go.GetComponent<engine::MeshRenderer>()) box.size = mesh->size;
        body.AddExplosionForce(explosionForce, centre, explosionRadius);
    }
    splinters->SetActive(true);
    engine::DelayedCall(*splinters, splinterLifetime, [splinters] { engine::Destroy(splinters); });
}

void WhackAMole::Completion() {
    // Set first: it ends the lighting loop at its next check and turns away further taps as well
    // as swings still in the air.
    whackAmoleCompleted = true;
    if (auto* h = hint.get()) h->SetActive(false);
    auto* camera = Main();
    if (!camera || !JudgeCamera) {
        // Without both cameras there is no move to wait for, so the court goes on immediately.
        ProceedToCourt();
        return;
    }
    const engine::Transform& to = JudgeCamera->transform();
    engine::DoRotate(camera->transform(), to.rotation(), 1);
    engine::DoMove(camera->transform(), to.position(), 1);
    engine::Handle<WhackAMole> self(this);
    // The three tweens each last 1 s, and only this one carries the callback, so the court is
    // called once.
    engine::DoFieldOfView(*camera, JudgeCamera->fieldOfView, 1).OnComplete([self] {
        if (auto* game = self.get()) game->ProceedToCourt();
    });
}

// --- silencing ---

engine::Routine WhackAMole::sounds() {
    auto* manager = ScenarioManager::_instance.get();
    const bool soundOn = manager && manager->isAudioOn;
    if (!soundOn) {
        co_await engine::WaitRealtime{0.75f};
        // The manager is fetched again after the wait, as it may have gone meanwhile. The flag is
        // set with sound off too, so the silenced state doesn't depend on audio.
        if (auto* m = ScenarioManager::_instance.get()) m->currentCrowdLevelDown = true;
        co_return;
    }
    // With the flag set, the final blow and its 0.75 s are skipped and the routine opens with the
    // silencing sound.
    if (!GroupFlags::FasterGameplayByRemovals) {
        if (auto* voice = manager->audioSource.get(); voice && voice->clip()) voice->Play();
        co_await engine::WaitRealtime{0.75f};
    }
    if (auto* silence = SilenceSound.get(); silence && silence->clip()) {
        silence->Play();
        co_await engine::WaitRealtime{silence->clip()->length()};
    }
    if (auto* crowd = crowdSound.get())
        engine::DoField(*crowd, &engine::AudioSource::volume, kSilencedCrowdVolume, 2);
    if (auto* m = ScenarioManager::_instance.get()) m->currentCrowdLevelDown = true;
}

// --- muting ---

void WhackAMole::PauseGameMusicHandler(bool shouldPauseGameMusic) {
    if (shouldPauseGameMusic) {
        // A repeated pause must not reach the saving below. With the crowd at 0.6, the first pause
        // stores 0.6 and mutes; a second would store 0, and the resume would then leave it silent.
        if (pauseGameMusicActivated) return;
        pauseGameMusicActivated = true;
        // Read again rather than taken from Awake, because sounds() may have lowered the crowd:
        // paused after that fade, it comes back at 0.1.
        crowdSoundVolume = crowdSound ? crowdSound->volume : 0.f;
        SilenceSoundVolume = SilenceSound ? SilenceSound->volume : 0.f;
        if (auto* s = crowdSound.get()) s->volume = 0;
        if (auto* s = SilenceSound.get()) s->volume = 0;
        return;
    }
    pauseGameMusicActivated = false;
    if (auto* s = crowdSound.get()) s->volume = crowdSoundVolume;
    if (auto* s = SilenceSound.get()) s->volume = SilenceSoundVolume;
}

}  // namespace verdict
