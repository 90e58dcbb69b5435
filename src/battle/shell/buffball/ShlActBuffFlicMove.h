#pragma once

#include "battle/shell/act/GenericShlActs.h"

/// Lobs a buff ball onto the head of the shell's target, and ends on arrival.
class ShlActBuffFlicMove : public ShlActBuff
{
public:
    void Init() override;
    void Move() override;

protected:
    Vec3 spos{};
    Vec3 mpos{}; ///< The arc's control point.
    Vec3 epos{};
    float t = 0;
    float height = 0;
    float speed = 0; ///< Progress per second.
};
