/*
 * Turns a relative resource name into a path under one data folder and reads that file whole into
 * a string. Exists and Load both go through PathOf, so a name it rejects throws ContentError from
 * either, even when only existence is asked. A missing file is an ordinary result, while one that
 * is there but cannot be opened throws.
 */
#include "platform/store/text_resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/store/errors.h"

namespace engine {
namespace fs = std::filesystem;

TextResources::TextResources(fs::path dataDir) : dataDir_(std::move(dataDir)) {}

fs::path TextResources::PathOf(std::string_view name) const {
    const std::string shown(name);
    if (name.empty()) throw ContentError("The resource name \"\" is empty.");
    if (name.find('\0') != std::string_view::npos) {
        throw ContentError("The resource name \"" + shown + "\" contains a NUL character.");
    }
    const fs::path relative(shown);
    if (relative.is_absolute() || relative.has_root_path()) {
        throw ContentError("The resource name \"" + shown +
                           "\" is an absolute path; names are relative to the data folder.");
    }
    // Compared component by component, so "a..b.json" passes while "maps/../x" is refused,
    // although it would resolve inside the folder.
    for (const fs::path& part : relative) {
        if (part == "..") {
            throw ContentError("The resource name \"" + shown +
                               "\" contains \"..\"; names must stay inside the data folder.");
        }
    }
    return dataDir_ / relative;
}

bool TextResources::Exists(std::string_view name) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

std::optional<std::string> TextResources::Load(std::string_view name) const {
    const fs::path path = PathOf(name);
    std::error_code ec;
    // The error_code overload turns a failed status query into false, so that case and a directory
    // both give nullopt.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError("The data file " + path.string() + " cannot be opened (" + std::strerror(errno) +
                           ").");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError("The data file " + path.string() + " cannot be read.");
    return std::move(text).str();
}

}  // namespace engine
