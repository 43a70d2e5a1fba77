// The lobby: the special-case page, a visit to the shops now and then, and Play.
#include "app/autoplay/tactics.h"

namespace verdict::autoplay {

namespace {

constexpr const char* kShop = "/Lobby Canvas/ExecutionScreen/Panel/";
constexpr const char* kOffice = "/Lobby Canvas/DecorationScreen/Buttons/";

bool SpecialCasePage(Turn& turn) {
    std::vector<const Seen*> watch;
    for (const Seen* w : turn.sight.All("Watch"))
        if (w->interactable && w->Under("RvSelection")) watch.push_back(w);
    const Seen* skip = turn.sight.Find("Skip", "RvSelection/Skip");
    if (watch.empty() && !skip) return false;
    if (!watch.empty() && (turn.policy.careful() || !skip || turn.policy.Chance(0.5)))
        return turn.Press(*watch[size_t(turn.policy.Pick(int(watch.size())))]), true;
    if (skip) turn.Press(*skip);
    return true;  // the page waits for its skip control
}

// One step of a shop visit: the execution shop, then the office, then back to the menu.
bool Shop(Turn& turn) {
    Memory& m = turn.memory;
    const Sight& sight = turn.sight;
    if (const Seen* close = sight.Find("CloseButton", std::string(kShop) + "CloseButton")) {
        if (m.shopVisit >= 3) {
            std::vector<const Seen*> methods;
            for (const Seen* b : sight.Buttons())
                if (b->Under(kShop) && b->name.starts_with("Execution")) methods.push_back(b);
            if (!methods.empty()) turn.Press(*methods[size_t(turn.policy.Pick(int(methods.size())))]);
            m.shopVisit = 2;
            turn.hands.Step(60);
            return true;
        }
        turn.Press(*close);
        m.shopVisit = 1;
        return true;
    }
    if (const Seen* back = sight.Find("BackButton", std::string(kOffice) + "BackButton")) {
        const Seen* buy = sight.Find("DecorateButton", std::string(kOffice) + "DecorateButton");
        if (m.shopVisit == 1 && buy) {
            turn.Press(*buy);
            m.shopVisit = 0;
            turn.hands.Step(120);  // the camera flies to the new piece
            return true;
        }
        turn.Press(*back);
        m.shopVisit = 0;
        return true;
    }
    return false;
}

}  // namespace

bool HandleLobby(Turn& turn) {
    if (SpecialCasePage(turn) || Shop(turn)) return true;
    const Seen* play = turn.sight.Find("PlayButton", "MainMenuButtons/PlayButton");
    if (!play) return false;
    Memory& m = turn.memory;
    if (m.shopVisit > 0) {
        const char* next = m.shopVisit >= 3 ? "ExecutionsButton" : "OfficeButton";
        if (const Seen* open = turn.sight.Find(next)) return turn.Press(*open), turn.hands.Step(30), true;
        m.shopVisit = 0;
    }
    // Every few cases a look into the shops: the careful player every fourth, the random one by chance.
    if (m.shopVisit == 0 && m.casesStarted > 0 && !m.shoppedBefore &&
        (turn.policy.careful() ? m.casesStarted % 4 == 0 : turn.policy.Chance(0.3))) {
        m.shopVisit = 3;
        m.shoppedBefore = true;
        return true;
    }
    m.shoppedBefore = false;
    turn.Press(*play);
    ++m.casesStarted;
    m.boardNames.clear();
    return true;
}

}  // namespace verdict::autoplay
