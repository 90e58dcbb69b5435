/*
 * Turns floats into 16-bit fixed-point numbers and angles, and packs those numbers into words and
 * back. Packing and unpacking move raw bits and round nothing. The shift is not part of a word, so
 * whoever reads one must pass the shift it was written with.
 */
#include "core/math/FixedPoint.h"

namespace SorvaneLibrary
{
namespace fixed_point_detail
{
constexpr float StepsPerTurn = 65536;
}

uint32_t MathExt::Pack32(int16_t x, int16_t y)
{
    // Going through uint16_t stops the sign from spreading: otherwise an x of -1 would set the
    // upper 16 bits too and wipe out y.
    return static_cast<uint16_t>(x) | static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16;
}

uint64_t MathExt::Pack64(int16_t x, int16_t y, int16_t z, int16_t w)
{
    return Pack32(x, y) | static_cast<uint64_t>(Pack32(z, w)) << 32;
}

std::array<int16_t, 2> MathExt::Unpack32(uint32_t word)
{
    return {static_cast<int16_t>(word), static_cast<int16_t>(word >> 16)};
}

std::array<int16_t, 4> MathExt::Unpack64(uint64_t word)
{
    const auto low = Unpack32(static_cast<uint32_t>(word));
    const auto high = Unpack32(static_cast<uint32_t>(word >> 32));
    return {low[0], low[1], high[0], high[1]};
}

Fixed16::Fixed16(float value, int shift) : Shift(static_cast<int16_t>(shift))
{
    // With a shift of 13 the scale is 8192, so 0.5 is stored as 4096.
    Value = static_cast<int16_t>(engine::ToInt(Scale() * value));
}

Fixed16 Fixed16::FromBits(int16_t value, int shift)
{
    Fixed16 number(0, shift);
    number.Value = value;
    return number;
}

SVector2::SVector2(uint32_t word, int shift)
{
    const auto values = MathExt::Unpack32(word);
    x = Fixed16::FromBits(values[0], shift);
    y = Fixed16::FromBits(values[1], shift);
}

SVector3::SVector3(uint64_t word, int shift)
{
    const auto values = MathExt::Unpack64(word);
    x = Fixed16::FromBits(values[0], shift);
    y = Fixed16::FromBits(values[1], shift);
    z = Fixed16::FromBits(values[2], shift);
}

SQuaternion::SQuaternion(uint64_t word, int fractionBits)
{
    const auto values = MathExt::Unpack64(word);
    x = Fixed16::FromBits(values[0], fractionBits);
    y = Fixed16::FromBits(values[1], fractionBits);
    z = Fixed16::FromBits(values[2], fractionBits);
    w = Fixed16::FromBits(values[3], fractionBits);
}

void SAngle::SetAngleY(float radian)
{
    // A quarter turn comes to 16384 steps. Half a turn, 32768, wraps to -32768, which is the same
    // direction.
    value = static_cast<int16_t>(engine::ToInt(radian * fixed_point_detail::StepsPerTurn / (2 * engine::Pi)));
}

float SAngle::ToRadian() const
{
    return static_cast<float>(value) * 2 * engine::Pi / fixed_point_detail::StepsPerTurn;
}
} // namespace SorvaneLibrary
