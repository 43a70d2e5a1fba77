/*
 * Gives a turn its delayed tap and fixes the order in which tactics are tried: overlays come
 * first, since a popup covers the screen the others act on.
 */
#include "app/autoplay/tactics.h"

namespace verdict::autoplay {

bool Turn::Press(const Seen& seen) {
    hands.Step(policy.ReactionFrames());
    return hands.Tap(seen.path);
}

const std::vector<Tactic>& AllTactics() {
    static const std::vector<Tactic> tactics{HandleOverlays,  HandlePhaseEnd, HandleSubpoena,
                                             HandleSignature, HandleEvidence, HandleCourt,
                                             HandleBonus,     HandleDialogue, HandleLobby};
    return tactics;
}

}  // namespace verdict::autoplay
