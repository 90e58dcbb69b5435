#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/SharedShells.h"

class BalloonBombAdjustParam;
class MsgBombSync;

/// A bomb stuck on a unit by a thief. It stays harmless through its thrower's turn; after that, a damaging hit on
/// its carrier or the carrier's death sets it off. The host tells the guests when it is attached, goes off or goes.
class ShlBomb : public ShlBomberBase
{
public:
    enum class SKILL_LEVEL
    {
        UNDER_L2,
        OVER_L3,
    };

    Shared<MsgBombSync> msgBombSync;
    VfxHandle VfxKnf01_00; ///< The bomb on the carrier.
    VfxHandle VfxKnf01_06; ///< The mark above the carrier's head.
    bool TurnLeave = false;
    bool DamageHit = false;
    bool ForceOnTurnLeave = false;
    SKILL_LEVEL SkillLevel = SKILL_LEVEL::UNDER_L2;

    ShlBomb();

    void Init() override;
    void Final() override;
    void OverrideMyAttach() override;
    Ref<UnitBase> ActAttach(Ref<UnitBase> unit) override;
    void ForceIgnition() override { TurnLeave = DamageHit = true; }
    /// Runs before every hit on the carrier; never stops the hit.
    virtual bool OnPreDamageHook(HitInfo& mine, HitInfo& other);

    void RecvUnitTurnSyncBomb();
    void DeleteRecvUnitTurnSyncBomb();
    void SetOnPreDamageHook();
    void RemoveOnPreDamageHook();
    void SetOnTurnLeave();
    void RemoveOnTurnLeave();
    void OnTurnLeave() { TurnLeave = true; }
    void ActKill();
    void ActExplosion();
    /// Moves the bomb onto another carrier, already armed.
    void Reattach(Ref<UnitBase> unit);

    /// The wait state of the bomb's level.
    const char* WaitState() const { return SkillLevel == SKILL_LEVEL::OVER_L3 ? "Wait_oLv3" : "Wait"; }
    bool IsWaiting() const;
    void StopEffects();

protected:
    /// The hit is one that sets a bomb off, leaving aside the hits that never do.
    static bool IsIgniting(const HitInfo& other);
    /// The hit does damage and is none of those that never set a bomb off.
    static bool IsDamagingBlow(const HitInfo& other);
    static void LiftSuperArmorForHydra(const HitInfo& other, UnitBase* carrier);

private:
    void MoveToWait(Ref<UnitBase> carrier);
};

/// A bomb that swells with every hit on its carrier once its thrower's turn is over, and bursts at a burning hit, at
/// its hundredth or at its carrier's death.
class ShlBalloonBomb : public ShlBomb
{
public:
    static constexpr int BurstHitCount = 100;
    static constexpr float ScaleWithoutTuning = 3;

    Shared<BalloonBombAdjustParam> m_nAdjustParam;
    int m_nHitCount = 0;

    void Init() override;
    bool OnPreDamageHook(HitInfo& mine, HitInfo& other) override;

    /// The balloon's size after the hits counted so far.
    [[nodiscard]] float BalloonScale() const;
};
