/*
 * Turns the office's JSON description into scene objects the lobby can drive. ReadOfficeLook
 * parses the file and throws at the first bad entry. BuildLobbyOffice repeats none of those
 * checks, so a look made any other way must meet the same rules. Decorations are built hidden and
 * registered with the Office component in file order, and camera poses become marker transforms.
 * The caller's camera starts at the resting marker, which Office also holds as its default.
 */
#include "scenes/lobby_office.h"

#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/store/errors.h"
#include "platform/store/resources.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict {

namespace kit = pretrial_kit;

namespace {

constexpr const char* kLookFile = "office/office.json";

// Positions, rotations, poses and colours arrive as lists of any length, while the builder needs
// three components from each. `where` is the JSON path that ends up in the error text.
void CheckThree(const std::vector<float>& v, const std::string& where) {
    if (v.size() != 3) throw engine::ContentError(where + ": expected three numbers");
}

void CheckPose(const CameraPoseDef& pose, const std::string& where) {
    CheckThree(pose.from, where + ".from");
    CheckThree(pose.to, where + ".to");
}

// A marker transform at the pose, looking at its target.
engine::Transform* PoseMarker(std::string name, engine::GameObject* parent, const CameraPoseDef& pose) {
    // Facing gets the direction from eye to target, not the target itself: the default pose, from
    // (0, 1.6, -4) to (0, 1, 0), gives (0, -0.6, 4).
    const engine::Vec3 from = V3(pose.from);
    auto* marker = kit::Node(std::move(name), parent);
    marker->transform().SetPosition(from);
    marker->transform().SetRotation(kit::Facing(V3(pose.to) - from));
    return &marker->transform();
}

}  // namespace

void CameraPoseDef::ReadFields(engine::JsonFields& f) {
    f.Field("from", from);
    f.Field("to", to);
    f.Field("fieldOfView", fieldOfView);
}

void DecorationDef::ReadFields(engine::JsonFields& f) {
    f.Field("name", name);
    f.Field("position", position);
    f.Field("rotation", rotation);
    f.Field("parts", parts);
    f.Field("view", view);
}

void GlowDef::ReadFields(engine::JsonFields& f) {
    f.Field("color", color);
    f.Field("count", count);
    f.Field("speed", speed);
    f.Field("size", size);
    f.Field("lifetime", lifetime);
}

void OfficeLook::ReadFields(engine::JsonFields& f) {
    f.Field("room", room);
    f.Field("decorations", decorations);
    f.Field("restCamera", restCamera);
    f.Field("tour", tour);
    f.Field("center", center);
    f.Field("glow", glow);
}

OfficeLook ReadOfficeLook() {
    // The defaults would pass the checks below, so the builder can use this look as it stands: no
    // room parts, decorations or tour stops, and the resting pose and glow from the member
    // initialisers.
    if (!engine::HasResources()) return {};
    auto text = engine::Resources().Load(kLookFile);
    if (!text) throw engine::ContentError(std::string(kLookFile) + ": the office's look is missing");
    auto look = engine::ParseJsonAs<OfficeLook>(*text, kLookFile);
    // The checks below get a path built on this prefix, so a short list in the third decoration
    // reads "office/office.json: $.decorations[2].position: expected three numbers".
    const std::string file = std::string(kLookFile) + ": $";
    for (size_t i = 0; i < look.room.size(); ++i)
        CheckSolidPart(look.room[i], file + ".room[" + std::to_string(i) + "]");
    for (size_t d = 0; d < look.decorations.size(); ++d) {
        const auto& deco = look.decorations[d];
        const std::string where = file + ".decorations[" + std::to_string(d) + "]";
        if (deco.parts.empty())
            throw engine::ContentError(where + ".parts: a decoration needs at least one part");
        CheckThree(deco.position, where + ".position");
        CheckThree(deco.rotation, where + ".rotation");
        CheckPose(deco.view, where + ".view");
        for (size_t p = 0; p < deco.parts.size(); ++p)
            CheckSolidPart(deco.parts[p], where + ".parts[" + std::to_string(p) + "]");
    }
    CheckPose(look.restCamera, file + ".restCamera");
    for (size_t t = 0; t < look.tour.size(); ++t)
        CheckPose(look.tour[t], file + ".tour[" + std::to_string(t) + "]");
    CheckThree(look.center, file + ".center");
    CheckThree(look.glow.color, file + ".glow.color");
    return look;
}

LobbyOfficeParts BuildLobbyOffice(const OfficeLook& look, engine::Camera& camera) {
    LobbyOfficeParts parts;
    auto* root = engine::GameObject::Create("Office");
    auto& office = root->AddComponent<Office>();
    parts.office = &office;

    auto* room = kit::Node("Room", root);
    BuildSolidParts(*room, look.room);

    auto* pieces = kit::Node("Decorations", root);
    for (size_t i = 0; i < look.decorations.size(); ++i) {
        const auto& def = look.decorations[i];
        // An unnamed piece is numbered from 1, so index 2 becomes "Decoration3" and its marker
        // "View Decoration3".
        auto* piece = kit::Node(def.name.empty() ? "Decoration" + std::to_string(i + 1) : def.name, pieces,
                                V3(def.position), V3(def.rotation));
        BuildSolidParts(*piece, def.parts);
        // The viewpoint sits beside the piece, not under it: a hidden piece hides its children.
        engine::Transform* view = PoseMarker("View " + piece->name(), pieces, def.view);
        piece->SetActive(false);
        office.decorations.push_back({piece, view});
    }

    parts.restPose = PoseMarker("RestCamera", root, look.restCamera);
    auto* tour = kit::Node("Tour", root);
    for (size_t t = 0; t < look.tour.size(); ++t)
        parts.tourStops.push_back(PoseMarker("Stop" + std::to_string(t + 1), tour, look.tour[t]));
    parts.center = &kit::Node("Center", root, V3(look.center))->transform();

    auto* glow = kit::Node("Glow", root);
    auto& fx = glow->AddComponent<engine::ParticleEffect>();
    fx.duration = 0.4f;
    fx.count = look.glow.count;
    fx.speed = look.glow.speed;
    fx.size = look.glow.size;
    fx.lifetime = look.glow.lifetime;
    // The look gives three colour numbers, so alpha is fixed at 1. The direct indexing relies on
    // ReadOfficeLook having checked the length.
    fx.color = {look.glow.color[0], look.glow.color[1], look.glow.color[2], 1};
    fx.sprite = "star";
    office.glowFX = &fx;

    office.mainCamera = &camera;
    office.defaultCamera = parts.restPose;
    // The camera copies the marker, so it starts exactly at defaultCamera. Field of view has to
    // come from the look, as PoseMarker sets position and rotation only.
    camera.transform().SetPosition(parts.restPose->position());
    camera.transform().SetRotation(parts.restPose->rotation());
    camera.fieldOfView = look.restCamera.fieldOfView;
    return parts;
}

}  // namespace verdict
