// The bot's tactics: each looks at one kind of screen and, if it is there, acts on it as a person
// would (a tap, a drag, or waiting on purpose). The first tactic that acts ends the turn.
#pragma once

#include <string>
#include <vector>

#include "app/autoplay/hands.h"
#include "app/autoplay/policy.h"
#include "app/autoplay/sight.h"

namespace verdict::autoplay {

// What the bot keeps in mind between looks.
struct Memory {
    std::vector<std::string> boardNames;  // the case's evidence as the board lists it, lower case
    int shopVisit = 0;                    // steps left of a visit to the lobby's shops
    int casesStarted = 0;
    bool shoppedBefore = false;  // this visit to the lobby already went shopping
};

struct Turn {
    const Sight& sight;
    Hands& hands;
    Policy& policy;
    Memory& memory;

    // Waits a person's reaction time, then taps; true when the tap reached the object.
    bool Press(const Seen& seen);
};

using Tactic = bool (*)(Turn&);

// Ads and the popups over every screen: interstitials, rewarded videos, rating and privacy
// dialogs, the gem and quit popups.
bool HandleOverlays(Turn& turn);
// The reward screen after a phase and the failure screens.
bool HandlePhaseEnd(Turn& turn);
// Phase 0: the subpoena's phrases, the signature and the stamp; phase 1: the evidence.
bool HandleSubpoena(Turn& turn);
bool HandleSignature(Turn& turn);
bool HandleEvidence(Turn& turn);
// Phase 3: the gavel game, the witness's objections, the evidence pictures and the sentence.
bool HandleCourt(Turn& turn);
// The bonus phases: petty offenders, the small dilemma, the date's offer.
bool HandleBonus(Turn& turn);
// Conversations: tap to continue, or an answer.
bool HandleDialogue(Turn& turn);
// The lobby: the special-case page, now and then the shops, then Play.
bool HandleLobby(Turn& turn);

// In the order they are tried.
const std::vector<Tactic>& AllTactics();

}  // namespace verdict::autoplay
