/*
 * Keeps the game's group switches as static state and derives from them the location lists, the
 * order of cases and the page of special cases on offer. GroupConstants gathers the switch values,
 * by name where needed, and Apply passes them in four batches to the InitializeGroupParameters
 * methods. Each funnel is a pair of vectors used as stacks, with the next case at the back;
 * Controller pops them and calls ResetFunnelStacks to start afresh. The third batch reads the
 * preferences, so the store must be usable before Apply. An initialiser at the end of the file
 * sets the defaults during static initialisation.
 */
#include "flow/group_handler.h"

#include <algorithm>

#include "common/pref_keys.h"
#include "flow/pref_helpers.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"

namespace verdict {

namespace {

// Numbering starts at one: the prefix "ss" and a count of 3 give "ss1", "ss2", "ss3".
std::vector<std::string> Numbered(const char* prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// Each call makes a new vector, so assigning the result to a list leaves copies taken earlier,
// such as Controller's, unchanged.
LocationList List(std::initializer_list<const char*> names) {
    auto out = std::make_shared<std::vector<std::string>>();
    for (const char* n : names) out->push_back(n);
    return out;
}

// The doubled letter tells the kinds apart: "ss4" is special, "s14" is not.
bool IsSpecial(std::string_view location) {
    return location.find("ss") != std::string_view::npos;
}

// Fills a funnel's stacks: the locations outside its head list, lowest number on top, then the
// head list over them, its first entry on top.
void BuildFunnel(const std::vector<std::string>& head, std::vector<std::string>& normal,
                 std::vector<std::string>& special) {
    // Clearing first lets the stacks be rebuilt at any time, however far they have been popped.
    normal.clear();
    special.clear();
    auto notInHead = [&](const std::string& s) {
        return std::find(head.begin(), head.end(), s) == head.end();
    };
    const auto& allNormal = GroupHandler::NormalLevelFunnel();
    const auto& allSpecial = GroupHandler::RvLevelFunnel();
    // Pushing in reverse puts the lowest number nearest the top. For funnel 1 the normal stack
    // then pops as s5, s12, s14, s13, s3 from the head, followed by s1, s2, s4 and s6.
    for (auto it = allNormal.rbegin(); it != allNormal.rend(); ++it)
        if (notInHead(*it)) normal.push_back(*it);
    for (auto it = allSpecial.rbegin(); it != allSpecial.rend(); ++it)
        if (notInHead(*it)) special.push_back(*it);
    // The head goes on last so that it is popped first. Its entries were left out above, so each
    // location appears once across the two stacks.
    for (auto it = head.rbegin(); it != head.rend(); ++it) (IsSpecial(*it) ? special : normal).push_back(*it);
}

}  // namespace

std::string SelectedRv::ToString() const {
    return "Name : " + Name + " -- Played : " + (Played ? "True" : "False") + " -- TextName : " + TextName +
           " -- Job : " + Job;
}

// The 14 here and the 11 below equal Controller's default case amounts. If they differ, a stack
// runs out and the numbered fallback takes over, or the cycle restarts before the stack's last
// cases are reached. The list is built on the first call, and the returned reference stays valid.
const std::vector<std::string>& GroupHandler::NormalLevelFunnel() {
    static const auto list = Numbered("s", 14);
    return list;
}
const std::vector<std::string>& GroupHandler::RvLevelFunnel() {
    static const auto list = Numbered("ss", 11);
    return list;
}
// Only the cases that come first are listed; BuildFunnel adds the rest. It also splits the two
// kinds, so only the order within each kind matters: here the special ones come as ss2, ss6, ss1,
// ss3.
const std::vector<std::string>& GroupHandler::Funnel1LevelsArray() {
    static const std::vector<std::string> list{"s5", "ss2", "s12", "ss6", "s14", "ss1", "s13", "ss3", "s3"};
    return list;
}
const std::vector<std::string>& GroupHandler::Funnel2LevelsArray() {
    static const std::vector<std::string> list{"s6", "ss2", "s5", "ss6", "s12", "ss1", "s14", "ss3", "s13"};
    return list;
}
const std::vector<std::string>& GroupHandler::Funnel3LevelsArray() {
    static const std::vector<std::string> list{"ss2", "ss6", "ss1", "ss3"};
    return list;
}
// The selection pages follow plain number order, whichever funnel is on.
const std::vector<std::string>& GroupHandler::OriginalSelectedRvFunnel() {
    return RvLevelFunnel();
}

// Funnel 1 wins over 2, and 2 over 3, the same precedence as in InitializeGroupParameters170. With
// no funnel on this still returns the third stack, so ChooseScenario checks ChangedLevelFunnel
// first.
std::vector<std::string>& GroupHandler::ActiveNormalStack() {
    if (LevelFunnel1) return Funnel1NormalLevels;
    if (LevelFunnel2) return Funnel2NormalLevels;
    return Funnel3NormalLevels;
}
std::vector<std::string>& GroupHandler::ActiveRvStack() {
    if (LevelFunnel1) return Funnel1RvLevels;
    if (LevelFunnel2) return Funnel2RvLevels;
    return Funnel3RvLevels;
}

// Maps a location to the phases it keeps. "s6", for example, has 0, 1 and 3, so phase 2 is not
// kept. Phases -1 and 4 are in no entry, so LocationKeepsPhase answers false for them everywhere.
const std::map<std::string, std::vector<int>>& GroupHandler::scenariosLevels() {
    static const auto table = [] {
        std::map<std::string, std::vector<int>> t;
        for (const char* l : {"s1", "s4", "s5", "s7", "s9", "s10", "ss1", "ss2", "ss5", "ss6"}) t[l] = {0, 3};
        for (const char* l : {"s3", "s6", "s8", "s11", "s12", "ss9"}) t[l] = {0, 1, 3};
        for (const char* l : {"s2", "ss4", "ss7", "ss8", "ss10"}) t[l] = {0, 2, 3};
        for (const char* l : {"s13", "s14", "ss3", "ss11"}) t[l] = {0, 1, 2, 3};
        return t;
    }();
    return table;
}

bool GroupHandler::LocationKeepsPhase(std::string_view location, int phase) {
    const auto& table = scenariosLevels();
    auto it = table.find(std::string(location));
    // An unlisted location gets phases 0 and 3, the two that every listed one has.
    if (it == table.end()) return phase == 0 || phase == 3;
    return std::find(it->second.begin(), it->second.end(), phase) != it->second.end();
}

void GroupHandler::InitializeGroupParameters(bool moreGemAnswers, bool overallFineTuning, bool tapToSkip,
                                             bool vipCustomCharacters, bool interEveryClick) {
    MoreGemAnswers = moreGemAnswers;
    OverallFineTuning = overallFineTuning;
    TapToSkip = tapToSkip;
    VipCustomCharacters = vipCustomCharacters;
    InterEveryClick = interEveryClick;
}

// Stores the switches, then lets them replace the location lists, with later blocks overruling
// earlier ones. When no switch applies the lists keep what they held; turning a switch off does
// not bring the defaults back, which takes ResetToDefaults.
void GroupHandler::InitializeGroupParameters170(bool bribeRv, bool moreIntenseSecretary,
                                                bool newLevelSmallDilemma, bool dateAfterEachCase,
                                                bool startJusticeLevel, bool levelFunnel1, bool levelFunnel2,
                                                bool levelFunnel3) {
    BribeRv = bribeRv;
    MoreIntenseSecretary = moreIntenseSecretary;
    NewLevelSmallDilemma = newLevelSmallDilemma;
    DateAfterEachCase = dateAfterEachCase;
    StartJusticeLevel = startJusticeLevel;
    LevelFunnel1 = levelFunnel1;
    LevelFunnel2 = levelFunnel2;
    LevelFunnel3 = levelFunnel3;

    // Changes the verdict list only, and holds only if no funnel and no DateAfterEachCase replaces
    // it below.
    if (StartJusticeLevel) VerdictLevelLocations = List({"s1", "s2", "s4"});
    // The lists follow each funnel's playing order: its first six normal cases are date locations
    // and the next three verdict locations. A change to a funnel's head list therefore needs the
    // matching change here.
    if (LevelFunnel1) {
        DateLevelLocations = List({"s5", "s12", "s14", "s13", "s3", "s1"});
        VerdictLevelLocations = List({"s2", "s4", "s6"});
    } else if (LevelFunnel2) {
        DateLevelLocations = List({"s6", "s5", "s12", "s14", "s13", "s1"});
        VerdictLevelLocations = List({"s2", "s3", "s4"});
    } else if (LevelFunnel3) {
        DateLevelLocations = List({"s1", "s2", "s3", "s4", "s5", "s6"});
        VerdictLevelLocations = List({"s7", "s8", "s9"});
    }
    ChangedLevelFunnel = LevelFunnel1 || LevelFunnel2 || LevelFunnel3;
    // Overrules both lists of an active funnel, but ChangedLevelFunnel stays set, so the order of
    // cases still comes from the funnel.
    if (DateAfterEachCase) {
        DateLevelLocations = List({"s1", "ss1", "s2", "ss2", "s3", "ss3"});
        VerdictLevelLocations = List({"s7", "s8", "s9"});
    }
    ResetFunnelStacks();
}

void GroupHandler::InitializeGroupParameters180(bool featureRvSelection, bool removeSigningMiniGame,
                                                bool fasterGameplayByRemovals, bool appOpenAds,
                                                bool dateAfterEachNormalCase) {
    FeatureRvSelection = featureRvSelection;
    RemoveSigningMiniGame = removeSigningMiniGame;
    FasterGameplayByRemovals = fasterGameplayByRemovals;
    AppOpenAds = appOpenAds;
    DateAfterEachNormalCase = dateAfterEachNormalCase;
    auto& store = engine::Prefs();
    if (!store.HasKey(prefs::kPlayedRvLevels)) store.SetString(prefs::kPlayedRvLevels, "");
    PrepareSelectedRvStack();
    // Apply runs this batch after the 170 one, so this date list replaces whatever a funnel or
    // DateAfterEachCase chose; the verdict list stays.
    if (DateAfterEachNormalCase) DateLevelLocations = List({"s1", "s2", "s3", "s4", "s5", "s6"});
}

void GroupHandler::InitializeGroupParameters181(bool currentSnappierLevels, bool skipTextOnTap) {
    CurrentSnappierLevels = currentSnappierLevels;
    SkipTextOnTap = skipTextOnTap;
}

void GroupHandler::ResetFunnelStacks() {
    BuildFunnel(Funnel1LevelsArray(), Funnel1NormalLevels, Funnel1RvLevels);
    BuildFunnel(Funnel2LevelsArray(), Funnel2NormalLevels, Funnel2RvLevels);
    BuildFunnel(Funnel3LevelsArray(), Funnel3NormalLevels, Funnel3RvLevels);
}

// Builds the page of up to four special cases that SelectedRvList offers. The number of played
// entries picks the page, and each entry is then marked by its own name.
void GroupHandler::PrepareSelectedRvStack() {
    auto played = prefs::PlayedRvLevels(engine::Prefs());
    engine::Log::Info("Count is => {}", played.size());
    const auto& order = OriginalSelectedRvFunnel();
    const size_t pageSize = 4;
    // Integer division rounds down to a page start: five played cases give 4, so the page holds
    // ss5 to ss8.
    size_t start = played.size() / pageSize * pageSize;
    // Once every page has been played through, the last page stays on offer (its entries are
    // then all marked played, so the popup is not shown) instead of leaving no page at all.
    const size_t lastPageStart = order.empty() ? 0 : (order.size() - 1) / pageSize * pageSize;
    // With eleven entries the last page starts at 8, so eleven or more played cases still give 8.
    if (start > lastPageStart) start = lastPageStart;
    // The last page may be short: 11 - 8 leaves three entries. The limit above also keeps this
    // unsigned subtraction from wrapping around.
    size_t count = std::min(pageSize, order.size() - start);

    auto page = std::make_shared<std::vector<SelectedRv>>();
    for (size_t i = start; i < start + count; ++i) {
        SelectedRv entry;
        entry.Name = order[i];
        entry.Played = std::find(played.begin(), played.end(), entry.Name) != played.end();
        // A case without an info record still goes on the page, just without its texts.
        if (auto it = rvCasesInfo.find(entry.Name); it != rvCasesInfo.end()) {
            entry.TextName = it->second.textName;
            entry.Job = it->second.job;
            entry.FullName = it->second.fullName;
        }
        engine::Log::Info(entry.ToString());
        page->push_back(std::move(entry));
    }
    // The finished page replaces the old one in a single step, so whoever holds the old pointer
    // keeps a complete page until copying the new one.
    SelectedRvList = std::move(page);
}

// Leaves the funnel stacks empty until ResetFunnelStacks runs, while SelectedRvList becomes an
// empty page, not a null pointer, so it can be read at once.
void GroupHandler::ResetToDefaults() {
    MoreGemAnswers = OverallFineTuning = TapToSkip = VipCustomCharacters = InterEveryClick = false;
    BribeRv = MoreIntenseSecretary = NewLevelSmallDilemma = DateAfterEachCase = StartJusticeLevel = false;
    LevelFunnel1 = LevelFunnel2 = LevelFunnel3 = ChangedLevelFunnel = false;
    FeatureRvSelection = RemoveSigningMiniGame = FasterGameplayByRemovals = AppOpenAds = false;
    DateAfterEachNormalCase = CurrentSnappierLevels = SkipTextOnTap = false;
    DateLevelLocations = List({"s1", "s3", "s5", "s7", "s9", "s11"});
    VerdictLevelLocations = List({"s2", "s4", "s6"});
    for (auto* s : {&Funnel1NormalLevels, &Funnel1RvLevels, &Funnel2NormalLevels, &Funnel2RvLevels,
                    &Funnel3NormalLevels, &Funnel3RvLevels})
        s->clear();
    SelectedRvList = std::make_shared<std::vector<SelectedRv>>();
}

namespace {
// Pairs a switch's name with a pointer to its member, so one loop can set any of them.
struct NamedSwitch {
    const char* name;
    bool GroupConstants::*field;
};
// A new switch needs a row here as well as its field and its argument in Apply. Without the row,
// Override does not know the name and Controller logs the override as ignored.
constexpr NamedSwitch kSwitches[] = {
    {"MoreGemAnswers", &GroupConstants::moreGemAnswers},
    {"OverallFineTuning", &GroupConstants::overallFineTuning},
    {"TapToSkip", &GroupConstants::tapToSkip},
    {"VipCustomCharacters", &GroupConstants::vipCustomCharacters},
    {"InterEveryClick", &GroupConstants::interEveryClick},
    {"BribeRv", &GroupConstants::bribeRv},
    {"MoreIntenseSecretary", &GroupConstants::moreIntenseSecretary},
    {"NewLevelSmallDilemma", &GroupConstants::newLevelSmallDilemma},
    {"DateAfterEachCase", &GroupConstants::dateAfterEachCase},
    {"StartJusticeLevel", &GroupConstants::startJusticeLevel},
    {"LevelFunnel1", &GroupConstants::levelFunnel1},
    {"LevelFunnel2", &GroupConstants::levelFunnel2},
    {"LevelFunnel3", &GroupConstants::levelFunnel3},
    {"FeatureRvSelection", &GroupConstants::featureRvSelection},
    {"RemoveSigningMiniGame", &GroupConstants::removeSigningMiniGame},
    {"FasterGameplayByRemovals", &GroupConstants::fasterGameplayByRemovals},
    {"AppOpenAds", &GroupConstants::appOpenAds},
    {"DateAfterEachNormalCase", &GroupConstants::dateAfterEachNormalCase},
    {"CurrentSnappierLevels", &GroupConstants::currentSnappierLevels},
    {"SkipTextOnTap", &GroupConstants::skipTextOnTap},
};
}  // namespace

// The name must match exactly, including case. An unknown one changes nothing and returns false.
bool GroupConstants::Override(std::string_view name, bool value) {
    for (const auto& s : kSwitches)
        if (name == s.name) {
            this->*s.field = value;
            return true;
        }
    return false;
}

std::vector<std::string> GroupConstants::Names() {
    std::vector<std::string> out;
    for (const auto& s : kSwitches) out.push_back(s.name);
    return out;
}

// The order of the batches matters, because later ones may replace lists set by earlier ones. The
// arguments are plain bools matched by position, so two swapped ones would still compile and turn
// on the wrong switch.
void GroupConstants::Apply() const {
    GroupHandler::InitializeGroupParameters(moreGemAnswers, overallFineTuning, tapToSkip, vipCustomCharacters,
                                            interEveryClick);
    GroupHandler::InitializeGroupParameters170(bribeRv, moreIntenseSecretary, newLevelSmallDilemma,
                                               dateAfterEachCase, startJusticeLevel, levelFunnel1,
                                               levelFunnel2, levelFunnel3);
    GroupHandler::InitializeGroupParameters180(featureRvSelection, removeSigningMiniGame,
                                               fasterGameplayByRemovals, appOpenAds, dateAfterEachNormalCase);
    GroupHandler::InitializeGroupParameters181(currentSnappierLevels, skipTextOnTap);
}

}  // namespace verdict

namespace verdict {
namespace {
// The lists hold their initial content from the start, as if the type had just been loaded.
const bool kInitialised = (GroupHandler::ResetToDefaults(), true);
}  // namespace
}  // namespace verdict
