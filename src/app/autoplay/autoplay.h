// The autoplay bot: `verdict --headless --autoplay N` plays N cases the way a person does, through
// the driver's view of the screen and its taps, and never by calling the game. A progress line per
// case goes to stderr; the last line of stdout is the summary (tally.h). The exit code is non-zero
// when the log has an error line, a text had no translation, or the bot got stuck.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/autoplay/policy.h"

namespace verdict {

class App;

namespace autoplay {

struct AutoplayOptions {
    int cases = 1;
    PolicyKind policy = PolicyKind::kCareful;
    // Simulated seconds without a new phase or scene after which the bot calls itself stuck (a
    // phase lost over and over counts as stuck too).
    double stuckAfterSeconds = 900;
};

// A new empty folder under the system's temporary folder.
std::filesystem::path FreshSaveDir();

int RunAutoplay(App& app, const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace autoplay
}  // namespace verdict
