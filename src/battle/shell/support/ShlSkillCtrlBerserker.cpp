#include "battle/shell/support/ShlSkillCtrlBerserker.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/player/skill/warrior/BerserkerAdjustParam.h"
#include "core/audio/AudioSystem.h"

REFLECT(ShlSkillCtrlBerserker, ShlSkillCtrl);

void ShlSkillCtrlBerserker::Init()
{
    ShlSkillCtrl::Init();
    Vfx = nullptr;
    Step = 0;
    AttackFlag = false;
    StopVfxList(false);
    const Ref<PlayerBase> player = Player();
    ajp = player && player->CollisionManager ? player->GetSkillAdjustParam<BerserkerAdjustParam>() : nullptr;
    if (ajp)
        Rno = RNO::INIT;
    else
        setEnd();
}

void ShlSkillCtrlBerserker::setEnd()
{
    OnIdle(false);
    Rno = RNO::END;
}

void ShlSkillCtrlBerserker::ApplyRates()
{
    const Ref<CharacterBase> owner = Character();
    if (!ajp || !owner)
        return;
    const auto& stages = ajp->LevelOf(Level);
    if (stages.empty())
        return;
    const BerserkerAdjustParam::Param& stage = stages.at(std::min<size_t>(Step, stages.size() - 1));
    owner->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, stage.AtkDamageUpRate);
    owner->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, stage.DefDamageUpRate);
}

void ShlSkillCtrlBerserker::PlayStepLook()
{
    PlayVfxList(vfxName.at(Step), Vec3::One, Character()->FindTransform("Root"), VFX_TYPE::AIRKILLING);
}

void ShlSkillCtrlBerserker::Move()
{
    ShlSkillCtrl::Move();
    const Ref<CharacterBase> owner = Character();
    if (!owner)
        return;
    ApplyRates();
    switch (Rno)
    {
    case RNO::INIT:
        if (owner->MotionFrame() >= StartFrame)
        {
            PlayStepLook();
            AttackFlag = true;
            Rno = RNO::CHECK;
        }
        break;
    case RNO::CHECK:
        if (!owner->IsMyTurn)
        {
            if (AttackFlag && Step < ajp->TurnNum - 1)
                Rno = RNO::WAIT;
            else
            {
                StopVfxList(false);
                setEnd();
            }
        }
        break;
    case RNO::WAIT:
        if (owner->IsMyTurn)
        {
            ++Step;
            if (Step <= LastLookStep)
            {
                StopVfxList(true);
                PlayStepLook();
                AudioSystem::Instance()->Play("effect_exec_berserk_01");
            }
            AttackFlag = false;
            Rno = RNO::CHECK;
        }
        break;
    case RNO::END: break;
    }
    if (owner->IsMyTurn && owner->IsAttackHit)
        AttackFlag = true;
}

void ShlSkillCtrlBerserker::Final()
{
    ShlSkillCtrl::Final();
    if (const Ref<CharacterBase> owner = Character())
    {
        owner->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::BERSERKER, 1);
        owner->SetDefDamageRate(CharacterBase::DEF_DAMAGE_RATE::BERSERKER, 1);
    }
}
