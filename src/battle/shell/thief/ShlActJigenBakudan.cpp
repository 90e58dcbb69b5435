// The wait of a time bomb on a unit: it goes off by itself at its owner's second turn start after it was set, or
// sooner when a bomb skill strikes its carrier once the owner's turn is over.
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillInfo.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlActBase.h"

#include <algorithm>

// Two flags decide when the bomb goes off, and Move ends the act once both are set. The turn and
// damage handlers merely raise them, and neither is lowered before the next Init.
class ShlActJigenBakudan : public ShlActBase
{
public:
    static constexpr int TurnsToGo = 2;

    bool TurnLeave = false;
    bool DamageHit = false;
    VfxHandle VfxKnf01_00;
    VfxHandle VfxKnf01_06;
    int Count = TurnsToGo;

    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> shell = Shl();
        if (const Ref<UnitBase> carrier = shell->AttachUnit)
        {
            // The handlers point at this act, so everything added here is taken off again in
            // Final.
            if (carrier->CollisionManager)
                carrier->CollisionManager->OnPreDamage.Add(this, &ShlActJigenBakudan::OnPreDamageHook);
            // The carrier must leave the ignore list, or the bomb could not strike the very unit
            // it sits on.
            std::erase(shell->CollisionManager->IgnoreList, carrier);
        }
        if (shell->ParentUnit)
        {
            shell->ParentUnit->OnMyTurnEnter.Add(this, &ShlActJigenBakudan::OnTurnEnter);
            shell->ParentUnit->OnMyTurnLeave.Add(this, &ShlActJigenBakudan::OnTurnLeave);
        }
        TurnLeave = DamageHit = false;
        // The two effect rows ride on the carrier, played here, not on the shell.
        Unit->VfxSequenceCtrlActionMain->Final();
        const Ref<engine::Node> on = shell->AttachUnit ? shell->AttachUnit->GetNode() : shell->GetNode();
        const auto& effects = ActParam->ActionVfx;
        if (!effects.empty() && effects[0])
            VfxKnf01_00 = VfxSystem::Instance()->Play(effects[0]->VfxName, on);
        if (effects.size() > 1 && effects[1])
            VfxKnf01_06 = VfxSystem::Instance()->Play(effects[1]->VfxName, on);
        Count = TurnsToGo;
    }

    void OnTurnLeave() { TurnLeave = true; }

    void OnTurnEnter()
    {
        // Counting from 2, the owner's first turn start leaves 1 and the second leaves 0, which
        // raises DamageHit just as a bomb skill does.
        if (--Count <= 0)
            DamageHit = true;
    }

    bool OnPreDamageHook(HitInfo&, HitInfo& other)
    {
        // The hook watches the blow without changing it: it returns true whichever skill struck.
        // Other skills leave the bomb as it is.
        const Shared<AttackParam> attack = other.AttackParam();
        if (attack && (attack->SkillId == SkillInfo::BOMB || attack->SkillId == SkillInfo::DANGEROUSWITCH))
            DamageHit = true;
        return true;
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<ShlBase> shell = Shl();
        // Polled here and not acted on in the handlers, so the act ends from its own Move and not
        // in the middle of a damage or turn event.
        if (TurnLeave && DamageHit)
            EndAction();
        if (const Ref<UnitBase> target = shell->TargetUnit())
            shell->Position = target->Position;
        // With no carrier left the act is aborted, whatever the flags say.
        if (!shell->AttachUnit)
            AbortAction();
    }

    void Final() override
    {
        ShlActBase::Final();
        const Ref<ShlBase> shell = Shl();
        // The carrier or its collision manager may be gone by now, so both are tested before the
        // hook is removed.
        if (shell->AttachUnit && shell->AttachUnit->CollisionManager)
            shell->AttachUnit->CollisionManager->OnPreDamage.Remove(this, &ShlActJigenBakudan::OnPreDamageHook);
        if (shell->ParentUnit)
        {
            shell->ParentUnit->OnMyTurnEnter.Remove(this, &ShlActJigenBakudan::OnTurnEnter);
            shell->ParentUnit->OnMyTurnLeave.Remove(this, &ShlActJigenBakudan::OnTurnLeave);
        }
        // Emptying the handle along with the stop keeps a stopped effect from being stopped again.
        if (VfxKnf01_00)
            std::exchange(VfxKnf01_00, nullptr)->Stop();
        if (VfxKnf01_06)
            std::exchange(VfxKnf01_06, nullptr)->Stop();
    }
};

REFLECT(ShlActJigenBakudan, ShlActBase);
