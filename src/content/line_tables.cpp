/*
 * Turns a JSON object of named line tables into a LineTables value and checks the tables the
 * caller requires. Loading by file name only fetches the text and passes it on to the reader,
 * which also works on text already at hand. Failures found here are thrown as ContentError with
 * the file name and, inside the file, the JSON path.
 */
#include "content/line_tables.h"

#include <algorithm>
#include <cctype>

#include "common/line_table.h"
#include "platform/store/errors.h"
#include "platform/store/json_document.h"
#include "platform/store/resources.h"

namespace verdict {

namespace {

[[noreturn]] void Broken(std::string_view fileName, const std::string& where, const std::string& what) {
    throw engine::ContentError(std::string(fileName) + ": " + where + ": " + what);
}

// An empty line counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative values, which bytes outside ASCII
// can be.
bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void LineTable::ReadFields(engine::JsonFields& f) {
    f.Field("speaker", speaker);
    f.Field("shown", shown);
    f.Field("lines", lines);
}

const std::vector<std::string>& LineTables::Lines(std::string_view table) const {
    // Static so that the reference returned for an unknown table stays valid after the call.
    static const std::vector<std::string> none;
    auto it = tables.find(table);
    return it == tables.end() ? none : it->second.lines;
}

std::string LineTables::ClipName(std::string_view line) const {
    return FirstWordClipName(line, clipDrops);
}

LineTables ReadLineTables(std::string_view text, std::string_view fileName,
                          const std::vector<std::string>& required) {
    const auto json = engine::ParseJson(text, fileName);
    if (!json.is_object()) Broken(fileName, "$", "expected an object with \"clipDrops\" and \"tables\"");
    LineTables out;
    // This key is optional: without it clipDrops keeps its initial value.
    if (auto drops = json.find("clipDrops"); drops != json.end())
        engine::ReadJson(*drops, out.clipDrops, fileName);
    auto tables = json.find("tables");
    if (tables == json.end() || !tables->is_object())
        Broken(fileName, "$.tables", "expected an object of tables");
    for (const auto& [name, table] : tables->items()) {
        LineTable read;
        try {
            engine::ReadJson(table, read, fileName);
        } catch (const engine::ContentError& e) {
            // Read on its own, its paths start at "$": say where it sits in the file.
            std::string message = e.what();
            // For table "entry" in "a.json", "a.json: $.lines: bad" becomes "a.json:
            // $.tables.entry.lines: bad": the root "a.json: $" is cut off and the longer path put
            // before the rest. A message that starts differently is passed on unchanged.
            const std::string root = std::string(fileName) + ": $";
            if (message.starts_with(root))
                message = std::string(fileName) + ": $.tables." + name + message.substr(root.size());
            throw engine::ContentError(message);
        }
        out.tables.emplace(name, std::move(read));
    }
    // Only the required tables must exist and hold usable lines; other tables in the file are kept
    // even when they are empty.
    for (const auto& name : required) {
        auto it = out.tables.find(name);
        if (it == out.tables.end()) Broken(fileName, "$.tables." + name, "the table is missing");
        const auto& lines = it->second.lines;
        // DrawWithoutRepetition gives an empty line for an empty table, so a required table
        // without lines is refused at load time.
        if (lines.empty()) Broken(fileName, "$.tables." + name + ".lines", "a table needs at least one line");
        for (size_t i = 0; i < lines.size(); ++i)
            if (Blank(lines[i]))
                Broken(fileName, "$.tables." + name + ".lines[" + std::to_string(i) + "]",
                       "the line is blank");
    }
    return out;
}

LineTables LoadLineTables(std::string_view fileName, const std::vector<std::string>& required) {
    auto text = engine::Resources().Load(fileName);
    if (!text) throw engine::ContentError(std::string(fileName) + ": the file is missing");
    return ReadLineTables(*text, fileName, required);
}

// The list is built once and returned by reference, so a caller may keep the reference.
const std::vector<std::string>& EvidenceLineTableNames() {
    static const std::vector<std::string> names{"entry", "accept", "reject", "snappierAccept",
                                                "snappierReject"};
    return names;
}

const std::vector<std::string>& MinorVerdictLineTableNames() {
    static const std::vector<std::string> names{"arrest", "forgive"};
    return names;
}

}  // namespace verdict
