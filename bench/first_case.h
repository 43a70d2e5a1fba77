// The game as a first boot starts it: a fresh save, the shipped data, headless frames, run until
// the first case scene ("s1") has built and run its first frame.
#pragma once

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "platform/engine.h"
#include "platform/store/temp_dir.h"

namespace verdict::bench {

inline const std::filesystem::path kShippedData = std::filesystem::path(VERDICT_SOURCE_DIR) / "data";

struct FirstCase {
    engine::testing::TempDir save;
    std::unique_ptr<App> app;

    // False when the game did not start or never reached the case.
    bool Boot(int frameLimit = 2000) {
        AppOptions options;
        options.headless = true;
        options.dataDir = kShippedData;
        options.saveDir = save.path();
        options.seed = 1;
        app = std::make_unique<App>(options);
        if (app->Start()) return false;
        engine::Engine& engine = app->engine();
        while (engine.scenes().activeSceneName() != "s1" &&
               engine.clock().frameCount() < uint64_t(frameLimit))
            app->Step();
        if (engine.scenes().activeSceneName() != "s1") return false;
        app->Step();  // the case scene's first frame
        return true;
    }
};

}  // namespace verdict::bench
