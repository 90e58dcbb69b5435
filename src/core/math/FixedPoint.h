#pragma once

#include "core/math/MathExt.h"

// Poses travel between the players of a battle as 16-bit numbers. Every step is exact to the bit, so that the host,
// which passes its own poses through the same rounding, keeps the very values that the guests receive.
namespace SorvaneLibrary
{
namespace MathExt
{
/// The first value goes into the lowest bits.
uint32_t Pack32(int16_t x, int16_t y);
uint64_t Pack64(int16_t x, int16_t y, int16_t z, int16_t w);
std::array<int16_t, 2> Unpack32(uint32_t word);
/// Not called yet: a vector read back from four packed values would call this.
std::array<int16_t, 4> Unpack64(uint64_t word);
} // namespace MathExt

/// A number with `Shift` fraction bits. One that does not fit wraps round.
struct Fixed16
{
    int16_t Shift = 0;
    int16_t Value = 0;

    Fixed16() = default;
    Fixed16(float value, int shift);
    static Fixed16 FromBits(int16_t value, int shift);

    float ToFloat() const { return Value / Scale(); }

private:
    float Scale() const { return static_cast<float>(1 << (Shift & 31)); }
};

struct SVector2
{
    Fixed16 x, y;

    SVector2() = default;
    SVector2(float x, float y, int shift) : x(x, shift), y(y, shift) {}
    /// Not called yet: a sync record that packs a 2D vector would make it through this.
    SVector2(Vec2 v, int shift) : SVector2(v.x, v.y, shift) {}
    SVector2(uint32_t word, int shift);

    Vec2 ToVector2() const { return {x.ToFloat(), y.ToFloat()}; }
    /// Not called yet: a fixed-point position used on the screen's plane would call this.
    Vec3 ToVector3XY() const { return Vec3(ToVector2()); }
    Vec3 ToVector3XZ() const { return {x.ToFloat(), 0, y.ToFloat()}; }
    uint32_t ToUint() const { return MathExt::Pack32(x.Value, y.Value); }
};

struct SVector3
{
    Fixed16 x, y, z;

    SVector3() = default;
    /// Not called yet: a position sent to the guests in three fixed-point numbers would call these two.
    SVector3(float x, float y, float z, int shift) : x(x, shift), y(y, shift), z(z, shift) {}
    SVector3(Vec3 v, int shift) : SVector3(v.x, v.y, v.z, shift) {}
    /// Not called yet: a guest reading such a position back from its word would call this.
    SVector3(uint64_t word, int shift);

    /// Not called yet: a fixed-point position used as a float vector would call this.
    Vec3 ToVector3() const { return {x.ToFloat(), y.ToFloat(), z.ToFloat()}; }
    uint64_t ToULong() const { return MathExt::Pack64(x.Value, y.Value, z.Value, 0); }
};

struct SQuaternion
{
    static constexpr int shift = 13;

    Fixed16 x, y, z, w;

    SQuaternion() = default;
    SQuaternion(float x, float y, float z, float w) : x(x, shift), y(y, shift), z(z, shift), w(w, shift) {}
    explicit SQuaternion(Quat q) : SQuaternion(q.x, q.y, q.z, q.w) {}
    SQuaternion(uint64_t word, int fractionBits);

    Quat ToQuaternion() const { return MathExt::Normalized({x.ToFloat(), y.ToFloat(), z.ToFloat(), w.ToFloat()}); }
    uint64_t ToULong() const { return MathExt::Pack64(x.Value, y.Value, z.Value, w.Value); }
};

/// A turn about the vertical, in 65536ths of a full one.
struct SAngle
{
    int16_t value = 0;

    SAngle() = default;
    explicit SAngle(Quat q) { SetQuaternion(q); }
    /// Not called yet: a sync record that packs a turn about the up axis would make it through this.
    explicit SAngle(float radian) { SetAngleY(radian); }
    explicit SAngle(int16_t short_angle) : value(short_angle) {}

    void SetQuaternion(Quat q) { SetAngleY(MathExt::GetEulerY(q)); }
    void SetAngleY(float radian);
    float ToRadian() const;
    Quat ToQuaternion() const { return Quat::Euler(0, ToRadian() * engine::RadToDeg, 0); }
};
} // namespace SorvaneLibrary
