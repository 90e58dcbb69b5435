#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class CharacterBase;

/// One missile of the crab: it waits showing a marker where it will land, hidden while the crab acts, then falls
/// there. A dark crab's missile drags the units nearest its target to it as it lands.
class ShlKaniMissile : public ShlBase
{
public:
    enum class RNO
    {
        PLAY,
        STOP,
    };

    static constexpr const char* DefaultSign = "efp_attackrange_00";

    float DropDelay = 0;
    VfxHandle SignVfx;
    float SignVfxScale = 1;
    std::string SignVfxName = DefaultSign;
    Vec3 TargetPosOrg{};
    bool CollisionOff = false;
    bool shoot = false;
    UnitList NearList;
    Ref<CharacterBase> Kani;
    RNO Rno = RNO::PLAY;

    void CreateComponent() override;
    void Init() override;
    void Move() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    void Shoot() { shoot = true; }
    /// The fire crab's aim for the id-th missile of a volley: a fan on one side and its mirror on the other.
    void CalcTargetPos(int id);
    /// The dark crab's aim: rings of four round the arena's centre.
    void CalcTargetPosDark(int idx, int number);

private:
    void PlaySign();
};

/// The crab's volley: a carrier on the crab that holds its missiles until the crab shoots them all at once.
class ShlKaniMissileParent : public ShlBase
{
public:
    std::vector<Ref<ShlKaniMissile>> KaniMissile;
    int Element = 0;

    void Init() override;
    void Move() override;
    void Final() override;
    void Shoot();
    /// At a dark shot each unit but the crab goes to the missile aimed nearest it.
    void SetNearList();
};

/// The dark crab's black hole: it glides to a point and draws units in. Its flow's acts do the work.
class ShlKaniBlackHole : public ShlBase
{
public:
    std::vector<Ref<ShlKaniMissile>> KaniMissile;
};
