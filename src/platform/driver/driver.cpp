/*
 * Answers driver requests, one line of JSON for each line read. Run and ServeUntil supply the
 * lines and differ only in where they wait for them; both pass each line to HandleLine, which
 * parses it strictly, lets Handle find and run the command, and serializes the answer. Bad
 * requests and exceptions thrown by a command become failure answers, so the loop carries on. The
 * finished_ flag is shared with the commands through CommandContext, and both loops test it before
 * taking another line.
 */
#include "platform/driver/driver.h"

#include <array>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "platform/driver/arguments.h"
#include "platform/driver/commands.h"
#include "platform/driver/line_queue.h"
#include "platform/log/log.h"
#include "platform/system/application.h"

namespace engine::driver {

using json = nlohmann::ordered_json;

namespace {

// Handle searches this table by name, and the "unknown command" answer lists the names in this
// order.
constexpr std::array kCommands = {
    CommandSpec{"step", Step},        CommandSpec{"wait", Wait},
    CommandSpec{"scene", Scene},      CommandSpec{"tree", Tree},
    CommandSpec{"find", Find},        CommandSpec{"tap", Tap},
    CommandSpec{"pointer", Pointer},  CommandSpec{"key", Key},
    CommandSpec{"focus", Focus},      CommandSpec{"prefs", Prefs},
    CommandSpec{"set_pref", SetPref}, CommandSpec{"delete_pref", DeletePref},
    CommandSpec{"events", Events},    CommandSpec{"log", LogLines},
    CommandSpec{"ads", Ads},          CommandSpec{"screenshot", Screenshot},
    CommandSpec{"quit", Quit},
};

json Failure(std::string_view message) {
    return json{{"ok", false}, {"error", message}};
}

std::string CommandList() {
    std::string out;
    for (const auto& c : kCommands) {
        if (!out.empty()) out += ", ";
        out += c.name;
    }
    return out;
}

}  // namespace

std::span<const CommandSpec> AllCommands() {
    return kCommands;
}

Driver::Driver(Engine& engine, DriverServices services) : engine_(engine), services_(services) {}

json Driver::Handle(const json& request) {
    if (!request.is_object())
        return Failure("a request must be a JSON object, got " + std::string(JsonTypeName(request)));
    auto cmd = request.find("cmd");
    if (cmd == request.end()) return Failure("missing \"cmd\"");
    // get_ref throws when the value is not a string, and it runs outside the try block below, so
    // the type has to be checked first.
    if (!cmd->is_string()) return Failure("\"cmd\" must be a string, got " + std::string(JsonTypeName(*cmd)));
    const std::string& name = cmd->get_ref<const std::string&>();
    for (const auto& spec : kCommands) {
        if (spec.name != name) continue;
        // The context holds references to the driver's members, so a command that sets finished
        // changes what the loops see.
        CommandContext ctx{engine_, services_, finished_, runFrame_};
        // CommandError derives from std::exception and so must be caught first. It is a mistake in
        // the request, answered without a log entry; the other failures are also logged.
        try {
            return spec.run(ctx, request);
        } catch (const CommandError& e) {
            return Failure(e.what());
        } catch (const std::exception& e) {
            // Something in the game failed while the command ran; the run goes on.
            Log::Error("Driver command '{}' failed: {}", name, e.what());
            return Failure(name + " failed: " + e.what());
        } catch (...) {
            Log::Error("Driver command '{}' failed with an unknown exception", name);
            return Failure(name + " failed with an unknown exception");
        }
    }
    return Failure("unknown command '" + name + "' (commands: " + CommandList() + ")");
}

namespace {

// A request that means one thing only: no text hidden after a NUL byte, no key given twice (the
// library would keep the last one and say nothing).
std::optional<json> ParseRequest(std::string_view line, std::string& error) {
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        error = "a NUL byte at column " + std::to_string(nul + 1);
        return std::nullopt;
    }
    // Works as a stack, because a key may repeat at different depths: {"a":{"a":1}} is accepted,
    // {"a":1,"a":2} is not.
    std::vector<std::set<std::string>> keys;  // of each object being read
    std::string duplicate;
    json::parser_callback_t watchKeys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            keys.pop_back();
        } else if (event == json::parse_event_t::key && !keys.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // Only the first duplicate is kept for the message.
            if (!keys.back().insert(key).second && duplicate.empty()) duplicate = key;
        }
        // Returning false would make the parser drop the value just read.
        return true;
    };
    // With exceptions off, malformed text comes back as a discarded value, which is tested before
    // the duplicates: a broken line is reported as broken even if it also repeats a key.
    json request = json::parse(line.begin(), line.end(), watchKeys, /*allow_exceptions=*/false);
    if (request.is_discarded()) {
        error = line.find_first_not_of(" \t") == std::string_view::npos ? "empty line" : "not valid JSON";
        return std::nullopt;
    }
    if (!duplicate.empty()) {
        error = "duplicate key '" + duplicate + "'";
        return std::nullopt;
    }
    return request;
}

}  // namespace

std::string Driver::HandleLine(std::string_view line) {
    // Splitting at '\n' leaves the '\r' of a CRLF line ending in place.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    json answer;
    std::string error;
    if (auto request = ParseRequest(line, error)) {
        answer = Handle(*request);
    } else {
        answer = Failure(error);
    }
    // Object names and texts come from data; never let bad UTF-8 break the answer line.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The flags are tested before the read, so after a command finishes the run the loop does not
// block waiting for one more line. Blank lines get a failure answer too, which keeps answers and
// input lines in step.
void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // A quit request from a signal also ends the wait for input (the read is interrupted).
    while (!finished_ && !Application::quitRequested() && std::getline(in, line)) {
        // The compact dump escapes line breaks inside strings, so an answer always takes exactly
        // one line.
        out << HandleLine(line) << '\n';
        // Flushed each time because a client may wait for this answer before it sends its next
        // request.
        out.flush();
    }
}

// Answers lines until the given time. True means the driver can be served again later; false means
// the run is finished, a quit was requested or the input has ended.
bool Driver::ServeUntil(LineQueue& lines, std::ostream& out, std::chrono::steady_clock::time_point until) {
    while (!finished_ && !Application::quitRequested()) {
        // The deadline is a fixed point in time, so answering many lines does not extend the wait.
        std::optional<std::string> line = lines.WaitPop(until);
        if (!line) break;
        out << HandleLine(*line) << '\n';
        out.flush();
    }
    return !finished_ && !Application::quitRequested() && !lines.ended();
}

}  // namespace engine::driver
