// FontTable: the font files behind the font names the interface uses. Every language names
// its font in the shipped language table; the app fills this table from it. A character the
// chosen font lacks is drawn with the first fallback font that has it, so a CJK line never
// shows empty boxes, whatever font a text asked for.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct FontFace {
    std::filesystem::path file;
    int index = 0;  // face inside a collection (.ttc)
    bool operator==(const FontFace&) const = default;
    // "NotoSansCJK-Regular.ttc#2" is face 2 of that collection.
    static FontFace Parse(std::string_view spec);
};

struct FontEntry {
    FontFace regular;
    std::optional<FontFace> bold;  // none: bold is drawn by emboldening the regular face
};

class FontTable {
public:
    // Relative files are looked up in each search folder in turn (then kept as given).
    void Add(std::string name, std::string_view regular, std::string_view bold = {});
    void SetDefault(std::string name) { default_ = std::move(name); }
    void AddFallback(std::string name) { fallbacks_.push_back(std::move(name)); }
    void AddSearchFolder(std::filesystem::path folder) { searchFolders_.push_back(std::move(folder)); }

    // The entry of a name; the default font for an empty or unknown name; null when neither exists.
    const FontEntry* Resolve(std::string_view name) const;
    const FontEntry* Find(std::string_view name) const;
    const std::string& defaultFont() const { return default_; }
    // The default font first, then the fallbacks, without repeats.
    std::vector<std::string> FallbackOrder() const;
    std::vector<std::string> Names() const;
    bool empty() const { return fonts_.empty(); }

    // The fonts of fonts-dejavu-core and fonts-noto-cjk where they are installed: "DejaVuSans"
    // (default) and "NotoSansCJK" (fallback).
    static FontTable SystemDefaults();

private:
    std::filesystem::path Locate(const std::filesystem::path& file) const;

    std::map<std::string, FontEntry, std::less<>> fonts_;
    std::string default_;
    std::vector<std::string> fallbacks_;
    std::vector<std::filesystem::path> searchFolders_;
};

}  // namespace engine::sdl
