#include "battle/shell/thief/ShlTrickAxel.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

#include <algorithm>

REFLECT(ShlTrickAxel, ShlBase);

void ShlTrickAxel::Init()
{
    ShlBase::Init();
    // The mark strikes its victim and nothing else.
    if (const Ref<UnitBase> victim = AttachUnit)
    {
        std::erase(CollisionManager->IgnoreList, victim);
        CollisionManager->ExclusiveList.push_back(victim);
        SetTargetUnit(victim);
    }
}

void ShlTrickAxel::Move()
{
    ShlBase::Move();
    if (const Ref<UnitBase> victim = TargetUnit())
        Position = victim->Position;
    if (!ParentUnit || !ParentUnit->Busy())
        Trigger();
}

void ShlTrickAxel::Trigger()
{
    IsTriggered = true;
    if (Fsm)
        Fsm->SetParameter(TriggeredParameter, true);
}

namespace shl_trick_axel
{
/// Plays one of the mark's effects on its victim, scaled to the victim's model and placed at one of its joints.
VfxHandle PlayOn(CharacterBase& victim, const char* name, const char* joint)
{
    VfxHandle effect = VfxSystem::Instance()->Play(name, victim.GetNode(), victim.DeltaTimeCtrl);
    if (!effect)
        return effect;
    const Shared<::CharacterModelSetup> model = victim.CharacterModelSetup();
    const float scale = model ? model->IrekaeScale : 1;
    Vec3 at = victim.DispPosition;
    if (const Ref<engine::Node> node = victim.FindTransform(joint))
    {
        effect->SetConstraintTarget(node);
        at = node->Position();
    }
    effect->ScaleOffset = {scale, scale, scale};
    effect->SetTransform(at, Quat::Identity, {scale, scale, scale});
    return effect;
}
} // namespace shl_trick_axel

/// The mark's wait: the spin effect, the rules that stop a spin, and whether the strike stuns.
class ShlActTrickAxel : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    static constexpr const char* SpinBlownState = "SpinBlown";
    static constexpr float EarlyShare = 0.8f; ///< A spin that ends within this share of the wait loses the stun.

    RNO Rno = RNO::INIT;
    float trigger = 0;
    VfxHandle Vfx;

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::INIT;
        Vfx = nullptr;
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<CharacterBase> victim = Victim();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::MOVE;
            trigger = 0;
            if (victim)
                Vfx = shl_trick_axel::PlayOn(*victim, "efp_trickaxel_02", "Root");
            break;
        case RNO::MOVE: {
            trigger += DeltaTime60;
            if (victim)
            {
                StopBrokenSpin(*victim);
                if (trigger <= ActParam->int0 * EarlyShare && victim->SpinFrame <= 0)
                    Mark().NoStan = true;
            }
            if (trigger >= ActParam->int0)
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        }
        case RNO::END: break;
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        if (Vfx)
            std::exchange(Vfx, nullptr)->Stop();
        if (const Ref<CharacterBase> victim = Victim())
            shl_trick_axel::PlayOn(*victim, "efp_trickaxel_03", "Trans");
    }

private:
    ShlTrickAxel& Mark() const { return *Shl().As<ShlTrickAxel>(); }
    Ref<CharacterBase> Victim() const { return Shl()->TargetUnit().As<CharacterBase>(); }

    /// A victim blown out of its spin, or a boss knocked rolling, stops spinning. The spin itself marks its unit as
    /// blown for the frame, so a blow is told by the act that the victim is in.
    static void StopBrokenSpin(CharacterBase& victim)
    {
        const bool broken = victim.IsBossSize()
                                ? victim.DamageCtrl->DamageReaction == DamageCtrl::DAMAGE_REACTION::ROLLING_KNOCKDOWN
                                : ActOf(victim) == ActionParam::ACTION_TYPE::BLOWN &&
                                      (!victim.Fsm || victim.Fsm->CurrentState().Name != SpinBlownState);
        if (broken)
            victim.StopSpin();
    }

    static ActionParam::ACTION_TYPE ActOf(const CharacterBase& victim)
    {
        const auto act = victim.ActionManager ? victim.ActionManager->CurrentAction : nullptr;
        return act && act->ActParam ? act->ActParam->ActionType : ActionParam::ACTION_TYPE::NONE;
    }
};

/// The mark's strike; without the stun it takes the lighter blow of its attack's pool.
class ShlActTrickAxelAttack : public ShlActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const Ref<ShlTrickAxel> mark = Shl().As<ShlTrickAxel>();
        const Shared<AttackParam> attack = mine.AttackParam();
        if (mark && mark->NoStan && attack && !attack->AttackParamPool.empty())
            mine.SetAttackParam(attack->AttackParamPool.front());
        return ShlActBase::OnAttack(mine, other);
    }
};

REFLECT(ShlActTrickAxel, ShlActBase);
REFLECT(ShlActTrickAxelAttack, ShlActBase);
