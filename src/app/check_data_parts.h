// The parts of `verdict --check-data`, each reporting into one ContentReport. Internal to the
// check; check_data.h is the entry point.
#pragma once

#include <optional>
#include <string>

#include "content/content_report.h"
#include "content/records.h"
#include "platform/store/errors.h"
#include "platform/store/json_reader.h"
#include "platform/store/text_resources.h"

namespace verdict::check_data {

struct Context {
    const engine::TextResources& data;
    ContentReport& report;

    // The file's text; none when it is missing (a problem when `required`) or unreadable.
    std::optional<std::string> Read(const std::string& file, bool required = true) const;

    // The file read into T by the game's own reader; none (reported) when it cannot be.
    template <class T>
    std::optional<T> Parse(const std::string& file, bool required = true) const {
        auto text = Read(file, required);
        if (!text) return std::nullopt;
        try {
            return engine::ParseJsonAs<T>(*text, file);
        } catch (const engine::ContentError& e) {
            report.ProblemText(e.what());
            return std::nullopt;
        }
    }

    // Runs a reader that throws ContentError; false (reported) when it threw.
    template <class F>
    bool Try(F&& reader) const {
        try {
            reader();
            return true;
        } catch (const engine::ContentError& e) {
            report.ProblemText(e.what());
            return false;
        }
    }
};

void CheckEveryJsonFile(const Context& c);  // well-formed, with line and column
void CheckSettingsFiles(const Context& c);  // tuning, settings, languages, animations, interface texts
void CheckCases(const Context& c);          // every location's case files, the special-case table
void CheckLooks(const Context& c);          // people and evidence looks
void CheckBonusFiles(const Context& c);     // dates and minor offenders under every group variant
void CheckLocalization(const Context& c);   // keys, English coverage, other languages reported

// How the game keys evidence names: trimmed and lower-cased.
std::string ItemKey(std::string_view name);

// Animation names a conversation line may use (whole names and families), from animations.json.
struct AnimationNames {
    std::vector<std::string> names;
    bool Has(const std::string& name) const;        // exact
    bool HasFamily(const std::string& name) const;  // a clip of the same name without digits
};
std::optional<AnimationNames> ReadAnimationNames(const Context& c);

}  // namespace verdict::check_data
