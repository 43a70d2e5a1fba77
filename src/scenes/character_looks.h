// The looks of the game's people (skin, hair, clothes, height, child size), read from
// data/characters.json by name:
//
//   {"looks": {"secretary": {"hair": "bun", "hairColor": "#733f1f", "jacket": "#8c2938",
//                            "skirt": true, "height": 1.68}, ...}}
//
// Colours are "#rrggbb" or "#rrggbbaa"; a field left out keeps the figure's default.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/figure.h"
#include "platform/store/errors.h"
#include "platform/store/text_resources.h"

namespace verdict {

// The look named `name`. Throws ContentError for a malformed file, an unknown name or a bad
// value, naming the file and the place.
engine::FigureLook CharacterLook(std::string_view name);
// Whether the file has a look of that name (ContentError for a malformed file).
bool HasCharacterLook(std::string_view name);
// The same from another data folder than the installed one.
engine::FigureLook CharacterLook(const engine::TextResources& data, std::string_view name);
bool HasCharacterLook(const engine::TextResources& data, std::string_view name);
// Reads the file once and every look in it; returns their names and hands each look that does
// not read (or the malformed file) to `broken`.
std::vector<std::string> ReadEveryCharacterLook(
    const engine::TextResources& data, const std::function<void(const engine::ContentError&)>& broken);

}  // namespace verdict
