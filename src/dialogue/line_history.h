// LineHistory: what was said in this case so far, in order (the talkers' lines, the judge's
// answers and phrases), so the player can read it back. One per case scene, on the scenario
// manager; every phase that types a line records it here, and it dies with the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace verdict {

// Who speaks, by the interface text of the speaker's name.
namespace speakers {
inline constexpr const char* kJudge = "history.you";
inline constexpr const char* kSecretary = "history.secretary";
inline constexpr const char* kLawyer = "history.lawyer";
inline constexpr const char* kProsecutor = "history.prosecutor";
inline constexpr const char* kAccused = "history.accused";
inline constexpr const char* kWitness = "history.witness";
inline constexpr const char* kAgent = "history.agent";
inline constexpr const char* kDate = "history.date";
inline constexpr const char* kPerson = "history.person";
}  // namespace speakers

class LineHistory : public engine::Component {
public:
    static inline engine::Handle<LineHistory> current;

    struct Entry {
        std::string speakerId;  // interface text id of the speaker's name
        std::string text;       // English (the localization key), or as shown when already translated
        bool english = true;
        bool answer = false;  // the judge's own words
    };

    // Adds a line to the history of the running case; nothing without one. Empty texts are
    // left out.
    static void Record(const char* speakerId, std::string text, bool english = true);
    static void RecordAnswer(std::string englishText);

    const std::vector<Entry>& entries() const { return entries_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Add(Entry entry);
    std::vector<Entry> entries_;
};

}  // namespace verdict
