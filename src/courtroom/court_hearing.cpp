// CourtLevel, the hearing: the accused's conversation through the dialogue runner, the choice
// between two evidence pictures (with a second chance after a wrong pick), and the accused's
// reaction lines, which the verdict reuses.
//
// Sections: hearing · evidence pictures · picking · reveal · reaction lines
#include <cmath>

#include "common/group_flags.h"
#include "courtroom/court_level.h"
#include "dialogue/talking_script.h"
#include "flow/scenario_manager.h"
#include "localization/localization_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "pretrial/evidence_rules.h"

namespace verdict {

using engine::Log;
using engine::SetActive;

namespace {

// The item's name under its picture, so two pictures are told apart by more than a colour.
void ShowName(const engine::Handle<engine::Text>& text, const std::string& name) {
    if (auto* t = text.get()) {
        t->text = Localize(evidence_rules::DisplayName(name), &t->gameObject());
        t->font = LocalizedFont();
    }
}

// Union of every renderer's world box below the object; false when it has none.
bool RenderedBounds(engine::GameObject& go, engine::Bounds& all) {
    bool any = false;
    for (auto* renderer : go.GetComponentsInChildren<engine::Renderer>(true)) {
        const engine::Bounds b = renderer->WorldBox().WorldBounds();
        if (any) {
            all.Encapsulate(b);
        } else {
            // The first box replaces whatever the caller's bounds held, so that start value cannot
            // widen the union.
            all = b;
            any = true;
        }
    }
    return any;
}

}  // namespace

// --- hearing ---

void CourtLevel::CleanBeforeCriminal() {
    Play(DefenderAnimator.get(), "sit");
    FadeBalloon(Baloon_Defender.get(), 0, 0.125f);
    FadeText(Text_Defender.get(), 0, 0.125f);
    Play(AttackerAnimator.get(), "sit");
    FadeBalloon(Baloon_Attacker.get(), 0, 0.125f);
    FadeText(Text_Attacker.get(), 0, 0.125f);
    FadeBalloon(Baloon_Witness.get(), 0, 0.125f);
    FadeText(Text_Witness.get(), 0, 0.125f);

    RequestInterstitial("courtLevelInter");

    if (auto* text = Text_Criminal.get()) text->font = LocalizedFont();
    auto* manager = ScenarioManager::_instance.get();
    auto* talking = manager ? manager->talkingScript.get() : nullptr;
    // Without the runner there is no hearing, but the case can go on: DialogEnd leads to the
    // evidence or the punishment as it does after a normal talk.
    if (!talking) {
        Log::Error("The court has no dialogue runner: the hearing is skipped");
        DialogEnd();
        return;
    }
    // The callback runs later, when the court may be gone; the handle then gives null, where a
    // captured `this` would dangle.
    engine::Handle<CourtLevel> self(this);
    talking->StartTalking(
        *this, dialogEvent, Baloon_Criminal.get(), Text_Criminal.get(), CriminalAnimator.get(), "CourtLevel",
        [self] {
            if (auto* court = self.get()) court->DialogEnd();
        },
        {}, -1);
}

void CourtLevel::DialogEnd() {
    const float fade = Tts(0.125f, baloonFadeDuration);
    if (auto* balloon = Baloon_Criminal.get())
        FadeBalloon(balloon->GetComponent<engine::SpriteRenderer>(), 0, fade);
    FadeText(Text_Criminal.get(), 0, fade);
    if (jsonEvidence) {
        ShowEvidenceUI();
    } else {
        ShowPunishmentUI();
    }
}

// --- evidence pictures ---

void CourtLevel::ShowEvidenceUI() {
    auto* manager = ScenarioManager::_instance.get();
    // Despite their names, correctEvidence2 and randomEvidenceObj stand for the wrong item:
    // EvidenceButtonFunction shows this object when the pick loses.
    randomEvidenceObj = manager ? manager->GetEvidenceObject(correctEvidence2) : nullptr;
    correctEvidenceObj = manager ? manager->GetEvidenceObject(correctEvidence) : nullptr;
    const std::string right = manager ? manager->GetEvidenceImage(correctEvidence) : std::string();
    const std::string wrong = manager ? manager->GetEvidenceImage(correctEvidence2) : std::string();
    // One flag places the right item. The sprites, the names and the win test in
    // EvidenceButtonFunction all read it, so they have to change together.
    isLeftCorrectEvidence = r.Range(0, 2) == 0;
    if (auto* left = LeftButtonImage.get()) left->sprite = isLeftCorrectEvidence ? right : wrong;
    if (auto* rightImage = RightButtonImage.get()) rightImage->sprite = isLeftCorrectEvidence ? wrong : right;
    ShowName(LeftButtonText, isLeftCorrectEvidence ? correctEvidence : correctEvidence2);
    ShowName(RightButtonText, isLeftCorrectEvidence ? correctEvidence2 : correctEvidence);
    SetActive(Evidence1Button, true);
    SetActive(Evidence2Button, true);
}

// --- picking ---

void CourtLevel::EvidenceButtonFunction(bool left) {
    if (GroupFlags::InterEveryClick) RequestInterstitial("courtEvidenceButtonInter");
    // Both buttons go before the reveal starts, so a second click cannot start another reveal over
    // it.
    SetActive(Evidence1Button, false);
    SetActive(Evidence2Button, false);
    // With the right item on the right the flag is false: a click on the right gives false ==
    // false, a win, and a click on the left gives true == false, a loss.
    win = left == isLeftCorrectEvidence;
    clickedEvidence = CreateEvidenceCopy(win ? correctEvidenceObj : randomEvidenceObj);
    RevealEvidence(clickedEvidence.get());
}

// The second chance offers only the right item, so it counts as a win and the reaction then leads
// to the punishment. The wrong pick is still on the spawn spot after JumpBack; it is destroyed
// first, because its handle is about to be overwritten.
void CourtLevel::MiddleEvidenceButton() {
    SetActive(Evidence3Button, false);
    if (auto* old = clickedEvidence.get()) engine::Destroy(old);
    clickedEvidence = CreateEvidenceCopy(correctEvidenceObj);
    win = true;
    RevealEvidence(clickedEvidence.get());
}

// A copy on the spawn spot whose larger side is kEvidenceSize when the template's scale is 1.
engine::GameObject* CourtLevel::CreateEvidenceCopy(const EvidenceItem* item) {
    if (!item || !item->prefab) {
        Log::Warn("The court has no evidence object to show");
        return nullptr;
    }
    auto* copy = engine::Instantiate(*item->prefab, &transform(), false);
    // The template's local rotation is applied below as the world rotation, so a turned court does
    // not turn the item.
    const engine::Quat ownRotation = copy->transform().localRotation;
    if (auto* spawn = EvidenceSpawnPosition.get()) copy->transform().SetPosition(spawn->position());
    copy->transform().SetRotation(ownRotation);

    // The copy leaves its parent while it is measured and scaled: without a parent, localScale is
    // the world scale, so the court's own scale does not enter the result. It goes back afterwards
    // with its world size kept.
    engine::Transform* parent = copy->transform().parent();
    copy->transform().SetParent(nullptr, true);
    engine::Bounds bounds;
    if (RenderedBounds(*copy, bounds)) {
        // The larger of width and height counts, depth does not. A box 4 wide and 2 high gives s =
        // 4 / kEvidenceSize and a scale of kEvidenceSize / 4, which makes the width kEvidenceSize.
        // A box with no width or height gives 0 and is left alone, which avoids a division by
        // zero.
        const float s = std::max(bounds.size.x, bounds.size.y) / kEvidenceSize;
        if (s > 0) copy->transform().localScale = engine::Vec3::One() * (1 / std::fabs(s));
    } else {
        Log::Warn("Evidence '{}' has no renderer: shown at its own size", item->prefab->name);
    }
    copy->transform().SetParent(parent, true);
    copy->SetActive(true);
    return copy;
}

// --- reveal ---

void CourtLevel::RevealEvidence(engine::GameObject* evidence) {
    ClickHook();
    StartCoroutine(Reveal(evidence), "CourtLevel.RevealEvidence");
}

// Without an item or a reveal spot a second passes instead of the jump, so the reaction lines
// follow in either case.
engine::Routine CourtLevel::Reveal(Object evidence) {
    if (auto* go = evidence.get(); go && EvidenceRevalPosition) {
        co_await engine::DoJump(go->transform(), EvidenceRevalPosition->position(), 1, 1, 1);
    } else {
        co_await engine::WaitSeconds{1};
    }
    StartCoroutine(SmallDialogReaction(evidenceDialog, true), "CourtLevel.SmallDialogReaction");
}

// --- reaction lines ---

engine::Routine CourtLevel::SmallDialogReaction(SmallDialogChoiceC& smallDialog, bool isEvidence) {
    // Read once, since the lines run over many frames and the branch after them must match the
    // list that was played. The lines are taken by reference because the translation is written
    // back into them.
    const bool won = win;
    for (SmallDialogC& line : won ? smallDialog.win : smallDialog.lose) {
        if (won) {
            co_await WinningLine(line);
        } else {
            co_await LosingLine(line);
        }
    }

    // After the verdict the level ends here. After the evidence a win opens the punishment and a
    // loss brings up the middle button, whose pick counts as a win, so there is no second losing
    // round.
    if (!isEvidence) {
        EndLevel();
        co_return;
    }
    co_await JumpBack();
    if (won) {
        ShowPunishmentUI();
        co_return;
    }
    auto* manager = ScenarioManager::_instance.get();
    if (auto* middle = MiddleButtonImage.get(); middle && manager)
        middle->sprite = manager->GetEvidenceImage(correctEvidence);
    ShowName(MiddleButtonText, correctEvidence);
    SetActive(Evidence3Button, true);
}

engine::Routine CourtLevel::JumpBack() {
    if (auto* go = clickedEvidence.get(); go && EvidenceSpawnPosition) {
        co_await engine::DoJump(go->transform(), EvidenceSpawnPosition->position(), 1, 1, 1);
    } else {
        co_await engine::WaitSeconds{1};
    }
}

void CourtLevel::PlayReactionAnimations(const SmallDialogC& line) {
    Play(CriminalAnimator.get(), line.preAnimation);
    Play(CriminalAnimator.get(), line.animation);
}

// Plays one line from start to end: animations, balloon, typing, a pause, then postAnimation.
// SmallDialogReaction awaits it, so lines follow one another without overlap. The balloon's fade
// is awaited too, so typing starts on a visible balloon.
engine::Routine CourtLevel::WinningLine(SmallDialogC& line) {
    PlayReactionAnimations(line);
    EmptyText(Text_Criminal.get());
    FadeText(Text_Criminal.get(), 1, Tts(0.125f, baloonFadeDuration));
    auto* balloon = Baloon_Criminal ? Baloon_Criminal->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (auto* go = Baloon_Criminal.get()) go->SetActive(true);
    co_await FadeBalloon(balloon, 1, baloonFadeDuration);

    const ClipRef clip = Voice(line);
    line.text = Translate(line.text);
    // A voiced line is typed over the whole length of its clip, a line without a clip in 0.125
    // seconds.
    co_await Type(Text_Criminal.get(), line.text, clip ? clip->length() : 0.125f);
    co_await engine::WaitRealtime{Tts(0.1f, 0.3f)};
    Play(CriminalAnimator.get(), line.postAnimation);
    co_await engine::WaitRealtime{Tts(0.1f, 0.3f)};
}

// A voiced losing line is typed over a third of its clip: the accused blurts it out.
engine::Routine CourtLevel::LosingLine(SmallDialogC& line) {
    PlayReactionAnimations(line);
    const float fade = Tts(0.125f, baloonFadeDuration);
    FadeText(Text_Criminal.get(), 1, fade);
    EmptyText(Text_Criminal.get());
    auto* balloon = Baloon_Criminal ? Baloon_Criminal->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (auto* go = Baloon_Criminal.get()) go->SetActive(true);
    co_await FadeBalloon(balloon, 1, fade);

    const ClipRef clip = Voice(line);
    line.text = Translate(line.text);
    // A 3-second clip gives 1 second of typing here, against 3 seconds in WinningLine.
    co_await Type(Text_Criminal.get(), line.text, clip ? clip->length() / 3 : 0.125f);
    co_await engine::WaitRealtime{Tts(0.1f, 0.61f)};
    Play(CriminalAnimator.get(), line.postAnimation);
    co_await engine::WaitRealtime{Tts(0.5f, 1)};
}

}  // namespace verdict
