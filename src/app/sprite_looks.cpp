#include "app/sprite_looks.h"

#include <algorithm>
#include <cctype>

#include "app/court_sprite_art.h"
#include "common/lower_case.h"
#include "platform/log/log.h"
#include "platform/render/figure.h"
#include "platform/sdl/solid_snapshot.h"
#include "platform/sdl/sprite_art.h"
#include "platform/store/errors.h"
#include "scenes/character_looks.h"
#include "scenes/evidence_items.h"

namespace verdict {

namespace {

using engine::Color;
using engine::Vec2;
using engine::sdl::PixelImage;
using engine::sdl::PixelPainter;

PixelImage Gavel(std::string_view) {
    PixelPainter p(128, 128);
    const Color wood{0.45f, 0.26f, 0.12f}, dark{0.3f, 0.16f, 0.07f}, band{0.85f, 0.7f, 0.3f};
    p.Bar({0.2f, 0.85f}, {0.62f, 0.42f}, 0.09f, wood);  // handle
    // The head lies across the end of the handle.
    p.Polygon({{0.42f, 0.22f}, {0.62f, 0.08f}, {0.92f, 0.5f}, {0.72f, 0.64f}}, dark);
    p.Polygon({{0.5f, 0.3f}, {0.6f, 0.23f}, {0.84f, 0.56f}, {0.74f, 0.63f}}, wood);
    p.Bar({0.52f, 0.2f}, {0.8f, 0.58f}, 0.03f, band);
    return p.Take();
}

PixelImage Stamp(std::string_view) {
    PixelPainter p(128, 128);
    const Color red{0.75f, 0.12f, 0.12f}, handle{0.3f, 0.2f, 0.15f};
    p.Ellipse({0.5f, 0.2f}, {0.16f, 0.12f}, handle);             // knob
    p.RoundedRect({0.44f, 0.25f, 0.12f, 0.38f}, 0.03f, handle);  // neck
    p.RoundedRect({0.18f, 0.6f, 0.64f, 0.16f}, 0.03f, handle);   // block
    p.RoundedRect({0.15f, 0.75f, 0.7f, 0.1f}, 0.02f, red);       // inked rubber
    return p.Take();
}

// A video to watch: a white screen with a play triangle.
PixelImage Video(std::string_view) {
    PixelPainter p(128, 96);
    p.RoundedRect({0.04f, 0.05f, 0.92f, 0.9f}, 0.16f, {1, 1, 1});
    p.Polygon({{0.38f, 0.25f}, {0.38f, 0.75f}, {0.72f, 0.5f}}, {0.16f, 0.5f, 0.26f});
    return p.Take();
}

// A hand pointing up for the hints: light with a dark outline, so it reads on paper and on the
// desk. The fingertip is at the top centre of the picture.
PixelImage HintHand(std::string_view) {
    PixelPainter p(128, 128);
    const Color outline{0.22f, 0.14f, 0.1f}, skin{1, 0.9f, 0.78f};
    auto hand = [&](float grow, Color color) {
        p.Bar({0.5f, 0.1f}, {0.5f, 0.52f}, 0.15f + grow, color);  // index finger
        p.RoundedRect({0.32f - grow / 2, 0.44f - grow / 2, 0.46f + grow, 0.46f + grow}, 0.12f,
                      color);                                       // palm
        p.Bar({0.36f, 0.66f}, {0.18f, 0.5f}, 0.12f + grow, color);  // thumb
        for (float x : {0.63f, 0.73f}) p.Ellipse({x, 0.5f}, {0.06f + grow / 2, 0.08f + grow / 2}, color);
    };
    hand(0.07f, outline);
    hand(0, skin);
    return p.Take();
}

constexpr int kPhotoSize = 256;  // px
constexpr int kIconSize = 192;   // px

// Anything the painters read that is broken keeps the game drawing: the picture falls back and
// the reason goes to the log (--check-data reports it properly).
template <class F>
auto Guarded(const char* what, std::string_view name, F&& read, decltype(read()) fallback) {
    try {
        return read();
    } catch (const std::exception& e) {
        engine::Log::Warn("{} '{}': {}", what, name, e.what());
        return fallback;
    }
}

// A speech balloon with its tail at the bottom middle, outlined so it reads on a pale wall.
PixelImage SpeechBalloon(std::string_view) {
    PixelPainter p(256, 128);
    const Color outline{0.18f, 0.18f, 0.24f}, fill{1, 1, 1};
    p.RoundedRect({0.01f, 0.02f, 0.98f, 0.76f}, 0.1f, outline);
    p.Polygon({{0.4f, 0.74f}, {0.6f, 0.74f}, {0.5f, 0.99f}}, outline);
    p.RoundedRect({0.025f, 0.05f, 0.95f, 0.7f}, 0.09f, fill);
    p.Polygon({{0.425f, 0.72f}, {0.575f, 0.72f}, {0.5f, 0.94f}}, fill);
    return p.Take();
}

// A mugshot wall: pale blue-grey with height lines.
void PaintMugshotWall(PixelImage& image) {
    PixelPainter wall(image.width, image.height);
    wall.RoundedRect({0, 0, 1, 1}, 0, {0.78f, 0.82f, 0.86f, 1});
    for (int i = 1; i <= 6; ++i) {
        float y = float(i) / 7.f;
        wall.Bar({0.0f, y}, {i % 2 ? 0.18f : 0.1f, y}, 0.008f, {0.35f, 0.38f, 0.45f, 1});
        wall.Bar({i % 2 ? 0.82f : 0.9f, y}, {1.0f, y}, 0.008f, {0.35f, 0.38f, 0.45f, 1});
    }
    PixelImage back = wall.Take();
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t front = image.pixels[i], under = back.pixels[i];
        const float a = float(front >> 24) / 255.f;
        auto mix = [&](int shift) {
            return uint32_t(
                std::lround(float((front >> shift) & 0xFF) * a + float((under >> shift) & 0xFF) * (1 - a)));
        };
        image.pixels[i] = (under & 0xFF000000u) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
    }
}

}  // namespace

PixelImage PaintAccusedPhoto(const std::filesystem::path& dataDir, std::string_view location) {
    const engine::TextResources data(dataDir);
    const std::string own = std::string(location) + "_accused";
    engine::Figure figure;
    figure.look = Guarded(
        "Photo of", location,
        [&] { return CharacterLook(data, HasCharacterLook(data, own) ? own : "accused"); },
        engine::FigureLook{});
    std::vector<engine::sdl::SnapshotSolid> solids, head;
    for (const auto& part : figure.Parts(engine::Figure::PoseFrom(nullptr))) {
        solids.push_back({part.shape, part.center, part.rotation, part.size, part.color});
        const std::string_view name = part.part;
        if (name == "head" || name.starts_with("hair") || name == "bun") head.push_back(solids.back());
    }
    // Head and shoulders: the head's box, widened to the shoulders and reaching down the chest.
    engine::Bounds box = engine::sdl::SolidsBounds(head);
    const float headHeight = box.size.y;
    box.center.y -= headHeight * 0.45f;
    box.size = {std::max(box.size.x * 2.2f, headHeight * 1.9f), headHeight * 1.9f, box.size.z};
    // The figure faces +Z: the camera stands in front of it, a little to its right.
    engine::sdl::SnapshotView view = engine::sdl::FramingView(box, {-0.12f, -0.04f, -1}, 1, 0.02f);
    view.toLight = {0.3f, 0.6f, 1};
    view.ambient = 0.55f;
    PixelImage photo = engine::sdl::PaintSolids(solids, kPhotoSize, kPhotoSize, view);
    PaintMugshotWall(photo);
    return photo;
}

PixelImage PaintEvidenceIcon(const std::filesystem::path& dataDir, std::string_view itemName) {
    const engine::TextResources data(dataDir);
    const auto catalogue = Guarded(
        "Icon of", itemName, [&] { return ReadEvidenceCatalogue(data); }, std::vector<EvidenceItemDef>{});
    auto it = std::find_if(catalogue.begin(), catalogue.end(),
                           [&](const EvidenceItemDef& d) { return Lower(d.name) == Lower(itemName); });
    if (it == catalogue.end()) return {};
    auto v3 = [](const std::vector<float>& v) { return engine::Vec3{v[0], v[1], v[2]}; };
    const engine::Quat turn = engine::Quat::Euler(v3(it->rotation));
    std::vector<engine::sdl::SnapshotSolid> solids;
    for (const auto& part : it->parts) {
        engine::sdl::SnapshotSolid s;
        if (part.shape == "sphere") s.shape = engine::MeshRenderer::Shape::Sphere;
        if (part.shape == "cylinder") s.shape = engine::MeshRenderer::Shape::Cylinder;
        if (part.shape == "quad") s.shape = engine::MeshRenderer::Shape::Quad;
        s.center = turn * v3(part.position);
        s.rotation = (turn * engine::Quat::Euler(v3(part.rotation))).Normalized();
        s.size = v3(part.size);
        s.color = {part.color[0], part.color[1], part.color[2], 1};
        solids.push_back(s);
    }
    // Seen as the judge sees it held up: from the front, a little from above and the left.
    const auto view = engine::sdl::FramingView(engine::sdl::SolidsBounds(solids), {0.35f, -0.45f, 1}, 1);
    return engine::sdl::PaintSolids(solids, kIconSize, kIconSize, view);
}

void RegisterGameSpriteArt(const std::filesystem::path& dataDir) {
    using engine::sdl::SpriteArt;
    SpriteArt::Register("gavel", Gavel);
    SpriteArt::Register("stamp", Stamp);
    SpriteArt::Register("speech_balloon", SpeechBalloon);
    SpriteArt::Register("hint_hand", HintHand);
    SpriteArt::Register("video", Video);
    RegisterCourtSpriteArt();
    SpriteArt::Register("photo/", [dataDir](std::string_view name) {
        return PaintAccusedPhoto(dataDir, name.substr(std::string_view("photo/").size()));
    });
    // The icons are named like their items (lower case), which is how the case scene finds them.
    const engine::TextResources data(dataDir);
    const auto catalogue = Guarded(
        "Icons of", "evidence/items.json", [&] { return ReadEvidenceCatalogue(data); },
        std::vector<EvidenceItemDef>{});
    for (const auto& item : catalogue)
        SpriteArt::Register(Lower(item.name),
                            [dataDir](std::string_view name) { return PaintEvidenceIcon(dataDir, name); });
}

}  // namespace verdict
