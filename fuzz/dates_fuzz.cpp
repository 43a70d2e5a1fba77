// The dates' file as the boot controller reads it, with its conversations checked.
#include "content/content_report.h"
#include "content/records.h"
#include "content/scenario.h"
#include "fuzz/fuzz_support.h"
#include "platform/store/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr const char* kFile = "dates/date_dialogs.json";
    verdict::fuzz::Read([&] {
        // ParseJsonAs must succeed before any conversation is checked: its ContentError leaves the
        // lambda, Read swallows it and the loop never runs.
        auto dates = engine::ParseJsonAs<verdict::DateLevelJson>(verdict::fuzz::Text(data, size), kFile);
        verdict::ContentReport report;
        // Findings go into a report that is dropped afterwards, so content faults noted there do
        // not fail the run.
        for (size_t i = 0; i < dates.dateDialogs.size(); ++i)
            verdict::CheckConversation(dates.dateDialogs[i], kFile,
                                       "$.dateDialogs[" + std::to_string(i) + "]", report);
    });
    return 0;
}
