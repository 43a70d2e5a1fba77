// The game in a window: the render settings the data folder asks for (each language's font
// from the language table, sprite pictures) and the window's loop.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "platform/sdl/render_settings.h"

namespace verdict {

class App;

// Fonts from <data>/languages.json (every font but the default one also serves as a fallback,
// so no language's characters come out as empty boxes) and sprites from <data>/sprites. A
// missing or broken table falls back to the system's DejaVu and Noto CJK fonts, with a warning.
engine::sdl::RenderSettings RenderSettingsFor(const std::filesystem::path& dataDir);
// The same fonts alone, for measuring texts without a renderer.
engine::sdl::FontTable FontsFor(const std::filesystem::path& dataDir);

// Runs the started app in a window until the game quits or the window closes (or --frames ran).
// With --driver the automation protocol plays it: request lines from `input` (a file
// descriptor, read on a helper thread) are answered on `out` between frames, and `step`, `wait`
// and `tap` wait for the window's own frames; end of input or `quit` ends the run.
// Returns the exit code; a window that cannot open is reported on stderr.
int RunWindow(App& app, int input = 0, std::ostream* out = nullptr);

}  // namespace verdict
