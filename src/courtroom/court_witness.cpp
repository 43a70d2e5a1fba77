// CourtLevel, the witness: the calling side's introduction, the testimony line by line, the
// objections on marked lines, and the judge's ruling (sustain ends the testimony, overrule lets
// the witness go on after the objection).
//
// Sections: sides · testimony · objections · rulings · continuation
#include "common/group_flags.h"
#include "courtroom/court_level.h"
#include "flow/scenario_manager.h"
#include "platform/audio/audio_clip.h"

namespace verdict {

namespace {

constexpr std::string_view kObjectionMarker = "{objection}";

// Each search restarts at the beginning, so a marker formed by joining the text around an erased
// one goes too; every pass shortens the text, which ends the loop. Spaces stay: "Wait!
// {objection}" becomes "Wait! " with its trailing space.
std::string WithoutMarker(std::string text) {
    for (size_t at = text.find(kObjectionMarker); at != std::string::npos; at = text.find(kObjectionMarker))
        text.erase(at, kObjectionMarker.size());
    return text;
}

}  // namespace

// --- sides ---

CourtLevel::Side CourtLevel::CallingSide() const {
    // The same flag drives ObjectingSide the other way round, so the two functions must be changed
    // together or one lawyer would both call the witness and object.
    if (witnessDialog.isDefender)
        return {DefenderCam.get(), Baloon_Defender.get(), Text_Defender.get(), DefenderAnimator.get()};
    return {AttackerCam.get(), Baloon_Attacker.get(), Text_Attacker.get(), AttackerAnimator.get()};
}

CourtLevel::Side CourtLevel::ObjectingSide() const {
    if (witnessDialog.isDefender)
        return {AttackerCam.get(), Baloon_Attacker.get(), Text_Attacker.get(), AttackerAnimator.get()};
    return {DefenderCam.get(), Baloon_Defender.get(), Text_Defender.get(), DefenderAnimator.get()};
}

// The match is exact, case included, and finds the marker anywhere in the line.
bool CourtLevel::ContainsObjection(const std::string& text) {
    return text.find(kObjectionMarker) != std::string::npos;
}

// --- testimony ---

void CourtLevel::StartWitnessPart() {
    StartCoroutine(WitnessPart(), "CourtLevel.WitnessPart");
}

engine::Routine CourtLevel::WitnessPart() {
    const Side side = CallingSide();
    co_await LookAt(side.camera, Tts(0.5f, 1));
    EmptyText(side.text);
    FadeBalloon(side.balloon, 1, Tts(0.125f, 0.5f));
    FadeText(side.text, 1, Tts(0.125f, 0.5f));

    // The lines are taken by reference because the translation is written back into witnessDialog.
    for (SmallDialogC& line : witnessDialog.lawyerDialog) {
        const ClipRef clip = Voice(line);
        Play(side.mixer, "talk");
        line.text = Translate(line.text);
        // Typing time is the clip's length over the divisor: a 3 s clip is typed in 2 s with 1.5
        // and in 3 s with 1. A line without a clip takes 1 s.
        co_await Type(side.text, line.text, clip ? clip->length() / Tts(1.5f, 1) : 1.f);
        Play(side.mixer, "idle");
        // The finished line stays readable for one second of real time before it is cleared.
        co_await engine::WaitRealtime{1};
        EmptyText(side.text);
    }

    EmptyText(Text_Defender.get());
    EmptyText(Text_Attacker.get());
    FadeBalloon(Baloon_Defender.get(), 0, 0.125f);
    FadeBalloon(Baloon_Attacker.get(), 0, 0.125f);
    co_await engine::WaitRealtime{Tts(0.5f, 1)};

    co_await LookAt(witnessCam.get(), Tts(0.5f, 1));
    FadeBalloon(Baloon_Witness.get(), 1, 0.5f);
    FadeText(Text_Witness.get(), 1, Tts(0.125f, 0.5f));
    // Emptied in the same step that starts the fade, with no wait between, so old text doesn't
    // fade in with the balloon.
    EmptyText(Text_Witness.get());

    co_await Testimony(0, &CourtLevel::Objection, Tts(0.5f, 1));
}

// The witness's lines from `first` on. A line with an objection hands over to `objection` and
// the testimony stops there; after the last line the judge's view comes back in `lookBack` s.
engine::Routine CourtLevel::Testimony(size_t first, ObjectionRoutine objection, float lookBack) {
    for (size_t i = first; i < witnessDialog.dialog.size(); ++i) {
        // Records the current line for Continuation, which resumes one past it. It has to be set
        // before the objection routine runs, since the testimony ends there.
        witnessCount = int(i);
        SmallDialogC& line = witnessDialog.dialog[i];
        // Tested before TestimonyLine, which would otherwise voice the line as the witness and
        // type the marker out.
        if (ContainsObjection(line.text)) {
            co_await (this->*objection)(line);
            // Leaves without the return to the judge below; what follows is up to the ruling
            // buttons that the objection routine shows.
            co_return;
        }
        co_await TestimonyLine(line);
    }

    co_await engine::WaitRealtime{Tts(0.5f, 1)};
    // The camera move is started, not awaited, so CleanBeforeCriminal runs while the view is still
    // turning.
    StartCoroutine(LookAt(JudgeCam.get(), lookBack), "CourtLevel.LookAt");
    CleanBeforeCriminal();
}

// The witness's text is visible only while it is typed; the next line waits for the voice.
engine::Routine CourtLevel::TestimonyLine(SmallDialogC& line) {
    const ClipRef clip = Voice(line);
    Play(WitnessAnimator.get(), "talk");
    line.text = Translate(line.text);
    // The typing callback can fire after the level is gone, so it goes through a handle and checks
    // it instead of using this.
    engine::Handle<CourtLevel> self(this);
    Type(Text_Witness.get(), line.text, clip ? clip->length() : 1.5f).OnComplete([self] {
        if (auto* court = self.get()) {
            court->EmptyText(court->Text_Witness.get());
            court->Play(court->WitnessAnimator.get(), "idle");
        }
    });
    // Typing isn't awaited above, so this wait sets the pace. Without a clip it is 1.6 s against
    // 1.5 s of typing, which leaves 0.1 s for the callback to clear the text before the next line.
    co_await engine::WaitRealtime{clip ? clip->length() : 1.6f};
}

// --- objections ---

engine::Routine CourtLevel::Objection(SmallDialogC& line) {
    // Works on a copy, so the stored line keeps its marker, and the translation below is looked up
    // without it.
    const std::string objection = WithoutMarker(line.text);
    FadeBalloon(Baloon_Witness.get(), 0, 0.5f);
    const Side side = ObjectingSide();
    EmptyText(side.text);
    const float look = side.camera == AttackerCam.get() ? Tts(0.5f, 0.75f) : Tts(0.6f, 0.75f);
    // The camera turns while the balloon fades in and the typing begins; ContinuationObjection
    // waits for its camera instead.
    StartCoroutine(LookAt(side.camera, look), "CourtLevel.LookAt");
    FadeBalloon(side.balloon, 1, 0.5f);
    FadeText(side.text, 1, 0.25f);
    co_await engine::NextFrame{};

    const ClipRef clip = Voice(line);
    Play(side.mixer, "talk");
    co_await Type(side.text, Translate(objection), clip ? clip->length() : 1.5f);
    Play(side.mixer, "idle");
    // Shown only once the objection is fully typed. The routine ends here, and the case moves on
    // through SustainButton or OverruleButton.
    if (auto* b = witnessButtons.get()) b->SetActive(true);
}

// Handles objections after an overruled one. Unlike Objection it finishes the camera move before
// the balloon appears, types an unvoiced line in 1 s rather than 1.5 s, and also fades out the
// witness's text, which Continuation fades back in.
engine::Routine CourtLevel::ContinuationObjection(SmallDialogC& line) {
    const std::string objection = WithoutMarker(line.text);
    FadeBalloon(Baloon_Witness.get(), 0, 0.5f);
    const Side side = ObjectingSide();
    co_await LookAt(side.camera, Tts(0.5f, 1));
    FadeBalloon(side.balloon, 1, Tts(0.125f, 0.5f));
    FadeText(side.text, 1, Tts(0.125f, 0.5f));
    co_await engine::NextFrame{};

    const ClipRef clip = Voice(line);
    Play(side.mixer, "talk");
    co_await Type(side.text, Translate(objection), clip ? clip->length() : 1.f);
    Play(side.mixer, "idle");
    if (auto* b = witnessButtons.get()) b->SetActive(true);
    FadeBalloon(Baloon_Witness.get(), 0, 0.5f);
    FadeText(Text_Witness.get(), 0, 0.5f);
}

// --- rulings ---

void CourtLevel::SustainButton() {
    ClickHook();
    if (GroupFlags::InterEveryClick) RequestInterstitial("courtSustainButtonInter");
    StartCoroutine(SustainRoutine(), "CourtLevel.Sustain");
    if (auto* b = witnessButtons.get()) b->SetActive(false);
}

void CourtLevel::OverruleButton() {
    ClickHook();
    if (GroupFlags::InterEveryClick) RequestInterstitial("courtOverruleButtonInter");
    // Hidden before the ruling sound has played out, so that a second press can't start another
    // ruling meanwhile.
    if (auto* b = witnessButtons.get()) b->SetActive(false);
    StartCoroutine(OverruleRoutine(), "CourtLevel.Overrule");
}

// Returns at once when voices are off or there is no source or clip, so a silent ruling takes
// effect without delay. The length is read before the wait, and the source isn't touched after it.
engine::Routine CourtLevel::RulingSound(engine::AudioSource* sound) {
    if (!ScenarioManager::VoicesAllowed() || !sound || !sound->clip()) co_return;
    sound->Play();
    co_await engine::WaitRealtime{sound->clip()->length()};
}

// Ends as Testimony does after its last line, with the judge's view and the clean-up, so the lines
// after the objection are never spoken.
engine::Routine CourtLevel::SustainRoutine() {
    co_await RulingSound(sustainSound.get());
    if (auto* b = witnessButtons.get()) b->SetActive(false);
    StartCoroutine(LookAt(JudgeCam.get(), 1), "CourtLevel.LookAt");
    CleanBeforeCriminal();
}

engine::Routine CourtLevel::OverruleRoutine() {
    co_await RulingSound(overruleSound.get());
    if (auto* b = witnessButtons.get()) b->SetActive(false);
    StartCoroutine(Continuation(), "CourtLevel.Continuation");
}

// --- continuation ---

engine::Routine CourtLevel::Continuation() {
    // Both sides are faded, whichever of them objected, so this needs no look at isDefender.
    FadeBalloon(Baloon_Defender.get(), 0, 0.5f);
    FadeBalloon(Baloon_Attacker.get(), 0, 0.5f);
    FadeText(Text_Defender.get(), 0, 0.5f);
    FadeText(Text_Attacker.get(), 0, 0.5f);
    co_await LookAt(witnessCam.get(), 0.6f);
    FadeBalloon(Baloon_Witness.get(), 1, 0.5f);
    FadeText(Text_Witness.get(), 1, 0.5f);

    // Steps past the line that drew the objection. With five lines and an objection on index 4
    // this gives 5: Testimony's loop then has nothing to do and goes straight to the judge.
    witnessCount += 1;
    co_await Testimony(size_t(witnessCount), &CourtLevel::ContinuationObjection, Tts(0.5f, 0.6f));
}

}  // namespace verdict
