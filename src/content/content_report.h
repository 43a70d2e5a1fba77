// What a content check found: problems (the content breaks a limit the game relies on) and
// notes (worth knowing, never failing: a look that falls back, a language not yet translated).
// The run-time readers turn problems into an error or into warnings; `verdict --check-data`
// prints them all.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace verdict {

struct ContentFinding {
    bool problem = true;
    std::string file;   // relative to the data folder; may be empty
    std::string place;  // JSON path, or line:column; may be empty
    std::string what;

    // "file: place: what", leaving out the empty parts.
    std::string Text() const;
};

class ContentReport {
public:
    void Problem(std::string file, std::string place, std::string what);
    void Note(std::string file, std::string place, std::string what);
    // A message that already names its file and place (a ContentError's text).
    void ProblemText(std::string message);

    bool ok() const { return problems_ == 0; }
    size_t problems() const { return problems_; }
    const std::vector<ContentFinding>& findings() const { return findings_; }

    // The first problem as a ContentError, for readers that refuse broken content.
    void ThrowFirstProblem() const;
    // Every finding as a warning line in the game's log.
    void LogAsWarnings() const;

private:
    void Add(ContentFinding finding);

    std::vector<ContentFinding> findings_;
    std::unordered_set<std::string> seen_;  // each finding once, as its flag and text
    size_t problems_ = 0;
};

}  // namespace verdict
