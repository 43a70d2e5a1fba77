/*
 * Turns a signature outline into a prefab of evenly spaced dashes. The outline's points are scaled
 * to world units on the y = 0 plane, DashPoints walks that line to place the dashes, and the
 * prefab's build function creates one tagged trigger object per place.
 */
#include "scenes/signature_outlines.h"

#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "pretrial/signature_pen.h"

namespace verdict {

namespace {

constexpr engine::Color kDashColor{0.16f, 0.24f, 0.55f, 1};

// Points spread evenly along the line, each in the middle of its share.
std::vector<engine::Vec3> DashPoints(const std::vector<engine::Vec3>& line, int dashes) {
    std::vector<float> lengths;
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        lengths.push_back(engine::Distance(line[i - 1], line[i]));
        total += lengths.back();
    }
    std::vector<engine::Vec3> points;
    for (int d = 0; d < dashes; ++d) {
        // For a line of length 1 with 10 dashes the places are 0.05, 0.15 and so on to 0.95. The
        // loop below then uses up whole segments until the rest lies within one.
        float along = total * (float(d) + 0.5f) / float(dashes);
        size_t segment = 0;
        while (segment + 1 < lengths.size() && along > lengths[segment]) along -= lengths[segment++];
        // Guards the division against a single point and against repeated points, whose segment
        // has no length.
        const float t = lengths.empty() || lengths[segment] <= 0 ? 0 : along / lengths[segment];
        // The line must hold at least one point; a single one takes all the dashes.
        points.push_back(line.size() < 2 ? line.front() : engine::Lerp(line[segment], line[segment + 1], t));
    }
    return points;
}

}  // namespace

engine::PrefabRef MakeSignatureOutline(const SignatureOutlineDef& outline, float paperWidth, float dashSize) {
    std::vector<engine::Vec3> line;
    for (const auto& p : outline.points) line.push_back({p[0] * paperWidth, 0, p[1] * paperWidth});
    const std::vector<engine::Vec3> points = DashPoints(line, outline.dashes);
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->name = "Signature_" + outline.name;
    // Captures the places by value, because the function may run after the outline is gone.
    prefab->build = [points, dashSize](engine::GameObject& root) {
        for (size_t i = 0; i < points.size(); ++i) {
            auto* dash = engine::GameObject::Create("Dash" + std::to_string(i), &root.transform());
            dash->SetTag(SignaturePen::kDashTag);
            dash->transform().localPosition = points[i];
            auto& mesh = dash->AddComponent<engine::MeshRenderer>();
            mesh.size = {dashSize, dashSize * 0.2f, dashSize};
            mesh.color = kDashColor;
            auto& box = dash->AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            // The trigger is a full cube, five times as tall as the flat mesh, so it reaches above
            // the paper's plane.
            box.size = {dashSize, dashSize, dashSize};
        }
    };
    return prefab;
}

}  // namespace verdict
