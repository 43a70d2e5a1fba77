#include "platform/input/input.h"

namespace engine {

void Input::BeginFrame() {}
void Input::EndFrame() {}

}  // namespace engine
