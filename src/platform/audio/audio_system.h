// AudioSystem: advances every playing audio source; the window backend mixes what they say.
#pragma once

namespace engine {

class AudioSystem {
public:
    static inline AudioSystem* current = nullptr;

    void Update(float realDelta);
};

}  // namespace engine
