/*
 * Turns data-file records of simple solids into scene objects. A record is filled by ReadFields,
 * then CheckSolidPart rejects a bad one, then BuildSolidParts makes a child object from it. The
 * build step does no checking of its own, so that order must hold. The check and the build share
 * ShapeOf, so a new shape name is added there and in the error text.
 */
#include "scenes/solid_parts.h"

#include "platform/render/renderer.h"
#include "platform/store/errors.h"
#include "scenes/pretrial_scene_kit.h"

namespace verdict {

namespace {

// The match is exact, so "Box" fails. On failure `shape` is left unwritten.
bool ShapeOf(const std::string& name, engine::MeshRenderer::Shape& shape) {
    using S = engine::MeshRenderer::Shape;
    if (name == "box")
        shape = S::Box;
    else if (name == "sphere")
        shape = S::Sphere;
    else if (name == "cylinder")
        shape = S::Cylinder;
    else if (name == "quad")
        shape = S::Quad;
    else
        return false;
    return true;
}

}  // namespace

void SolidPartDef::ReadFields(engine::JsonFields& f) {
    f.Field("shape", shape);
    f.Field("size", size);
    f.Field("position", position);
    f.Field("rotation", rotation);
    f.Field("color", color);
}

void CheckSolidPart(const SolidPartDef& part, const std::string& where) {
    engine::MeshRenderer::Shape shape;
    if (!ShapeOf(part.shape, shape))
        throw engine::ContentError(where + ".shape: expected box, sphere, cylinder or quad, found '" +
                                   part.shape + "'");
    if (part.size.size() != 3 || part.position.size() != 3 || part.rotation.size() != 3 ||
        part.color.size() != 3)
        throw engine::ContentError(where + ": size, position, rotation and color take three numbers each");
}

// Indexes without a bounds check: a shorter vector is undefined behaviour.
engine::Vec3 V3(const std::vector<float>& v) {
    return {v[0], v[1], v[2]};
}

void BuildSolidParts(engine::GameObject& root, const std::vector<SolidPartDef>& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        // Starts as a box because the result of ShapeOf is ignored below.
        engine::MeshRenderer::Shape shape = engine::MeshRenderer::Shape::Box;
        ShapeOf(part.shape, shape);
        pretrial_kit::Solid("Part" + std::to_string(i), &root, shape, V3(part.position), V3(part.size),
                            {part.color[0], part.color[1], part.color[2], 1}, V3(part.rotation));
    }
}

}  // namespace verdict
