// A player who knows the phases of a case: each step plays one phase through the driver the way
// a person does (reads what is visible, taps it, drags the pen), and returns false at the first
// thing that did not show up.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/driver_player.h"

namespace verdict::testing {

class CasePlayer : public Player {
    using json = nlohmann::json;

public:
    explicit CasePlayer(DriverSession& game) : Player(game), game_(game) {}

    // Talks (tap to continue, the free red answer) until the object shows; returns it or null.
    json TalkUntil(const std::string& name, const std::string& suffix, int maxFrames = 6000) {
        json found;
        Until(
            [&] {
                if ((found = Visible(name, suffix)) != nullptr) return true;
                GoOnTalking();
                return false;
            },
            maxFrames, 10);
        return found;
    }

    // Phase 0: the secretary's talk, then the subpoena phrase by phrase (the green ones).
    bool WriteSubpoena() {
        if (TalkUntil("GreenButton", "SubpoenaUI/GreenButton") == nullptr) return false;
        std::string last;
        while (Visible("SignHint", "SigningHints/SignHint") == nullptr) {
            json green;
            const bool next = Until([&] {
                if (Visible("SignHint", "SigningHints/SignHint") != nullptr) return true;
                green = AdOpen() ? nullptr : Visible("GreenButton", "SubpoenaUI/GreenButton");
                return green != nullptr && green.value("label", "") != "" && green["label"] != last;
            });
            if (!next) return false;
            if (green == nullptr) break;
            last = green["label"];
            Step(25);
            if (!Tap(green["path"])["ok"]) return false;
        }
        return true;
    }

    // Phase 0 goes on: a drag along the dashes of the outline, then the stamp.
    bool SignAndStamp() {
        std::vector<std::pair<double, double>> dashes;
        for (const auto& o : Find({{"tag", "Dash"}}))
            if (o["active"])
                dashes.push_back({o["rect"][0].get<double>() + o["rect"][2].get<double>() / 2,
                                  o["rect"][1].get<double>() + o["rect"][3].get<double>() / 2});
        if (dashes.size() < 2) return false;
        Pointer("down", dashes[0].first, dashes[0].second);
        Frames(2);
        for (size_t i = 1; i < dashes.size(); ++i)
            for (int k = 1; k <= 6; ++k) {
                Pointer("move", dashes[i - 1].first + (dashes[i].first - dashes[i - 1].first) * k / 6,
                        dashes[i - 1].second + (dashes[i].second - dashes[i - 1].second) * k / 6);
                Frames(1);
            }
        Frames(10);
        Pointer("up", dashes.back().first, dashes.back().second);
        json stamp;
        return Until([&] { return (stamp = Visible("Stamp", "SubpoenaPhase/Stamp")) != nullptr; }) &&
               Tap(stamp["path"])["ok"];
    }

    // The reward screen after a phase: claim it and wait until the next phase has taken over.
    bool ClaimReward() {
        json claim;
        if (!Until([&] { return (claim = Visible("ClaimButton", "LevelCompleted/ClaimButton")) != nullptr; }))
            return false;
        Step(5);
        if (!Tap(claim["path"])["ok"]) return false;
        return Until([&] { return Visible("ClaimButton", "LevelCompleted/ClaimButton") == nullptr; }, 1200);
    }

    // Phase 1: keep the case's items (named on the board), send the rest away.
    bool SortEvidence() {
        const std::string phase = "/Scenario Manager/EvidencePhase";
        const std::string accept = "EvidencePhase/DecideUI/AcceptButton";
        if (!Until([&] { return Visible("AcceptButton", accept) != nullptr; }, 6000)) return false;
        std::vector<std::string> caseItems;
        for (const auto& o : Find({{"name", "Name"}}))
            if (std::string(o["path"]).find("EvidenceBoard") != std::string::npos)
                caseItems.push_back(Lower(std::string(o["text"]).substr(1)));  // "-MUDDY BOOT"
        const int phaseIndex = LevelIndex();
        for (int decisions = 0; LevelIndex() == phaseIndex && decisions < 12; ++decisions) {
            if (!Until([&] {
                    return LevelIndex() != phaseIndex ||
                           (!AdOpen() && Visible("AcceptButton", accept) != nullptr);
                }))
                return false;
            if (LevelIndex() != phaseIndex) break;
            bool caseItem = false;
            for (const auto& name : caseItems)
                for (const auto& o : Find({{"name", name}}))
                    caseItem =
                        caseItem || (o.value("visible", false) && std::string(o["path"]).starts_with(phase));
            if (!Tap(phase + "/DecideUI/" + (caseItem ? "AcceptButton" : "RejectButton"))["ok"]) return false;
            Step(30);
        }
        return LevelIndex() != phaseIndex;
    }

    // Phase 2: the lawyer talks until the reward screen shows.
    bool HearTheLawyer() { return TalkUntil("ClaimButton", "LevelCompleted/ClaimButton") != nullptr; }

    // Phase 3: the statements, the gavel game, the witness (every objection overruled), the
    // hearing, the picture of `rightItem` (upper case, as labelled) and the arrest.
    bool TryTheCase(const std::string& rightItem) {
        const std::string court = "/Scenario Manager/CourtPhase";
        auto ready = [&] {
            return Visible("OverruleButton", "WitnessButtons/OverruleButton") != nullptr ||
                   Visible("Evidence1Button", "CourtButtons/Evidence1Button") != nullptr ||
                   Visible("RedButton", "Dialogue/RedButton") != nullptr;
        };
        // The gavel game: strike whatever glows until the witness part or the hearing begins.
        if (!Until(
                [&] {
                    if (ready()) return true;
                    for (const auto& block : Find({{"tag", "TrueWood"}}))
                        if (block.value("visible", false) && Tap(block["path"])["ok"]) {
                            Step(20);
                            break;
                        }
                    return false;
                },
                9000, 5))
            return false;
        // Objections are overruled; the hearing goes on by taps and free answers.
        if (!Until(
                [&] {
                    if (Visible("Evidence1Button", "CourtButtons/Evidence1Button") != nullptr) return true;
                    if (auto overrule = Visible("OverruleButton", "WitnessButtons/OverruleButton");
                        overrule != nullptr)
                        Tap(overrule["path"]);
                    else
                        GoOnTalking();
                    return false;
                },
                12000, 10))
            return false;
        std::string pick;
        for (const char* button : {"Evidence1Button", "Evidence2Button"})
            for (const auto& o : Find({{"name", "Label"}}))
                if (std::string(o["path"]).ends_with(std::string(button) + "/Label") &&
                    o["text"] == rightItem)
                    pick = court + "/CourtButtons/" + button;
        if (pick.empty() || !Tap(pick)["ok"]) return false;
        json arrest;
        return Until([&] { return (arrest = Visible("ArrestButton", "ArrestButton")) != nullptr; }, 6000) &&
               Tap(arrest["path"])["ok"];
    }

    // Phase 4 at a date location: talk, end the date at its offer.
    bool SkipTheDate() {
        const json skip = TalkUntil("SkipButton", "DateOffer/Panel/SkipButton");
        return skip != nullptr && Tap(skip["path"])["ok"];
    }

private:
    void Frames(int n) { game_.Send({{"cmd", "step"}, {"frames", n}}); }
    static std::string Lower(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return text;
    }

    DriverSession& game_;
};

}  // namespace verdict::testing
