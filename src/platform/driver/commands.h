// The driver's commands, one function each, grouped by file: time (step, wait, quit), view
// (scene, tree, find, screenshot), input (tap, pointer, key), prefs, sdk (events, log, ads).
// Internal to the driver.
#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "platform/driver/driver.h"

namespace engine::driver {

struct CommandContext {
    Engine& engine;
    DriverServices& services;
    bool& finished;
    const std::function<void()>& runFrame;  // empty: Engine::Step(1)
};

using CommandFunction = nlohmann::ordered_json (*)(CommandContext&, const nlohmann::ordered_json& request);

struct CommandSpec {
    std::string_view name;
    CommandFunction run;
};

std::span<const CommandSpec> AllCommands();

// {"ok":true,"frame","time","realTime"} after running `frames` frames; stops early (and finishes
// the run) when the game asks to quit.
nlohmann::ordered_json RunFrames(CommandContext& ctx, int64_t frames);
nlohmann::ordered_json TimeAnswer(CommandContext& ctx);

nlohmann::ordered_json Step(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Wait(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Quit(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Scene(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Tree(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Find(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Screenshot(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Tap(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Pointer(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Key(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Focus(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Prefs(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json SetPref(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json DeletePref(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Events(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json LogLines(CommandContext&, const nlohmann::ordered_json&);
nlohmann::ordered_json Ads(CommandContext&, const nlohmann::ordered_json&);

}  // namespace engine::driver
