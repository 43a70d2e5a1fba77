// The lobby office's look: room, decorations in purchase order, camera and tour.
#include "fuzz/fuzz_support.h"
#include "scenes/lobby_office.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    verdict::fuzz::ScratchData::Get().Write("office/office.json", verdict::fuzz::Text(data, size));
    verdict::fuzz::Read([] { verdict::ReadOfficeLook(); });
    return 0;
}
