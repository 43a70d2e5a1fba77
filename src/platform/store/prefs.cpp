/*
 * Keeps one unowned pointer: SetPrefs swaps it, Prefs dereferences it, so the store must outlive
 * its installation.
 */
#include "platform/store/prefs.h"

#include <stdexcept>

namespace engine {

namespace {
PrefStore* installed = nullptr;
}

PrefStore& Prefs() {
    if (!installed) throw std::logic_error("no preference store is installed");
    return *installed;
}

bool HasPrefs() {
    return installed != nullptr;
}
void SetPrefs(PrefStore* store) {
    installed = store;
}

}  // namespace engine
