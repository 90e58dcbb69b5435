#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/presentation/effect/VfxHandle.h"

class ShlRescueAnchor;

/// Throws the anchor at the ally best in line with the flick and, once it has caught the ally, drags the ally in
/// until the two touch. No friend may be dragged by anything else meanwhile.
class PlActRescueAnchor : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        WAIT,
        END,
    };

    enum class RALockOnType
    {
        XDistance,
        ZDistance,
    };

    static constexpr float LeastAlignment = 0.75f;
    static constexpr float MissFrame = 45; ///< The throw has missed once its motion passes this frame.
    static constexpr float HaulFrames = 120;

    void Init() override;
    void Move() override;
    void Final() override;
    void OnCreateShl(const ShlClipList& clips) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;

    // Called by the anchor as its haul lands, in this order.
    void OnHit() { IsHit = true; }
    void SetTarget(Ref<UnitBase> tar) { target = tar; }
    void AddPushed(Ref<UnitBase> tar);

    /// The ally of the player line in the cone, as the hand skills search the enemies.
    /// Not called yet: a shell that follows the anchor's target would read this.
    Ref<UnitBase> GetRALockOnTargetUnit(RALockOnType type, Vec3 direction, float rangeDegrees, Vec3 reference) const;

    RNO Rno = RNO::INIT;
    bool IsHit = false;
    bool InRange = false;
    Ref<ShlRescueAnchor> Shl;
    Ref<UnitBase> target;
    UnitList Pushed;
    UnitList list;
    std::vector<bool> vacuumflag; ///< Each friend's own no-drag flag at the start.

private:
    void ChooseTarget();
};

/// Heals the caster by its skill's value and wraps it in an aura until its turn ends.
class PlActRescueAnchorHeal : public PlActSpellBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;

    VfxHandle Vfx;

private:
    void OnMyTurnLeave();
};
