// Sections: data hand-over · showing a pair · a click · typing a phrase · after typing · desk reset
#include "pretrial/subpoena_level.h"

#include "common/group_flags.h"
#include "common/pref_keys.h"
#include "dialogue/line_history.h"
#include "flow/player_comforts.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/random.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text_layout.h"
#include "pretrial/camera_moves.h"
#include "ui/fade_in_out_extensions.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

// --- data hand-over ---

void SubpoenaLevel::InitJsonData(std::vector<std::string> goodTexts, std::vector<std::string> badTexts,
                                 std::vector<ClipRef> goodAudios, std::vector<ClipRef> badAudios,
                                 const std::string& photo, const std::string& info, const std::string& crime,
                                 const std::string& narrative) {
    // The four lists are parallel: entry i of each belongs to pair i.
    goodButtonTexts = std::move(goodTexts);
    badButtonTexts = std::move(badTexts);
    goodButtonAudios = std::move(goodAudios);
    badButtonAudios = std::move(badAudios);
    // The green phrases alone set the number of pairs. OnEnable reads this count, so the data must
    // arrive before the object is enabled, or the level goes straight to the signing.
    choiceAmountCount = int(goodButtonTexts.size());
    if (auto* sprite = criminalPhoto.get()) sprite->sprite = photo;
    const std::string font = LocalizedFont();
    if (auto* t = criminalInfo.get()) {
        t->text = info;
        t->font = font;
    }
    if (auto* t = crimeType.get()) {
        t->text = Localize(crime, &t->gameObject());
        t->font = font;
    }
    if (auto* t = crimeNarrative.get()) {
        t->text = Localize(narrative, &t->gameObject());
        t->font = font;
    }
}

void SubpoenaLevel::Awake() {
    if (!MainCamera) MainCamera = engine::Camera::main();
}

// The count of pairs left decides the start: show the pair at index, or skip the choices
// altogether.
void SubpoenaLevel::OnEnable() {
    if (choiceAmountCount > 0) {
        RefreshData();
    } else {
        // A case without subpoena lines goes straight on to the signing once the screen is up.
        StartCoroutine(SignWhenScreenOpens(), "SubpoenaLevel.SignWhenScreenOpens");
    }
}

// Holding isWriting keeps Choose from reacting meanwhile. The button's parent stands for the
// screen; if the button or its parent is missing, the wait ends at once instead of blocking the
// phase.
engine::Routine SubpoenaLevel::SignWhenScreenOpens() {
    isWriting = true;
    co_await engine::Until{[this] {
        auto* button = GoodButton.get();
        auto* screen = button ? button->transform().parent() : nullptr;
        return !screen || screen->gameObject().activeInHierarchy();
    }};
    co_await AfterTheLastLine();
}

// --- showing a pair ---

void SubpoenaLevel::RefreshData() {
    auto* good = goodButtonText.get();
    auto* bad = badButtonText.get();
    // Both labels are emptied first, so a pair with a missing phrase shows a blank label rather
    // than the previous pair's text.
    if (good) good->text.clear();
    if (bad) bad->text.clear();
    const auto i = size_t(index);
    const std::string font = LocalizedFont();
    if (bad && i < badButtonTexts.size()) {
        bad->text = Localize(badButtonTexts[i], &bad->gameObject());
        bad->font = font;
    }
    if (good && i < goodButtonTexts.size()) {
        good->text = Localize(goodButtonTexts[i], &good->gameObject());
        good->font = font;
    }
    StartCoroutine(ShowButtons(), "SubpoenaLevel.ShowButtons");
}

engine::Routine SubpoenaLevel::ShowButtons() {
    // WriteSubpoena advances index, so a choice during the fade turns 0 into 1, the comparison
    // below fails and the lock stays on.
    const int shownLine = index;
    if (auto* g = GoodButton.get()) g->SetActive(true);
    if (auto* b = BadButton.get()) b->SetActive(true);
    StartCoroutine(FadeInOutExtensions::FadeInOutObject(GoodButton, 1, fadeDurationOfButtons, true),
                   "SubpoenaLevel.FadeGreen");
    co_await FadeInOutExtensions::FadeInOutObject(BadButton, 1, fadeDurationOfButtons, true);
    // A choice made while this pair was still fading in keeps its lock until its own next pair.
    if (index == shownLine) isWriting = false;
}

// Both fades run at the same time with the same duration, so waiting for the red one covers the
// green one as well. The buttons are switched off only afterwards, or the fade would not be seen.
engine::Routine SubpoenaLevel::HideButtons() {
    StartCoroutine(FadeInOutExtensions::FadeInOutObject(GoodButton, 0, fadeDurationOfButtons, true),
                   "SubpoenaLevel.FadeGreen");
    co_await FadeInOutExtensions::FadeInOutObject(BadButton, 0, fadeDurationOfButtons, true);
    if (auto* g = GoodButton.get()) g->SetActive(false);
    if (auto* b = BadButton.get()) b->SetActive(false);
}

// --- a click ---

void SubpoenaLevel::GoodButtonFunction() {
    Choose(true);
}
void SubpoenaLevel::BadButtonFunction() {
    Choose(false);
}

// isWriting is the lock of the whole cycle: WriteSubpoena sets it and ShowButtons releases it once
// the next pair has faded in, so a double click cannot use up two pairs.
void SubpoenaLevel::Choose(bool isGood) {
    if (isWriting) return;
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    if (GroupFlags::InterEveryClick)
        if (auto* manager = ScenarioManager::_instance.get())
            manager->ShowInterstitialAd({}, isGood ? "SubpoenaGreenButtonInter" : "SubpoenaRedButtonInter");
    PlayRandomEmoji();
    auto* label = (isGood ? goodButtonText : badButtonText).get();
    // Passes on the label's text as displayed, already localized, and copies it before the buttons
    // start to fade.
    WriteSubpoena(label ? label->text : std::string(), isGood);
}

void SubpoenaLevel::PlayRandomEmoji() {
    // Handles whose effect no longer exists are dropped first, so the pick below can be
    // dereferenced.
    std::erase_if(emojis, [](const auto& e) { return !e; });
    if (emojis.empty()) {
        // More lines than effects: the choice goes on without one.
        Log::Debug("No reaction effect left for this choice");
        return;
    }
    // The upper bound is exclusive, so the pick is a valid index. Without a random generator the
    // first effect is taken.
    const int pick = engine::Random::current ? engine::Random::current->Range(0, int(emojis.size())) : 0;
    emojis[size_t(pick)]->Play();
    // Removing the played effect keeps the same entry from being picked again.
    emojis.erase(emojis.begin() + pick);
}

// --- typing a phrase ---

void SubpoenaLevel::WriteSubpoena(const std::string& newText, bool isGood) {
    if (auto* hint = TutorialWriteSubpoena.get()) hint->SetActive(false);
    isWriting = true;
    // From here choiceAmountCount is the number of pairs still to come and index points at the
    // next one, so the chosen phrase is at index - 1. With three pairs, the first click leaves 2
    // and 1, and the phrase is entry 0.
    --choiceAmountCount;
    ++index;
    // The routine is kept because TypePhrase waits for it before it shows the next pair.
    hideRoutine_ = StartCoroutine(HideButtons(), "SubpoenaLevel.HideButtons");

    auto* paper = subpoenaText.get();
    // The text already on the paper is kept so that the new phrase is added to it instead of
    // replacing it.
    const std::string remembered = paper ? paper->text : std::string();

    auto* manager = ScenarioManager::_instance.get();
    ClipRef clip;
    if (manager && manager->isAudioOn) {
        const auto& clips = isGood ? goodButtonAudios : badButtonAudios;
        if (index - 1 < int(clips.size())) clip = clips[size_t(index - 1)];
    }
    // A clip is set only when a manager exists, so testing the clip first also covers the manager
    // dereference.
    if (clip && manager->audioSource && ScenarioManager::VoicesAllowed()) {
        manager->audioSource->SetClip(clip);
        manager->audioSource->Play();
    }

    const auto& phrases = isGood ? goodButtonTexts : badButtonTexts;
    // The history gets the phrase from the case data, not the localized label text that is typed
    // onto the paper.
    if (index - 1 < int(phrases.size())) LineHistory::RecordAnswer(phrases[size_t(index - 1)]);

    // The base time is the clip's length, even when the voice itself is not allowed to play. A 6 s
    // clip gives 6 s, or 1.5 s with TapToSkip; without a clip the fixed duration is used.
    const float typing = comforts::TypingTime(clip ? clip->length() / (GroupFlags::TapToSkip ? 4.f : 1.f)
                                                   : subpoenaWriteDuration);
    if (paper) {
        paper->font = LocalizedFont();
        paper->richText = true;
    }
    StartCoroutine(TypePhrase(engine::AppendPhrase(remembered, newText), typing), "SubpoenaLevel.TypePhrase");
}

// --- after typing ---

// The phrase is typed onto the paper; then the next pair shows once the last one has faded out,
// or, after the last line, the judge signs (or, in two groups, the phase ends).
engine::Routine SubpoenaLevel::TypePhrase(std::string text, float typing) {
    if (auto* paper = subpoenaText.get()) {
        co_await engine::DoText(*paper, std::move(text), typing);
    } else {
        // Without a paper the same time still passes, so the level keeps its pace and goes on.
        co_await engine::WaitSeconds{typing};
    }
    if (choiceAmountCount > 0) {
        // A phrase typed faster than the pair fades out would otherwise see its new pair switched off.
        co_await hideRoutine_;
        RefreshData();
        co_return;
    }
    co_await AfterTheLastLine();
}

// Reached after the last typed phrase, or from SignWhenScreenOpens when the case has no pairs. The
// first test skips the signing for every case, the second only at scenario index 0; both end the
// phase through the manager.
engine::Routine SubpoenaLevel::AfterTheLastLine() {
    if (GroupFlags::RemoveSigningMiniGame ||
        (GroupFlags::CurrentSnappierLevels && engine::Prefs().GetInt(prefs::kScenarioIndex) == 0)) {
        if (auto* manager = ScenarioManager::_instance.get()) manager->MissionFinished();
        co_return;
    }
    // To the signing view: the paper slides into place, the camera follows, then the signing starts.
    if (auto* paper = subpoenaPos.get(); paper && subpoenaNormalPos) {
        // These tweens are not awaited, so the paper and the camera start together and the
        // camera's time decides when the signing objects appear.
        engine::DoMove(*paper, subpoenaNormalPos->position(), kPaperMove);
        engine::DoRotate(*paper, subpoenaNormalPos->rotation(), kPaperMove);
    }
    const float seconds = GroupFlags::TapToSkip ? kSigningMoveShort : kSigningMove;
    auto* camera = MainCamera.get();
    if (camera && signatureCamera) {
        co_await MoveCameraTo(*camera, *signatureCamera, seconds).zoom;
    } else {
        // Without both cameras the same time is waited, which still leaves the paper time to
        // slide.
        co_await engine::WaitSeconds{seconds};
    }
    if (auto* group = signatureObjects.get()) group->SetActive(true);
}

// --- desk reset ---

void ResetSubpoenaLevel::OnEnable() {
    if (!MainCamera) MainCamera = engine::Camera::main();
    if (resetOnEnable) Reset();
}

// Puts the desk back to its starting state. WriteSubpoena appends to what its paper holds, so text
// left on that paper would stand in front of the next case's phrases. Each pose is restored only
// when both the object and its default are set; otherwise it stays where it is.
void ResetSubpoenaLevel::Reset() {
    if (auto* text = subpoenaTextWritedByUser.get()) text->text.clear();
    if (auto* camera = MainCamera.get(); camera && DefaultMainCamera)
        PlaceCameraAt(*camera, *DefaultMainCamera);
    if (auto* current = currentStampPos.get(); current && defaultStampPos) {
        current->SetPosition(defaultStampPos->position());
        current->SetRotation(defaultStampPos->rotation());
    }
    if (auto* s = stamp.get()) s->SetActive(false);
    if (auto* paper = SubpoenaPos.get(); paper && DefaultSubpoenaPos) {
        paper->SetPosition(DefaultSubpoenaPos->position());
        paper->SetRotation(DefaultSubpoenaPos->rotation());
    }
}

}  // namespace verdict
