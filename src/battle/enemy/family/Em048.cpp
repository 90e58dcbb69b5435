/*
 * Switches the armadillo between an open stance, a guard and a forced roll. OnPreHitDamage raises
 * the guard; OnShrink and OnBlown read it to parry melee hits, and a magic or arrow hit in
 * OnShrink drops it and starts the roll. IsForceRollingBlown keeps later blows rolling until Move
 * sees the Footwork state. Stun, trap, OnBigchef and the think act clear the guard too.
 */
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCommonParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/act/attack/EmActNormalAttack.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/enemy/act/turn/EmActTurnToTarget.h"
#include "battle/enemy/family/ShieldEnemy.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/AdjustParam.h"
#include "battle/framework/records/CharacterSetup.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudCharacterContext.h"

class Em048AdjustParam : public AdjustParam
{
public:
    float RollingRatio = 1;      ///< How much longer it rolls once its guard is broken.
    float RollingSpeedRatio = 1; ///< And how much faster.
    // A share, not a percentage: 0.3 turns 50 into 35, and 0 cuts nothing.
    float MeleeDamageCutRate = 0;
};

/// The armadillo. A melee hit makes it curl up and parry; magic or an arrow breaks the guard and sends it rolling.
class Em048 : public ShieldEnemy
{
public:
    bool IsGuardMode = false;

    void Init() override
    {
        ShieldEnemy::Init();
        const auto own = CharacterSetup()->AdjustParam.As<Em048AdjustParam>();
        // A setup without these parameters gets the defaults, so Tuning can be read without a null
        // check after Init.
        Tuning = own ? own : New<Em048AdjustParam>();
    }

    void Move() override
    {
        constexpr float GuardWeightRate = 100;
        ShieldEnemy::Move();
        // Compares with the state's name, so renaming that state would leave the flag set.
        if (IsForceRollingBlown && Fsm->CurrentState().Name == "Footwork")
            IsForceRollingBlown = false;
        // Written in each Move, so a weight set elsewhere lasts no longer than until the next one.
        CollisionManager->PushWeightRate = IsGuardMode ? GuardWeightRate : 1;
    }

    void MoveAfter() override
    {
        ShieldEnemy::MoveAfter();
        if (IsGuardMode && BattleHudCharacterContext)
            BattleHudCharacterContext->Height = CharacterSetup()->UIOffsetDown;
    }

    std::string GetFootworkMotionName() override
    {
        return IsGuardMode ? "guard_fw" : ShieldEnemy::GetFootworkMotionName();
    }
    std::string GetAbnormalFootworkMotionName() override
    {
        return IsGuardMode ? "guard_fw" : ShieldEnemy::GetAbnormalFootworkMotionName();
    }

    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShieldEnemy::OnPreHitDamage(mine, other);
        // The |= can raise the guard but not lower it: a hit that fails the test leaves a guard
        // that is already up.
        IsGuardMode |= !other.AttackParam()->HitCheck && CanGuard() && IsMelee(other);
        return result;
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShieldEnemy::OnPreDamage(mine, other);
        // Applies with or without the guard and keeps the result at 1 or more: 3 with a cut of 0.9
        // would be 0.3 and becomes 1.
        if (IsMelee(other))
            DamageCtrl->EveryDamage = std::max(DamageCtrl->EveryDamage * (1 - Tuning->MeleeDamageCutRate), 1.0f);
        return result;
    }

    bool OnShrink(HitInfo& mine, HitInfo& other) override
    {
        if (!IsGuardMode)
            return ShieldEnemy::OnShrink(mine, other);
        // Calls EnemyBase directly, passing over ShieldEnemy's own reaction, which is kept for
        // hits outside the guard.
        EnemyBase::OnShrink(mine, other);
        if (IsMelee(other))
        {
            Parry("Root", mine, other);
            return true;
        }
        IsGuardMode = false;
        IsForceRollingBlown = true;
        RollingBlown(mine, other);
        EnemyBase::OnBlown(mine, other);
        return true;
    }

    bool OnBlown(HitInfo& mine, HitInfo& other) override
    {
        EnemyBase::OnBlown(mine, other);
        const bool isFinalSmash = other.AttackParam()->AttackName == "smash" && SmashHitCount > 2;
        // The order decides: a guard parries even a final smash, while in a roll that smash falls
        // through to the default blow.
        if (IsGuardMode && IsMelee(other))
            Parry("Root", mine, other);
        else if (IsForceRollingBlown && !isFinalSmash)
            RollingBlown(mine, other);
        else
            return DefaultBlown(mine, other);
        return true;
    }

    void OnBigchef() override
    {
        ShieldEnemy::OnBigchef();
        IsGuardMode = false;
    }

    void OnTrap() override
    {
        ShieldEnemy::OnTrap();
        IsGuardMode = false;
    }

    void OnStun(int turnNum) override
    {
        ShieldEnemy::OnStun(turnNum);
        IsGuardMode = false;
    }

private:
    static bool IsMelee(const HitInfo& attacker)
    {
        // Melee is whatever is neither magic nor an arrow. The leading :: names the class, since
        // the member DamageCtrl hides it here.
        return !::DamageCtrl::IsMagicDamage(attacker) && !::DamageCtrl::IsArrowDamage(attacker);
    }

    void RollingBlown(HitInfo& mine, HitInfo& other)
    {
        constexpr float BlownValue = 300;
        SetupRollingBlown(mine, other, 1);
        const auto& roll = GameMain::Instance()->CommonParam->DamageCommonParam->RollingBlown;
        DamageCtrl->Speed = CheckFlag(NO_DAMAGE_SPEED) ? 0 : roll.SpeedMax * Tuning->RollingSpeedRatio;
        // With RollingRatio 2 and RollingSpeedRatio 1.5, a DurationMax of 60 becomes 180 and,
        // below, a friction of 0.1 becomes 0.05. RollingRatio is a divisor and must not be 0.
        DamageCtrl->Timeout = roll.DurationMax * Tuning->RollingRatio * Tuning->RollingSpeedRatio;
        DamageCtrl->BlowFriction /= Tuning->RollingRatio;
        if (DamageCtrl->isWeak)
            OnWeak(mine, other);
        if (DamageCtrl->isWeakElement)
            OnWeakElement(mine, other);
        // Set after the weakness handlers, so this value stands whatever they write to it.
        DamageCtrl->Blown = BlownValue;
    }

    Shared<Em048AdjustParam> Tuning;
    bool IsForceRollingBlown = false; ///< Until it is back on its feet.
};

class Em048ActThink : public EmActThinkNearestPlayer
{
    void Init() override
    {
        EmActThinkNearestPlayer::Init();
        // A new decision opens the guard again. The act needs an Em048 as its unit.
        Unit.As<Em048>()->IsGuardMode = false;
    }
};

class Em048ActTurn : public EmActTurnToTarget
{
public:
    static constexpr float Em48RotRate = 0.25f;

    Em048ActTurn() : EmActTurnToTarget(Em48RotRate, Facing::Level) {}
};

/// Rolls until it meets a wall.
class Em048ActAttack : public EmActNormalAttack
{
    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        EndAction();
        return EmActNormalAttack::OnPostScrPush(wall);
    }
};

REFLECT(Em048, OrdinaryEnemy);
REFLECT(Em048ActThink, EmActThinkNearestPlayer);
REFLECT(Em048ActTurn, EmActTurnToTarget);
REFLECT(Em048ActAttack, EmActNormalAttack);
REFLECT(Em048AdjustParam, AdjustParam, FIELDS(RollingRatio, RollingSpeedRatio, MeleeDamageCutRate));
