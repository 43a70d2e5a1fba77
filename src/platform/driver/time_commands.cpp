// step, wait, quit: the only ways (with tap) frames advance under the driver.
#include <cmath>

#include "platform/driver/arguments.h"
#include "platform/driver/commands.h"
#include "platform/engine.h"
#include "platform/system/application.h"

namespace engine::driver {

using json = nlohmann::ordered_json;

// The quit entry appears only once ctx.finished is set, which tells a caller why fewer frames ran
// than it asked for.
json TimeAnswer(CommandContext& ctx) {
    const Clock& clock = ctx.engine.clock();
    json out{
        {"ok", true}, {"frame", clock.frameCount()}, {"time", clock.time()}, {"realTime", clock.realTime()}};
    if (ctx.finished) out["quit"] = true;
    return out;
}

// Zero frames, or a context that is already finished, runs nothing and still answers with the
// current time.
json RunFrames(CommandContext& ctx, int64_t frames) {
    for (int64_t i = 0; i < frames && !ctx.finished; ++i) {
        // A runFrame hook, when set, takes the place of Step(1); one call counts as one frame.
        if (ctx.runFrame)
            ctx.runFrame();
        else
            ctx.engine.Step(1);
        // Tested after the frame, so the frame that asks to quit still completes and no further
        // one starts.
        if (Application::quitRequested()) ctx.finished = true;
    }
    return TimeAnswer(ctx);
}

json Step(CommandContext& ctx, const json& request) {
    Arguments args(request, "step", {"frames"});
    int64_t frames = args.Integer("frames").value_or(1);
    if (frames < 1 || frames > Driver::kMaxFramesPerCommand)
        args.Fail("'frames' must be between 1 and " + std::to_string(Driver::kMaxFramesPerCommand));
    return RunFrames(ctx, frames);
}

json Wait(CommandContext& ctx, const json& request) {
    Arguments args(request, "wait", {"seconds"});
    auto seconds = args.Number("seconds");
    if (!seconds) args.Fail("'seconds' is required");
    constexpr double kMaxSeconds = double(Driver::kMaxFramesPerCommand) / 60.0;
    if (*seconds < 0 || *seconds > kMaxSeconds)
        args.Fail("'seconds' must be between 0 and " + std::to_string(int(kMaxSeconds)));
    // The tolerance keeps 0.1 s at 6 frames although 0.1 * 60 is a hair above 6 in binary.
    auto frames = int64_t(std::ceil(*seconds * 60.0 - 1e-9));
    // For example, 0.11 s gives 6.6 and rounds up to 7 frames; 0 s rounds to 0, so no frame runs.
    return RunFrames(ctx, frames);
}

json Quit(CommandContext& ctx, const json& request) {
    Arguments args(request, "quit", {});
    ctx.finished = true;
    return json{{"ok", true}};
}

}  // namespace engine::driver
