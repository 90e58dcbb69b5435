#pragma once

#include "battle/shell/framework/ShlBase.h"

/// The knight's shield once it has broken: it flies off on a parabola, lies where it lands, and waits there to be
/// taken up again.
class ShlEm007BrokenShield : public ShlBase
{
public:
    enum class DropType : uint8_t
    {
        IDLE,
        MOVE,
    };

    static constexpr float GV = -19.8f;  ///< Gravity, per second squared.
    static constexpr float MIN_POW = 15; ///< The least launch speed.

    Vec3 shlSpeed; ///< Per second.
    Quat shlRotRot;
    DropType Droptype = DropType::IDLE;

    void Init() override;
    /// The launch velocity of a parabola between two points, if there is one.
    static std::optional<Vec3> GetSpd(Vec3 from, Vec3 to);
    void SetSpd(Vec3 speed) { shlSpeed = speed; }
    Vec3 GetSpd() const { return shlSpeed; }
    /// One step of the flight.
    void UpdatePos();
    /// Hides the shield and lets it rest out of play.
    void Disable();
    void Show();
};
