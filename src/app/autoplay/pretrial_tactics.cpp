// The subpoena (phrases, signature, stamp) and the evidence agents.
#include <algorithm>

#include "app/autoplay/tactics.h"

namespace verdict::autoplay {

bool HandleSubpoena(Turn& turn) {
    const Seen* green = turn.sight.Find("GreenButton", "SubpoenaUI/GreenButton");
    const Seen* red = turn.sight.Find("RedButton", "SubpoenaUI/RedButton");
    if (!green && !red) return false;
    const Seen* pick = turn.policy.Choose(true, 0.7) ? green : red;
    if (!pick) pick = green ? green : red;
    if (pick->text.empty()) return true;  // the phrase is still being written
    turn.Press(*pick);
    turn.hands.Step(20);  // the next pair fades in
    return true;
}

bool HandleSignature(Turn& turn) {
    if (const Seen* stamp = turn.sight.Find("Stamp", "SubpoenaPhase/Stamp")) return turn.Press(*stamp), true;
    if (!turn.sight.Find("SignHint", "SigningHints/SignHint")) return false;
    std::vector<engine::Vec2> dashes;
    for (const Seen* dash : turn.sight.Tagged("Dash")) dashes.push_back(dash->centre());
    if (dashes.size() < 2) return false;
    // The random hand wobbles a little off the outline.
    if (!turn.policy.careful())
        for (auto& p : dashes) p += {float(turn.policy.Pick(21) - 10), float(turn.policy.Pick(21) - 10)};
    turn.hands.Drag(dashes, turn.policy.careful() ? 6 : 3);
    turn.hands.Step(10);
    return true;
}

bool HandleEvidence(Turn& turn) {
    const Sight& sight = turn.sight;
    // The board shows the case's items, in pictures that read in any language: remembered for the court.
    std::vector<std::string> board;
    for (const Seen* icon : sight.All("Icon"))
        if (icon->Under("EvidenceBoard") && !icon->sprite.empty()) board.push_back(LowerCase(icon->sprite));
    if (!board.empty()) turn.memory.boardNames = board;

    const Seen* accept = sight.Find("AcceptButton", "EvidencePhase/DecideUI/AcceptButton");
    const Seen* reject = sight.Find("RejectButton", "EvidencePhase/DecideUI/RejectButton");
    if (!accept || !reject) return false;
    // The item the agent holds, compared with the board's pictures.
    bool caseItem = false;
    for (const Seen& s : sight.objects())
        if (s.Under("/Scenario Manager/EvidencePhase/") && !s.button &&
            std::find(turn.memory.boardNames.begin(), turn.memory.boardNames.end(), LowerCase(s.name)) !=
                turn.memory.boardNames.end())
            caseItem = true;
    turn.Press(*(turn.policy.Choose(caseItem, 0.75) ? accept : reject));
    turn.hands.Step(25);
    return true;
}

}  // namespace verdict::autoplay
