// Small vector, quaternion, colour and rectangle types for the engine layer.
// Conventions: left-handed world space with +Y up and +Z forward (the camera looks down +Z),
// rotations in degrees at the API surface, radians inside.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of the components, as in the other types here: values that differ only by
    // rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root; limits compared with it must be squared too, so 1e-12 stands for a
    // length of 1e-6.
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // The result has length 1, or is zero when the input is too short to have a usable direction.
    // Callers that need a direction must test for zero, as LookRotation does.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-8f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments matters, as swapping them flips the sign: Cross(Up, Forward) is
// Right, (1, 0, 0). Parallel inputs give zero.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// t is not clamped, here or in the overloads: Lerp(2, 6, 0.5) is 4 and Lerp(2, 6, 1.5) is 8.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

// A rotation with vector part x, y, z and scalar part w; the default is no rotation. The rotation
// methods expect unit length. Since q and -q turn a vector identically but compare unequal, use
// AngleBetween to compare rotations.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    constexpr bool operator==(const Quat&) const = default;

    // The right operand acts first: (a * b) * v equals a * (b * v). A parent's rotation therefore
    // goes on the left of its child's.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Gives q * v * q inverse with two cross products. For 90 degrees about Y and v = (0, 0, 1), t
    // * w is (1, 0, 0) and Cross(u, t) is (0, 0, -1), so forward turns to (1, 0, 0).
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.f;
        return v + t * w + Cross(u, t);
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    // Near zero length this falls back to the identity, not to zero as Vec3 does, so the result is
    // still a valid rotation.
    Quat Normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-8f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }

    // The axis may have any length but must not be zero. Half the angle is used because a
    // quaternion acts on both sides of the vector: 90 degrees about Y gives about (0, 0.707, 0,
    // 0.707).
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.Normalized();
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation about Z, then X, then Y (the usual order for Euler angles in degrees).
    static Quat Euler(Vec3 degrees) {
        // The rightmost factor acts first, so Z is written last. EulerAngles() inverts exactly
        // this order, so the two must change together.
        return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
               AngleAxis(degrees.z, Vec3::Forward());
    }
    Vec3 EulerAngles() const;
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
};

inline float AngleBetween(Quat a, Quat b) {
    // The absolute value treats q and -q as the same rotation, which keeps the result between 0
    // and 180 degrees.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // The dot product is the cosine of half the angle, hence the doubling; min keeps rounding
    // above 1 from making acos return NaN.
    return 2.f * std::acos(std::min(d, 1.f)) * kRad2Deg;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Clear is transparent black, so blending towards it darkens too: halfway from White is (0.5,
    // 0.5, 0.5, 0.5). Blend to WithAlpha(0) to fade without changing the colour.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside: with x = 10 and w = 5, both 10 and 15 match, so rectangles
    // sharing an edge both contain its points. A negative size contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
