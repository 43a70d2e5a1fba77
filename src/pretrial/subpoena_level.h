// SubpoenaLevel: the judge writes the subpoena line by line. Each line offers a green and a red
// phrase; the chosen one is typed onto the paper while its voice plays. After the last line the
// camera moves to the signing view and the signing group takes over (or, in two groups, the
// phase ends at once).
//
// Sections: scene content · run-time state · operations
#pragma once

#include <string>
#include <vector>

#include "content/records.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"

namespace verdict {

class SubpoenaLevel : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::GameObject> GoodButton, BadButton;
    engine::Handle<engine::Text> goodButtonText, badButtonText;
    float fadeDurationOfButtons = 0.3f;  // s, fade in and out of the pair
    engine::Handle<engine::GameObject> TutorialWriteSubpoena;
    engine::Handle<engine::SpriteRenderer> criminalPhoto;
    engine::Handle<engine::Text> criminalInfo, crimeType, crimeNarrative;
    engine::Handle<engine::Text> subpoenaText;
    float subpoenaWriteDuration = 1.5f;         // s, typing time of a phrase without a voice clip
    engine::Handle<engine::Camera> MainCamera;  // the scene's main camera when left empty
    engine::Handle<engine::Camera> signatureCamera;
    engine::Handle<engine::GameObject> signatureObjects;
    engine::Handle<engine::Transform> subpoenaPos, subpoenaNormalPos;
    std::vector<engine::Handle<engine::ParticleEffect>> emojis;  // one is used up per choice

    // --- run-time state ---
    std::vector<std::string> goodButtonTexts, badButtonTexts;  // English
    std::vector<ClipRef> goodButtonAudios, badButtonAudios;    // parallel; an entry may be empty
    int choiceAmountCount = 0;                                 // lines still to write
    int index = 0;                                             // lines written
    bool isWriting = false;  // input lock from a choice until the next pair has faded in

    // --- operations ---
    void InitJsonData(std::vector<std::string> goodTexts, std::vector<std::string> badTexts,
                      std::vector<ClipRef> goodAudios, std::vector<ClipRef> badAudios,
                      const std::string& photo, const std::string& info, const std::string& crime,
                      const std::string& narrative);
    void GoodButtonFunction();
    void BadButtonFunction();
    void WriteSubpoena(const std::string& newText, bool isGood);
    void RefreshData();
    void PlayRandomEmoji();
    bool isChoicesEnded() const { return choiceAmountCount <= 0; }

    static constexpr float kPaperMove = 0.5f;         // s
    static constexpr float kSigningMove = 1;          // s
    static constexpr float kSigningMoveShort = 0.5f;  // s, with TapToSkip

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Choose(bool isGood);
    engine::Routine ShowButtons();
    engine::Routine HideButtons();
    engine::Routine SignWhenScreenOpens();
    engine::Routine TypePhrase(std::string text, float typing);
    engine::Routine AfterTheLastLine();

    engine::RoutineHandle hideRoutine_;
};

// Puts the subpoena desk back into its starting pose, at once.
class ResetSubpoenaLevel : public engine::Component {
public:
    engine::Handle<engine::Text> subpoenaTextWritedByUser;
    engine::Handle<engine::Camera> MainCamera;  // the scene's main camera when left empty
    engine::Handle<engine::Camera> DefaultMainCamera;
    engine::Handle<engine::Camera> SubpoenaCamera, SignatureCamera;  // not used by the reset
    engine::Handle<engine::Transform> currentStampPos, defaultStampPos;
    engine::Handle<engine::GameObject> stamp;
    engine::Handle<engine::Transform> SubpoenaPos, DefaultSubpoenaPos;
    bool resetOnEnable = false;  // the scene binds the reset to the phase's activation

    void Reset();

protected:
    void OnEnable() override;
};

}  // namespace verdict
