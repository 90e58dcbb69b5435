/*
 * Carries four effects that a character's own skill or attack puts on itself: a harm cut, a reward
 * for a hit, a hunt marker and a per-target hit count. The first three measure their life in the
 * owner's turns and end through Kill or ActIdle, while the last watches whether the game is busy.
 * What Init switches on or subscribes to on the owner is undone in Final, so the two must be
 * changed together. The owner is looked up afresh and tested for null before it is used, because
 * it may be gone by then.
 */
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

REFLECT(SuperArmerAdjustParam, SkillAdjustParam, FIELDS(DamageCutRate, Turn));
REFLECT(skill7019AdjustParam::PysicalHuntParam, void,
        FIELDS(DebuffTurn, EnAtkDownRate, EnDefDownRate, EnemyCountMax, BossWeight));
REFLECT(skill7019AdjustParam, SkillAdjustParam, FIELDS(Lv1, Lv2, Lv3, Lv4, FoxhuntTurn));
REFLECT(ShlSkillCtrlSuperArmor, ShlSkillCtrl);
REFLECT(ShlSkillCtrlReverseSlash, ShlSkillCtrl);
REFLECT(ShlSkillCtrlPhysicalHunt, ShlSkillCtrl);
REFLECT(ShlSkillCtrlNormalAttackThief, ShlBase);

// Super armour
// ----------------------------------------------------------------------------------------------------------

void ShlSkillCtrlSuperArmor::Init()
{
    ShlSkillCtrl::Init();
    Count = 0;
    DamageTimer = 0;
    // Without a player or a tuning record the members keep their values from the header: three
    // turns and a cut of 50.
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
    // The flag goes up again in each Move rather than once in Init, and a dead shell no longer
    // raises it.
    if (!IsDead)
        owner->InstantFlag |= CharacterBase::SUPER_ARMOR;
    // For a short while after a blow the owner can be smashed and counts as busy, even though the
    // armour is still up.
    if (DamageTimer > 0)
    {
        DamageTimer -= DeltaTime60();
        owner->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        owner->InstantBusy = true;
    }
}

bool ShlSkillCtrlSuperArmor::OnPreDamageCharacterBase(HitInfo&, HitInfo&)
{
    // The factor multiplies what is already there, so it combines with other changes to the same
    // damage. A CutRate of 50 gives (100 - 50) / 100 = 0.5, and one of 30 leaves 0.7 of the harm.
    if (!IsDead && ParentUnit && ParentUnit->DamageCtrl)
        ParentUnit->DamageCtrl->EveryDamage *= (100 - CutRate) / 100;
    return true;
}

bool ShlSkillCtrlSuperArmor::OnDamageCharacterBase(HitInfo&, HitInfo&)
{
    // A further blow restarts the full wait instead of adding to what is left.
    DamageTimer = DAMAGE_TIMEOUT;
    return true;
}

void ShlSkillCtrlSuperArmor::OnTurnEnterCharacterBase()
{
    // With Turn at 3 the first two turn entries only count up, and the third kills the shell.
    if (++Count >= Turn)
        Kill();
}

// Going idle takes back the vacuum guard and the effects but leaves Count alone, so OnResurrect
// can put both back without granting extra turns.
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
    // The subscription is bound to this object, so Final has to remove it before the shell goes.
    if (const Ref<PlayerBase> player = Player(); player && player->CollisionManager)
        player->CollisionManager->OnAttackResult.Add(this, &ShlSkillCtrlReverseSlash::OnAttackResultPlayerBase);
}

bool ShlSkillCtrlReverseSlash::OnAttackResultPlayerBase(HitInfo& mine, HitInfo&)
{
    // Each result overwrites the one before, so the last one reported before the turn ends is what
    // OnTurnLeaveCharacterBase sees.
    AttackSuccessful = mine.AttackSuccessful;
    return false;
}

void ShlSkillCtrlReverseSlash::OnTurnLeaveCharacterBase()
{
    // The shell stays active into the next turn only if the attack succeeded and the flow has its
    // Effect1 parameter set.
    if (!AttackSuccessful || !Fsm->GetBoolParameter("Effect1"))
        ActIdle();
    ShlSkillCtrl::OnTurnLeaveCharacterBase();
}

void ShlSkillCtrlReverseSlash::OnTurnEnterCharacterBase()
{
    if (const Ref<CharacterBase> owner = Character())
    {
        // No success test is made here, since a failed attack or a blow taken has already called
        // ActIdle. The value of 5000 ten-thousandths is half as much again, given for one turn.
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
    // The extra one covers the leave of a turn already under way. With FoxhuntTurn at 2 the count
    // starts at 3 and the third leave ends the hunt; without tuning it starts at 1 and the first
    // leave does.
    nCountTurn = (AdjustParam ? AdjustParam->FoxhuntTurn : 0) + 1;
    if (ParentUnit)
        ParentUnit->OnMyTurnLeave.Add(this, &ShlSkillCtrlPhysicalHunt::OnMyTurnLeaveCountTurn);
}

void ShlSkillCtrlPhysicalHunt::OnMyTurnLeaveCountTurn()
{
    // The test reads the count before it drops, so ActIdle is called once here, and later leaves
    // merely take the count below one.
    if (nCountTurn-- == 1)
        ActIdle();
}

bool ShlSkillCtrlPhysicalHunt::CheckCharacterState()
{
    const Ref<CharacterBase> owner = Character();
    // True stands for an owner that is missing or dead.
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
    // Opens the player's hit list, which Final closes again; hits recorded in between belong to
    // this one attack.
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
