#pragma once

// Writing a whole file safely: the bytes go to a temporary file beside the target, which is renamed
// over it once every byte is written and synced. A reader sees the old file or the complete new one,
// and a write that fails anywhere leaves the old file as it was and says why.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Only a plain file, a link (which is replaced, never followed) or nothing may be at `file`, and its
// folder must exist. False with the reason, naming the file, in `error`.
bool ReplaceFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
