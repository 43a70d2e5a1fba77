// Shared by the fuzz harnesses: a scratch data folder whose files the input becomes, installed as
// the game's resources, and the rule that a reader may only fail with ContentError (the error the
// game reports with the file and the place); anything else escaping is a finding.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "platform/store/resources.h"
#include "platform/store/text_resources.h"

namespace verdict::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

class ScratchData {
public:
    // One per process, removed at exit.
    static ScratchData& Get() {
        static ScratchData scratch;
        return scratch;
    }
    void Write(const std::string& name, std::string_view text) {
        const auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(text.data(), std::streamsize(text.size()));
    }
    const std::filesystem::path& dir() const { return dir_; }
    const engine::TextResources& resources() const { return *resources_; }

private:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "verdict-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        dir_ = pattern;
        resources_ = std::make_unique<engine::TextResources>(dir_);
        engine::SetResources(resources_.get());
        engine::Log::SetCapacity(1000);  // readers warn; the fuzzer runs millions of inputs
    }
    ~ScratchData() {
        engine::SetResources(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::TextResources> resources_;
};

// Runs a reader on bad input: a ContentError is the expected answer.
template <class F>
void Read(F&& reader) {
    try {
        reader();
    } catch (const engine::ContentError&) {
    }
}

}  // namespace verdict::fuzz
