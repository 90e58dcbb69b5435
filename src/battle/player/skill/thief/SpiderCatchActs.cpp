// Spider Catch: the thief shoots a thread that catches a unit and pulls it in, and strikes it as it comes.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/skill/thief/PlActSpiderCatch.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/thief/ShlSpiderCatch.h"
#include "core/fsm/Fsm.h"

void PlActSpiderCatch::Init()
{
    CharacterActBase::Init();
    Rno = RNO::INIT;
    IsHit = InRange = IsMiss = false;
    Shl = nullptr;
    Fsm->SetParameter("IsMiss", false);
}

void PlActSpiderCatch::OnCreateShl(const ShlClipList& clips)
{
    CharacterActBase::OnCreateShl(clips);
    if (clips.empty() || !clips.front())
        return;
    if (const Ref<ShlSpiderCatch> thread = clips.front()->ShlBase.As<ShlSpiderCatch>())
    {
        Shl = thread;
        thread->ParentAction = Ref<PlActSpiderCatch>(this);
    }
}

void PlActSpiderCatch::Move()
{
    CharacterActBase::Move();
    switch (Rno)
    {
    case RNO::INIT:
        Rno = RNO::START;
        Unit->SetTimeout(ActParam->Timeout);
        break;
    case RNO::START:
        // A thread that caught nothing ends the throw at once, for the flow to leave the skill.
        if (IsMiss)
        {
            Fsm->SetParameter("IsMiss", true);
            EndAction();
            return;
        }
        if (!IsHit)
            break;
        Rno = RNO::WAIT;
        PlayMotionSlot(ActParam->Motion1);
        Unit->SetTimeout(ActParam->Timeout);
        SetMotionParam(ActParam->Motion1);
        Unit->SetTimeout(WaitTimeout);
        break;
    case RNO::WAIT:
        if ((InRange && IsHit) || CheckMotionEnd())
            EndAction();
        break;
    case RNO::END: break;
    }
    if (Unit->IsTimeout)
        EndAction();
}

bool PlActSpiderCatch::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterActBase::OnAttackCheck(mine, other);
    const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
    if (Shl && other.Unit && other.Unit == Shl->TargetUnit())
    {
        Shl->IsCanceled = true;
        Shl->IsCatch = false;
        InRange = true;
        if (character)
            Fsm->SetParameter("SmashCount", character->SmashHitCount);
    }
    // Whatever the thief touches loses the armour that held it against the pull.
    if (character)
        character->TemporarySuperArmorTimer = 0;
    return result;
}

void PlActSpiderCatch::Final()
{
    CharacterActBase::Final();
    if (Shl)
        std::exchange(Shl, nullptr)->Kill();
}

/// The blow at the reeled-in catch; the legendary thief's stops a boss dead.
class PlActSpiderCatchAttack : public CharacterActBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttack(mine, other);
        const Ref<UnitBase> target = Unit->TargetUnit();
        const Ref<CharacterBase> character = target.As<CharacterBase>();
        if (Player()->HasPassiveId(ShlSpiderCatch::SPIDER_CATCH_LEGE1) && character && other.Unit == target)
        {
            const Shared<CharacterModelSetup> model = character->CharacterModelSetup();
            if (model && model->IsBossSize())
                character->Velocity = Vec3::Zero;
        }
        return result;
    }

    void Final() override
    {
        Unit->SetTargetUnit(nullptr);
        CharacterActBase::Final();
    }
};

REFLECT(PlActSpiderCatch, CharacterActBase);
REFLECT(PlActSpiderCatchAttack, CharacterActBase);
