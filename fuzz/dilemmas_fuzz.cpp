// The small dilemma's quarrels.
#include "fuzz/fuzz_support.h"
#include "scenes/dilemma_prefab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // ReadDilemmaLevels takes no text, so the input must already be in the installed scratch
    // folder.
    verdict::fuzz::ScratchData::Get().Write("dilemmas.json", verdict::fuzz::Text(data, size));
    verdict::fuzz::Read([] { verdict::ReadDilemmaLevels(); });
    return 0;
}
