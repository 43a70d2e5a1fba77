// Pictures of the courtroom's sprite names, painted in code: "balloon", "prison_bars" and the six
// execution icons "execution_electric", "execution_fire", "execution_rope", "execution_pill",
// "execution_dynamite", "execution_gun".
#pragma once

namespace verdict {

void RegisterCourtSpriteArt();

}  // namespace verdict
