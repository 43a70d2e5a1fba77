// People's and evidence looks: the input is both characters.json (every look it names is read)
// and evidence/items.json.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "scenes/character_looks.h"
#include "scenes/evidence_items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& scratch = verdict::fuzz::ScratchData::Get();
    const auto text = verdict::fuzz::Text(data, size);
    scratch.Write("characters.json", text);
    scratch.Write("evidence/items.json", text);
    // Parsing with exceptions off turns malformed text into a discarded value, for which is_object
    // is false, so the loop is skipped while the readers below still meet the bad file.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_object() && json.contains("looks") && json["looks"].is_object())
        for (const auto& look : json["looks"].items()) {
            const std::string name = look.key();
            // A Read per look keeps one rejected look from ending the loop before the others are
            // tried.
            verdict::fuzz::Read([&] { verdict::CharacterLook(scratch.resources(), name); });
        }
    verdict::fuzz::Read([&] { verdict::HasCharacterLook(scratch.resources(), "accused"); });
    verdict::fuzz::Read([&] { verdict::ReadEvidenceCatalogue(scratch.resources()); });
    return 0;
}
