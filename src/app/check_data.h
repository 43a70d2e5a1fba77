// `verdict --check-data [DIR]`: checks every file of a data folder against its format and the
// limits the game relies on, with the game's own readers, and prints every problem with its
// file and place (line:column for malformed JSON, a JSON path otherwise). Notes (a look that
// falls back, a location without its case yet, translation coverage) are printed too but never
// fail the check.
#pragma once

#include <filesystem>
#include <ostream>

#include "content/content_report.h"

namespace verdict {

ContentReport CheckDataFolder(const std::filesystem::path& dir);

// Prints the findings and a summary; returns 0 without problems, kExitContent with some, and
// kExitUsage when DIR is not a folder.
int RunCheckData(const std::filesystem::path& dir, std::ostream& out);

// One JSON object per line: {"text":..., "file":..., "place":...} for every text a player reads
// (scripts/check-localization keeps the English file in step with it). Problems go to `err`.
int PrintShownTexts(const std::filesystem::path& dir, std::ostream& out, std::ostream& err);

struct AppOptions;
// --check-data or --list-texts from the command line, on stdout and stderr; the folder is the
// one given, else --data, else the installed data.
int RunDataTool(const AppOptions& options);

}  // namespace verdict
