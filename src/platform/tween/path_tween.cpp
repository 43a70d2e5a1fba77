// Path tweens: the curve is sampled into a polyline once, at start, and travelled by arc length,
// so the speed along the path is even whatever the spacing of the waypoints.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"

namespace engine {

namespace {

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

class PathTrack final : public TweenTrack {
public:
    PathTrack(Transform& t, std::vector<Vec3> waypoints, PathType type, int resolution, float lookAhead)
        : t_(&t),
          waypoints_(std::move(waypoints)),
          type_(type),
          resolution_(resolution),
          lookAhead_(lookAhead) {}

    void Begin(bool relative) override {
        Vec3 start = t_->position();
        std::vector<Vec3> points{start};
        for (Vec3 w : waypoints_) points.push_back(relative ? start + w : w);
        waypoints_.clear();
        Sample(points);
    }

    void Apply(float eased, float) override {
        Vec3 at = PointAt(eased);
        t_->SetPosition(at);
        if (lookAhead_ <= 0) return;
        // Near the end the point ahead runs into the end itself; the last heading then stays.
        Vec3 ahead = PointAt(std::min(eased + lookAhead_, 1.f)) - at;
        if (ahead.SqrLength() > 1e-10f) t_->SetRotation(Quat::LookRotation(ahead));
    }

private:
    void Sample(const std::vector<Vec3>& p) {
        samples_.clear();
        if (type_ == PathType::Linear || p.size() < 3) {
            samples_ = p;
        } else {
            // The ends get mirrored control points, so the curve leaves and arrives along its
            // first and last segments.
            size_t n = p.size();
            auto at = [&](ptrdiff_t i) -> Vec3 {
                if (i < 0) return p[0] * 2.f - p[1];
                if (size_t(i) >= n) return p[n - 1] * 2.f - p[n - 2];
                return p[size_t(i)];
            };
            for (size_t s = 0; s + 1 < n; ++s)
                for (int k = 0; k < resolution_; ++k)
                    samples_.push_back(CatmullRom(at(ptrdiff_t(s) - 1), p[s], p[s + 1], at(ptrdiff_t(s) + 2),
                                                  float(k) / float(resolution_)));
            samples_.push_back(p[n - 1]);
        }
        lengths_.assign(samples_.size(), 0.f);
        for (size_t i = 1; i < samples_.size(); ++i)
            lengths_[i] = lengths_[i - 1] + Distance(samples_[i - 1], samples_[i]);
    }

    Vec3 PointAt(float fraction) const {
        float total = lengths_.back();
        if (samples_.size() == 1 || total <= 0) return samples_.back();
        float d = std::clamp(fraction, 0.f, 1.f) * total;
        size_t i = size_t(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
        if (i >= samples_.size()) return samples_.back();
        float segment = lengths_[i] - lengths_[i - 1];
        float u = segment > 0 ? (d - lengths_[i - 1]) / segment : 0.f;
        return Lerp(samples_[i - 1], samples_[i], u);
    }

    Transform* t_;
    std::vector<Vec3> waypoints_;  // until start
    PathType type_;
    int resolution_;
    float lookAhead_;
    std::vector<Vec3> samples_;   // world points of the polyline
    std::vector<float> lengths_;  // arc length from the start to each sample
};

}  // namespace

Tween DoPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type, int resolution,
             float lookAhead) {
    if (waypoints.empty())
        Log::Warn("DoPath on {} without waypoints; it stays where it is", t.gameObject().Path());
    if (resolution < 1) {
        Log::Warn("DoPath on {} with resolution {}; 1 is used", t.gameObject().Path(), resolution);
        resolution = 1;
    }
    if (!std::isfinite(lookAhead)) lookAhead = kNoLookAhead;
    if (lookAhead > 1.f) {
        Log::Warn("DoPath on {} with look-ahead {} beyond the path; 1 is used", t.gameObject().Path(),
                  lookAhead);
        lookAhead = 1.f;
    }
    return detail::AddTween(std::make_unique<PathTrack>(t, std::move(waypoints), type, resolution, lookAhead),
                            duration, TweenTarget::Of(t));
}

}  // namespace engine
