#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em007;

/// The knight's thrown shield: it rebounds from the arena's walls a number of times and flies home.
class ShlEm007Shield : public ShlBase
{
public:
    Vec3 OrgVelocity; ///< The velocity at the end of the last move, before the walls changed it.
    bool IsReflect = false;
    int BgHitCount = 0;
    int BgHitMax = 0;
    Ref<::Em007> Em;

    void Init() override;
    void Move() override;
    void Final() override;
};
