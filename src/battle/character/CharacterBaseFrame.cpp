/*
 * Runs one character's frame in phases. Move takes the damage reaction, steps the state machines
 * and acts, moves the body and runs sequences and timers. MoveSecond corrects Position against the
 * arena walls, eases DispPosition and DispRotation towards the logical pose and looks for death.
 * MoveExit writes the eased pose to the node, and MoveAfter places the shadow and Hip and fills
 * the HUD context. Position and Rotation are the values to change: a pose set on the node alone is
 * overwritten by the next MoveExit.
 */
#include "battle/character/CharacterBase.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/VelocityCtrl.h"
#include "battle/character/joint/BoneManager.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/ColorManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionBase.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/BgColorSequence.h"
#include "battle/presentation/sequence/CameraSequenceCtrl.h"
#include "battle/presentation/sequence/FlashSequence.h"
#include "battle/presentation/sequence/QuakeSequence.h"
#include "battle/presentation/sequence/SeSequence.h"
#include "battle/presentation/sequence/SlowSequence.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "engine/render/Camera.h"
#include "ui/battle/BattleHudCharacterContext.h"
#include "ui/battle/BattleHudManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace character_frame
{
/// A character stays busy this long after damage, so that the turn does not change under its reaction.
constexpr float BusyFramesAfterDamage = 30;
constexpr float StoppedTime = 0.0001f;
constexpr float PositionBiasHeight = 20;
// The big-chef figure is smaller than the character that it hides.
constexpr float BigchefRadiusRate = 0.25f;
constexpr float BigchefOffsetRate = 0.7f;
constexpr float BigchefGaugeHeightRate = 0.7f;
constexpr float DeathNudgeSpeed = 0.001f;
} // namespace character_frame

void CharacterBase::Move()
{
    if (!GetNode())
        return;

    // Flags requested since the last Move become this frame's flags and the request is emptied, so
    // a flag has to be asked for again to last longer.
    InstantFlag = std::exchange(InstantFlagReq, 0);
    InstantFieldAttr = FIELD_ATTRIBUTE::DEFAULT;
    InstantActionType = ActionParam::ACTION_TYPE::NONE;

    UnitBase::Move();
    TemporarySuperArmorTimer = std::max(TemporarySuperArmorTimer - DeltaTime60(), 0.0f);
    // Comes before damage and the state machines, so the states stepped below see the current
    // motion values.
    PublishMotionState();
    MoveDamage();
    for (const auto& skill : SkillParam)
        skill->Move();
    MoveStateMachines();
    MoveBody();
    MoveCollision();
    MoveSequences();

    // Whatever locks a skill says so again before the menu next looks.
    for (const auto& skill : SkillParam)
        skill->IsSkillUnusable = false;
    BuffParam->Move();
    MoveTimers();
}

// Writes the end flags only when they are true, so a raised flag stays up in the machine until
// something lowers it. SetMotion does that for IsMotionEnd.
void CharacterBase::PublishMotionState()
{
    for (const auto& fsm : AllFsm)
    {
        if (!fsm->Flow)
            continue;
        fsm->SetParameter("MotionFrame", MotionCtrl->MotionFrame);
        if (MotionCtrl->IsMotionEnd)
            fsm->SetParameter("IsMotionEnd", true);
        if (MotionCtrl->IsMotionLoopEnd)
            fsm->SetParameter("IsMotionLoopEnd", true);
    }
}

void CharacterBase::MoveDamage()
{
    DamageCtrl->Move();
    if (DamageCtrl->DamageReactionReq)
    {
        // The sub machines go back to Root and their act ends before the reaction is set, so no
        // sub act runs on over it.
        ResetSubFsm();
        SetDamageReaction();
    }
    // Cleared whether or not a reaction was taken. CheckDeath holds back while a request is
    // pending, so one that stayed set would block it for good.
    DamageCtrl->DamageReactionReq = false;
    DamageCtrl->DamageReactionPriority = std::numeric_limits<int>::max();
}

void CharacterBase::ResetSubFsm()
{
    for (const auto& fsm : SubFsm)
    {
        if (fsm)
            fsm->ShiftState("Root");
    }
    EndSubAction();
}

void CharacterBase::EndSubAction()
{
    ActionManagerSub->SetAction<NUllAction>();
}

// Each machine steps before its act manager, so a state gets its act in the frame in which it is entered.
void CharacterBase::MoveStateMachines()
{
    const auto step = [](const Ref<SorvaneLibrary::Fsm>& fsm) {
        // A machine that is disabled or has no Flow is skipped, yet its act manager still moves.
        if (fsm && fsm->Flow && fsm->IsEnabled())
            fsm->CallUpdate();
    };

    step(Fsm);
    // A request that arrives while the character is busy is kept, and is answered in the first
    // frame in which the main machine's step leaves it free.
    if (HateReq && !Busy())
    {
        OnHate(TargetUnit());
        HateReq = false;
    }
    ActionManager->Move();

    for (const auto& fsm : SubFsm)
        step(fsm);
    ActionManagerSub->Move();
}

void CharacterBase::MoveBody()
{
    if (SpinFrame > 0)
        SpinUnit();
    VelocityCtrl->UpdateVelocity();
    MotionCtrl->UpdateDeltaPos();
    MoveDragging();
    // Measures the distance really covered per unit of DeltaTime60: 3 units in a step of 0.5 give
    // 6. When time almost stands still the last value is kept, which avoids a division by zero.
    // The walls have not corrected this frame's Position yet.
    if (DeltaTime60() > character_frame::StoppedTime)
        MoveVelocity = (Position - OldPosition) / DeltaTime60();
}

void CharacterBase::MoveCollision()
{
    // While the character is blown away, InvalidOffset keeps the value it had, even if the
    // big-chef state changes in the air.
    if (ActionType() != ActionParam::ACTION_TYPE::BLOWN)
        CollisionManager->InvalidOffset = IsBigchef();
    CollisionManager->SetMotionFrame(MotionCtrl->MotionFrame);
    CollisionManager->Move(Busy());
}

void CharacterBase::MoveSequences()
{
    VfxSequenceCtrlBody->Move();
    VfxSequenceCtrlMotion->Active = !CheckFlag(NO_MOTION_VFX_TMP);
    VfxSequenceCtrlMotion->Move();
    SeSequenceCtrlMotion->Move();
    StatusManager->Move();
    BuffManager->Move();
    ShlManager->Move();
    QuakeSequenceCtrlMain->Move(MotionCtrl);
    QuakeSequenceCtrlSub->Move(MotionCtrl);
    FlashSequenceCtrl->Move();
    SlowSequenceCtrl->Move();
    CameraSequenceCtrl->Move();
    ColorManager->UpdateColor();
    BgColorSequenceCtrl->Move();
}

void CharacterBase::MoveTimers()
{
    // Counts in the character's own DeltaTime60, while ScrLastHitTimer counts in the game's, so
    // the two can run at different speeds. In steps of 1 from 0, the values 1 to 29 keep the
    // character busy and 30 no longer does.
    DamageTimer += DeltaTime60();
    if (DamageTimer < character_frame::BusyFramesAfterDamage)
        InstantBusy = true;
    ScrLastHitTimer = std::max(ScrLastHitTimer - GameMain::DeltaTime60(), 0.0f);
}

void CharacterBase::MoveSecond()
{
    for (const auto& skill : SkillParam)
        skill->MoveSecond();
    ActionManager->MoveSecond();
    ActionManagerSub->MoveSecond();

    // The walls come before the display values, so these ease towards the corrected Position and
    // not towards a point beyond the wall.
    if (!CheckFlag(NO_BG_HIT))
        SweepWalls();
    DispRotation = MathExt::LerpConstant(DispRotation, Rotation, DispRotationInterSpeed * DeltaTime60());
    DispPosition = engine::MoveTowards(DispPosition, Position, DispPositionInterSpeed * DeltaTime60());

    // Statuses run before the death check, so HP that is lost here is noticed in the same frame.
    StatusManager->MoveSecond();
    CheckDeath();
    UpdateWepEffects();
}

void CharacterBase::SweepWalls()
{
    const Ref<BgCollision> arena = BgCollision::Instance();
    if (!arena)
        return;

    float radius = WallRadius();
    Vec3 offset{0, 0, UnitSetup->BgCollisionOfsZ};
    // A circle that grows by the wall, as an enemy falls there, already reaches across it, which no sweep meets; it
    // grows a little each frame and is drawn in along the line from the arena's middle, so the body slides off the
    // wall rather than jumps.
    const float lastRadius = std::exchange(_LastWallRadius, radius);
    // A last radius of 0 leaves nothing to grow from, so the first radius is taken whole. A
    // smaller radius is also taken at once.
    const bool isGrowing = lastRadius > 0 && radius > lastRadius && !IsBigchef();
    // The eased radius is stored as well, so the next frame grows on from it. From 10 towards 30,
    // with a growth of 2 and a step of 1, the radius is 12, then 14.
    if (isGrowing)
        _LastWallRadius = radius = std::min(radius, lastRadius + WallRadiusGrowth() * DeltaTime60());
    // The big-chef figure has a circle of its own: a scale of 4 gives a radius of 1 and an
    // offset.z of 0.7. _LastWallRadius still holds the radius of the usual body.
    if (IsBigchef())
    {
        radius = CharacterModelSetup()->BigChefScale * character_frame::BigchefRadiusRate;
        offset.z = radius * character_frame::BigchefOffsetRate;
    }
    if (isGrowing)
    {
        BgHitInfo across;
        if (arena->IsHit(Vec3::Zero, Position + offset, radius, across, this))
            Position = across.HitPos - offset;
    }

    // Each sweep ends at the corrected position, so the second one resolves the other wall of a corner.
    std::optional<BgHitInfo> lastAccepted;
    for (int i = 0; i < GameMain::Instance()->BgPushIteration; ++i)
    {
        BgHitInfo found;
        if (!arena->IsHit(OldPosition + offset, Position + offset, radius, found, this))
            continue;

        // The sweep moves the offset circle, but OnScrPush needs a contact for the body's own
        // position, so the offset is taken off a copy. OnPostScrPush gets the hit as it was found.
        BgHitInfo contact = found;
        contact.HitPos -= offset;
        // OnScrPush can refuse a contact, and a refused one changes neither ScrNormal nor the hit
        // that is reported after the loop.
        if (OnScrPush(contact))
        {
            ScrNormal = contact.HitNormal;
            lastAccepted = found;
        }
    }
    // Runs at most once for each sweep, with the last accepted hit, even when a corner gave
    // several.
    if (lastAccepted)
        OnPostScrPush(*lastAccepted);
}

// An NPC player heeds only NPC_NO_DEATH and any other player only PLAYER_NO_DEATH. For an enemy
// either the game-wide flag or its own is enough. A character that is neither can always die.
bool CharacterBase::IsDeathDisabled()
{
    const Ref<GameMain> game = GameMain::Instance();
    const Ref<CharacterBase> self = this;
    if (const Ref<PlayerBase> player = self.As<PlayerBase>())
        return game->HasFlag(player->IsNpc ? GameMain::NPC_NO_DEATH : GameMain::PLAYER_NO_DEATH);
    if (const Ref<EnemyBase> enemy = self.As<EnemyBase>())
        return game->HasFlag(GameMain::ENEMY_NO_DEATH) || (enemy->EnemyFlag & EnemyBase::ENEMY_FLAG::NO_DEATH) != 0;
    return false;
}

// Catches HP that was lost outside a hit, to poison for example.
void CharacterBase::CheckDeath()
{
    // A pending damage reaction puts the check off, because MoveDamage takes that reaction in the
    // next Move.
    if (IsDead || DamageCtrl->HP() != 0 || DamageCtrl->DamageReactionReq || CheckFlag(NO_DEATH) || IsDeathDisabled())
        return;

    // There is no hit behind this death, so only the victim is filled in, and OnDie cannot count
    // on a unit in the other HitInfo.
    HitInfo mine;
    HitInfo other;
    mine.Unit = this;
    OnDie(mine, other);

    // A character that flinches or flies dies at the end of that reaction instead.
    if (ActionType() != ActionParam::ACTION_TYPE::SHRINK && ActionType() != ActionParam::ACTION_TYPE::BLOWN)
        InsuranceDie();
}

void CharacterBase::InsuranceDie()
{
    const bool isPlayer = static_cast<bool>(Ref<CharacterBase>(this).As<PlayerBase>());
    // A non-player of boss size is not forced into a death state here and keeps its current state
    // and sub act.
    if (!isPlayer && IsBossSize())
        return;

    // Direction, speed and velocity are all set anew, a tiny push backwards, so the death state
    // does not start with values left from an earlier hit.
    DamageCtrl->Speed = character_frame::DeathNudgeSpeed;
    DamageCtrl->DamageDir = -Forward();
    Velocity = DamageCtrl->DamageDir * DamageCtrl->Speed;
    // Only a non-player that is down goes to DownDie; a player who is down takes NoReactionDie as
    // well.
    Fsm->ShiftState(!isPlayer && IsInDown ? "DownDie" : "NoReactionDie");
    if (isPlayer)
        Fsm->SetParameter("ToSkillFootwork", false);
    ResetSubFsm();
}

void CharacterBase::FixPosition()
{
    CalcFixedPosition();
}

void CharacterBase::MoveExit()
{
    engine::Node& node = *GetNode();
    node.SetPosition(UnitUtil::ToDispPosition(DispPosition));
    node.SetRotation(UnitUtil::ToDispRotation(DispRotation, DispRotationBlendRate));
    // The scale is worked out before the bias is added, so the lift does not count as a rise. Nor
    // does the lift add up over the frames, since the position is written afresh above.
    UpdateHeightScale();
    if (PositionBias)
        node.SetPosition(node.Position() + StageCtrl::Instance()->AxisY * character_frame::PositionBiasHeight);
    if (BoneManager)
        BoneManager->ResetTransform();
}

// The camera has no perspective, so a character that rises is enlarged by hand.
void CharacterBase::UpdateHeightScale()
{
    if (!CalcHeightScale)
        HeightScale = 1;
    if (!Trans)
        return;

    if (CalcHeightScale)
    {
        const float height = Trans->Position().y - HeightScaleMin;
        // Grows in a straight line above HeightScaleMin up to the cap. With a minimum of 2, a rate
        // of 0.1 and a maximum of 1.5, a height of 5 gives 1.3, and 10 would give 1.8 but is held
        // at 1.5. At or below the minimum it is 1.
        HeightScale = height > 0 ? std::min(height * HeightScaleRate + 1, HeightScaleMax) : 1;
    }
    // Written even while the calculation is off, so a figure that was enlarged returns to its
    // normal size.
    Trans->SetLocalScale(Vec3::One * HeightScale);
}

void CharacterBase::SetHeightScale(float min, float max, float rate)
{
    CalcHeightScale = true;
    HeightScaleMin = min;
    HeightScaleMax = max;
    HeightScaleRate = rate;
}

void CharacterBase::ClearHeightScale()
{
    SetHeightScale(DefaultHeightScaleMin, DefaultHeightScaleMax, DefaultHeightScaleRate);
    // Has to come last, because SetHeightScale switches the calculation on.
    CalcHeightScale = false;
}

void CharacterBase::MoveAfter()
{
    UnitBase::MoveAfter();
    for (const auto& skill : SkillParam)
        skill->MoveAfter();
    ActionManager->MoveAfter();
    ActionManagerSub->MoveAfter();

    UpdateIsInScreen();
    UpdateHudContext();
    if (BoneManager)
        BoneManager->MoveAfter();
    // Takes x and z from the character but a height of 0, so the shadow stays on the ground while
    // the character is in the air.
    if (ShadowEff)
        ShadowEff->GetNode()->SetPosition(UnitUtil::ToDispPosition({DispPosition.x, 0, DispPosition.z}));

    // In big-chef form Hip carries the joint effects, so it follows the figure. Its height is held
    // at 0 unless the character is in the air.
    if (IsBigchef() && Hip && Trans)
    {
        Vec3 center = Trans->Position();
        if (LandType() != ActionParam::LAND_TYPE::AIR)
            center.y = 0;
        Hip->SetPosition(center);
    }
}

// Tests one point, UIOffset above the node, so a character whose feet are in view can still count
// as outside. The borders 0 and 1 are outside too, and without a main camera the result is false.
void CharacterBase::UpdateIsInScreen()
{
    IsInScreen = false;
    if (const Ref<engine::Camera> camera = engine::Camera::Main())
    {
        const Vec3 anchor = camera->WorldToViewportPoint(GetNode()->Position() + Vec3::Up * CharacterSetup()->UIOffset);
        IsInScreen = anchor.x > 0 && anchor.x < 1 && anchor.y > 0 && anchor.y < 1;
    }
}

void CharacterBase::UpdateHudContext()
{
    ::BattleHudCharacterContext& context = *BattleHudCharacterContext;
    const bool isPlayer = static_cast<bool>(Ref<CharacterBase>(this).As<PlayerBase>());

    // A character whose death is not handled yet never shows an empty gauge.
    const int64_t hp = DamageCtrl->HP();
    context.SetHp(hp == 0 && !IsDead ? 1 : static_cast<int>(hp));
    context.SetHpMax(static_cast<int>(DamageCtrl->HPMax()));
    context.SetMana(Mana);
    context.SetManaMax(ManaMax);
    // The HUD gets the logical Position, not the eased DispPosition that the node shows, so the
    // two can differ for a moment.
    context.Position = context.DamagePosition = UnitUtil::ToDispPosition(Position);
    context.Shapes = Meshes;
    if (const Ref<PlayerBase> player = Ref<CharacterBase>(this).As<PlayerBase>())
        context.WearsTurnMarker = static_cast<bool>(player->StandbyVfxHead);
    context.ElementId = UnitParam->Element;
    context.RaceId = UnitParam->PlRace;

    // The order of the cases matters: a non-player that is down uses the down offset even in
    // big-chef form. Otherwise a BigChefScale of 2 gives a height of 1.4.
    if (!isPlayer && IsInDown)
        context.Height = CharacterSetup()->UIOffsetDown;
    else if (IsBigchef())
        context.Height = CharacterModelSetup()->BigChefScale * character_frame::BigchefGaugeHeightRate;
    else
        context.Height = CharacterSetup()->UIOffset;

    // A non-player shows its waiting time whenever it has a TurnNode, a player only in its own
    // turn and while alive. A player waiting with a time of 5 therefore sends 1.
    const bool showsWaitingTime = TurnNode && (!isPlayer || (IsMyTurn && !IsDead));
    context.SetTurnCount(showsWaitingTime ? TurnNode->WaitingTime : 1);
    context.SetTurnCountPriority(TurnNode ? TurnNode->Index : 1);

    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    // The context is already filled here, so it stays current even while there is no HUD to tell.
    if (!hud)
        return;
    if (CheckFlag(REFRESH_HP_GAUGE))
        hud->UpdateCharacterInstant(BattleHudCharacterContext);
    else
        hud->UpdateCharacter(BattleHudCharacterContext);
}
