/*
 * Keeps the lines spoken in the running case: the static recorders reach the component that Awake
 * put in current, and Add appends to its list.
 */
#include "dialogue/line_history.h"

namespace verdict {

void LineHistory::Awake() {
    current = this;
}

void LineHistory::OnDestroy() {
    // Leaves current alone when another history has already taken it.
    if (current.id() == id()) current.Reset();
}

void LineHistory::Record(const char* speakerId, std::string text, bool english) {
    if (auto* history = current.get()) history->Add({speakerId, std::move(text), english, false});
}

void LineHistory::RecordAnswer(std::string englishText) {
    if (auto* history = current.get()) history->Add({speakers::kJudge, std::move(englishText), true, true});
}

void LineHistory::Add(Entry entry) {
    if (entry.text.empty()) return;
    entries_.push_back(std::move(entry));
}

}  // namespace verdict
