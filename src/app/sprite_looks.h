// Pictures for the game's own sprite names, painted in code until the game ships image files
// (a PNG at data/sprites/<name>.png always wins):
//   "gavel", "stamp", "speech_balloon"
//   "photo/<location>"  the accused's photo on the case file and the special-case offer, drawn
//                       from the accused's look ("<location>_accused", else the generic "accused")
//   "<item name>"       the icon of every evidence item and decoy of data/evidence/items.json
//                       (its name in lower case), drawn from the item's 3D look
#pragma once

#include <filesystem>

#include "platform/sdl/pixel_image.h"

namespace verdict {

// Reads the looks from `dataDir`. Safe to call more than once.
void RegisterGameSpriteArt(const std::filesystem::path& dataDir);

// The pictures themselves (the accused's photo for a location; an item's icon by name), with the
// size they are registered at. An unknown item gives an empty picture.
engine::sdl::PixelImage PaintAccusedPhoto(const std::filesystem::path& dataDir, std::string_view location);
engine::sdl::PixelImage PaintEvidenceIcon(const std::filesystem::path& dataDir, std::string_view itemName);

}  // namespace verdict
