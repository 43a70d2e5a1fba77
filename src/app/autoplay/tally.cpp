/*
 * Turns the driver's JSON answers into running counts and reads the process's memory use from the
 * kernel's status file. The counting methods add to what is already there, so each answer must be
 * passed in once, while Summary only reads and rounds for printing.
 */
#include "app/autoplay/tally.h"

#include <cmath>
#include <fstream>

namespace verdict::autoplay {

using json = nlohmann::ordered_json;

namespace {

double StatusMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon is part of the match and is skipped with the name; stod then passes over the
    // blanks and stops before the unit. "VmHWM:  42291 kB" gives 42291 / 1024, about 41.3.
    while (std::getline(status, line))
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;  // kB
    return 0;
}

double Tenths(double v) {
    return std::round(v * 10.0) / 10.0;
}

}  // namespace

double PeakRssMb() {
    return StatusMb("VmHWM");
}

double CurrentRssMb() {
    return StatusMb("VmRSS");
}

void Tally::CountEvents(const json& records) {
    for (const auto& e : records) {
        ++events;
        const std::string name = e.value("name", "");
        // One event may raise several counts, but each is counted once in `events`.
        if (name == "missionComplete" || name == "VipLevelCompleted") ++phases;
        if (name == "missionFailed") ++failures;
        if (name.starts_with("localizationManager_")) ++localizationMisses;
    }
}

std::vector<std::string> Tally::CountErrors(const json& lines) {
    std::vector<std::string> texts;
    for (const auto& l : lines)
        if (l.value("level", "") == "error") {
            ++errorLines;
            texts.push_back(l.value("text", ""));
        }
    return texts;
}

json Tally::Summary() const {
    return json{{"cases", cases},
                {"phases", phases},
                {"failures", failures},
                {"balance", balance},
                {"events", events},
                {"localization_misses", localizationMisses},
                {"error_lines", errorLines},
                {"simulated_s", Tenths(simulatedSeconds)},
                {"wall_s", std::round(wallSeconds * 1000.0) / 1000.0},
                {"peak_rss_mb", Tenths(peakRssMb)}};
}

}  // namespace verdict::autoplay
