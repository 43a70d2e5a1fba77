// One petty offender of the minor-verdict queue: the person standing in the court and the
// record the case sheet shows.
#pragma once

#include "content/records.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace verdict {

struct Convict {
    engine::Handle<engine::GameObject> PersonObject;
    CriminalC CriminalData;  // the sheet shows its crime and narrative
};

}  // namespace verdict
