/*
 * Rounds, eases and solves throws. ParabolicVecAuto works out the least speed that reaches the
 * target and leaves the angles to ParabolicVec, which needs only the flat distance and the height.
 */
#include "core/math/MathExt.h"

REFLECT_ENUM(SorvaneLibrary::MathExt::EASE_TYPE, LINEAR, IN, OUT, IN_OUT);

namespace SorvaneLibrary::MathExt
{
Vec3 SwapYZ(Vec3 src)
{
    return {src.x, src.z, src.y};
}

float Round(float value, float digit)
{
    // With a digit of 10, 0.25 becomes 2.5, rounds to 2 and comes back as 0.2.
    return std::nearbyint(value * digit) / digit;
}

Vec3 Round(Vec3 value, float digit)
{
    return {Round(value.x, digit), Round(value.y, digit), Round(value.z, digit)};
}

Quat Round(Quat value, float digit)
{
    // Rounding the components one by one changes the length, so it is made 1 again.
    return Normalized({Round(value.x, digit), Round(value.y, digit), Round(value.z, digit), Round(value.w, digit)});
}

float Ease(float rate, EASE_TYPE type)
{
    rate = engine::Clamp01(rate);
    switch (type)
    {
    // At a rate of 0.5, IN gives about 0.29, OUT about 0.71 and IN_OUT 0.5.
    case EASE_TYPE::IN: return 1 - std::cos(rate * 0.5f * engine::Pi);
    case EASE_TYPE::OUT: return -std::cos((rate * 0.5f + 0.5f) * engine::Pi);
    case EASE_TYPE::IN_OUT: return (1 - std::cos(rate * engine::Pi)) * 0.5f;
    case EASE_TYPE::LINEAR: break;
    }
    return rate;
}

std::vector<Vec3> ParabolicVec(float speed, Vec3 offset, float gravity)
{
    // A quadratic in the tangent of the launch angle.
    const float reach = offset.Flat().Length();
    const float a = reach * (reach * gravity) / ((speed + speed) * speed);
    // A target straight above or below, or no gravity, leaves no quadratic to solve.
    if (a == 0)
        return {};
    const float b = reach / a;
    const float discriminant = b * b * 0.25f - (a - offset.y) / a;
    // Negated so that NaN ends here as well, which is what a speed of 0 leads to.
    if (!(discriminant >= 0))
        return {};

    const auto launchAt = [&](float tangent) {
        const float angle = std::atan(tangent);
        return (offset.Flat().Normalized() * speed * std::cos(angle)).WithY(std::sin(angle) * speed);
    };
    const float root = std::sqrt(discriminant);
    return {launchAt(-0.5f * b + root), launchAt(-0.5f * b - root)};
}

std::vector<Vec3> ParabolicVecAuto(float minSpeed, Vec3 offset, float gravity)
{
    // The margin keeps rounding from putting the target just out of reach.
    constexpr float Margin = 1.01f;
    const float length = offset.Length();
    const float k = offset.Flat().LengthSquared() * gravity;
    // The two quotients have opposite signs, and the positive one is the squared speed. For a
    // level target 10 away and a gravity of -10 they are 100 and -100, so the speed is 10.
    const float leastSpeed = std::sqrt(std::max(k / (offset.y - length), k / (offset.y + length)));
    return ParabolicVec(std::max(leastSpeed, minSpeed) * Margin, offset, gravity);
}
} // namespace SorvaneLibrary::MathExt
