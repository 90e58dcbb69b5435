// Bone Break: the monk aims under an aura, flicks like a plain move and cracks the bones of whatever the punch
// meets. The legendary punch gives the monk back a share of the damage it dealt.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/BoneBreakPunch.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "core/fsm/Fsm.h"

#include <algorithm>
#include <cmath>

/// The share of a legendary punch's damage that heals the monk.
class BoneBreakAdjustParam : public SkillAdjustParam
{
public:
    float HpDrainRatio = 0.05f;
};

namespace bone_break_acts
{
bool Legendary(const Ref<SorvaneLibrary::Fsm>& fsm)
{
    return fsm && fsm->IsBoolParameterExist("Effect1") && fsm->GetBoolParameter("Effect1");
}
} // namespace bone_break_acts

/// The aim, under an aura; the motion carries both looks of the aura and the act keeps the one in use.
class PlActBoneBreakStandby : public PlActSkillStandby
{
public:
    static constexpr const char* NormalVfxName = "efp_bonebreak_00";
    static constexpr const char* LegendarylVfxName = "efp_bonebreak_02";
    static constexpr const char* NormalAuraVfxName = "efp_aurashot_00";
    static constexpr const char* LegendaryAuralVfxName = "efp_aurashot_02";

    /// Stops the aura, in either look, wherever the unit's body still plays it.
    static void StopBoneBreakVfx(const Ref<UnitBase>& unit)
    {
        if (!unit || !unit->VfxSequenceCtrlBody)
            return;
        for (const Shared<VfxClip>& clip : unit->VfxSequenceCtrlBody->VfxList)
            if (clip && clip->VfxSequence &&
                (clip->VfxSequence->VfxName == NormalVfxName || clip->VfxSequence->VfxName == LegendarylVfxName))
                clip->Stop(VfxSequence::STOP_TYPE::STOP);
    }

    void Init() override
    {
        PlActSkillStandby::Init();
        Legendary = bone_break_acts::Legendary(Fsm);
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        PlActSkillStandby::OnCreateVfx(clips);
        const char* unusedAura = Legendary ? NormalVfxName : LegendarylVfxName;
        const char* unusedShot = Legendary ? NormalAuraVfxName : LegendaryAuralVfxName;
        for (const Shared<VfxClip>& clip : clips)
            if (clip && clip->VfxSequence &&
                (clip->VfxSequence->VfxName == unusedAura || clip->VfxSequence->VfxName == unusedShot))
                clip->Stop(VfxSequence::STOP_TYPE::STOP);
    }

    void Final() override
    {
        PlActSkillStandby::Final();
        if (Fsm && Fsm->CurrentState().Name == "Abort")
            StopBoneBreakVfx(Unit);
    }

    bool Legendary = false;
};

/// The flick, as a plain move; an aborted one takes the aura away.
class PlActBoneBreakMove : public PlActMove
{
public:
    void Final() override
    {
        PlActMove::Final();
        if (isAbortAction(true))
            PlActBoneBreakStandby::StopBoneBreakVfx(Unit);
    }
};

/// The punch: a glow follows the monk's body, each unit struck shows the crack, and the legend heals the monk.
class PlActBoneBreak : public ActBoneBreakPunch
{
public:
    void Init() override
    {
        ActBoneBreakPunch::Init();
        const Ref<PlayerBase> player = Player();
        Param = player ? player->GetSkillAdjustParam<BoneBreakAdjustParam>() : nullptr;
        Legendary = bone_break_acts::Legendary(Fsm);
        TotalDamage = 0;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        TotalDamage += other.DamageValue;
        return CharacterActBase::OnAttackResult(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        if (const Ref<CharacterBase> caster = Character(); caster && Legendary && TotalDamage > 0 && Param)
            caster->RecoveryHP(std::max(1, static_cast<int>(std::floor(TotalDamage * Param->HpDrainRatio))), true);
        PlActBoneBreakStandby::StopBoneBreakVfx(Unit);
    }

    Shared<BoneBreakAdjustParam> Param;
    bool Legendary = false;
    float TotalDamage = 0;
};

REFLECT(BoneBreakAdjustParam, SkillAdjustParam, FIELDS(HpDrainRatio));
REFLECT(PlActBoneBreakStandby, PlActSkillStandby);
REFLECT(PlActBoneBreakMove, PlActMove);
REFLECT(PlActBoneBreak, ActBoneBreakPunch);
