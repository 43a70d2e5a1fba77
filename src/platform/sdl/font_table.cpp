/*
 * Maps font names to font files on disk and decides which entry stands in when a name is unknown.
 * Add parses each spec and looks its file up at once, so search folders must be added before the
 * fonts that rely on them. Resolve and FallbackOrder then work on the names alone and open no
 * file.
 */
#include "platform/sdl/font_table.h"

#include <charconv>
#include <system_error>

namespace engine::sdl {

namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
const std::filesystem::path kNoto = "/usr/share/fonts/opentype/noto";

bool Exists(const std::filesystem::path& p) {
    // The error_code overload turns an unreadable path into false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

FontFace FontFace::Parse(std::string_view spec) {
    FontFace face;
    size_t hash = spec.rfind('#');
    if (hash != std::string_view::npos && hash + 1 < spec.size()) {
        int index = 0;
        auto [end, ec] = std::from_chars(spec.data() + hash + 1, spec.data() + spec.size(), index);
        // The whole tail after the last '#' must be a non-negative number. "a.ttc#2" gives file
        // a.ttc and face 2, while "a#b.ttf" keeps its full name and face 0.
        if (ec == std::errc{} && end == spec.data() + spec.size() && index >= 0) {
            face.index = index;
            spec = spec.substr(0, hash);
        }
    }
    face.file = std::filesystem::path(std::string(spec));
    return face;
}

std::filesystem::path FontTable::Locate(const std::filesystem::path& file) const {
    if (file.is_absolute() || file.empty()) return file;
    for (const auto& folder : searchFolders_)
        if (Exists(folder / file)) return folder / file;
    // A file found in no folder stays relative, so the failure shows up only when the font is
    // opened.
    return file;
}

void FontTable::Add(std::string name, std::string_view regular, std::string_view bold) {
    FontEntry entry;
    entry.regular = FontFace::Parse(regular);
    entry.regular.file = Locate(entry.regular.file);
    if (!bold.empty()) {
        entry.bold = FontFace::Parse(bold);
        entry.bold->file = Locate(entry.bold->file);
    }
    // Adding a name again replaces its whole entry, including a bold face the new call leaves out.
    fonts_.insert_or_assign(std::move(name), std::move(entry));
}

const FontEntry* FontTable::Find(std::string_view name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second;
}

const FontEntry* FontTable::Resolve(std::string_view name) const {
    if (const FontEntry* e = Find(name)) return e;
    if (const FontEntry* e = Find(default_)) return e;
    // With neither the name nor the default present, the entry whose name sorts first is used, so
    // only an empty table gives null.
    return fonts_.empty() ? nullptr : &fonts_.begin()->second;
}

std::vector<std::string> FontTable::FallbackOrder() const {
    std::vector<std::string> order;
    auto push = [&](const std::string& n) {
        // A default or fallback that was named but never added is left out, so every name returned
        // can be found.
        if (!Find(n)) return;
        for (const auto& o : order)
            if (o == n) return;
        order.push_back(n);
    };
    push(default_);
    for (const auto& f : fallbacks_) push(f);
    return order;
}

std::vector<std::string> FontTable::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : fonts_) out.push_back(name);
    return out;
}

FontTable FontTable::SystemDefaults() {
    FontTable table;
    table.AddSearchFolder(kDejaVu);
    table.AddSearchFolder(kNoto);
    if (Exists(kDejaVu / "DejaVuSans.ttf")) {
        table.Add("DejaVuSans", "DejaVuSans.ttf",
                  Exists(kDejaVu / "DejaVuSans-Bold.ttf") ? "DejaVuSans-Bold.ttf" : "");
        table.SetDefault("DejaVuSans");
    }
    if (Exists(kNoto / "NotoSansCJK-Regular.ttc")) {
        table.Add("NotoSansCJK", "NotoSansCJK-Regular.ttc",
                  Exists(kNoto / "NotoSansCJK-Bold.ttc") ? "NotoSansCJK-Bold.ttc" : "");
        // The CJK font becomes the default only when DejaVuSans was not found above.
        if (table.defaultFont().empty()) table.SetDefault("NotoSansCJK");
        table.AddFallback("NotoSansCJK");
    }
    return table;
}

}  // namespace engine::sdl
