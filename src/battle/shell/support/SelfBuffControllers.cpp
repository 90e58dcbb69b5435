#include "battle/shell/support/SelfBuffControllers.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/knight/SuperArmerAdjustParam.h"
#include "battle/player/skill/thief/skill7019AdjustParam.h"
#include "battle/player/skill/warrior/BerserkerAdjustParam.h"
#include "core/audio/AudioSystem.h"

REFLECT(BerserkerAdjustParam::Param, void, FIELDS(AtkDamageUpRate, DefDamageUpRate));
REFLECT(BerserkerAdjustParam, SkillAdjustParam, FIELDS(TurnNum, Level1, Level2, Level3, Level4));
REFLECT(SuperArmerAdjustParam, SkillAdjustParam, FIELDS(DamageCutRate, Turn));
REFLECT(skill7019AdjustParam::PysicalHuntParam, void,
        FIELDS(DebuffTurn, EnAtkDownRate, EnDefDownRate, EnemyCountMax, BossWeight));
REFLECT(skill7019AdjustParam, SkillAdjustParam, FIELDS(Lv1, Lv2, Lv3, Lv4, FoxhuntTurn));
REFLECT(ShlSkillCtrlBerserker, ShlSkillCtrl);
REFLECT(ShlSkillCtrlSuperArmor, ShlSkillCtrl);
REFLECT(ShlSkillCtrlReverseSlash, ShlSkillCtrl);
REFLECT(ShlSkillCtrlPhysicalHunt, ShlSkillCtrl);
REFLECT(ShlSkillCtrlNormalAttackThief, ShlBase);

// Berserker
// -------------------------------------------------------------------------------------------------------------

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
    const std::array lists{&ajp->Level1, &ajp->Level2, &ajp->Level3, &ajp->Level4};
    const auto& stages = *lists.at(std::clamp(Level, 1, static_cast<int>(lists.size())) - 1);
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

// Super armour
// ----------------------------------------------------------------------------------------------------------

void ShlSkillCtrlSuperArmor::Init()
{
    ShlSkillCtrl::Init();
    Count = 0;
    DamageTimer = 0;
    if (const Ref<PlayerBase> player = Player())
    {
        if (const auto tuning = player->GetSkillAdjustParam<SuperArmerAdjustParam>())
        {
            Turn = tuning->Turn;
            CutRate = tuning->DamageCutRate;
        }
    }
    SetNoVacuum(true);
    PlayVfxList(vfxName, Vec3::One, ParentUnit ? ParentUnit->GetNode() : nullptr);
}

void ShlSkillCtrlSuperArmor::SetNoVacuum(bool noVacuum) const
{
    if (const Ref<CharacterBase> owner = Character())
        owner->NoVacuum = noVacuum;
}

void ShlSkillCtrlSuperArmor::Move()
{
    ShlSkillCtrl::Move();
    const Ref<CharacterBase> owner = Character();
    if (!owner)
        return;
    if (!IsDead)
        owner->InstantFlag |= CharacterBase::SUPER_ARMOR;
    if (DamageTimer > 0)
    {
        DamageTimer -= DeltaTime60();
        owner->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        owner->InstantBusy = true;
    }
}

bool ShlSkillCtrlSuperArmor::OnPreDamageCharacterBase(HitInfo&, HitInfo&)
{
    if (!IsDead && ParentUnit && ParentUnit->DamageCtrl)
        ParentUnit->DamageCtrl->EveryDamage *= (100 - CutRate) / 100;
    return true;
}

bool ShlSkillCtrlSuperArmor::OnDamageCharacterBase(HitInfo&, HitInfo&)
{
    DamageTimer = DAMAGE_TIMEOUT;
    return true;
}

void ShlSkillCtrlSuperArmor::OnTurnEnterCharacterBase()
{
    if (++Count >= Turn)
        Kill();
}

void ShlSkillCtrlSuperArmor::OnIdle(bool syncDie)
{
    ShlSkillCtrl::OnIdle(syncDie);
    SetNoVacuum(false);
    StopVfxList(syncDie);
}

void ShlSkillCtrlSuperArmor::OnResurrect()
{
    ShlSkillCtrl::OnResurrect();
    if (Character())
    {
        SetNoVacuum(true);
        PlayVfxList(vfxName, Vec3::One, ParentUnit->GetNode());
    }
}

void ShlSkillCtrlSuperArmor::Final()
{
    ShlSkillCtrl::Final();
    SetNoVacuum(false);
    StopVfxList(false);
}

// Reverse slash
// ---------------------------------------------------------------------------------------------------------

void ShlSkillCtrlReverseSlash::Init()
{
    ShlSkillCtrl::Init();
    AttackSuccessful = false;
    if (const Ref<PlayerBase> player = Player(); player && player->CollisionManager)
        player->CollisionManager->OnAttackResult.Add(this, &ShlSkillCtrlReverseSlash::OnAttackResultPlayerBase);
}

bool ShlSkillCtrlReverseSlash::OnAttackResultPlayerBase(HitInfo& mine, HitInfo&)
{
    AttackSuccessful = mine.AttackSuccessful;
    return false;
}

void ShlSkillCtrlReverseSlash::OnTurnLeaveCharacterBase()
{
    if (!AttackSuccessful || !Fsm->GetBoolParameter("Effect1"))
        ActIdle();
    ShlSkillCtrl::OnTurnLeaveCharacterBase();
}

void ShlSkillCtrlReverseSlash::OnTurnEnterCharacterBase()
{
    if (const Ref<CharacterBase> owner = Character())
    {
        owner->BuffManager->AddBuff(owner, SkillEffectID::DAMAGE_UP_PER, AttackUpValue, 1, 0, BuffData::DEC_TYPE::NONE);
        owner->RecoveryMana(RewardMana);
        owner->RecoveryManaDisp(RewardMana);
    }
    ActIdle();
}

bool ShlSkillCtrlReverseSlash::OnDamageCharacterBase(HitInfo&, HitInfo&)
{
    ActIdle();
    return true;
}

void ShlSkillCtrlReverseSlash::Final()
{
    ShlSkillCtrl::Final();
    if (const Ref<PlayerBase> player = Player(); player && player->CollisionManager)
        player->CollisionManager->OnAttackResult.RemoveAll(this);
}

// Physical hunt
// ---------------------------------------------------------------------------------------------------------

void ShlSkillCtrlPhysicalHunt::Init()
{
    ShlSkillCtrl::Init();
    AdjustParam = Player() ? Player()->GetSkillAdjustParam<skill7019AdjustParam>() : nullptr;
    nCountTurn = (AdjustParam ? AdjustParam->FoxhuntTurn : 0) + 1;
    if (ParentUnit)
        ParentUnit->OnMyTurnLeave.Add(this, &ShlSkillCtrlPhysicalHunt::OnMyTurnLeaveCountTurn);
}

void ShlSkillCtrlPhysicalHunt::OnMyTurnLeaveCountTurn()
{
    if (nCountTurn-- == 1)
        ActIdle();
}

bool ShlSkillCtrlPhysicalHunt::CheckCharacterState()
{
    const Ref<CharacterBase> owner = Character();
    return !owner || owner->IsDead;
}

void ShlSkillCtrlPhysicalHunt::Final()
{
    if (ParentUnit)
        ParentUnit->OnMyTurnLeave.Remove(this, &ShlSkillCtrlPhysicalHunt::OnMyTurnLeaveCountTurn);
    ShlSkillCtrl::Final();
}

// The thief's plain attack
// ----------------------------------------------------------------------------------------------

void ShlSkillCtrlNormalAttackThief::Init()
{
    ShlBase::Init();
    if (const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>())
        player->InitThiefHitList();
}

void ShlSkillCtrlNormalAttackThief::Move()
{
    ShlBase::Move();
    if (!GameMain::Instance()->IsGameBusy())
        Kill();
}

void ShlSkillCtrlNormalAttackThief::Final()
{
    ShlBase::Final();
    if (const Ref<PlayerBase> player = ParentUnit.As<PlayerBase>())
        player->FinalThiefHitList();
}
