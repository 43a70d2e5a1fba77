/*
 * Converts unit quaternions to Euler angles, builds them from a forward and an up direction, and
 * interpolates between two of them. Each method has a separate branch for inputs where its main
 * formula would divide by almost zero or lose an angle. LookRotation normalizes its result, while
 * EulerAngles and Slerp rely on unit inputs.
 */
#include "platform/core/math.h"

namespace engine {

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
        // axis, so yaw takes the whole turn.
        ez = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        // fmod keeps the sign, so a pitch of -30 comes out as 330.
        return deg < 0 ? deg + 360.f : deg;
    };
    return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    // Forward is parallel to up, so the cross product vanished. With the default up, the
    // substitute keeps right at +X whether looking straight up or down.
    if (r.SqrLength() < 1e-12f) r = Cross(Vec3{0, 0, -1} * (f.y > 0 ? 1.f : -1.f), f).Normalized();
    Vec3 u = Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known not to be small. Looking along -Z gives
    // the diagonal -1, 1, -1 and trace -1, so the m11 branch runs with s = 4 and yields (0, 1, 0,
    // 0), a half turn about Y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // b and -b are the same rotation; flipping the sign takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero, so a normalized linear blend replaces
    // the division.
    if (d > 0.9995f) {
        return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
