// The shipped court template under a scenario manager that loads no case, with the HUD (money and
// click hook), a dialogue runner, the clips the trial plays, and small character templates. Tests
// hand the court a small case and step frames; a finished phase shows as "levelIndex" going up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/character_template.h"
#include "courtroom/court_level.h"
#include "courtroom/whack_a_mole.h"
#include "dialogue/talking_script.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/figure.h"
#include "scenes/court_prefab.h"
#include "ui/hud_fixture.h"

namespace verdict::testing {

inline SmallDialogC Line(std::string text, std::string audio = "") {
    SmallDialogC line;
    line.text = std::move(text);
    line.audioName = std::move(audio);
    return line;
}

struct CourtFixture : HudFixture {
    ScenarioManager* manager = nullptr;
    engine::AudioSource* voice = nullptr;
    engine::GameObject* phase = nullptr;
    CourtLevel* court = nullptr;
    WhackAMole* game = nullptr;
    std::vector<engine::GameObject*> templates;  // accused, witness, lawyer, prosecutor
    CourtTuning tuning;

    // The case handed over; tests change it before Build.
    DialogEventC hearing;  // empty: the accused has nothing to say
    std::optional<EvidenceC> evidence;
    SmallDialogC attackerLine = Line("The accused did it."), defenderLine = Line("My client is innocent.");
    SmallDialogChoiceC evidenceReaction, punishmentReaction;
    WitnessC witness;
    std::map<std::string, ClipRef, std::less<>> clips;

    void SetUp() override {
        ads().SetInterstitialsEnabled(false);
        HudFixture::SetUp();
        ads().SetInterstitialsEnabled(false);
        prefs->SetInt(prefs::kTotalLevelIndex, 20);  // past the missions that ask for a rating
        prefs->SetInt(prefs::kSelectedExecution, 1);
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        auto* go = engine::GameObject::Create("Scenario Manager");
        manager = &go->AddComponent<ScenarioManager>();
        manager->SetEnabled(false);  // no case file to read
        ScenarioManager::_instance = manager;
        voice = &engine::GameObject::Create("Voice", &go->transform())->AddComponent<engine::AudioSource>();
        manager->audioSource = voice;
        manager->talkingScript =
            &engine::GameObject::Create("Dialogue", &go->transform())->AddComponent<TalkingScript>();
        for (const char* name : {"idle", "talk", "argue", "telloff", "sit", "cry", "cheer", "hang", "die1",
                                 "die2", "execute_electric"})
            manager->animations[name] = engine::AnimationClip::Create(name, 1, true);
        for (const char* role : {"Accused", "Witness", "Lawyer", "Prosecutor"}) {
            auto person = std::make_shared<engine::Prefab>();
            person->name = role;
            person->build = [](engine::GameObject& root) {
                root.AddComponent<engine::Figure>();
                root.AddComponent<engine::Animator>();
                root.transform().localScale = engine::Vec3::One() * 0.7f;  // a template's own scale
            };
            templates.push_back(MakeCharacterTemplate(person, &go->transform()));
        }
        witness.lawyerDialog = {Line("The prosecution calls its witness.")};
        witness.dialog = {Line("I saw everything.")};
        punishmentReaction.win = {Line("No!")};
        punishmentReaction.lose = {Line("Thank you!")};
        evidenceReaction.win = {Line("That is mine.")};
        evidenceReaction.lose = {Line("Ha, not mine.")};
        tuning = ReadCourtTuning();
    }
    void TearDown() override {
        ScenarioManager::_instance = nullptr;
        HudFixture::TearDown();
    }

    void Build(bool activate = true) {
        phase = engine::Instantiate(*MakeCourtPhasePrefab(tuning), &manager->transform(), false);
        court = phase->GetComponent<CourtLevel>();
        game = phase->GetComponentInChildren<WhackAMole>(true);
        court->InitJsonData(hearing, evidence, attackerLine, defenderLine, evidenceReaction,
                            punishmentReaction, clips, witness, templates[0], templates[1], templates[2],
                            templates[3]);
        if (activate) phase->SetActive(true);
    }
    // Active (routines run only on an active phase) but without its intro, for tests that start
    // at a later stage of the trial.
    void BuildPastTheIntro() {
        Build(true);
        court->StopAllCoroutines();
    }

    // A silent clip of the given length.
    static ClipRef Clip(std::string name, float seconds) {
        return engine::AudioClip::FromSamples(std::move(name),
                                              std::vector<float>(size_t(seconds * 1000), 0.f), 1000);
    }
    int PhasesFinished() { return prefs->GetInt(prefs::kLevelIndex); }
    int Requested(std::string_view placement) {
        int n = 0;
        for (const auto& r : ads().records())
            n += r.kind == engine::HouseAds::AdKind::kInterstitial && r.placement == placement;
        return n;
    }
    static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // Steps until pred holds (at most `limit` seconds); returns the seconds it took.
    template <class Pred>
    double SecondsUntil(Pred pred, double limit = 60) {
        const double start = engine.clock().realTime();
        while (!pred() && engine.clock().realTime() - start < limit) engine.Step();
        return engine.clock().realTime() - start;
    }
    // The gavel game and the gavel stage pass without the player (the game is skipped).
    void SkipGavelGame() { GroupHandler::FasterGameplayByRemovals = true; }
};

}  // namespace verdict::testing
