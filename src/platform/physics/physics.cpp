#include "platform/physics/physics.h"

namespace engine {

void Physics::Step(float) {}

}  // namespace engine
