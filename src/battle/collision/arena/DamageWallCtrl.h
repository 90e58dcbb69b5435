#pragma once

#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitSingleton.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CharacterBase;

/// Gives each side of a square arena to the newest damage wall that stands there, and lets it strike.
class DamageWallCtrl : public UnitSingleton<DamageWallCtrl>
{
public:
    enum class SIDE
    {
        NONE,
        BACK,
        LEFT,
        FRONT,
        RIGHT,
        INVALID
    };

    /// A wall object's entry; the object adds it to OmDamageWallList and removes it.
    struct DamageWall
    {
        Ref<UnitBase> Object;
        /// Strikes a unit that has run into the wall, unless the wall spares it.
        std::function<void(Ref<UnitBase>)> OnPostDamageWallScr;
        SIDE Side = SIDE::NONE;
        bool IsUseDamageWall = false;
        std::string BorderVfxAppearName;
        std::string BorderVfxName;
        std::string CornerVfxAppearName;
        std::string CornerVfxAppearNameLight;
        std::string CornerVfxName;
        std::string CornerVfxNameLight;
    };

    struct DamageWallSideInfo
    {
        SIDE Side = SIDE::NONE;
        Vec3 Normal;
        bool IsDamageWall = false;
        Shared<DamageWall> Om;
    };

    std::vector<Shared<DamageWall>> OmDamageWallList;
    DamageWallSideInfo BackInfo{SIDE::BACK, {0, 0, -1}, false, nullptr};
    DamageWallSideInfo LeftInfo{SIDE::LEFT, {1, 0, 0}, false, nullptr};
    DamageWallSideInfo FrontInfo{SIDE::FRONT, {0, 0, 1}, false, nullptr};
    DamageWallSideInfo RightInfo{SIDE::RIGHT, {-1, 0, 0}, false, nullptr};

    static Ref<DamageWallCtrl> CreateDamageWallCtrl();

    void Move() override;
    void InitDamageWall();

    static SIDE CheckSide(const Vec3& unitPos);
    /// Called by a character whose sweep has met the boundary.
    void OnPostScrPushCallBack(const BgCollision::BgHitInfo& scrHitInfo, Ref<CharacterBase> character);
    /// Hands the side of a wall that has left the list to the newest one waiting there.
    void KillOmDamageWall(const Shared<DamageWall>& wall);

private:
    bool SetOmSideInfo(const Shared<DamageWall>& wall);
    static void Hold(DamageWallSideInfo& side, const Shared<DamageWall>& wall);
    std::array<DamageWallSideInfo*, 4> Sides() { return {&BackInfo, &LeftInfo, &FrontInfo, &RightInfo}; }
};
