/*
 * Gathers findings in the order they arrive, drops repeats and counts the problems among them. The
 * public adders all end in one private step, which keeps the list, the set of seen texts and the
 * count in agreement. A reader then either throws the first problem or logs everything.
 */
#include "content/content_report.h"

#include "platform/log/log.h"
#include "platform/store/errors.h"

namespace verdict {

std::string ContentFinding::Text() const {
    std::string out;
    for (const std::string* part : {&file, &place, &what}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    return out;
}

void ContentReport::Add(ContentFinding finding) {
    // Two checks reading the same broken file find the same fault: say it once.
    std::string seen(finding.problem ? "p" : "n");
    // The leading letter keeps a note and a problem with the same text apart, so both are stored.
    seen += finding.Text();
    if (!seen_.insert(std::move(seen)).second) return;
    problems_ += finding.problem ? 1 : 0;
    findings_.push_back(std::move(finding));
}

void ContentReport::Problem(std::string file, std::string place, std::string what) {
    Add({true, std::move(file), std::move(place), std::move(what)});
}

void ContentReport::Note(std::string file, std::string place, std::string what) {
    Add({false, std::move(file), std::move(place), std::move(what)});
}

void ContentReport::ProblemText(std::string message) {
    // With file and place empty, Text() returns the message unchanged, so it also matches an equal
    // finding that was added in parts.
    Problem({}, {}, std::move(message));
}

void ContentReport::ThrowFirstProblem() const {
    for (const auto& finding : findings_)
        if (finding.problem) throw engine::ContentError(finding.Text());
}

void ContentReport::LogAsWarnings() const {
    for (const auto& finding : findings_) engine::Log::Warn(finding.Text());
}

}  // namespace verdict
