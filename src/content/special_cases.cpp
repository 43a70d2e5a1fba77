/*
 * Reads the special-case file into a table keyed by location and accepts only a one-to-one match
 * with the given locations. LoadSpecialCases fetches the text and hands it to ReadSpecialCases,
 * which parses it into rows, checks them in order and then looks for locations left without a row.
 * The first fault throws, so a caller never receives a partly filled table.
 */
#include "content/special_cases.h"

#include <algorithm>
#include <vector>

#include "platform/store/errors.h"
#include "platform/store/json_reader.h"

namespace verdict {

namespace {

struct SpecialCaseRow {
    std::string location, textName, job, fullName;
    void ReadFields(engine::JsonFields& f) {
        f.Field("location", location);
        f.Field("textName", textName);
        f.Field("job", job);
        f.Field("fullName", fullName);
    }
};

struct SpecialCasesFile {
    std::vector<SpecialCaseRow> cases;
    // Tells a missing list from an empty one, so the error names the real cause instead of the
    // first location without an entry.
    bool hasCases = false;
    void ReadFields(engine::JsonFields& f) {
        hasCases = f.Has("cases");
        f.Field("cases", cases);
    }
};

[[noreturn]] void Broken(std::string_view fileName, const std::string& where, const std::string& what) {
    throw engine::ContentError(std::string(fileName) + ": " + where + ": " + what);
}

}  // namespace

SpecialCaseTable ReadSpecialCases(std::string_view text, std::string_view fileName,
                                  const std::vector<std::string>& locations) {
    const auto file = engine::ParseJsonAs<SpecialCasesFile>(text, fileName);
    if (!file.hasCases) Broken(fileName, "$.cases", "the list of special cases is missing");
    SpecialCaseTable table;
    for (size_t i = 0; i < file.cases.size(); ++i) {
        const SpecialCaseRow& row = file.cases[i];
        const std::string at = "$.cases[" + std::to_string(i) + "].location";
        if (row.location.empty()) Broken(fileName, at, "the location is missing");
        if (std::find(locations.begin(), locations.end(), row.location) == locations.end())
            Broken(fileName, at, "'" + row.location + "' is not a special location (ss1 ... ss11)");
        if (!table.emplace(row.location, SpecialCaseInfo{row.textName, row.job, row.fullName}).second)
            Broken(fileName, at, "'" + row.location + "' is listed twice");
    }
    // The loop above rules out unknown and repeated rows, this one missing rows. If ss1 and ss2
    // are required and only ss1 is listed, ss2 is named here; the path is the whole list, as there
    // is no row to point at.
    for (const auto& location : locations)
        if (!table.count(location)) Broken(fileName, "$.cases", "no entry for " + location);
    return table;
}

SpecialCaseTable LoadSpecialCases(const engine::TextResources& resources,
                                  const std::vector<std::string>& locations) {
    const std::string fileName(kSpecialCasesFile);
    auto text = resources.Load(fileName);
    if (!text) throw engine::ContentError(fileName + ": the special-case table is missing");
    return ReadSpecialCases(*text, fileName, locations);
}

}  // namespace verdict
