// Localization: every file reads, its keys are normalised and unique, translations keep their
// placeholders; the English file covers every text a player reads (a problem when it does
// not); the other languages' coverage is reported.
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "app/check_data_parts.h"
#include "app/shown_texts.h"
#include "localization/english_key.h"
#include "localization/languages.h"
#include "localization/localization_file.h"

namespace verdict::check_data {

namespace {

// Every "{<digits>}" of the text (a hand scan: a regex made the check slow on every language).
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t end = open + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > open + 1 && end < text.size() && text[end] == '}')
            found.insert(text.substr(open, end - open + 1));
    }
    return found;
}

// key -> value of a file, in the game's rules (the first of two equal keys wins); none when the
// file cannot be used.
std::optional<std::map<std::string, std::string>> ReadEntries(const Context& c, const std::string& file,
                                                              bool required) {
    auto text = c.Read(file, required);
    if (!text) return std::nullopt;
    LocalizationFile read;
    if (!c.Try([&] { read = ReadLocalizationFile(*text, file); })) return std::nullopt;
    std::map<std::string, std::string> entries;
    for (size_t i = 0; i < read.items.size(); ++i) {
        const auto& item = read.items[i];
        const std::string at = "$.items[" + std::to_string(i) + "].key";
        if (item.key != NormaliseEnglishKey(item.key))
            c.report.Problem(file, at,
                             "'" + item.key + "' is not normalised (the game looks up '" +
                                 NormaliseEnglishKey(item.key) + "')");
        if (!entries.emplace(item.key, item.value).second)
            c.report.Problem(file, at, "'" + item.key + "' is listed twice");
    }
    return entries;
}

}  // namespace

void CheckLocalization(const Context& c) {
    // English text of each key, with the first place it is read.
    std::map<std::string, ShownText> wanted;
    for (auto& text : CollectShownTexts(c.data, c.report))
        wanted.emplace(NormaliseEnglishKey(text.text), text);

    const std::string englishFile = "localization/localization_en.json";
    if (auto english = ReadEntries(c, englishFile, true)) {
        for (const auto& [key, text] : wanted) {
            auto it = english->find(key);
            const std::string from =
                text.file.empty() ? "a label of the game" : text.file + ": " + text.place;
            if (it == english->end())
                c.report.Problem(englishFile, "", "no entry for '" + key + "' (from " + from + ")");
            else if (it->second.empty())
                c.report.Problem(englishFile, "", "the entry for '" + key + "' is empty (from " + from + ")");
        }
    }

    for (int i = 1; i < kLanguageCount; ++i) {
        const auto form = LanguageShortForm(i);
        const std::string file = "localization/localization_" + std::string(ShortFormName(form)) + ".json";
        if (!c.data.Exists(file)) {
            c.report.Note(file, "", "missing: players of this language read English");
            continue;
        }
        auto entries = ReadEntries(c, file, true);
        if (!entries) continue;
        size_t translated = 0;
        for (const auto& [key, text] : wanted) {
            auto it = entries->find(key);
            if (it == entries->end() || it->second.empty()) continue;
            ++translated;
            if (Placeholders(it->second) != Placeholders(text.text))
                c.report.Problem(
                    file, "",
                    "'" + key + "': the translation must keep the placeholders of the English text");
        }
        c.report.Note(
            file, "",
            std::to_string(translated) + " of " + std::to_string(wanted.size()) + " texts translated");
    }
}

}  // namespace verdict::check_data
