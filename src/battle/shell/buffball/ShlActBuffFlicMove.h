#pragma once

#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/act/GenericShlActs.h"

#include <span>

/// Lobs a buff ball onto the head of the shell's target, and ends on arrival.
class ShlActBuffFlicMove : public ShlActBuff
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override;
    void Move() override;

protected:
    /// Plays the looping look of a ball on the shell, scaled by the ball's level; levels past the table take its last
    /// row. Empty when the effect is missing, and then the ball flies bare.
    VfxHandle PlayBallVfx(const std::string& name, std::span<const float> levelSize) const;

    RNO Rno = RNO::MOVE;
    Vec3 spos{};
    Vec3 mpos{}; ///< The arc's control point.
    Vec3 epos{};
    float t = 0;
    float height = 0;
    float speed = 0; ///< Progress per second.
};
