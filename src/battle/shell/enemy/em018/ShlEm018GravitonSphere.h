#pragma once

#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/shell/framework/ShlBase.h"

class Em018;
class ShlEm018GravitonSphere;

/// The invisible keeper of the gravity boss's graviton spheres: it lays them out over the arena or in a ring round the
/// boss, arms them, sets them off and calls them home.
class ShlEm018GravitonSphereCtrl : public ShlBase
{
public:
    enum class PATTERN
    {
        SIDE,
        CIRCLE,
        CROSS,
    };

    enum class STATE
    {
        INIT,
        WAIT,
        CREATE,
        BLACK_HOLE,
    };

    /// A sphere's place: `dist` from the centre, `angle` degrees about the vertical.
    struct SpherePosInfo
    {
        float dist = 0;
        float angle = 0;
        Vec3 GetPos() const;
    };
    using PosList = std::vector<SpherePosInfo>;

    PATTERN pattern = PATTERN::SIDE;
    STATE state = STATE::INIT;
    std::vector<Ref<ShlEm018GravitonSphere>> GravitonSphereList; ///< In the order of their making.
    Ref<::Em018> em018;
    Shared<::ShlSetup> shlSetup;
    bool IsFirstCreate = true; ///< The next layout is not turned; the first one stands square to the arena.
    PosList Circle2PosList{{6, 40}, {5, 60}, {6, 160}, {5, 180}, {6, 280}, {5, 300}};
    PosList Circle2AngerPosList{{4, 80}, {4, 200}, {4, 320}};
    PosList SidePosList{{6, 45}, {5, 90}, {6, 135}, {6, 225}, {5, 270}, {6, 315}};
    PosList SideAngerPosList{{5.5f, 67.5f}, {5.5f, 115.5f}, {5.5f, 247.5f}, {5.5f, 295.5f}};
    PosList CrossPosList{{6, 0}, {4.5f, 0}, {6, 90}, {4.5f, 90}, {6, 180}, {4.5f, 180}, {6, 270}, {4.5f, 270}};
    PosList CrossAngerPosList{{3, 0}, {3, 90}, {3, 180}, {3, 270}};
    PosList BlackHolePosList{{4.5f, 40},  {5, 60},  {5, 120},  {4.5f, 140},
                             {4.5f, -40}, {5, -60}, {5, -120}, {4.5f, -140}};

    int Count() const { return static_cast<int>(GravitonSphereList.size()); }
    void Init() override;
    void Move() override { ShlBase::Move(); }
    void Final() override;

    void SetCreate();
    void SetBlackHole() { state = STATE::BLACK_HOLE; }
    /// Lays out one of the three arena patterns, chosen by the battle's shared random value.
    void CreateSphere(Shared<::ShlSetup> setup);
    /// Lays the ring round the boss that its black hole sets off.
    void CreateSphereBH(Shared<::ShlSetup> setup);
    Ref<ShlEm018GravitonSphere> CreateSphereShl(Shared<::ShlSetup> setup, Vec3 position);
    void SetSphereTarget();
    void ClearSphereTarget();
    void CheckGravitonSphere();
    void ToAttackSphere();
    void ToVacuumSphere();
    void OnPlayerTurnEndEvent();

private:
    bool isTurnEndHooked = false;
};

/// One graviton sphere. Struck, it arms itself and goes off as the player's turn ends; armed by the boss's sign, it
/// goes off with the boss's black hole.
class ShlEm018GravitonSphere : public ShlBase
{
public:
    enum class PROGRESS
    {
        WAIT,
        SIGN,
        ATTACK,
    };

    enum class IGNITION_TIMING
    {
        SKILL,
        TURN_LEAVE,
    };

    static constexpr float SignRange = 3;

    PROGRESS progress = PROGRESS::WAIT;
    IGNITION_TIMING timing = IGNITION_TIMING::SKILL;
    bool ToVacuum = false;
    VfxAttackrangeCtrl VfxTarget;

    void Init() override;
    void Move() override;
    void Final() override;
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override;

    void SetVfxTarget(bool isSkill);
    void ClearVfxTarget();
    float GetVfxTargetDispRange() const { return VfxTarget.GetDispRange(); }
    bool IsAttack() const { return progress == PROGRESS::ATTACK; }
};
