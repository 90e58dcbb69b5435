/*
 * Runs one smash of a player, from its delayed launch through the slow motion to the return of
 * normal speed. InitSmash saves the selected skill and puts the smash skill in its place,
 * MoveSmash advances the SmashRno states, and FinalSmash restores what was changed. For a hit,
 * OnAttackSmash sets the attack and its rate and OnAttackResultSmash takes the rate back. Two
 * counts work together: SmashHitCount on the target grows over several smashes, while smashHitList
 * holds the contacts of this smash alone.
 */
#include "battle/character/SmashCtrl.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/job/Jobs.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/camera/CameraSequence.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/drop/ChainMana.h"
#include "battle/stage/drop/DropManager.h"
#include "core/math/FixedPoint.h"
#include "masterdata/enums/StateID.h"
#include "net/multi/MultiManager.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/StampKind.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace smash_ctrl
{
constexpr int FinishingHit = 3;
constexpr float RecoveryFrames = 10;
constexpr float CloseScale = 2.5f;
constexpr float WideScale = 6.2f;
constexpr int FullStun = 100;
// Index into the base attack's AttackParamPool, whose first two entries serve the second and third
// hit.
constexpr size_t NoStunAttackIndex = 2;

void SetBattleRate(float rate)
{
    if (const Ref<MasterDeltaTime> master = MasterDeltaTime::Instance())
        master->SetDeltaTime(MasterDeltaTime::TYPE::SMASH, rate);
}
} // namespace smash_ctrl

bool SmashCtrl::IsFinish() const
{
    return Player->SmashType == PlayerBase::SMASH_TYPE::FINISH;
}

// Must be paired with FinalSmash: a second call in between would save the smash skill as the
// player's own selection.
void SmashCtrl::InitSmash()
{
    if (!Player)
        return;

    SmashRno = SMASH_RNO::INIT;
    SavedSkillId = Player->SelectedSkillId;
    SavedSkillLevel = Player->SelectedSkillLevel;
    IsFirstHit = true;
    IsVoiceDone = false;
    Zoomed = false;
    smashHitList.clear();

    Player->SelectedSkillId = Player->GetSmashParam().SkillId;
    Player->SelectedSkillLevel = 1;
    Player->IsSmashDone = true;
    // With 0 the launch comes at the first MoveSmash; a delay has to be set after this call.
    Player->SmashDelay = 0;
    Player->AttackSpeedRate = 1;
    Player->InputAttackLevel = PlayerBase::ATTACK_LEVEL::LEVEL3;
    Player->FlickLevel = 1;
    Player->IsSmashBoost = false;
}

// A finishing smash goes INIT, MOVE, END, END2, END3; any other skips END2, as it never slowed the
// battle down.
void SmashCtrl::MoveSmash()
{
    if (!Player)
        return;

    switch (SmashRno)
    {
    case SMASH_RNO::INIT:
        Player->SmashDelay -= GameMain::DeltaTime60();
        if (Player->SmashDelay <= 0)
            Launch();
        break;
    case SMASH_RNO::MOVE:
        if (IsFinish())
            SlowDown();
        break;
    case SMASH_RNO::END:
        if (!IsFinish())
        {
            // Waits until the player's own time runs again, so the speed doesn't recover while the
            // player stands still.
            SmashRno = SMASH_RNO::END3;
        }
        else if (Player->DeltaTime60() > 0)
        {
            SmashRno = SMASH_RNO::END2;
            SlowTimer = 0;
        }
        break;
    case SMASH_RNO::END2: RecoverSpeed(); break;
    case SMASH_RNO::END3: break;
    }
}

void SmashCtrl::Launch()
{
    SmashRno = SMASH_RNO::MOVE;
    Player->Rotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, Player->SmashDir);
    if (!IsFinish())
    {
        FocusOnSmasher(0.5f, smash_ctrl::WideScale);
        Player->MotionCtrl->MotionSpeed = 1;
        return;
    }

    const Ref<CameraCtrl> camera = CameraCtrl::Instance();
    camera->SetTargetUnit(Player);
    FocusOnSmasher(0.15f, smash_ctrl::CloseScale);
    // Checked after the focus request: Zoomed stays false while a sequence of HIGH priority or
    // above holds the camera. It later decides the tag's direction, the clean-up of AttackedUnits
    // and the closing camera move.
    if (camera->CameraSequence->Priority < CameraSequence::CAMERA_PRIORITY::HIGH)
        Zoomed = true;

    const auto tuning = PlayerBase::PlayerAdjustParam();
    SlowRate = tuning->SmashSlowRateStart;
    SlowRateMin = tuning->SmashSlowRateEnd;
    SlowTimer = 0;
    smash_ctrl::SetBattleRate(SlowRate);
    Player->MotionCtrl->MotionSpeed = tuning->Smash3rdMotionSpeed;
    if (const VfxHandle light = Player->PlayVfx("efp_smashlight_00"))
        light->GetNode()->SetPosition(Player->GetNode()->Position());
}

void SmashCtrl::FocusOnSmasher(float lerpZoom, float scale)
{
    CameraCtrl::Instance()->SetCamera("FocusSmash", Player, Vec3::Zero, 0.5f, lerpZoom, scale,
                                      CameraSequence::BG_DISP_BORDER::SMALL, CameraSequence::DISP_AREA::BATTLE,
                                      CameraSequence::CAMERA_PRIORITY::SMASH, -1);
}

// Slows the battle until the finishing hit lands or the timeout ends the wait, so a smash that
// misses can't stay in slow motion.
void SmashCtrl::SlowDown()
{
    const auto tuning = PlayerBase::PlayerAdjustParam();
    SlowTimer += GameMain::DeltaTime60();
    if (SlowTimer >= tuning->SmashSlowTimeout)
    {
        SmashRno = SMASH_RNO::END;
        SlowTimer = 0;
        return;
    }
    // Blends from the current rate, not the starting one, so the drop is faster than a straight
    // line. From 1 towards 0.2 over 10 frames, frame 1 gives 0.92 and frame 2 gives 0.776.
    SlowRate = engine::Lerp(SlowRate, SlowRateMin, SlowTimer / tuning->SmashSlowFrame);
    smash_ctrl::SetBattleRate(SlowRate);
}

void SmashCtrl::RecoverSpeed()
{
    SlowTimer += GameMain::DeltaTime60();
    if (SlowTimer >= smash_ctrl::RecoveryFrames)
    {
        SmashRno = SMASH_RNO::END3;
        // Sets exactly 1, since the last blended rate may fall short of it.
        smash_ctrl::SetBattleRate(1);
        return;
    }
    // A straight climb from the minimum: with 0.2, frame 5 gives 0.6.
    SlowRate = engine::Lerp(SlowRateMin, 1.0f, SlowTimer / smash_ctrl::RecoveryFrames);
    smash_ctrl::SetBattleRate(SlowRate);
}

// Finds the target's count or adds one at 0. The reference points into the list, so it mustn't be
// kept across another call, which may move the entries.
int& SmashCtrl::ContactCount(Ref<CharacterBase> target)
{
    for (auto& [unit, count] : smashHitList)
    {
        if (unit == target)
            return count;
    }
    return smashHitList.emplace_back(target, 0).second;
}

void SmashCtrl::OnAttackSmash(HitInfo& mine, HitInfo& other)
{
    const Ref<CharacterBase> target = other.Unit.As<CharacterBase>();
    if (!Player || !target)
        return;

    // Taken before the count is raised, so 0, 1 and 2 stand for the first, second and third hit.
    // Targets already at 3 or more stay at 2.
    const int step = std::clamp(target->SmashHitCount, 0, smash_ctrl::FinishingHit - 1);
    const float rate = PlayerBase::PlayerAdjustParam()->SmashAttackRate.at(step);
    Player->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SMASH, rate);
    // Further contacts in the same smash still get a rate, but they don't raise the target's count
    // or earn rewards.
    if (++ContactCount(target) > 1)
        return;

    // Kept because mine may get another attack below, while FinishOff needs the pool of the
    // original one.
    const Shared<AttackParam> baseAttack = mine.AttackParam();
    // The second hit uses pool entry 0 and the third entry 1. The first hit, or a pool that is too
    // short, keeps the base attack.
    if (step > 0 && std::ssize(baseAttack->AttackParamPool) >= step)
        mine.SetAttackParam(baseAttack->AttackParamPool[step - 1]);

    const Ref<GameMain> game = GameMain::Instance();
    // Raised before FinishOff, CalcDispVector and the rewards, which expect the count to include
    // this hit.
    ++target->SmashHitCount;
    game->MaxSmashHitCount = std::max(game->MaxSmashHitCount, target->SmashHitCount);

    // Has to run before RewardFirstHit, which clears the IsFirstHit flag that selects the timing
    // table.
    SetHitStop(mine, step);
    if (target->SmashHitCount >= smash_ctrl::FinishingHit)
        FinishOff(mine, target, baseAttack);

    Player->SmashDisp(CalcDispVector(mine, other, target), step, rate * DispDamageRate);
    const VfxHandle chain = Player->PlayVfx("efp_chainsmash_01");
    if (const Ref<engine::Node> center = Player->FindTransform("Trans"); chain && center)
        chain->SetConstraintTarget(center);

    if (IsFirstHit)
        RewardFirstHit(target);
    RewardMagician(target);
    ++game->SmashCount;
}

void SmashCtrl::SetHitStop(HitInfo& mine, int step) const
{
    const auto tuning = PlayerBase::PlayerAdjustParam();
    mine.HitStopTimer = (IsFirstHit ? tuning->SmashHitStopTime : tuning->SmashHitStopTime2nd).at(step);
    mine.HitSlowTimer = 0;
    mine.HitSlowSpeed = 1;
    // A third hit by a smash that isn't the finishing type has no slow motion, so it gets a stop
    // time of its own.
    if (step == smash_ctrl::FinishingHit - 1 && !IsFinish())
        mine.HitStopTimer = tuning->Alt3rdSmashHitStop;
}

// Ends the smash on a third hit. Smaller targets are stunned, or, in the arena or when marked
// Smash3rdNoStun, hit with the third pool entry if there is one, replacing the attack chosen by
// step. Boss-sized targets get neither, just an effect.
void SmashCtrl::FinishOff(HitInfo& mine, Ref<CharacterBase> target, Shared<AttackParam> baseAttack)
{
    SmashRno = SMASH_RNO::END;
    if (!target->IsBossSize())
    {
        const auto& variants = baseAttack->AttackParamPool;
        if (!target->Smash3rdNoStun && !PlayerBase::IsArenaBattle())
            target->StatusManager->SetStateValue(StateID::STUN, smash_ctrl::FullStun);
        else if (variants.size() > smash_ctrl::NoStunAttackIndex && variants[smash_ctrl::NoStunAttackIndex])
            mine.SetAttackParam(variants[smash_ctrl::NoStunAttackIndex]);
    }

    // One smash can finish several targets; the voice plays for the first.
    if (!IsVoiceDone)
    {
        IsVoiceDone = true;
        Player->PlayVoice("pl_vo_atk_03");
    }

    if (target->IsBossSize())
    {
        if (const VfxHandle burst = target->PlayVfx("efp_bosssmashthree_00"))
            burst->GetNode()->SetPosition(target->GetNode()->Position());
    }
}

Vec2 SmashCtrl::CalcDispVector(const HitInfo& mine, const HitInfo& other, Ref<CharacterBase> target) const
{
    const Vec3 normal = other.HitNormal;
    if (target->SmashHitCount < smash_ctrl::FinishingHit)
        return {normal.x, normal.z};

    if (Zoomed)
    {
        const Vec3 toTarget = target->Position - mine.Unit->Position;
        return {toTarget.x, toTarget.z};
    }

    // The last tag is large: keep it clear of the smasher by pushing it below a sideways hit.
    const float depth = normal.z > 0 ? 2 * normal.z : normal.z;
    // A purely sideways hit with z 0 gives -1.5, halved to -0.75. With z -0.5 it gives -0.5 - 0.75
    // = -1.25, halved to -0.625.
    const float pushed = depth + (1 - std::abs(depth)) * -1.5f;
    return {0.5f * normal.x, 0.5f * pushed};
}

// Runs once per smash, however many targets it hits. The stamp appears only in multiplayer, when
// the smash falls outside the player's own turn.
void SmashCtrl::RewardFirstHit(Ref<CharacterBase> target)
{
    IsFirstHit = false;
    ++Player->SmashCount;
    DropManager::Instance()->ChainMana(Player, Player, Player->SmashCount);

    const Ref<GameMain> game = GameMain::Instance();
    if (game->IsMulti && MultiManager::Instance()->IsStampDisp() && !Player->IsMyTurn)
        BattleHudManager::Instance()->CallEasyReactionStamp(StampKind::SMASH);

    if (Zoomed)
    {
        // Keeps just the units that are being blown away, then adds the target, whatever its
        // action is.
        std::erase_if(game->AttackedUnits, [](const Ref<UnitBase>& unit) {
            return !unit || unit->ActionType() != ActionParam::ACTION_TYPE::BLOWN;
        });
        game->AttackedUnits.push_back(target);
    }
}

// Pays the magician at the head of the turn when anybody's smash brings a target to its second hit
// or beyond.
void SmashCtrl::RewardMagician(Ref<CharacterBase> target)
{
    const Ref<Job004> magician = TurnManager::Instance()->HeadUnit().As<Job004>();
    if (!magician || magician->IsRecoveryManaAbilityUsed || target->SmashHitCount < 2)
        return;

    if (magician->PassiveParam->GetValue(SkillEffectID::MAGICIAN_RECOVERY_MANA_PLUS) >= 1)
        DropManager::Instance()->ChainMana(Player, magician, 0);
    // Set even without the passive, so the first such hit uses up the chance either way.
    magician->IsRecoveryManaAbilityUsed = true;
}

void SmashCtrl::OnAttackResultSmash(HitInfo& mine, HitInfo& other)
{
    if (!Player)
        return;

    // Comes before the early returns, so the smash rate can't carry over to another attack when
    // this one fails.
    Player->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SMASH, 1);
    const Ref<CharacterBase> target = other.Unit.As<CharacterBase>();
    // OnAttackSmash has already counted this contact, so 1 means the first one.
    if (!mine.AttackSuccessful || !target || ContactCount(target) > 1)
        return;

    PlayRay(target);
    if (target->SmashHitCount >= smash_ctrl::FinishingHit && Zoomed)
    {
        const Ref<CameraCtrl> camera = CameraCtrl::Instance();
        camera->SetCamera("FocusSmash", Player, true, "", 0.4f, 0.2f,
                          std::max(camera->CurrentScale - 1, smash_ctrl::CloseScale), {},
                          CameraSequence::BG_DISP_BORDER::SMALL, CameraSequence::CAMERA_PRIORITY::SMASH, -1);
    }
}

void SmashCtrl::PlayRay(Ref<CharacterBase> target)
{
    static constexpr std::array Rays{"efp_smashray_00", "efp_smashray_01", "efp_smashray_02"};
    // Hits 1 to 3 map to entries 0 to 2; the clamp keeps a higher count on the last ray.
    const VfxHandle ray = Player->PlayVfx(Rays.at(std::clamp(target->SmashHitCount, 1, smash_ctrl::FinishingHit) - 1));
    if (!ray)
        return;

    const Ref<engine::Node> center = target->FindTransform("Trans");
    const Quat alongBlow = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, target->DamageCtrl->DamageDir);
    ray->GetNode()->SetPosition((center ? center : target->GetNode())->Position());
    ray->GetNode()->SetRotation(UnitUtil::ToDispRotation(alongBlow, 1));
    ray->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    ray->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    ray->BillboardOffset = 5;
}

// Undoes InitSmash and the slow motion. Speed and rate are reset here as well, so a smash that
// stops halfway doesn't leave the battle slowed.
void SmashCtrl::FinalSmash()
{
    if (!Player)
        return;

    Player->SetAtkDamageRate(CharacterBase::ATK_DAMAGE_RATE::SMASH, 1);
    Player->IsSmashAim = false;
    Player->SmashType = PlayerBase::SMASH_TYPE::NORMAL;
    Player->SelectedSkillId = SavedSkillId;
    Player->SelectedSkillLevel = SavedSkillLevel;
    smash_ctrl::SetBattleRate(1);
}
