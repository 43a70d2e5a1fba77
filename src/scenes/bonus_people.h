// The people of the bonus levels: person templates made from the looks of data/characters.json.
#pragma once

#include <string>
#include <vector>

#include "platform/core/prefab.h"

namespace verdict {

// A person: the mixer on the root, the figure on its child "Body". The body is built for a root
// scaled by `levelScale`, so it has its look's size there. With `idleAtStart` the person idles
// from the moment it is made (the case's "idle" clip, each at its own point of the clip).
// Throws ContentError for an unknown look.
engine::PrefabRef MakePersonPrefab(const std::string& lookName, float levelScale, bool idleAtStart);

// The minor-verdict offenders: looks "offender1" ... "offender<count>".
std::vector<engine::PrefabRef> MakeOffenderPrefabs(int count);

}  // namespace verdict
