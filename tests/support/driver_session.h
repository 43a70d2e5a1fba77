// One run of the real executable under the automation driver, talked to a line at a time:
//
//   DriverSession game({"--save", dir, "--seed", "7"});
//   auto answer = game.Send({{"cmd", "scene"}});   // {"ok":true,"scene":"s1",...}
//   game.StepUntilScene("lobby");
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

// Runs the game executable as a child process, with its stdin and stdout on two pipes, and drives
// it by request and answer: one JSON line out, one line back. The step helpers and the queries all
// end in SendLine, which reads the answer before it returns, so the two sides stay in step. Quit,
// called by a test or by the destructor, ends the child and keeps its exit code.
extern char** environ;

namespace verdict::testing {

class DriverSession {
public:
    // Starts `verdict --headless --driver --data <dataDir>` with the extra arguments.
    explicit DriverSession(std::vector<std::string> args,
                           std::string dataDir = std::string(VERDICT_SOURCE_DIR) + "/data") {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child runs these after the dup2 actions, in the order they were added. Without them
        // it would hold its own copy of the write end of its stdin and never see end of file
        // there.
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<std::string> all{VERDICT_BINARY, "--headless", "--driver", "--data", std::move(dataDir)};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv borrows the strings' buffers, so `all` must not change until posix_spawn has
        // returned.
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid_, VERDICT_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops the child's ends. With out[1] still open here, a read would block for
        // ever after the child's exit instead of reporting end of file.
        close(in[0]);
        close(out[1]);
        if (rc != 0) throw std::runtime_error("cannot start " + std::string(VERDICT_BINARY));
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~DriverSession() { Quit(); }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    nlohmann::json Send(const nlohmann::json& command) { return SendLine(command.dump()); }

    nlohmann::json SendLine(const std::string& line) {
        std::string text = line + "\n";
        if (write(toGame_, text.data(), text.size()) != ssize_t(text.size()))
            throw std::runtime_error("the game stopped reading");
        std::string answer;
        char c;
        while (read(fromGame_, &c, 1) == 1 && c != '\n') answer += c;
        // A blank line and end of file both end up here; the second is what a child that has
        // exited gives.
        if (answer.empty()) throw std::runtime_error("the game answered nothing to " + line);
        return nlohmann::json::parse(answer);
    }

    std::string Scene() { return Send({{"cmd", "scene"}})["scene"]; }
    // Steps `chunk` frames at a time until the scene is `name` and not loading.
    bool StepUntilScene(const std::string& name, int maxFrames = 3600, int chunk = 10) {
        // The scene is asked before each step, so a scene already reached costs no frames. The
        // defaults give at most 360 rounds of 10 frames.
        for (int done = 0; done < maxFrames; done += chunk) {
            auto s = Send({{"cmd", "scene"}});
            if (s["scene"] == name && !s["loading"].get<bool>()) return true;
            Send({{"cmd", "step"}, {"frames", chunk}});
        }
        return false;
    }
    // Steps until an object at `path` (or with this exact visible text) is visible.
    bool StepUntilVisible(const nlohmann::json& query, int maxFrames = 3600, int chunk = 5) {
        for (int done = 0; done < maxFrames; done += chunk) {
            nlohmann::json command = query;
            command["cmd"] = "find";
            auto found = Send(command);
            for (const auto& o : found.value("objects", nlohmann::json::array()))
                if (o.value("visible", false)) return true;
            Send({{"cmd", "step"}, {"frames", chunk}});
        }
        return false;
    }
    nlohmann::json Prefs() { return Send({{"cmd", "prefs"}})["prefs"]; }

    int Quit() {
        // pid_ goes back to -1 once the child is reaped, so the destructor after a test's own Quit
        // returns the stored code and does not wait twice.
        if (pid_ <= 0) return exitCode_;
        try {
            SendLine(R"({"cmd":"quit"})");  // read its answer so the game never writes to a closed pipe
        } catch (const std::exception&) {
        }
        close(toGame_);
        close(fromGame_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // A death by signal reads as 128 plus the signal's number, as in a shell: signal 9 gives
        // 137.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exitCode_;
    }

private:
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    int exitCode_ = -1;
};

}  // namespace verdict::testing
