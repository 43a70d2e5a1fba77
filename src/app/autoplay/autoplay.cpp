/*
 * Plays with the bot until enough cases are over, the game quits or progress stops for too long.
 * Each turn steps a few frames, reads what the log and the analytics gained, follows scene changes
 * to count cases, then looks at the screen and offers that view to the tactics until one acts.
 * Memory carries knowledge from one turn to the next, and the tally gathers the numbers behind the
 * summary and the exit code.
 */
#include "app/autoplay/autoplay.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <ostream>

#include "app/app.h"
#include "app/autoplay/tactics.h"
#include "app/autoplay/tally.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/system/application.h"

namespace verdict::autoplay {

using json = nlohmann::ordered_json;

namespace {

// At 60 frames a second this is ten looks a second; a tactic may step further frames of its own.
constexpr int kLookEveryFrames = 6;

// The empty name held before the first scene is not a case.
bool IsCaseScene(const std::string& scene) {
    return scene.starts_with("s") && scene.size() > 1 && scene != "caseboard";
}

// Reads what the log and the analytics gained since the last call, prints the problems.
class Watch {
public:
    Watch(Hands& hands, Tally& tally, std::ostream& err) : hands_(hands), tally_(tally), err_(err) {}

    void Read() {
        json log = hands_.Send({{"cmd", "log"}, {"since", logNext_}});
        // The answer's position becomes the next "since", so no entry is counted twice; an answer
        // without one leaves the position as it was.
        logNext_ = log.value("next", logNext_);
        for (const std::string& text : tally_.CountErrors(log["lines"]))
            err_ << "autoplay: error line: " << text << '\n';
        json events = hands_.Send({{"cmd", "events"}, {"since", eventsNext_}});
        eventsNext_ = events.value("next", eventsNext_);
        // This loop only prints the misses; all the events go to the tally below.
        for (const auto& e : events["events"])
            if (std::string(e.value("name", "")).starts_with("localizationManager_"))
                err_ << "autoplay: localization miss: '" << e["params"].value("key", "") << "' at "
                     << e["params"].value("gameObjectPath", "") << '\n';
        tally_.CountEvents(events["events"]);
    }

private:
    Hands& hands_;
    Tally& tally_;
    std::ostream& err_;
    // Zero asks from the beginning, so the first Read also covers what was recorded before the bot
    // took over.
    uint64_t logNext_ = 0, eventsNext_ = 0;
};

std::string VisibleButtons(const Sight& sight) {
    std::string out;
    for (const Seen* b : sight.Buttons()) out += (out.empty() ? "" : ", ") + b->path;
    return out.empty() ? "none" : out;
}

}  // namespace

std::filesystem::path FreshSaveDir() {
    // mkdtemp writes the real name over the X's in place, so the string must be writable and
    // afterwards holds the path of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "verdict-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path() / "verdict-autoplay";
    return pattern;
}

int RunAutoplay(App& app, const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    const auto wallStart = std::chrono::steady_clock::now();
    engine::Engine& engine = app.engine();
    Hands hands(engine, app.prefs());
    // Derived from the game's seed, so a repeated seed also repeats the bot's draws, while the xor
    // keeps the two seeds different.
    Policy policy(options.policy, app.seed() ^ 0x9e3779b97f4a7c15ull);
    Memory memory;
    Tally tally;
    Watch watch(hands, tally, err);

    std::string scene;
    int caseStartPhases = 0;
    double caseStartTime = 0;
    int lastLevelIndex = -1;
    double lastProgress = 0;
    bool stuck = false;

    // Phases and time are counted from the start of the case, failures and balance are running
    // totals: 12 phases in all with 7 at the case's start print as 5.
    auto progressLine = [&](const std::string& location) {
        err << fmt::format("autoplay: case {}/{} {}: phases {}, failures {}, balance {}, ", tally.cases,
                           options.cases, location, tally.phases - caseStartPhases, tally.failures,
                           hands.PrefInt("moneyAmount"))
            << fmt::format("simulated {:.1f} s, rss {:.1f} MB\n", engine.clock().realTime() - caseStartTime,
                           CurrentRssMb());
        err.flush();
    };

    while (tally.cases < options.cases && !hands.finished() && !engine::Application::quitRequested()) {
        hands.Step(kLookEveryFrames);
        const double now = engine.clock().realTime();
        // Read before the scene is compared, so phases that ended in these frames are already in
        // the tally when a case's line is printed.
        watch.Read();
        if (engine.scenes().loading()) continue;
        const std::string current = engine.scenes().activeSceneName();
        if (current != scene) {
            // A case is over when its scene hands over, to the lobby or straight to the next case.
            if (IsCaseScene(scene)) {
                ++tally.cases;
                progressLine(scene);
            }
            if (IsCaseScene(current)) {
                caseStartPhases = tally.phases;
                caseStartTime = now;
            }
            scene = current;
            lastProgress = now;
        }
        // PrefInt fetches all the prefs, so this is done about once in 120 frames. In steps of
        // six, frame 240 passes (remainder 0) and frame 246 does not (remainder 6).
        if (engine.clock().frameCount() % 120 < kLookEveryFrames) {
            // The fallback equals the starting value of lastLevelIndex, so a missing key does not
            // pass for progress.
            const int levelIndex = hands.PrefInt("levelIndex", -1);
            if (levelIndex != lastLevelIndex) {
                lastLevelIndex = levelIndex;
                lastProgress = now;
            }
        }

        Sight sight = Sight::Look(engine.world(), memory.boardNames);
        Turn turn{sight, hands, policy, memory};
        // The order of the tactics is their priority: the first to return true ends the turn.
        for (Tactic tactic : AllTactics())
            if (tactic(turn)) break;

        // `now` dates from before the tactics ran; frames they stepped themselves count from the
        // next turn on.
        if (now - lastProgress > options.stuckAfterSeconds) {
            engine::Log::Error("Autoplay is stuck in scene '{}' at phase {} for {:.0f} s; buttons: {}", scene,
                               lastLevelIndex, now - lastProgress, VisibleButtons(sight));
            stuck = true;
            break;
        }
    }
    // The loop reads before the tactics act, so this picks up what the last turn added, the stuck
    // message included.
    watch.Read();
    // A quit can end the loop in the middle of a case; it gets its line but is not counted.
    if (IsCaseScene(scene) && tally.cases < options.cases && !stuck) progressLine(scene + " (unfinished)");

    tally.balance = hands.PrefInt("moneyAmount");
    tally.simulatedSeconds = engine.clock().realTime();
    tally.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    tally.peakRssMb = PeakRssMb();
    out << tally.Summary().dump() << '\n';
    out.flush();
    // All three must hold: a game that quits after 2 of 3 cases returns 1 even with a clean log.
    return tally.Clean() && !stuck && tally.cases >= options.cases ? 0 : 1;
}

}  // namespace verdict::autoplay
