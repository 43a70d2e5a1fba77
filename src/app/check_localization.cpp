// Localization: every file reads, its keys are normalised and unique; the English file covers
// every text a player reads. For every other language: each text without a translation, each
// translation whose placeholders, markers or rich-text tags differ from the English, and each
// text that does not fit a widget that shows it (measured with the language's font in the
// widgets of the game as it builds them, see text_census.h). For a language marked "translated"
// in languages.json the marker and fit findings are problems, for one still being translated
// notes; texts without a translation are notes until every language is marked translated, then
// problems. English texts that do not fit are problems. Each case's subpoena, written whole with
// whichever phrase of each pair, must fit the paper in every language as well.
//
// Sections: tokens · which widgets show a text · the check
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/check_data_parts.h"
#include "app/shown_texts.h"
#include "app/text_census.h"
#include "app/window_run.h"
#include "content/scenario.h"
#include "localization/english_key.h"
#include "localization/languages.h"
#include "localization/localization_file.h"
#include "platform/sdl/font_metrics.h"

namespace verdict::check_data {

namespace {

// --- tokens ---

// Placeholders ("{0}"), markers ("{ShowAd}") and rich-text tags ("<b>", "</color>"): what a
// translation must keep exactly, in any order. A hand scan: a regex made the check slow.
std::multiset<std::string> Tokens(const std::string& text) {
    static const std::set<std::string, std::less<>> kTags = {"b",     "i",    "u",   "s",   "color", "size",
                                                             "alpha", "mark", "sub", "sup", "font",  "align"};
    auto lower = [](std::string t) {
        for (char& ch : t) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return t;
    };
    auto word = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    std::multiset<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t end = i + 1;
            while (end < text.size() && word(static_cast<unsigned char>(text[end]))) ++end;
            if (end > i + 1 && end < text.size() && text[end] == '}')
                found.insert(lower(text.substr(i, end - i + 1)));
        } else if (text[i] == '<') {
            size_t start = i + 1 + (i + 1 < text.size() && text[i + 1] == '/');
            size_t end = start;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
            if (!kTags.count(lower(text.substr(start, end - start)))) continue;
            if (end < text.size() && text[end] == '=' && text.find('<', end) > text.find('>', end))
                end = text.find('>', end);
            if (end < text.size() && text[end] == '>') found.insert(lower(text.substr(i, end - i + 1)));
        }
    }
    return found;
}

std::string Join(const std::multiset<std::string>& tokens) {
    std::string out;
    for (const auto& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out.empty() ? "none" : out;
}

// --- which widgets show a text ---

bool Has(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}

// The kind of widget (ShownTextKind) that shows a text from this file and place; empty for
// interface texts, which are measured in the labels that show their key.
std::string KindOf(const ShownText& t) {
    const std::string& f = t.file;
    const std::string& p = t.place;
    if (f.rfind("scenarios/", 0) == 0) {
        if (Has(p, ".subpoenaButtons.")) return "subpoena.answer";
        if (Has(p, "Button[")) return "answer";
        if (Has(p, ".secretary.")) return "line.secretary";
        if (Has(p, ".lawyer.")) return "line.lawyer";
        if (Has(p, ".date.")) return "line.date";
        if (Has(p, ".criminal.name") || Has(p, ".criminal.sex")) return "record.info";
        if (Has(p, ".criminal.crime")) return "record.crime";
        if (Has(p, ".criminal.narrative")) return "record.narrative";
        if (Has(p, ".evidence.names")) return "evidence";
        return "line.court";  // the court's conversation, the attacker and defender, reactions, witness
    }
    if (f == "dates/date_dialogs.json") return Has(p, "Button[") ? "answer" : "line.date";
    if (f == "dilemmas.json")
        return Has(p, "leftText") || Has(p, "rightText") ? "dilemma.line" : "dilemma.answer";
    if (f == "dates/minor_verdicts.json") return Has(p, ".crime") ? "minor.crime" : "minor.narrative";
    if (f == "special_cases.json") return Has(p, ".job") ? "special.job" : "special.name";
    if (f == "text/evidence_lines.json") return "line.agent";
    if (f == "text/minor_verdict_lines.json") return "line.minor";
    return {};
}

struct Shown {
    ShownText text;
    std::string kind;
};

// A case's subpoena: the pairs of phrases (green, red) the judge writes it from, line by line.
struct Writ {
    std::string file;
    std::vector<std::pair<std::string, std::string>> pairs;
};
constexpr size_t kMostLinesTriedEveryWay = 10;  // 1024 ways; longer writs take the longer phrase

std::vector<Writ> Writs(const Context& c) {
    std::vector<Writ> writs;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(c.data.DataDir() / "scenarios", ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    for (const auto& name : files) {
        const std::string file = "scenarios/" + name.string();
        auto text = c.data.Load(file);
        if (!text) continue;
        try {
            const ScenariosJson cases = ReadScenariosFile(*text, file);
            const SubpoenaButtonsC& buttons = cases.scenarios.front().subpoenaButtons;
            Writ writ{file, {}};
            for (size_t i = 0; i < buttons.greenButton.size() && i < buttons.redButton.size(); ++i)
                writ.pairs.emplace_back(buttons.greenButton[i].text, buttons.redButton[i].text);
            writs.push_back(std::move(writ));
        } catch (const engine::ContentError&) {
            // reported by the case checks
        }
    }
    return writs;
}

// --- the check ---

struct Language {
    LanguageShortForm form;
    std::string file;
    std::string font;
    bool translated = false;
};

class LanguageCheck {
public:
    LanguageCheck(const Context& c, const std::map<std::string, Shown>& wanted, std::vector<Writ> writs,
                  const TextCensus* census, engine::TextMetrics* metrics, bool allTranslated)
        : c_(c),
          wanted_(wanted),
          writs_(std::move(writs)),
          census_(census),
          metrics_(metrics),
          allTranslated_(allTranslated) {}

    void Run(const Language& language, const std::map<std::string, std::string>& entries) {
        language_ = &language;
        entries_ = &entries;
        size_t translated = 0, missing = 0, overflowing = 0;
        for (const auto& [key, shown] : wanted_) {
            const std::string* value = Translation(key);
            if (!value) {
                ++missing;
                // Gaps are the translators' work in progress until every language is done.
                (allTranslated_ || language.form == LanguageShortForm::en ? Problem : NoteOnly)(
                    *this, "",
                    (language.form == LanguageShortForm::en ? "no entry for '" : "no translation for '") +
                        OneLine(key) + "' (" + From(shown.text) + ")");
                continue;
            }
            ++translated;
            if (language.form != LanguageShortForm::en) {
                const auto want = Tokens(shown.text.text), got = Tokens(*value);
                if (want != got)
                    Report("", "'" + OneLine(key) +
                                   "': the translation must keep the placeholders, markers and tags of the "
                                   "English text (it has " +
                                   Join(got) + " where the English has " + Join(want) + ")");
            }
            if (!Fits(key, shown, *value)) ++overflowing;
        }
        for (const Writ& writ : writs_) overflowing += !WritFits(writ);
        c_.report.Note(language.file, "",
                       std::to_string(translated) + " of " + std::to_string(wanted_.size()) +
                           " texts translated" +
                           (missing ? ", " + std::to_string(missing) + " missing" : "") +
                           (overflowing ? ", " + std::to_string(overflowing) + " do not fit" : "") +
                           (language.translated || language.form == LanguageShortForm::en
                                ? ""
                                : " (still being translated)"));
    }

private:
    const std::string* Translation(const std::string& key) const {
        auto it = entries_->find(key);
        return it == entries_->end() || it->second.empty() ? nullptr : &it->second;
    }
    std::string Localized(const std::string& english) const {
        const std::string* value = Translation(NormaliseEnglishKey(english));
        return value ? *value : english;
    }

    // A key as one line of the report.
    static std::string OneLine(std::string text) {
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
            text.replace(at, 1, "\\n");
        return text;
    }

    static std::string From(const ShownText& t) {
        return "from " + (t.file.empty() ? std::string("a label of the game") : t.file + ": " + t.place);
    }

    static void Problem(const LanguageCheck& self, const std::string& place, const std::string& what) {
        self.c_.report.Problem(self.language_->file, place, what);
    }
    static void NoteOnly(const LanguageCheck& self, const std::string& place, const std::string& what) {
        self.c_.report.Note(self.language_->file, place, what);
    }

    void Report(const std::string& place, const std::string& what) const {
        if (language_->translated || language_->form == LanguageShortForm::en)
            c_.report.Problem(language_->file, place, what);
        else
            c_.report.Note(language_->file, place, what);
    }

    // The text as the widget shows it: the case file's record is one text of three lines.
    std::string AsShown(const Shown& shown, const std::string& value) const {
        if (shown.kind != "record.info") return value;
        const bool isName = Has(shown.text.place, ".criminal.name");
        return Localized("Name: ") + (isName ? value : "") + "\n" + Localized("Age: ") + "99\n" +
               Localized("Sex: ") + (isName ? "" : value);
    }

    bool Fits(const std::string& key, const Shown& shown, const std::string& value) {
        if (!census_ || !metrics_) return true;
        std::vector<const TextBox*> boxes;
        if (auto it = census_->byKey.find(key); it != census_->byKey.end())
            for (const TextBox& b : it->second) boxes.push_back(&b);
        if (!shown.kind.empty())
            if (auto it = census_->byKind.find(shown.kind); it != census_->byKind.end())
                for (const TextBox& b : it->second) boxes.push_back(&b);
        const std::string text = AsShown(shown, value);
        bool fits = true;
        for (const TextBox* box : boxes) {
            const engine::TextBlock block = box->Block(text, language_->font);
            if (engine::TextFits(*metrics_, block)) continue;
            const engine::TextLayout layout = engine::LayoutText(*metrics_, block);
            fits = false;
            const std::string why = layout.splitWord ? "a word is split"
                                    : layout.tooWide
                                        ? "a line runs out of it"
                                        : std::to_string(layout.lineCount) + " lines are too tall for it";
            Report("", "'" + OneLine(key) + "' does not fit " + box->widget + " (" + why + " at size " +
                           std::to_string(int(layout.size)) + ", box " + std::to_string(int(box->width)) +
                           " x " + std::to_string(int(box->height)) + "): \"" + OneLine(value) + "\"");
        }
        return fits;
    }

    // Every way the judge can write the case's subpoena, each phrase as this language shows it,
    // on the paper (at most one finding per case and widget).
    bool WritFits(const Writ& writ) {
        if (!census_ || !metrics_) return true;
        auto it = census_->byKind.find("subpoena.written");
        if (it == census_->byKind.end()) return true;
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& [green, red] : writ.pairs) pairs.emplace_back(Localized(green), Localized(red));
        const bool everyWay = pairs.size() <= kMostLinesTriedEveryWay;
        const size_t ways = everyWay ? size_t(1) << pairs.size() : 1;
        bool fits = true;
        for (const TextBox& box : it->second)
            for (size_t way = 0; way < ways; ++way) {
                std::string written;
                for (size_t line = 0; line < pairs.size(); ++line) {
                    const auto& [green, red] = pairs[line];
                    const bool takeRed = everyWay ? (way >> line & 1) != 0 : red.size() > green.size();
                    written = engine::AppendPhrase(written, takeRed ? red : green);
                }
                const engine::TextBlock block = box.Block(written, language_->font);
                if (engine::TextFits(*metrics_, block)) continue;
                const engine::TextLayout layout = engine::LayoutText(*metrics_, block);
                fits = false;
                Report("", "the subpoena of " + writ.file + " written whole does not fit " + box.widget +
                               " (" + std::to_string(layout.lineCount) + " lines at size " +
                               std::to_string(int(layout.size)) + ", box " + std::to_string(int(box.width)) +
                               " x " + std::to_string(int(box.height)) + "): \"" + OneLine(written) + "\"");
                break;
            }
        return fits;
    }

    const Context& c_;
    const std::map<std::string, Shown>& wanted_;
    std::vector<Writ> writs_;
    const TextCensus* census_;
    engine::TextMetrics* metrics_;
    bool allTranslated_;
    const Language* language_ = nullptr;
    const std::map<std::string, std::string>* entries_ = nullptr;
};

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

std::map<LanguageShortForm, Language> Languages(const Context& c) {
    std::map<LanguageShortForm, Language> out;
    std::optional<LocalizationConfig> config;
    if (auto text = c.data.Load("languages.json")) {
        try {
            config = LocalizationConfig::Read(*text, "languages.json");
        } catch (const engine::ContentError&) {
            // reported by the settings check
        }
    }
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto form = LanguageShortForm(i);
        Language l{
            form, "localization/localization_" + std::string(ShortFormName(form)) + ".json", {}, false};
        if (config)
            for (const LanguageInfo& info : config->arrayOfSupportedLanguages)
                if (info.shortTextForm == form) {
                    l.font = info.font;
                    l.translated = info.translated;
                }
        out.emplace(form, l);
    }
    return out;
}

// The widgets depend on the tuning, the interface texts and the language table only, so a census
// is taken once per process for each of their contents (the checks of many copies of one data
// folder boot the game once).
const TextCensus& CensusFor(const Context& c) {
    static std::map<size_t, TextCensus> taken;
    namespace fs = std::filesystem;
    std::string contents;
    std::vector<fs::path> files{c.data.DataDir() / "languages.json"};
    for (const char* folder : {"tuning", "text"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(c.data.DataDir() / folder, ec))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        contents += file.filename().string() + '\0';
        try {
            if (auto text = c.data.Load(fs::relative(file, c.data.DataDir()).generic_string()))
                contents += *text;
        } catch (const engine::ContentError&) {
            // an unreadable file is reported by the other checks
        }
    }
    const size_t key = std::hash<std::string>{}(contents);
    if (auto it = taken.find(key); it != taken.end()) return it->second;
    return taken.emplace(key, TakeTextCensus(c.data.DataDir())).first->second;
}

}  // namespace

void CheckLocalization(const Context& c) {
    // English text of each key, with the first place it is read.
    std::map<std::string, Shown> wanted;
    for (auto& text : CollectShownTexts(c.data, c.report)) {
        std::string key = NormaliseEnglishKey(text.text);
        std::string kind = KindOf(text);
        wanted.emplace(std::move(key), Shown{std::move(text), std::move(kind)});
    }
    const auto languages = Languages(c);

    // The widgets and the fonts; without them the texts are not measured (and that is said).
    const TextCensus& census = CensusFor(c);
    if (!census.failure.empty())
        c.report.Note("", "", "texts were not measured in their widgets: " + census.failure);
    std::unique_ptr<engine::sdl::FontMetrics> metrics;
    try {
        metrics = std::make_unique<engine::sdl::FontMetrics>(FontsFor(c.data.DataDir()));
    } catch (const std::exception& e) {
        c.report.Note("", "",
                      std::string("texts were not measured: the fonts cannot be read (") + e.what() + ")");
    }
    if (census.failure.empty()) {
        std::set<std::string> kinds;
        for (const auto& [key, shown] : wanted)
            if (!shown.kind.empty()) kinds.insert(shown.kind);
        std::string measured;
        for (const auto& kind : kinds) {
            auto it = census.byKind.find(kind);
            if (it == census.byKind.end())
                c.report.Note("", "", "no widget shows '" + kind + "' texts: they were not measured");
            else
                measured += " " + kind + " (" + std::to_string(it->second.size()) + ")";
        }
        c.report.Note("", "",
                      "texts measured in the labels of " + std::to_string(census.byKey.size()) +
                          " interface texts and in the widgets of" + measured);
    }
    bool allTranslated = true;
    for (const auto& [form, language] : languages)
        allTranslated = allTranslated && (form == LanguageShortForm::en || language.translated);
    LanguageCheck check(c, wanted, Writs(c), census.failure.empty() ? &census : nullptr, metrics.get(),
                        allTranslated);

    for (int i = 0; i < kLanguageCount; ++i) {
        const Language& language = languages.at(LanguageShortForm(i));
        if (i > 0 && !c.data.Exists(language.file)) {
            c.report.Note(language.file, "", "missing: players of this language read English");
            continue;
        }
        auto entries = ReadEntries(c, language.file, true);
        if (!entries) continue;
        check.Run(language, *entries);
    }
}

}  // namespace verdict::check_data
