#include "platform/audio/audio_system.h"

namespace engine {

void AudioSystem::Update(float) {}

}  // namespace engine
