// Small builders shared by the pre-trial scene prefabs: marker transforms and cameras, low-poly
// solids and flat sprites, and interface elements that stay over a point of the 3D world.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace verdict::pretrial_kit {

// An empty node at a local pose.
engine::GameObject* Node(std::string name, engine::GameObject* parent, engine::Vec3 position = {},
                         engine::Vec3 euler = {});
// A solid: a mesh of the shape, size and colour at a local pose.
engine::GameObject* Solid(std::string name, engine::GameObject* parent, engine::MeshRenderer::Shape shape,
                          engine::Vec3 position, engine::Vec3 size, engine::Color color,
                          engine::Vec3 euler = {});
// A box cut into nx * ny * nz equal blocks, so big surfaces (floors, walls, desk tops) sort well
// against the small things lying on them.
engine::GameObject* TiledBox(std::string name, engine::GameObject* parent, engine::Vec3 center,
                             engine::Vec3 size, engine::Color color, int nx, int ny, int nz);
// The shell of a box room on the local floor (y = 0): "Floor", "BackWall", "LeftWall" and
// "RightWall", tiled so the things in the room sort well against them.
struct RoomShell {
    float width = 0, height = 0;   // world units across X and up; the side walls at ±width / 2
    float depth = 0, centerZ = 0;  // the floor's and the side walls' length along Z, and their middle
    float backZ = 0;               // where the back wall stands
    int sideBlocks = 6;            // blocks along each side wall
    engine::Color floor, wall;
};
void BuildRoomShell(engine::GameObject* room, const RoomShell& shell);
// A flat sprite facing the local -Z axis.
engine::SpriteRenderer* Sprite(std::string name, engine::GameObject* parent, engine::Vec3 position,
                               engine::Vec2 size, std::string sprite,
                               engine::Color color = engine::Color::White(), engine::Quat rotation = {});
// A camera pose that is never drawn from (its camera is disabled), looking from `position` at `target`.
engine::Camera* CameraMarker(std::string name, engine::GameObject* parent, engine::Vec3 position,
                             engine::Vec3 target, float fieldOfView);
// A camera marker under `root` where the main camera is put whenever `root` becomes active (the
// phase's first view).
engine::Camera* FirstView(std::string name, engine::GameObject& root, engine::Vec3 position,
                          engine::Vec3 target, float fieldOfView);
// The game's sound effect `name`; null when it is not there (as in tests of single parts).
engine::AudioClipRef SoundClip(std::string_view name);
// An audio source on `owner` with the sound effect `name`.
engine::AudioSource* SoundEffect(engine::GameObject* owner, std::string_view name, bool loop = false);
// The rotation that looks along `direction` with +Y up (or +Z up when looking straight down).
engine::Quat Facing(engine::Vec3 direction);
// Lying flat, face up (sprites and quads face -Z).
engine::Quat FaceUp();

// Keeps an interface element (a child of a full-screen canvas) over a point of the world as the
// main camera sees it. With worldWidth set, it is scaled so its width covers that many world
// units there; with worldHeight set too, no more than its height covers that many world units
// along the target's forward axis, so an element laid on a surface seen at a slant stays within
// that stretch of it. It shows only while `shownWith` (when set) is active and `hiddenWith` (when
// set) is not, and never behind the camera.
class WorldAnchoredElement : public engine::Component {
public:
    engine::Handle<engine::Transform> target;
    engine::Vec3 offset{};  // in the target's local units
    float worldWidth = 0;   // world units across the element's width; 0: its own size
    float worldHeight = 0;  // world units along the target's forward axis; 0: no limit
    engine::Handle<engine::GameObject> shownWith;
    engine::Handle<engine::GameObject> hiddenWith;
    // Half the size (canvas px) of what hangs on the element, kept inside the canvas when the
    // anchor nears an edge; zero: follows the anchor anywhere.
    engine::Vec2 keepOnScreen{};

    void Place();
    std::string TypeName() const override { return "WorldAnchoredElement"; }

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};

// Slides a 3D balloon sideways, as the main camera sees it, just enough to keep it whole on the
// canvas: a view that shows several speakers at once (the judge's, the gavel game's) would
// otherwise cut the outer balloons at the screen's edges. It stands at its own place whenever
// the view allows, and stays there when the view does not show it at all. Put it before the
// texts anchored to it, so they follow in the same frame.
class KeepInView : public engine::Component {
public:
    engine::Vec2 size{1, 1};  // world units of the sprite across its local X and Y
    float margin = 24;        // canvas px kept free at each side

    std::string TypeName() const override { return "KeepInView"; }

protected:
    void LateUpdate() override;

private:
    engine::Vec3 home_{};  // its own local position
    bool homeKnown_ = false;
};

// Puts the main camera at a marker's pose whenever its object becomes active (a phase's first view).
class PlaceCameraOnEnable : public engine::Component {
public:
    engine::Handle<engine::Camera> marker;
    std::string TypeName() const override { return "PlaceCameraOnEnable"; }

protected:
    void OnEnable() override;
};

}  // namespace verdict::pretrial_kit
