// The driver's line parser and commands: every line of the input is a request to an engine with
// an empty world and a store of its own. Each line gets exactly one answer line that is JSON.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "platform/driver/driver.h"
#include "platform/engine.h"
#include "platform/store/pref_store.h"

namespace {

struct Game {
    engine::Engine engine{engine::EngineOptions{1, true}};
    engine::PrefStore prefs{verdict::fuzz::ScratchData::Get().dir() / "prefs.sqlite3"};
    engine::driver::Driver driver{engine, {&prefs, nullptr}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    std::string_view text = verdict::fuzz::Text(data, size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const std::string answer = game.driver.HandleLine(line);
        const auto json = nlohmann::json::parse(answer, nullptr, false);
        if (!json.is_object() || !json.contains("ok") || answer.find('\n') != std::string::npos) abort();
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
