// verdict: the game's executable. See `verdict --help`; the automation protocol of --driver is
// described in docs/driver.md.
#include <iostream>

#include "app/app.h"
#include "app/check_data.h"
#include "app/options.h"
#include "app/window_run.h"
#include "platform/system/application.h"

int main(int argc, char** argv) {
    verdict::CommandLine commandLine = verdict::ParseCommandLine(argc, argv);
    if (!commandLine.options) {
        (commandLine.exitCode == verdict::kExitOk ? std::cout : std::cerr) << commandLine.message << '\n';
        return commandLine.exitCode;
    }
    verdict::AppOptions options = std::move(*commandLine.options);
    // The data tools return before an App exists, so nothing App::Start does can affect them.
    if (options.checkData || options.listTexts) return verdict::RunDataTool(options);

    verdict::App app(std::move(options));
    // A failed start brings its own exit code, which becomes that of the process.
    if (auto failure = app.Start()) {
        std::cerr << "verdict: " << failure->message << '\n';
        return failure->exitCode;
    }
    engine::Application::InstallQuitSignalHandlers();
    // The window is decided first: --driver without --headless still goes to RunWindow, and
    // RunDriver is reached only in a headless run.
    if (!app.options().headless) return verdict::RunWindow(app);
    if (app.options().driver) return app.RunDriver(std::cin, std::cout);
    return app.RunHeadless();
}
