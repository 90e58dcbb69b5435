/*
 * Carries a player through a turn: the reset and voice at its start, the markers around the
 * figure, and the reactions to hits given and taken. The hit callbacks mostly run the
 * CharacterBase version first and then add voices, rates or flags. Some flags are left by one
 * callback for another: the ailment handlers raise GotStatusAbnormal for the voice in OnDamage,
 * and OnBlown sets ToBlown for SetDamageReaction. Animation states are changed through Fsm, either
 * by a parameter or by a direct shift.
 */
#include "battle/character/PlayerBase.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/drop/ChainMana.h"
#include "battle/stage/drop/DropManager.h"
#include "core/fsm/Fsm.h"
#include "engine/render/Camera.h"
#include "ui/battle/BattleHudManager.h"
#include "ui/battle/hud/widgets/BattleHudHoverPlate.h"

#include <algorithm>
#include <utility>

namespace player_turn
{
constexpr float WearyHpRatio = 0.2f;
constexpr float HeavyDamageRatio = 0.5f;
/// How far the arrow over the head reaches up the view from its point, at the top of its pulse.
constexpr float HeadMarkReach = 0.8f;
} // namespace player_turn

// Resets the smash flags on both sides, not just for this player, since anybody may have smashed
// during the turn before. SmashCtrl::InitSmash sets IsSmashDone again.
void PlayerBase::OnMyTurnEnterPlayerBase()
{
    const Ref<GameMain> game = GameMain::Instance();
    for (const PlayerList* side : {&game->Players, &game->Npcs})
    {
        for (const Ref<PlayerBase>& member : *side)
        {
            member->IsSmashDone = false;
            member->IsSmashAim = false;
        }
    }

    if (IsNoDeadAndResurrectReq())
    {
        if (const Ref<BattleHudManager> hud = BattleHudManager::Instance())
            hud->ChangeSelectIcon(PlayerNo + 1);
        // A player that can't act stays silent. At exactly 20% of its HP it still uses the first
        // voice; below that it uses the weary one.
        if (!IsHeldByAilment())
            PlayVoice(DamageCtrl->HPRatio() >= player_turn::WearyHpRatio ? "pl_vo_turn_01" : "pl_vo_turn_02");
    }

    // Flag and move state are set together in both directions, so switching auto play off takes
    // effect at the next turn start.
    const bool isAuto = IsNpc || game->AutoPlay || IsArenaBattle();
    PlayerFlag = isAuto ? PlayerFlag | AUTO : PlayerFlag & ~AUTO;
    AutoMoveRno = isAuto ? AUTO_MOVE_RNO::INIT : AUTO_MOVE_RNO::IDLE;
}

bool PlayerBase::IsHeldByAilment() const
{
    return IsStun() || IsFreeze() || IsSpiderweb() || CannotAct();
}

// True for a living player, and also for a dead one with a pending resurrection while the stage is
// calling the player turn.
bool PlayerBase::IsNoDeadAndResurrectReq() const
{
    return !IsDead || (StageCtrl::Instance()->CallOnPlayerTurn && PlResurrectReq != RESURRECT_REQ_TYPE::NONE);
}

void PlayerBase::OnPlayerTurn()
{
    if (const Ref<BattleHudManager> hud = BattleHudManager::Instance(); hud && IsPlayer)
        hud->AllResetIsAlreadyUsedCharacter();
}

void PlayerBase::OnStageInit()
{
    CreateShadow();
}

// Just raises a parameter; the state machine decides when the buff state begins.
void PlayerBase::ExecuteStartBuff()
{
    Fsm->SetParameter("ToStartBuff", true);
}

void PlayerBase::ExecuteRaidBuff()
{
    Fsm->SetParameter("ToRaidBuff", true);
}

void PlayerBase::ExecuteHealBuff()
{
    Fsm->SetParameter("ToHealBuff", true);
}

// Switches between two complete sets of tint, order and edge, so a call with false fully undoes
// one with true.
void PlayerBase::ShowAsMover(bool isMoving)
{
    if (isMoving)
        SetShowThrough(MoverTint, MoverShowOrder, MoverEdge);
    else
        SetShowThrough(HeroTint, HeroShowOrder, HeroEdge);
}

float PlayerBase::HeadMarkHeight() const
{
    const bool isLarge = CharacterModelSetup()->ModelSize == CharacterModelSetup::MODEL_SIZE::LARGE;
    return isLarge ? PlayerAdjustParam()->MarkerOffsetLarge : PlayerAdjustParam()->MarkerOffsetSmall;
}

// Lowers the head marks when the arrow would run into the boss gauge. It starts from the full
// height on each call, so the marks rise again as soon as there is room.
void PlayerBase::KeepHeadMarksInView()
{
    if (!StandbyVfxHead && !StandbyVfxHead2)
        return;
    float height = HeadMarkHeight();
    const Ref<engine::Camera> camera = engine::Camera::Main();
    const Ref<BattleHudManager> hud = BattleHudManager::Instance();
    if (camera && hud && hud->HoverPlate)
    {
        const float clear = hud->HoverPlate->ClearOfBossGauge();
        const Vec3 feet = GetNode()->Position();
        // Measured along the camera's up axis because the arrow extends up the view, while the
        // offset itself goes up in the world.
        const Vec3 up = camera->GetNode()->Up() * player_turn::HeadMarkReach;
        const auto reachesUnder = [&](float at) {
            return camera->WorldToViewportPoint(feet + Vec3::Up * at + up).y > clear;
        };
        // The highest place whose arrow ends below the gauge, found by halving; at worst the feet.
        if (reachesUnder(height))
        {
            // The feet are the fallback and aren't tested: if no tried height fits, low stays 0.
            float low = 0;
            // Each step halves the range, so twelve leave 1/4096 of it; a height of 2 is settled
            // to about 0.0005. The upper end is known to be too high, so the lower end is the one
            // to use.
            for (int step = 0; step < 12; ++step)
            {
                const float middle = (low + height) * 0.5f;
                (reachesUnder(middle) ? height : low) = middle;
            }
            height = low;
        }
    }
    for (const VfxHandle& mark : {StandbyVfxHead, StandbyVfxHead2})
        if (mark)
            mark->PositionOffset = Vec3::Up * height;
}

// The circle is made for anyone, the two head marks just on the master. Existing effects are kept,
// so repeated calls don't stack them.
void PlayerBase::CreatePlayerMarker()
{
    if (!StandbyVfx)
        StandbyVfx = PlayFollowingVfx("efp_0010");
    if (StandbyVfxHead || StandbyVfxHead2 || !GameMain::Instance()->IsMaster)
        return;

    const Vec3 offset = Vec3::Up * HeadMarkHeight();
    StandbyVfxHead = PlayFollowingVfx("efp_0011");
    StandbyVfxHead->PositionOffset = offset;
    StandbyVfxHead2 = PlayFollowingVfx("efp_0012");
    StandbyVfxHead2->PositionOffset = offset;
}

// Shares StandbyVfx with CreatePlayerMarker, so whichever circle came first stays until
// DeletePlayerMarker drops it.
void PlayerBase::CreateOthersPlayerMarker()
{
    if (!StandbyVfx)
        StandbyVfx = PlayFollowingVfx("efp_markercircle_10");
}

// In the arena the circle survives an ordinary call and goes only when forced, which also restores
// the hero look. The head marks go in either case.
void PlayerBase::DeletePlayerMarker(bool forceInArena)
{
    if (forceInArena)
        ShowAsMover(false);
    if (forceInArena || !IsArenaBattle())
        DropVfxAtOnce(StandbyVfx);
    DropVfxAtOnce(StandbyVfxHead);
    DropVfxAtOnce(StandbyVfxHead2);
}

// The exchange uses up the flag, so the voice plays once. OnAttackResult clears the same flag
// after a successful hit, and a call after that stays silent.
void PlayerBase::PlayFirstAttackVoice()
{
    if (std::exchange(FirstAttackInTurn, false))
        PlayVoice(AttackLevel == ATTACK_LEVEL::LEVEL3 ? "pl_vo_atk_02" : "pl_vo_atk_01");
}

bool PlayerBase::OnAttack(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnAttack(mine, other);
    AddThiefHitList(other.Unit);
    return result;
}

bool PlayerBase::OnAttackResult(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnAttackResult(mine, other);
    if (mine.AttackSuccessful)
        FirstAttackInTurn = false;
    return result;
}

bool PlayerBase::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnPreDamage(mine, other);
    // Scaled after the base class has run, so that its work on EveryDamage is included. Boots
    // count only during the player's own turn.
    if (IsMyTurn && HasBootsBuff())
        DamageCtrl->EveryDamage *= PlayerAdjustParam()->BootsDamageRate;
    return result;
}

bool PlayerBase::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnDamage(mine, other);
    // Heavy damage takes precedence over an ailment. With 1000 maximum HP a total of 500 is not
    // yet heavy, 501 is.
    if (DamageCtrl->TotalDamage > player_turn::HeavyDamageRatio * static_cast<float>(DamageCtrl->HPMax()))
        PlayVoice("pl_vo_dmg_03");
    else
        PlayVoice(GotStatusAbnormal ? "pl_vo_dmg_02" : "pl_vo_dmg_01");
    return result;
}

bool PlayerBase::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return DefaultNoReaction(mine, other, true);
}

// The base result is kept in ToShrink, but the value returned is that of DefaultShrink.
bool PlayerBase::OnShrink(HitInfo& mine, HitInfo& other)
{
    ToShrink = CharacterBase::OnShrink(mine, other);
    return DefaultShrink(mine, other, true);
}

bool PlayerBase::OnBlown(HitInfo& mine, HitInfo& other)
{
    ToBlown = CharacterBase::OnBlown(mine, other);
    return DefaultBlown(mine, other);
}

bool PlayerBase::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return DefaultBurning(mine, other);
}

bool PlayerBase::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return DefaultFreeze(mine, other);
}

// A player's ailments count down before it acts, so those that take turns away get one more.
void PlayerBase::OnStun(int turns)
{
    CharacterBase::OnStun(turns + 1);
    GotStatusAbnormal = true;
}

// A freeze of 2 turns is passed on as 3, for the same reason as a stun.
void PlayerBase::OnFreeze(int turns)
{
    CharacterBase::OnFreeze(turns + 1);
    GotStatusAbnormal = true;
}

void PlayerBase::OnSpiderweb(int turns)
{
    CharacterBase::OnSpiderweb(turns + 1);
    GotStatusAbnormal = true;
}

// Burning and the poisons take no turns away, so there is no count to extend; they just mark the
// ailment for the damage voice.
void PlayerBase::OnBurning()
{
    CharacterBase::OnBurning();
    GotStatusAbnormal = true;
}

void PlayerBase::OnPoison()
{
    CharacterBase::OnPoison();
    GotStatusAbnormal = true;
}

void PlayerBase::OnDeadlyPoison()
{
    CharacterBase::OnDeadlyPoison();
    GotStatusAbnormal = true;
}

// If the base class refuses the change, the down state is left alone.
bool PlayerBase::ToBigchef()
{
    if (!CharacterBase::ToBigchef())
        return false;
    SetIsInDown(false);
    return true;
}

// Picks the reaction state after a hit. A blow lifts a downed player that isn't trapped, which
// then reacts like a standing one. Otherwise a downed player plays DownDamage, and a trapped one
// dies or lands back in the trap.
void PlayerBase::SetDamageReaction()
{
    // Cleared on every call, even if the player isn't down, so an old blow can't lift it during a
    // later hit.
    const bool isBlown = std::exchange(ToBlown, false);
    if (IsInDown && !IsTrap() && isBlown)
        SetIsInDown(false);

    if (!IsInDown)
    {
        CharacterBase::SetDamageReaction();
    }
    else if (!IsTrap())
    {
        Fsm->ShiftState("DownDamage");
    }
    else if (IsDead)
    {
        Fsm->ShiftState("Die");
    }
    else
    {
        // The trapped player must stay where it is, so the speed from the hit is dropped first.
        DamageCtrl->Speed = 0;
        Fsm->ShiftState("TrapLand");
    }
}

// Counts hits per target and does nothing without a hit list. With hits on A, B, A the third call
// brings A to 2 and earns the mana; a later second hit on B earns none, because A's entry already
// has addmana set.
void PlayerBase::AddThiefHitList(Ref<UnitBase> unit)
{
    const Ref<CharacterBase> character = unit.As<CharacterBase>();
    if (!ThiefNormalAttackHitList || !character)
        return;

    auto& hits = *ThiefNormalAttackHitList;
    const auto entry = std::ranges::find(hits, character, &ThiefNormalAttackHitData::cbase);
    if (entry == hits.end())
    {
        hits.push_back({character, 1, false});
        return;
    }

    // The first second hit on anybody earns mana, once.
    ++entry->count;
    if (std::ranges::any_of(hits, &ThiefNormalAttackHitData::addmana) ||
        PassiveParam->GetValue(SkillEffectID::THIEF_RECOVERY_MANA_PLUS) <= 0)
        return;
    entry->addmana = true;
    DropManager::Instance()->ChainMana(this, this, 0);
}

// Hands a win request to the state machine once; true is returned only by the call that did so.
bool PlayerBase::PassWinRequest()
{
    if (!std::exchange(ToWin, false))
        return false;
    Fsm->SetParameter("ToWin", true);
    return true;
}
