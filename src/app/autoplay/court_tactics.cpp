// The court: the gavel game, the witness's objections, the evidence pictures and the sentence.
#include "app/autoplay/tactics.h"

namespace verdict::autoplay {

namespace {

// What an evidence button's picture shows.
std::string PictureOf(const Sight& sight, std::string_view button) {
    for (const Seen* picture : sight.All("Picture"))
        if (picture->EndsWith(std::string(button) + "/Picture")) return LowerCase(picture->sprite);
    return {};
}

bool Sentence(Turn& turn) {
    const Seen* arrest = turn.sight.Find("ArrestButton", "CourtPhase/ArrestButton");
    if (!arrest) {
        for (const Seen* a : turn.sight.All("ArrestButton"))
            if (a->interactable && a->Under("CourtPhase")) arrest = a;
    }
    if (!arrest) return false;
    std::vector<const Seen*> choices{arrest};
    for (const char* other : {"ForgiveButton", "ExecuteButton"})
        for (const Seen* b : turn.sight.All(other))
            if (b->interactable && b->Under("CourtPhase")) choices.push_back(b);
    const Seen* pick =
        turn.policy.careful() ? arrest : choices[size_t(turn.policy.Pick(int(choices.size())))];
    turn.Press(*pick);
    return true;
}

}  // namespace

bool HandleCourt(Turn& turn) {
    const Sight& sight = turn.sight;
    // Objections: overruled by the careful player, either way by the random one.
    if (const Seen* overrule = sight.Find("OverruleButton", "WitnessButtons/OverruleButton")) {
        const Seen* sustain = sight.Find("SustainButton");
        turn.Press(*(turn.policy.Choose(true) || !sustain ? overrule : sustain));
        return true;
    }
    // The second try after a wrong picture.
    if (const Seen* retry = sight.Find("Evidence3Button", "CourtButtons/Evidence3Button"))
        return turn.Press(*retry), true;
    const Seen* left = sight.Find("Evidence1Button", "CourtButtons/Evidence1Button");
    const Seen* right = sight.Find("Evidence2Button", "CourtButtons/Evidence2Button");
    if (left && right) {
        // The case's first item on the board is the one that proves it; the pictures are compared.
        const std::string proof = turn.memory.boardNames.empty() ? std::string() : turn.memory.boardNames[0];
        bool leftIsProof = PictureOf(sight, "Evidence1Button") == proof;
        if (proof.empty() || (!leftIsProof && PictureOf(sight, "Evidence2Button") != proof))
            leftIsProof = turn.policy.Chance(0.5);  // nothing remembered: a guess
        turn.Press(*(turn.policy.Choose(leftIsProof, 0.6) ? left : right));
        return true;
    }
    if (Sentence(turn)) return true;
    // The gavel game: strike a lit block; the random hand is slower and sometimes lets one go.
    auto lit = sight.Tagged("TrueWood");
    if (!lit.empty()) {
        if (turn.policy.careful() || turn.policy.Chance(0.7))
            turn.hands.Tap(lit[size_t(turn.policy.Pick(int(lit.size())))]->path);
        turn.hands.Step(turn.policy.careful() ? 6 : 12);
        return true;
    }
    return false;
}

}  // namespace verdict::autoplay
