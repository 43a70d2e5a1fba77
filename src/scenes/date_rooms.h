// The places of the six dates, built into a date phase: each room has the date's seat at the
// origin (she faces +Z, the judge's side) and says where the judge's eyes are.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace verdict::date_rooms {

struct View {
    engine::Vec3 eye, target;
    float fieldOfView = 55;
};

View Restaurant(engine::GameObject& root);  // date 1: a table for two by the window
View CoffeeShop(engine::GameObject& root);  // date 2: her café after closing
View LivingRoom(engine::GameObject& root);  // date 3: a sofa, popcorn and the TV
View Rooftop(engine::GameObject& root);     // date 4: a roof over the city at night
View Park(engine::GameObject& root);        // date 5: a bench and a picnic at sunset
View Karaoke(engine::GameObject& root);     // date 6: a booth in a karaoke bar

// Date 3: where the TV's screen is, for the camera's turn to it.
inline constexpr engine::Vec3 kTvScreen{2.55f, 1.05f, 0.7f};

}  // namespace verdict::date_rooms
