/*
 * Changes a character's HP, mana, buffs and place in the turn order, and shows the results through
 * HUD numbers, effects and sounds. Amounts are settled before they are shown, so RecoveryHP
 * returns its adjusted amount for RegenerateHP to display. Buffs are added through BuffManager and
 * queried through BuffParam. HUD calls are skipped when there is no HUD instance, while effects
 * and sounds still play.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffData.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StateSetup.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/audio/AudioSystem.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudManager.h"

#include <algorithm>

namespace character_recovery
{
constexpr const char* HealSound = "effect_exec_healhp_01";
constexpr int ResurrectBuffTurns = 3;
constexpr float AntiGravityBonus = 0.5f;
constexpr float AntiGravityCap = 0.9f;
} // namespace character_recovery

void CharacterBase::RecoveryMana(int mana)
{
    // Mana above ManaMax is lost: 8 plus 5 with a maximum of 10 gives 10.
    Mana = std::min(Mana + mana, ManaMax);
}

// Display only: Mana stays as it is, and the HUD gets the amount passed in, not the gain left
// after RecoveryMana's cap.
void CharacterBase::RecoveryManaDisp(int mana)
{
    PlayFollowingVfx("efp_mce01_30");
    AudioSystem::Instance()->Play("effect_exec_healmana_01");
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
        hud->CallManaRecovery(BattleHudCharacterContext, mana);
}

// The ratio is a fraction of maximum HP, so 0.25 of 400 asks for 100, which RecoveryHP may still
// lower for poison or raise for a passive.
void CharacterBase::RecoveryHPRatio(float ratio, bool disp)
{
    if (!IsDead)
        RecoveryHP(engine::ToInt(static_cast<float>(DamageCtrl->HPMax()) * ratio), disp);
}

// Returns the amount after poison and passive adjustments, even for a dead character, whose HP is
// left alone.
int CharacterBase::RecoveryHP(int addHp, bool disp)
{
    // The cut comes before the bonus and uses integer division: healing 5 with a 30 percent cut
    // loses 150 / 100 = 1 and leaves 4.
    if (IsPoison() || IsDeadlyPoison())
        addHp -= addHp * GameMain::Instance()->CommonParam->StateSetup->DecRecoverHpRatioPoison / 100;
    if (const int bonus = PassiveParam->GetValue(SkillEffectID::RECOVERY_HP_AMOUNT_PERUP); bonus > 0)
        addHp = engine::ToInt(static_cast<float>(addHp) * (static_cast<float>(bonus) * DamageCtrl::FRACTION + 1));
    if (IsDead)
        return addHp;

    DamageCtrl->AddHP(addHp);
    if (disp)
    {
        RecoveryHPDisp(addHp);
        // The cast yields null for non-players, so only NPC players have their gauge switched
        // here.
        const Ref<PlayerBase> player = Ref<CharacterBase>(this).As<PlayerBase>();
        if (player && player->IsNpc)
            SetHpGaugeRno(HP_GAUGE_RNO::DAMAGE);
    }
    return addHp;
}

// Number and sound shared by the heal displays; RecoveryHPDisp and RegenerateHPDisp drop amounts
// below 1 before they get here.
void CharacterBase::ShowHeal(int addHp)
{
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
        hud->CallHeal(BattleHudCharacterContext, addHp);
    AudioSystem::Instance()->Play(character_recovery::HealSound);
}

void CharacterBase::RecoveryHPDisp(int addHp)
{
    if (addHp < 1)
        return;
    if (IsBossSize())
    {
        BossRecoveryHPDisp(addHp);
        return;
    }
    ShowHeal(addHp);
    PlayVfx("efp_mce01_02");
}

void CharacterBase::BossRecoveryHPDisp(int addHp)
{
    ShowHeal(addHp);
    PlayFollowingVfx("efp_healboss_00");
}

void CharacterBase::RegenerateHP(int addHp, bool legendary)
{
    // Passing false suppresses the ordinary heal display, so the regeneration effect replaces it
    // instead of playing on top.
    RegenerateHPDisp(RecoveryHP(addHp, false), legendary);
}

void CharacterBase::RegenerateHPDisp(int addHp, bool legendary)
{
    if (addHp < 1)
        return;
    ShowHeal(addHp);
    if (legendary)
        PlayFollowingVfx("efp_regregene_01");
    else
        PlayVfx("efp_mce01_10");
}

void CharacterBase::DamageHP(int damage, bool disp)
{
    DamageCtrl->SubHP(damage);
    if (disp)
        DamageDisp(damage, false, false, false);
}

void CharacterBase::DamageDisp(int damage, bool isBackAttack, bool isWeakPoint, bool isCritical)
{
    DamageDisp({DamageCtrl->DamageDir.x, DamageCtrl->DamageDir.y}, damage, isBackAttack, isWeakPoint, isCritical);
}

void CharacterBase::DamageDisp(Vec2 dispVector, int damage, bool isBackAttack, bool isWeakPoint, bool isCritical)
{
    const bool isPlayer = static_cast<bool>(Ref<CharacterBase>(this).As<PlayerBase>());
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
        hud->CallDamage(BattleHudCharacterContext, dispVector, damage,
                        isPlayer ? BattleHudDamageType::PLAYER : BattleHudDamageType::NORMAL, isBackAttack, isWeakPoint,
                        isCritical);
}

void CharacterBase::SmashDisp(Vec2 dispVector, int chainCount, float damageRate)
{
    // The final flag is true for a chain of exactly 2, and false again from 3 on.
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
        hud->CallChainSmash(BattleHudCharacterContext, dispVector, chainCount, damageRate, chainCount == 2);
}

// A buff without an owner counts down in its bearer's own turns, the running one included: hence the extra turn.
void CharacterBase::AttackUp(int attackUp, int turn)
{
    BuffManager->AddBuff(nullptr, SkillEffectID::DAMAGE_UP_PER, attackUp, turn + 1, 0, BuffData::DEC_TYPE::NONE);
}

void CharacterBase::MoveUp(int moveUp, int turn)
{
    BuffManager->AddBuff(nullptr, SkillEffectID::MOVE_UP_PER, moveUp, turn + 1, 0, BuffData::DEC_TYPE::NONE);
}

// The ratio is stored as an integer scaled by RATE100, which GetGravityControl scales back with
// FRACTION. With an owner the turn count goes in as given; without one it gets the extra turn.
void CharacterBase::SetGravityControl(Ref<UnitBase> owner, float flickRatio, int turn)
{
    const int value = engine::ToInt(DamageCtrl::RATE100 * flickRatio);
    BuffManager->AddBuff(owner, SkillEffectID::GRAVITY_CONTROL, value, owner ? turn : turn + 1, 0,
                         BuffData::DEC_TYPE::NONE, true);
}

bool CharacterBase::IsGravityControl() const
{
    return BuffParam->IsBuff(SkillEffectID::GRAVITY_CONTROL);
}

float CharacterBase::GetGravityControl() const
{
    const float ratio = static_cast<float>(BuffParam->GetValue(SkillEffectID::GRAVITY_CONTROL)) * DamageCtrl::FRACTION;
    if (!PassiveParam->IsExist(SkillEffectID::ANTI_GRAVITY_CONTROL))
        return ratio;
    return std::min(ratio + character_recovery::AntiGravityBonus, character_recovery::AntiGravityCap);
}

// The turn count is stored as given, without the extra turn AttackUp adds. The plain, odd and even
// bans are separate buffs, so IsUnavailableMagic does not report the other two.
void CharacterBase::SetUnavailableMagic(int turn)
{
    BuffManager->AddBuff(nullptr, SkillEffectID::UNAVAILABLE_MAGIC, 0, turn, 0, BuffData::DEC_TYPE::NONE, true);
}

void CharacterBase::SetUnavailableMagicOdd(int turn)
{
    BuffManager->AddBuff(nullptr, SkillEffectID::UNAVAILABLE_MAGIC_ODD, 0, turn, 0, BuffData::DEC_TYPE::NONE, true);
}

void CharacterBase::SetUnavailableMagicEven(int turn)
{
    BuffManager->AddBuff(nullptr, SkillEffectID::UNAVAILABLE_MAGIC_EVEN, 0, turn, 0, BuffData::DEC_TYPE::NONE, true);
}

bool CharacterBase::IsUnavailableMagic() const
{
    return BuffParam->IsBuff(SkillEffectID::UNAVAILABLE_MAGIC);
}

bool CharacterBase::IsUnavailableMagicOdd() const
{
    return BuffParam->IsBuff(SkillEffectID::UNAVAILABLE_MAGIC_ODD);
}

bool CharacterBase::IsUnavailableMagicEven() const
{
    return BuffParam->IsBuff(SkillEffectID::UNAVAILABLE_MAGIC_EVEN);
}

void CharacterBase::SetResurrectBuff()
{
    BuffManager->AddBuff(this, SkillEffectID::RESURRECT, 0, character_recovery::ResurrectBuffTurns, 1,
                         BuffData::DEC_TYPE::NONE);
}

void CharacterBase::DeleteBuffAll()
{
    BuffManager->DeleteBuffAll();
}

void CharacterBase::ClearBuffAll()
{
    BuffManager->ClearBuffAll();
}

// Asks for a place one step behind the current waiting time, 3 becoming 4; without a TurnNode
// nothing happens.
void CharacterBase::ExtendOrder()
{
    if (TurnNode)
        ChangeOrderByTime(TurnNode->WaitingTime + 1);
}

// During the character's own turn waitingTurn is ignored and each call adds one to ExtendTurn,
// whatever delay was asked for.
void CharacterBase::ChangeOrderByTime(int waitingTurn)
{
    // The acting character cannot leave the head of the queue; it is re-queued later instead.
    if (IsMyTurn)
        ++ExtendTurn;
    else
        StageCtrl::Instance()->ChangeOrderByTime(this, waitingTurn);
}
