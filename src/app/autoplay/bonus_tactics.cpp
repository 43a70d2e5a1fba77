// The bonus phases: the queue of petty offenders, the small dilemma's quarrels, the offers of a
// date and of a special case.
#include "app/autoplay/tactics.h"

namespace verdict::autoplay {

namespace {

bool MinorVerdict(Turn& turn) {
    const Seen* arrest = turn.sight.Find("ArrestButton", "Buttons/ArrestButton");
    const Seen* forgive = turn.sight.Find("ForgiveButton", "Buttons/ForgiveButton");
    if (!arrest || !forgive) return false;
    // A bribe is money: the careful player takes it, the random one flips a coin.
    if (const Seen* bribe = turn.sight.Find("TakeBribeButton", "VerdictUI/TakeBribeButton");
        bribe && turn.policy.Choose(true))
        return turn.Press(*bribe), true;
    turn.Press(*(turn.policy.Choose(true) ? arrest : forgive));
    turn.hands.Step(10);
    return true;
}

bool Dilemma(Turn& turn) {
    const Seen* good = turn.sight.Find("GoodButton", "AnswerUI/GoodButton");
    const Seen* bad = turn.sight.Find("BadButton", "AnswerUI/BadButton");
    if (!good && !bad) return false;
    const Seen* pick = turn.policy.Choose(true) ? good : bad;
    turn.Press(*(pick ? pick : good ? good : bad));
    turn.hands.Step(10);
    return true;
}

bool DateOffer(Turn& turn) {
    const Seen* watch = turn.sight.Find("WatchButton", "DateOffer/Panel/WatchButton");
    const Seen* skip = turn.sight.Find("SkipButton", "DateOffer/Panel/SkipButton");
    if (!watch && !skip) return false;
    // The careful player sees every date through; the random one may end it at the offer.
    const Seen* pick = turn.policy.Choose(true, 0.6) ? watch : skip;
    turn.Press(*(pick ? pick : watch ? watch : skip));
    return true;
}

// A special case offers itself for a video before it starts.
bool SpecialCaseOffer(Turn& turn) {
    const Seen* watch = turn.sight.Find("Watch", "SpecialCaseOffer/Panel/Watch");
    const Seen* decline = turn.sight.Find("Decline", "SpecialCaseOffer/Panel/Decline");
    if (!watch && !decline) return false;
    const Seen* pick = turn.policy.Choose(true, 0.6) ? watch : decline;
    turn.Press(*(pick ? pick : watch ? watch : decline));
    return true;
}

}  // namespace

bool HandleBonus(Turn& turn) {
    return MinorVerdict(turn) || Dilemma(turn) || DateOffer(turn) || SpecialCaseOffer(turn);
}

}  // namespace verdict::autoplay
