/*
 * Picks an enemy's resting motion as its damage reaction closes, and slows how its displayed
 * position follows the real one until the act is left.
 */
#include "battle/enemy/act/turn/EmActDamageEnd.h"

#include "battle/character/motion/MotionCtrl.h"
#include "battle/enemy/act/turn/EmActFootworkBase.h"
#include "battle/enemy/framework/EnemyBase.h"

void EmActDamageEnd::Init()
{
    ActDamageEnd::Init();
    SetMotionInDamaged();
    Unit->DispPositionInterSpeed = EmActFootworkBase::IdleFollowSpeed;
}

void EmActDamageEnd::Final()
{
    ActDamageEnd::Final();
    Unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
}

void EmActDamageEnd::SetMotionInDamaged() const
{
    const auto enemy = Enemy();
    if (enemy->IsFreeze() || enemy->IsDead)
        return;
    // An enemy of boss size skips the ailing motion even when abnormal and falls through to its
    // footwork motion.
    if (!enemy->IsInDown && IsAbnormal() && !enemy->IsBossSize())
    {
        enemy->SetMotion(enemy->GetAilingMotionName());
        return;
    }
    const std::string motion = enemy->IsInDown ? "down_fw" : enemy->GetFootworkMotionName();
    // A motion that the animator is already in runs on untouched.
    if (enemy->MotionCtrl->AnimatorStateName != motion)
        enemy->SetMotion(motion);
}

REFLECT(EmActDamageEnd, ActDamageEnd);
