/*
 * Builds scene objects from nodes, meshes, sprites and marker cameras, and holds the components
 * that tie such objects to the main camera while the scene runs. The object builders go through
 * Node, so the poses they take are local to the parent handed in. FirstView stores a pose in a
 * disabled camera, and PlaceCameraOnEnable later copies that pose to the main camera.
 * WorldAnchoredElement and KeepInView start from the world instead: they project points through
 * the main camera each LateUpdate and compare the results with canvas sizes, so screen and canvas
 * pixels are treated as one unit.
 */
#include "scenes/pretrial_scene_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_system.h"
#include "platform/core/rect_transform.h"

namespace verdict::pretrial_kit {

using engine::GameObject;
using engine::Vec3;

GameObject* Node(std::string name, GameObject* parent, Vec3 position, Vec3 euler) {
    auto* go = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    go->transform().localPosition = position;
    go->transform().localRotation = engine::Quat::Euler(euler);
    return go;
}

GameObject* Solid(std::string name, GameObject* parent, engine::MeshRenderer::Shape shape, Vec3 position,
                  Vec3 size, engine::Color color, Vec3 euler) {
    auto* go = Node(std::move(name), parent, position, euler);
    auto& mesh = go->AddComponent<engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    return go;
}

GameObject* TiledBox(std::string name, GameObject* parent, Vec3 center, Vec3 size, engine::Color color,
                     int nx, int ny, int nz) {
    auto* node = Node(std::move(name), parent, center);
    const Vec3 block{size.x / float(nx), size.y / float(ny), size.z / float(nz)};
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k) {
                // Block centres run from half a block inside one face to half a block inside the
                // other, relative to the node at the box's middle. With size.x = 6 and nx = 6 a
                // block is 1 wide, so i = 0 gives 0.5 - 3 = -2.5 and i = 5 gives 2.5.
                const Vec3 at = Vec3{block.x * (float(i) + 0.5f), block.y * (float(j) + 0.5f),
                                     block.z * (float(k) + 0.5f)} -
                                size * 0.5f;
                Solid("Block", node, engine::MeshRenderer::Shape::Box, at, block, color);
            }
    return node;
}

void BuildRoomShell(GameObject* room, const RoomShell& s) {
    // The floor box is 0.1 thick and centred at -0.05, which puts its top at y = 0, where the
    // walls begin. Its block counts are the truncated width and depth: 7.5 gives 7 blocks of about
    // 1.07, and a size under 1 gives no blocks.
    const float halfWidth = s.width / 2, halfHeight = s.height / 2;
    TiledBox("Floor", room, {0, -0.05f, s.centerZ}, {s.width, 0.1f, s.depth}, s.floor, int(s.width), 1,
             int(s.depth));
    TiledBox("BackWall", room, {0, halfHeight, s.backZ}, {s.width, s.height, 0.1f}, s.wall, 6, 3, 1);
    TiledBox("LeftWall", room, {-halfWidth, halfHeight, s.centerZ}, {0.1f, s.height, s.depth}, s.wall, 1, 3,
             s.sideBlocks);
    TiledBox("RightWall", room, {halfWidth, halfHeight, s.centerZ}, {0.1f, s.height, s.depth}, s.wall, 1, 3,
             s.sideBlocks);
}

engine::SpriteRenderer* Sprite(std::string name, GameObject* parent, Vec3 position, engine::Vec2 size,
                               std::string sprite, engine::Color color, engine::Quat rotation) {
    auto* go = Node(std::move(name), parent, position);
    go->transform().localRotation = rotation;
    auto& renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer.size = size;
    renderer.sprite = std::move(sprite);
    renderer.color = color;
    return &renderer;
}

engine::Quat Facing(Vec3 direction) {
    // An up vector parallel to the view direction leaves the roll undefined, so directions within
    // about 2.6 degrees of vertical, up or down, use +Z instead.
    Vec3 d = direction.Normalized();
    const bool vertical = std::fabs(d.y) > 0.999f;
    return engine::Quat::LookRotation(d, vertical ? Vec3{0, 0, 1} : Vec3::Up());
}

engine::Quat FaceUp() {
    return Facing({0, -1, 0});
}

engine::Camera* CameraMarker(std::string name, GameObject* parent, Vec3 position, Vec3 target,
                             float fieldOfView) {
    auto* go = Node(std::move(name), parent, position);
    // Position and target are both in the parent's space, so their difference is already the local
    // direction; they must not coincide.
    go->transform().localRotation = Facing(target - position);
    auto& camera = go->AddComponent<engine::Camera>();
    camera.fieldOfView = fieldOfView;
    camera.SetEnabled(false);
    return &camera;
}

engine::Camera* FirstView(std::string name, GameObject& root, Vec3 position, Vec3 target, float fieldOfView) {
    auto* marker = CameraMarker(std::move(name), &root, position, target, fieldOfView);
    // The marker is a child of root, so the stored view moves along with the phase.
    root.AddComponent<PlaceCameraOnEnable>().marker = marker;
    return marker;
}

engine::AudioClipRef SoundClip(std::string_view name) {
    auto* audio = engine::AudioSystem::current;
    return audio ? audio->clips().Find(name) : nullptr;
}

engine::AudioSource* SoundEffect(GameObject* owner, std::string_view name, bool loop) {
    auto& source = owner->AddComponent<engine::AudioSource>();
    source.loop = loop;
    source.SetClip(SoundClip(name));
    return &source;
}

void WorldAnchoredElement::Place() {
    auto* rect = gameObject().rectTransform();
    auto* camera = engine::Camera::main();
    auto* anchor = target.get();
    // With any of the three gone the element keeps its last placement and scale.
    if (!rect || !camera || !anchor) return;
    // Both anchors sit at the canvas origin, so anchoredPosition can take the projected pixels as
    // they are.
    rect->anchorMin = rect->anchorMax = {0, 0};
    const bool allowed =
        (!shownWith || shownWith->activeInHierarchy()) && (!hiddenWith || !hiddenWith->activeInHierarchy());
    const Vec3 world = anchor->TransformPoint(offset);
    const Vec3 screen = camera->WorldToScreenPoint(world);
    // Hiding by scale leaves the object active, so a later LateUpdate can show it again.
    if (!allowed || screen.z <= camera->nearClip) {
        rect->localScale = Vec3::Zero();  // hidden: nothing to see, nothing to press
        return;
    }
    rect->anchoredPosition = {screen.x, screen.y};
    if (keepOnScreen.x > 0 || keepOnScreen.y > 0) {
        const engine::Vec2 canvas = engine::RectTransform::canvasSize;
        // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
        // does not allow. On a canvas 100 wide with keepOnScreen.x = 60 both bounds become 60.
        // Setting one axis clamps the other too, to the canvas itself when its own value is 0.
        rect->anchoredPosition.x =
            std::clamp(screen.x, keepOnScreen.x, std::max(keepOnScreen.x, canvas.x - keepOnScreen.x));
        rect->anchoredPosition.y =
            std::clamp(screen.y, keepOnScreen.y, std::max(keepOnScreen.y, canvas.y - keepOnScreen.y));
    }
    float scale = 1;
    if (worldWidth > 0 && rect->sizeDelta.x > 0) {
        // Steps along the camera's right axis, so the measured width does not depend on how the
        // target is turned. If worldWidth covers 150 px and the element is 600 px wide, the scale
        // is 0.25.
        const Vec3 edge = camera->WorldToScreenPoint(world + camera->transform().right() * worldWidth);
        scale = std::fabs(edge.x - screen.x) / rect->sizeDelta.x;
        if (worldHeight > 0 && rect->sizeDelta.y > 0) {
            const Vec3 end =
                camera->WorldToScreenPoint(world + anchor->TransformDirection(Vec3::Forward()) * worldHeight);
            // The forward axis may run in any direction on screen, hence the hypot. If the stretch
            // covers 86 px and the element is 430 px high, the limit is 0.2, which wins over a
            // width scale of 0.25.
            scale = std::min(scale, std::hypot(end.x - screen.x, end.y - screen.y) / rect->sizeDelta.y);
        }
    }
    rect->localScale = {scale, scale, 1};
}

void KeepInView::LateUpdate() {
    engine::Transform& t = transform();
    // Home is taken once, at the first LateUpdate; a local position set from elsewhere after that
    // is overwritten.
    if (!homeKnown_) {
        home_ = t.localPosition;
        homeKnown_ = true;
    }
    // Going home before measuring keeps the last frame's shift from adding to this one, and leaves
    // the balloon at home on each early return.
    t.localPosition = home_;
    auto* camera = engine::Camera::main();
    if (!camera) return;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) {
            const Vec3 corner = camera->WorldToScreenPoint(t.TransformPoint({x * size.x, y * size.y, 0}));
            if (corner.z <= camera->nearClip) return;  // behind the camera: nothing to keep in view
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
    const float width = engine::RectTransform::canvasSize.x;
    if (right <= 0 || left >= width) return;  // the view looks elsewhere: leave it out of sight
    // On a canvas 1920 wide with margin 24, left = -36 shifts by 60 and right = 1950 shifts by
    // -54. A balloon wider than 1872 cannot keep both margins, so it is centred.
    float shift = 0;
    if (right - left > width - 2 * margin)
        shift = width * 0.5f - (left + right) * 0.5f;
    else if (left < margin)
        shift = margin - left;
    else if (right > width - margin)
        shift = width - margin - right;
    if (shift == 0) return;
    const Vec3 centre = camera->WorldToScreenPoint(t.position());
    // Reusing the centre's own depth turns the pixel shift into a sideways move that brings the
    // balloon no nearer to the camera.
    t.SetPosition(camera->ScreenToWorldPoint({centre.x + shift, centre.y, centre.z}));
}

void PlaceCameraOnEnable::OnEnable() {
    auto* camera = engine::Camera::main();
    auto* pose = marker.get();
    if (!camera || !pose) return;
    // Copies the world pose once per enable, so other code may move the camera afterwards.
    camera->transform().SetPosition(pose->transform().position());
    camera->transform().SetRotation(pose->transform().rotation());
    camera->fieldOfView = pose->fieldOfView;
}

}  // namespace verdict::pretrial_kit
