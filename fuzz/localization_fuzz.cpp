// A translation file and the language table (languages.json).
#include "fuzz/fuzz_support.h"
#include "localization/languages.h"
#include "localization/localization_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = verdict::fuzz::Text(data, size);
    // Each reader has its own Read, so a ContentError from the translation reader still lets the
    // language table see the same text.
    verdict::fuzz::Read([&] { verdict::ReadLocalizationFile(text, "localization/localization_de.json"); });
    verdict::fuzz::Read([&] { verdict::LocalizationConfig::Read(text, "languages.json"); });
    return 0;
}
