/*
 * Stores finite floats under non-empty names, so a reader that multiplies by a value from GetFloat
 * never meets NaN or infinity.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

#include "platform/log/log.h"

namespace engine {

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (name.empty()) {
        Log::Warn("AudioMixer: a parameter needs a name (value {} ignored)", value);
        return false;
    }
    if (!std::isfinite(value)) {
        Log::Warn("AudioMixer: '{}' cannot be set to {}", name, value);
        return false;
    }
    // The lookup works on the string_view, so a std::string is built only when the name is new.
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        parameters_.emplace(std::string(name), value);
    else
        it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    out = it->second;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    parameters_.erase(it);
    return true;
}

}  // namespace engine
