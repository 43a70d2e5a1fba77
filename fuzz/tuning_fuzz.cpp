// Every tuning file of the screens and phases, and the build settings: the input is each in turn.
#include "fuzz/fuzz_support.h"
#include "scenes/bonus_tuning.h"
#include "scenes/court_tuning.h"
#include "scenes/hud_prefab.h"
#include "scenes/lawyer_prefab.h"
#include "scenes/level_completed_prefab.h"
#include "scenes/lobby_tuning.h"
#include "scenes/pretrial_tuning.h"
#include "scenes/tuning_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace verdict;
    auto& scratch = fuzz::ScratchData::Get();
    const auto text = fuzz::Text(data, size);
    // The scratch folder lives as long as the process, so all eight files are overwritten before
    // the first reader runs; otherwise a reader could meet text left by an earlier input.
    for (const char* file :
         {"tuning/bonus.json", "tuning/court.json", "tuning/hud.json", "tuning/lawyer.json",
          "tuning/level_completed.json", "tuning/lobby.json", "tuning/pretrial.json", "settings.json"})
        scratch.Write(file, text);
    // One text can hardly suit every one of these layouts, so each reader gets its own Read: a
    // ContentError from one ends that reader alone, and the rest still run on the same input.
    fuzz::Read([] { ReadBonusTuning(); });
    fuzz::Read([] { ReadCourtTuning(); });
    fuzz::Read([] { ReadTuningFile<HudTuning>("tuning/hud.json"); });
    fuzz::Read([] { ReadLawyerTuning(); });
    fuzz::Read([] { ReadTuningFile<LevelCompletedTuning>("tuning/level_completed.json"); });
    fuzz::Read([] { ReadLobbyTuning(); });
    fuzz::Read([] { ReadPretrialTuning(); });
    fuzz::Read([] { ReadTuningFile<LegalPages>("settings.json"); });
    return 0;
}
