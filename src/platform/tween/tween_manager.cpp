#include "platform/tween/tween_manager.h"

namespace engine {

void TweenManager::Update(const Clock&) {}
size_t TweenManager::activeCount() const { return 0; }

}  // namespace engine
