// The petty offenders' file as the boot controller reads it.
#include "content/records.h"
#include "fuzz/fuzz_support.h"
#include "platform/store/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    verdict::fuzz::Read([&] {
        engine::ParseJsonAs<verdict::VerdictLevelJson>(verdict::fuzz::Text(data, size),
                                                       "dates/minor_verdicts.json");
    });
    return 0;
}
