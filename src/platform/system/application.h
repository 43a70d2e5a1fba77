// Application: the request to end the run. The game asks for it; the main loop (or the
// automation driver) sees it after the frame and ends cleanly. Signals (Ctrl-C, SIGTERM)
// land here too once InstallQuitSignalHandlers ran, so the game is never cut mid-frame.
#pragma once

namespace engine {

class Application {
public:
    static void Quit();
    // Ends the run with this exit code (the first failure's code is kept).
    static void Fail(int exitCode);
    static bool quitRequested();
    static int exitCode();  // 0 unless Fail was called
    // A fresh run in the same process (tests, or a new game started after a quit).
    static void ResetQuit();
    // SIGINT and SIGTERM request a quit instead of killing the process.
    static void InstallQuitSignalHandlers();
};

}  // namespace engine
