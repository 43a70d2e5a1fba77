// Pieces both bonus halls share: the room with the judge's bench in front of the camera, and the
// gavel with its rest, raised and struck poses and its blow.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace verdict::bonus_kit {

inline constexpr float kBenchTop = 1.42f;  // world height of the bench's top

// Floor, back and side walls, and the bench just in front of the camera (world origin at the
// middle of the floor in front of the bench, +Z away from the judge).
engine::GameObject* BuildRoom(engine::GameObject& root, engine::Color wall, engine::Color floor);

// A node at a floor point (world, under `parent` at the origin) facing along `facing`.
engine::GameObject* FloorMark(std::string name, engine::GameObject* parent, engine::Vec3 at,
                              engine::Vec3 facing);

struct GavelParts {
    engine::GameObject* gavel = nullptr;  // its pivot is the judge's hand end of the handle
    engine::GameObject* rest = nullptr;   // the three poses, siblings of the gavel
    engine::GameObject* raised = nullptr;
    engine::GameObject* struck = nullptr;
    engine::AudioSource* blow = nullptr;  // one blow of the gavel
};
// A gavel and its sound block on the bench top at `position` (world), turned by `yaw` degrees.
GavelParts BuildGavel(engine::GameObject& root, engine::Vec3 position, float yaw);

}  // namespace verdict::bonus_kit
