// ScreenshotProvider: what a renderer offers the driver's `screenshot` command. The window
// backend implements it; without one the command answers that rendering is off.
#pragma once

#include <filesystem>
#include <string>

namespace engine::driver {

class ScreenshotProvider {
public:
    virtual ~ScreenshotProvider() = default;
    // Writes the last drawn frame to `file` (PNG). On failure returns false and says why in `error`.
    virtual bool Capture(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace engine::driver
