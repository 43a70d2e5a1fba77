// The lobby's office: the judge's room with every decoration the player can buy (hidden until
// bought), each with the viewpoint its purchase flies the camera to, the camera's resting pose,
// the stops of the room tour and the glow of a new piece. Looks come from data/office/office.json.
#pragma once

#include <string>
#include <vector>

#include "economy/office.h"
#include "platform/core/game_object.h"
#include "platform/store/json_reader.h"
#include "scenes/solid_parts.h"

namespace verdict {

struct CameraPoseDef {
    std::vector<float> from{0, 1.6f, -4};
    std::vector<float> to{0, 1, 0};
    float fieldOfView = 60;
    void ReadFields(engine::JsonFields& f);
};

struct DecorationDef {
    std::string name;
    std::vector<float> position{0, 0, 0};
    std::vector<float> rotation{0, 0, 0};
    std::vector<SolidPartDef> parts;
    CameraPoseDef view;  // where the camera shows the piece from when it is bought
    void ReadFields(engine::JsonFields& f);
};

struct GlowDef {
    std::vector<float> color{1, 0.9f, 0.5f};
    int count = 40;
    float speed = 1.6f;
    float size = 0.08f;
    float lifetime = 0.8f;
    void ReadFields(engine::JsonFields& f);
};

struct OfficeLook {
    std::vector<SolidPartDef> room;
    std::vector<DecorationDef> decorations;
    CameraPoseDef restCamera;
    std::vector<CameraPoseDef> tour;
    std::vector<float> center{0, 1, 2.5f};
    GlowDef glow;
    void ReadFields(engine::JsonFields& f);
};

// Reads and checks the look (ContentError naming the file and the place). Without a data
// folder: an empty room.
OfficeLook ReadOfficeLook();

struct LobbyOfficeParts {
    Office* office = nullptr;
    engine::Transform* restPose = nullptr;
    engine::Transform* center = nullptr;
    std::vector<engine::Transform*> tourStops;
};

// Builds the room under a new object "Office" and puts `camera` at the resting pose.
LobbyOfficeParts BuildLobbyOffice(const OfficeLook& look, engine::Camera& camera);

}  // namespace verdict
