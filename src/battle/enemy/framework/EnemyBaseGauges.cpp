/*
 * Keeps an enemy's two gauges: damage fills the anger gauge, and knock-down values fill the other.
 * CheckAnger and CheckKnockDown only test them, while OnAnger and OnKnockDown change the state, so
 * a caller has to pair the two. CountAngerTurn supplies the count that CheckAngerEnd compares with
 * the set-up's limit. UpdateBossGauges passes HP and the knock-down gauge on to the HUD.
 */
#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/enemy/framework/EnemySetup.h"
#include "battle/framework/ColorManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/drop/DropManager.h"
#include "ui/battle/BattleHudManager.h"

namespace enemy_base_gauges
{
constexpr float AngerFadeFrames = 5;
}

bool EnemyBase::IsBelowAngerBorder() const
{
    return static_cast<float>(DamageCtrl->HP()) < static_cast<float>(DamageCtrl->HPMax()) * EnemySetup()->AngerHpBorder;
}

bool EnemyBase::CheckAnger()
{
    if (CheckFlag(NO_ANGER) || !IsBossSize() || IsAnger || IsDead || !IsBelowAngerBorder())
        return false;
    // With 1000 maximum HP and the default set-up, HP must be below 600 and the gauge at 50 or
    // more.
    return static_cast<float>(AngerGauge) >= static_cast<float>(DamageCtrl->HPMax()) * EnemySetup()->AngerGaugeMax;
}

void EnemyBase::AddAngerGauge(HitInfo& mine, HitInfo& /*other*/)
{
    if (!CheckFlag(NO_ANGER))
        AngerGauge += engine::ToInt(mine.DamageValue);
}

void EnemyBase::OnAnger()
{
    IsAnger = true;
    AngerGauge = 0;
    AngerTurnCount = 0;
    SetDefDamageRate(DEF_DAMAGE_RATE::ANGER, EnemySetup()->AngerDamageRate);
    SetAtkDamageRate(ATK_DAMAGE_RATE::ANGER, EnemySetup()->AngerAttackRate);

    // The former mark is stopped before its handle is overwritten, as nothing here could reach it
    // afterwards.
    AngerVfx->StopForce();
    AngerVfx = VfxSystem::Instance()->Play("efp_rage_00");
    if (const auto head = FindTransform("Head"))
    {
        AngerVfx->SetConstraintTarget(head);
        AngerVfx->PositionOffset = CharacterModelSetup()->HeadAttachOffset;
        AngerVfx->ScaleOffset = Vec3::One * CharacterModelSetup()->HeadAttachScale;
        AngerVfx->IgnoreParentScale = true;
        // The mark stands upright at the head's side whichever way the head turns: turned with it, a boss that lies
        // knocked down would wear it under its body.
        AngerVfx->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::FACE_FRONT);
        AngerVfx->IgnoreParentRotation = true;
    }
}

void EnemyBase::OnAngerEnd()
{
    IsAnger = false;
    AngerGauge = 0;
    AngerTurnCount = 0;
    SetDefDamageRate(DEF_DAMAGE_RATE::ANGER, 1);
    SetAtkDamageRate(ATK_DAMAGE_RATE::ANGER, 1);
    ColorManager->ResetColor(ColorManager::TYPE::ANGER, enemy_base_gauges::AngerFadeFrames);
    std::exchange(AngerVfx, nullptr)->StopForce();
}

bool EnemyBase::CheckAngerEnd()
{
    if (IsAnger && AngerTurnCount >= EnemySetup()->AngerTurnNum)
        OnAngerEnd();
    return false;
}

void EnemyBase::CountAngerTurn()
{
    if (IsAnger)
        ++AngerTurnCount;
}

void EnemyBase::AddKnockDownGauge(int value, HitInfo& /*mine*/, HitInfo& /*attacker*/)
{
    if (IsBigchef() || IsTrap() || IsFreeze() || IsInDown || IsKnockDown || (EnemyFlag & NO_KNOCKDOWN) != 0)
        return;
    KnockDownGauge += value;
    if (IsBossSize() && value > 0)
        DropManager::Instance()->KnockDownEffect(this, value);
}

bool EnemyBase::CheckKnockDown()
{
    // A maximum of 0 means the enemy can't be knocked down; without this test an empty gauge would
    // pass as 0 >= 0.
    return KnockDownGaugeMax != 0 && KnockDownGauge >= KnockDownGaugeMax;
}

void EnemyBase::OnKnockDown()
{
    // Setting the flag and reading its old value in one step lets a repeated call leave before the
    // boss count goes up twice.
    if (std::exchange(IsKnockDown, true))
        return;
    ExtendOrder();
    ++GameMain::Instance()->BossDownCount;
}

void EnemyBase::OnKnockDownEnd(bool check)
{
    // With check set, a gauge that is still filling keeps its value unless a knock-down is in
    // progress; without it the reset is unconditional.
    if (!check || IsKnockDown)
        ResetKnockDownGauge();
}

void EnemyBase::ResetKnockDownGauge()
{
    IsKnockDown = false;
    KnockDownGauge = 0;
}

void EnemyBase::UpdateBossGauges() const
{
    const auto hud = BattleHudManager::Instance();
    if (!hud)
        return;
    hud->CallUpdateBossHp(DamageCtrl->HP(), DamageCtrl->HPMax());
    // An enemy without a knock-down maximum is shown as 0 of 1, which keeps a zero maximum away
    // from the HUD.
    if (KnockDownGaugeMax > 0)
        hud->CallUpdateDown(KnockDownGauge, KnockDownGaugeMax);
    else
        hud->CallUpdateDown(0, 1);
}
