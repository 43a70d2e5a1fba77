// What the bot counts while it plays, and the one-line summary it ends with:
//   {"cases":25,"phases":104,"failures":0,"balance":1830,"events":812,"localization_misses":0,
//    "error_lines":0,"simulated_s":3601.2,"wall_s":9.8,"peak_rss_mb":41.3}
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace verdict::autoplay {

struct Tally {
    int cases = 0;
    int phases = 0;    // phases won: missions completed, and special cases and dates ended
    int failures = 0;  // phases lost (missions failed)
    int balance = 0;   // gems at the end
    uint64_t events = 0;
    int localizationMisses = 0;
    int errorLines = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double peakRssMb = 0;

    // Adds what the driver's `events` answer lists.
    void CountEvents(const nlohmann::ordered_json& records);
    // Adds the error lines of the driver's `log` answer; returns their texts.
    std::vector<std::string> CountErrors(const nlohmann::ordered_json& lines);

    nlohmann::ordered_json Summary() const;
    bool Clean() const { return errorLines == 0 && localizationMisses == 0; }
};

// The process's peak and current resident memory in MB, from /proc/self/status (0 elsewhere).
double PeakRssMb();
double CurrentRssMb();

}  // namespace verdict::autoplay
