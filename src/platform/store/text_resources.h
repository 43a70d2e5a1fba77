#pragma once

// Text files shipped in the data folder, loaded by relative name ("scenarios/s1.json").

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    explicit TextResources(std::filesystem::path dataDir);

    // nullopt when no such file exists. Throws ContentError when the name is not allowed (empty,
    // absolute, or with a ".." component: a name must never reach outside the data folder) or when the
    // file exists but cannot be read.
    std::optional<std::string> Load(std::string_view name) const;
    bool Exists(std::string_view name) const;

    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path PathOf(std::string_view name) const;

    std::filesystem::path dataDir_;
};

}  // namespace engine
