#include "platform/ui/event_system.h"

namespace engine {

void EventSystem::Process(Input&) {}

}  // namespace engine
