// Line tables: fixed English lines that the code draws from (the evidence agents' lines and the
// judge's answers, the judge's minor verdicts). One file per phase under data/text/, read by the
// game, by scripts/make-voices and by the text checks:
//
//   {"voiceFolder": "evidence",              where scripts/make-voices puts the clips
//    "clipDrops": ",",                       characters dropped from a line's first word
//    "tables": {"entry": {"speaker": "agent", "shown": true, "lines": ["Judge, I found ...", ...]},
//               ...}}
//
// A line's voice clip is its first word (the text before the first space) without the
// `clipDrops` characters, in lower case. `shown` lines are read on screen and need a
// localization entry; the others are only heard.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/json_reader.h"

namespace verdict {

inline constexpr std::string_view kEvidenceLinesFile = "text/evidence_lines.json";
inline constexpr std::string_view kMinorVerdictLinesFile = "text/minor_verdict_lines.json";

struct LineTable {
    std::string speaker;  // the voice that speaks it (scripts/make-voices)
    bool shown = false;
    std::vector<std::string> lines;

    void ReadFields(engine::JsonFields& f);
};

struct LineTables {
    std::string clipDrops;
    std::map<std::string, LineTable, std::less<>> tables;

    // The lines of a table; empty for an unknown name.
    const std::vector<std::string>& Lines(std::string_view table) const;
    std::string ClipName(std::string_view line) const;
};

// Parses a line-table file. Every name of `required` must be a table with at least one line
// that is not blank; throws ContentError naming the file and the place otherwise.
LineTables ReadLineTables(std::string_view text, std::string_view fileName,
                          const std::vector<std::string>& required);
// The shipped file through the game's text resources (ContentError when it is missing).
LineTables LoadLineTables(std::string_view fileName, const std::vector<std::string>& required);

// The tables each phase draws from.
const std::vector<std::string>& EvidenceLineTableNames();      // entry, accept, reject, snappier…
const std::vector<std::string>& MinorVerdictLineTableNames();  // arrest, forgive

}  // namespace verdict
