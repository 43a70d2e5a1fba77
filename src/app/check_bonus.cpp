// The game-wide bonus files: the date conversations and the minor offenders, which must cover
// every date and minor-verdict location under every group-parameter variant.
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/check_data_parts.h"
#include "content/case_clips.h"
#include "content/scenario.h"
#include "flow/group_handler.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"

namespace verdict::check_data {

namespace {

constexpr const char* kDates = "dates/date_dialogs.json";
constexpr const char* kOffenders = "dates/minor_verdicts.json";

// What one combination of switches demands: how many date and minor-verdict locations it produces.
struct Variant {
    std::string name;  // the switches that are on, for the message
    size_t dates = 0, verdicts = 0;
};

// The location lists under each combination of the switches that change them, computed by the
// group parameters themselves, on a throwaway store (they write a first-run value).
std::vector<Variant> LocationListVariants() {
    namespace fs = std::filesystem;
    // Null when no store is installed yet; the same value is put back at the end, so the caller's
    // state is unchanged either way.
    engine::PrefStore* installed = engine::HasPrefs() ? &engine::Prefs() : nullptr;
    // The clock reading in the name keeps separate runs from sharing a folder.
    const fs::path scratchDir =
        fs::temp_directory_path() /
        ("verdict-check-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(scratchDir);
    auto scratch = std::make_unique<engine::PrefStore>(scratchDir / "prefs.db");
    engine::SetPrefs(scratch.get());
    // The position in this list is the bit number used below, so the order must agree with the
    // on(...) arguments of the two Initialize calls.
    const char* names[] = {"StartJusticeLevel", "LevelFunnel1",      "LevelFunnel2",
                           "LevelFunnel3",      "DateAfterEachCase", "DateAfterEachNormalCase"};
    std::vector<Variant> variants;
    // Six switches give 2^6 = 64 combinations. For example bits = 5 is binary 000101: on(0) and
    // on(2) hold, and the variant is named "StartJusticeLevel and LevelFunnel2".
    for (unsigned bits = 0; bits < 64; ++bits) {
        auto on = [bits](unsigned i) { return ((bits >> i) & 1u) != 0; };
        // The group parameters are static, so each round starts from the defaults; otherwise lists
        // from the previous combination could carry over.
        GroupHandler::ResetToDefaults();
        GroupHandler::InitializeGroupParameters170(false, false, false, on(4), on(0), on(1), on(2), on(3));
        GroupHandler::InitializeGroupParameters180(false, false, false, false, on(5));
        Variant v;
        for (unsigned i = 0; i < 6; ++i)
            if (on(i)) v.name += (v.name.empty() ? "" : " and ") + std::string(names[i]);
        if (v.name.empty()) v.name = "the default switches";
        v.dates = GroupHandler::DateLevelLocations->size();
        v.verdicts = GroupHandler::VerdictLevelLocations->size();
        variants.push_back(v);
    }
    // Leaves the defaults behind for later checks instead of the last combination, and does so
    // while the scratch store is still the installed one.
    GroupHandler::ResetToDefaults();
    // The order matters: the old store is installed before the scratch one is destroyed, so no
    // dangling pointer stays installed, and the store is gone before its folder is deleted.
    engine::SetPrefs(installed);
    scratch.reset();
    std::error_code ec;
    fs::remove_all(scratchDir, ec);
    return variants;
}

// `count` picks the field to compare. The list must not be empty, and the result refers into it.
// Ties keep the earlier variant, so the message names the default switches, which come first,
// whenever they already need the most.
const Variant& Largest(const std::vector<Variant>& variants, size_t Variant::*count) {
    const Variant* best = &variants.front();
    for (const auto& v : variants)
        if (v.*count > best->*count) best = &v;
    return *best;
}

}  // namespace

void CheckBonusFiles(const Context& c) {
    const auto variants = LocationListVariants();

    if (auto dates = c.Parse<DateLevelJson>(kDates)) {
        // Collected over all the dates before the check, so that a clip name shared by two
        // different dates is seen as well as one repeated within a date.
        std::vector<ClipUse> uses;
        for (size_t i = 0; i < dates->dateDialogs.size(); ++i) {
            const std::string where = "$.dateDialogs[" + std::to_string(i) + "]";
            CheckConversation(dates->dateDialogs[i], kDates, where, c.report);
            auto more = ConversationClipUses(dates->dateDialogs[i], where);
            uses.insert(uses.end(), more.begin(), more.end());
        }
        CheckClipNamesUnique(uses, kDates, c.report);
        const Variant& most = Largest(variants, &Variant::dates);
        if (dates->dateDialogs.size() < most.dates)
            c.report.Problem(kDates, "$.dateDialogs",
                             std::to_string(dates->dateDialogs.size()) + " dates for the " +
                                 std::to_string(most.dates) + " date locations of " + most.name);
    }

    if (auto offenders = c.Parse<VerdictLevelJson>(kOffenders)) {
        const size_t count = offenders->verdictCriminals.size();
        const Variant& most = Largest(variants, &Variant::verdicts);
        // Offenders are met in fours and the division drops the remainder: 10 offenders make 2
        // groups, enough for 2 locations but not for 3.
        if (count / 4 < most.verdicts)
            c.report.Problem(kOffenders, "$.verdictCriminals",
                             std::to_string(count) + " offenders make " + std::to_string(count / 4) +
                                 " groups of four for the " + std::to_string(most.verdicts) +
                                 " minor-verdict locations of " + most.name);
        // Spare offenders are only a note. With 10 of them, 10 % 4 = 2 are left over and the note
        // points at index 10 - 2 = 8, the first of the two.
        if (count % 4 != 0)
            c.report.Note(kOffenders, "$.verdictCriminals[" + std::to_string(count - count % 4) + "]",
                          "the last " + std::to_string(count % 4) +
                              " offenders make no group of four and are never met");
    }
}

}  // namespace verdict::check_data
