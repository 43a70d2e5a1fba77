/*
 * Reads named character looks out of one JSON file and turns them into FigureLook values.
 * ReadLooks loads the file and checks its outer shape, LookFields takes the raw values of one
 * entry, and LookOf checks them and lays them over the figure's defaults. Failures leave as
 * ContentError with the path of the faulty place. Nothing is cached: each lookup loads and parses
 * the file again, so code that needs many looks should read them in one pass.
 */
#include "scenes/character_looks.h"

#include <cstdio>

#include "platform/store/errors.h"
#include "platform/store/json_document.h"
#include "platform/store/resources.h"

namespace verdict {

namespace {

constexpr const char* kFile = "characters.json";

// Marked noreturn so that functions such as ParseHair can end in this call without a return value.
[[noreturn]] void Broken(const std::string& where, const std::string& what) {
    throw engine::ContentError(std::string(kFile) + ": " + where + ": " + what);
}

engine::Color ParseColor(const std::string& text, const std::string& where) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    int read = 0;
    // The text length picks the form with or without alpha. sscanf does not count %n in its
    // result, so the position is checked apart: "#a0b1cz" still converts three numbers, but stops
    // after 6 characters and is refused.
    bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &read) == 3 &&
               read == 7) ||
              (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &read) == 4 &&
               read == 9);
    if (!ok) Broken(where, "expected a colour like \"#a0b1c2\", found \"" + text + "\"");
    // Scales 0..255 to 0..1. "#a0b1c2" gives 160, 177 and 194, so about 0.63, 0.69 and 0.76, with
    // alpha 1 because a starts at 255.
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
}

engine::FigureLook::Hair ParseHair(const std::string& text, const std::string& where) {
    using Hair = engine::FigureLook::Hair;
    if (text == "short") return Hair::Short;
    if (text == "long") return Hair::Long;
    if (text == "bun") return Hair::Bun;
    if (text == "bald") return Hair::Bald;
    Broken(where, "hair is short, long, bun or bald, found \"" + text + "\"");
}

// The written fields of one look, as text first so the colours can be checked.
struct LookFields {
    // An empty string means the field was not written, which lets LookOf leave the default in
    // place.
    std::string hair, skin, hairColor, shirt, jacket, trousers, shoes;
    float height = 0, build = 0;
    bool child = false, skirt = false;
    // A bool has no spare value for "not written", so presence is recorded separately. Without
    // these flags an absent field would look the same as a written false.
    bool hasChild = false, hasSkirt = false;

    void ReadFields(engine::JsonFields& f) {
        f.Field("hair", hair);
        // The table pairs a JSON key with the member it fills. A new colour needs a line here and
        // another in LookOf.
        for (auto [key, field] : {std::pair{"skin", &skin},
                                  {"hairColor", &hairColor},
                                  {"shirt", &shirt},
                                  {"jacket", &jacket},
                                  {"trousers", &trousers},
                                  {"shoes", &shoes}})
            f.Field(key, *field);
        f.Field("height", height);
        f.Field("build", build);
        hasChild = f.Has("child");
        hasSkirt = f.Has("skirt");
        f.Field("child", child);
        f.Field("skirt", skirt);
    }
};

nlohmann::json ReadLooks(const engine::TextResources& data) {
    auto text = data.Load(kFile);
    if (!text) throw engine::ContentError(std::string(kFile) + ": the file is missing");
    auto json = engine::ParseJson(*text, kFile);
    if (!json.is_object() || !json.contains("looks") || !json["looks"].is_object())
        Broken("$.looks", "expected an object of looks by name");
    // The document is local, so its inner object is moved out and not copied.
    return std::move(json["looks"]);
}

// One look of the file, read (a ContentError names its place in the file).
engine::FigureLook LookOf(const nlohmann::json& json, std::string_view name);

}  // namespace

bool HasCharacterLook(std::string_view name) {
    return HasCharacterLook(engine::Resources(), name);
}

// Tells whether the name is present, not whether the look is valid: an entry with a bad colour
// still counts and fails later in CharacterLook.
bool HasCharacterLook(const engine::TextResources& data, std::string_view name) {
    return ReadLooks(data).contains(std::string(name));
}

engine::FigureLook CharacterLook(std::string_view name) {
    return CharacterLook(engine::Resources(), name);
}

engine::FigureLook CharacterLook(const engine::TextResources& data, std::string_view name) {
    auto looks = ReadLooks(data);
    auto it = looks.find(std::string(name));
    if (it == looks.end()) Broken("$.looks." + std::string(name), "no look of that name");
    return LookOf(*it, name);
}

std::vector<std::string> ReadEveryCharacterLook(
    const engine::TextResources& data, const std::function<void(const engine::ContentError&)>& broken) {
    std::vector<std::string> names;
    nlohmann::json looks;
    try {
        looks = ReadLooks(data);
    } catch (const engine::ContentError& e) {
        // With an unreadable file there are no looks to go through, so the error is reported once
        // and the list comes back empty.
        broken(e);
        return names;
    }
    for (const auto& [name, look] : looks.items()) {
        // The name is added before the look is read, so the result also includes the names of
        // broken looks.
        names.push_back(name);
        try {
            // The look is thrown away; the call is made for the errors it raises. Catching inside
            // the loop lets the remaining looks be read after a broken one.
            LookOf(look, name);
        } catch (const engine::ContentError& e) {
            broken(e);
        }
    }
    return names;
}

namespace {

engine::FigureLook LookOf(const nlohmann::json& json, std::string_view name) {
    const std::string where = "$.looks." + std::string(name);
    LookFields f;
    try {
        engine::ReadJson(json, f, kFile);
    } catch (const engine::ContentError& e) {
        // The look was read on its own: its paths start at "$"; say where it sits in the file.
        std::string message = e.what();
        const std::string root = std::string(kFile) + ": $";
        // Swaps the local root for the full path: for a look called "judge", "characters.json:
        // $.height" becomes "characters.json: $.looks.judge.height". A message that does not start
        // with the local root passes unchanged.
        if (message.starts_with(root))
            message = std::string(kFile) + ": " + where + message.substr(root.size());
        throw engine::ContentError(message);
    }

    // Starts from the figure's defaults, and the lines below overwrite just what the file wrote.
    engine::FigureLook look;
    if (!f.hair.empty()) look.hair = ParseHair(f.hair, where + ".hair");
    auto color = [&](const std::string& value, const char* key, engine::Color& out) {
        if (!value.empty()) out = ParseColor(value, where + "." + key);
    };
    color(f.skin, "skin", look.skin);
    color(f.hairColor, "hairColor", look.hairColor);
    color(f.shirt, "shirt", look.shirt);
    color(f.jacket, "jacket", look.jacket);
    color(f.trousers, "trousers", look.trousers);
    color(f.shoes, "shoes", look.shoes);
    // Negative sizes are an error, but 0 is treated as not written, so "height": 0 keeps the
    // default height.
    if (f.height < 0 || f.build < 0) Broken(where, "height and build must not be negative");
    if (f.height > 0) look.height = f.height;
    if (f.build > 0) look.build = f.build;
    // Goes by presence, so a written false also overrides the default.
    if (f.hasChild) look.child = f.child;
    if (f.hasSkirt) look.skirt = f.skirt;
    return look;
}

}  // namespace

}  // namespace verdict
