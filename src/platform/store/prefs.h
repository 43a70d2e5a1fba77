// The preference store of the running game, reached from anywhere on the main thread.
// The app installs it at start-up; tests install a store on a temporary file.
#pragma once

#include "platform/store/pref_store.h"

namespace engine {

PrefStore& Prefs();  // throws std::logic_error when none is installed
bool HasPrefs();
void SetPrefs(PrefStore* store);

}  // namespace engine
