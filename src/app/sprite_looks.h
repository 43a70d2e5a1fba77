// Pictures for the game's own sprite names, painted in code until the game ships image files
// (a PNG at data/sprites/<name>.png always wins). Names: "gavel", "stamp", "speech_balloon".
#pragma once

namespace verdict {

// Safe to call more than once.
void RegisterGameSpriteArt();

}  // namespace verdict
