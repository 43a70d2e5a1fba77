// The text resources of the running game (the data folder), reached from anywhere on the main
// thread. The app installs them at start-up; tests install their own fixture folder.
#pragma once

#include "platform/store/text_resources.h"

namespace engine {

TextResources& Resources();  // throws std::logic_error when none are installed
bool HasResources();
void SetResources(TextResources* resources);

}  // namespace engine
