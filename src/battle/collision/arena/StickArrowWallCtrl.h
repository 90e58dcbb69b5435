/*
 * Declares the unit that animates rebounding arrows: a caller hands a hit to one of the StickArrow
 * methods, and Move carries the flights they start to their end.
 */
#pragma once

#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitSingleton.h"

#include <vector>

class AttackParam;
class ShlBase;

/// Shows arrows glancing off walls and armour; it has no bearing on the rules.
class StickArrowWallCtrl : public UnitSingleton<StickArrowWallCtrl>
{
public:
    static Ref<StickArrowWallCtrl> CreateStickArrowWallCtrl();

    void Move() override;

    static bool CheckSthickArrow(Ref<ShlBase> arrow, const Shared<AttackParam>& attack);
    void StickArrowWall(Ref<ShlBase> arrow, const BgCollision::BgHitInfo& info);
    void StickArrowCommon(Ref<ShlBase> arrow, const Vec3& hitPos, const Vec3& hitNormal);

private:
    struct RepelledArrow;

    void InitRepelledArrow(Ref<ShlBase> arrow, const Vec3& hitPos, const Vec3& hitNormal);
    void RepelledArrowMove();

    // Flights still under way; RepelledArrow is incomplete in this header, so they are held by
    // pointer.
    std::vector<Shared<RepelledArrow>> RepelledArrows;
};
