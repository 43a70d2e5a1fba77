// What every phase shares: its reward screen, its failure screen, and conversations.
#include "app/autoplay/tactics.h"

namespace verdict::autoplay {

bool HandlePhaseEnd(Turn& turn) {
    const Sight& sight = turn.sight;
    if (const Seen* claim = sight.Find("ClaimButton", "LevelCompleted/ClaimButton")) {
        // The random player now and then takes the plain reward instead of the bigger one.
        const Seen* skip = sight.Find("SkipButton", "LevelCompleted/SkipButton");
        turn.Press(*(skip && !turn.policy.Choose(true, 0.8) ? skip : claim));
        turn.hands.Step(30);
        return true;
    }
    for (const char* again : {"RetryButton", "FailedButton"})
        if (const Seen* button = sight.Find(again)) return turn.Press(*button), true;
    return false;
}

bool HandleDialogue(Turn& turn) {
    const Sight& sight = turn.sight;
    if (const Seen* tap = sight.Find("Label", "UI Manager/TapToContinue/Label"))
        return turn.Press(*tap), true;
    const Seen* red = sight.Find("RedButton", "Dialogue/RedButton");
    const Seen* green = sight.Find("GreenButton", "Dialogue/GreenButton");
    if (!red && !green) return false;
    // The red answer is free; the random player sometimes pays for the green one.
    const Seen* pick = turn.policy.Choose(true, 0.7) ? red : green;
    turn.Press(*(pick ? pick : red ? red : green));
    return true;
}

}  // namespace verdict::autoplay
