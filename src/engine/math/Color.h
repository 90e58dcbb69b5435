/*
 * Holds a colour as four floats and does arithmetic on them channel by channel, opacity included.
 * Nothing here clamps a channel, so sums and products may leave 0 to 1 on the way; ToHex brings
 * them back into range when it writes bytes.
 */
#pragma once

#include "engine/math/Scalar.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
/// Red, green, blue and opacity, each from 0 to 1.
struct Color
{
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static const Color White, Black, Gray, Clear, Red, Green, Blue, Yellow;

    // Expects 0 to 255 without checking; 255 gives exactly 1.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// "#RRGGBB" or "#RRGGBBAA"; the mark is optional.
    static std::optional<Color> Parse(std::string_view text);
    /// "RRGGBBAA".
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    // Fades opacity along with the rest: White * 0.5f is a half transparent grey. WithAlpha sets
    // the opacity back.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares exactly, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1}, Color::Black{0, 0, 0}, Color::Gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Red{1, 0, 0}, Color::Green{0, 1, 0}, Color::Blue{0, 0, 1}, Color::Yellow{1, 0.9f, 0};

// Only `t` is clamped, so channels already beyond 1 stay there.
constexpr Color Lerp(Color from, Color to, float t)
{
    return from + (to - from) * Clamp01(t);
}
} // namespace engine
