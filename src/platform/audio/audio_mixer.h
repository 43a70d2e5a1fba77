// AudioMixer: named float parameters of the output mix ("Pitch", "MusicVolume" ...). The
// model only keeps the values; the window backend decides what each one does to the sound.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    // False (with a warning) for an empty name or a value that is not a finite number; the
    // parameter keeps its old value then.
    bool SetFloat(std::string_view name, float value);
    // False when the parameter was never set; `out` is left alone then.
    bool GetFloat(std::string_view name, float& out) const;
    // Back to "never set".
    bool ClearFloat(std::string_view name);

    const std::map<std::string, float, std::less<>>& parameters() const { return parameters_; }

private:
    std::map<std::string, float, std::less<>> parameters_;
};

}  // namespace engine
