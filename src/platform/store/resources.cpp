/*
 * Keeps one unowned pointer to the text resources; passing null to SetResources uninstalls them,
 * and Resources throws from then on.
 */
#include "platform/store/resources.h"

#include <stdexcept>

namespace engine {

namespace {
TextResources* installed = nullptr;
}

TextResources& Resources() {
    if (!installed) throw std::logic_error("no text resources are installed");
    return *installed;
}

bool HasResources() {
    return installed != nullptr;
}
void SetResources(TextResources* resources) {
    installed = resources;
}

}  // namespace engine
