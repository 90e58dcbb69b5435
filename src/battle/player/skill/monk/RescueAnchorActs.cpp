// Rescue Anchor: the monk throws an anchor at an ally, hauls the caught ally back to itself and is healed under an
// aura that lasts until its turn ends.

#include "battle/player/skill/monk/RescueAnchorActs.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/UnitManager.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/monk/ConeLockOn.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/support/ShlRescueAnchor.h"
#include "core/fsm/Fsm.h"

#include <limits>
#include <utility>

namespace rescue_anchor_acts
{
/// The caster takes no thrown-back blow while it throws, hauls or is healed.
bool PassesHit(const HitInfo& other)
{
    // A hit without attack data passes too; only one named exactly "blow" is turned away.
    const Shared<::AttackParam>& attack = other.AttackParam();
    return !attack || attack->AttackName != "blow";
}
} // namespace rescue_anchor_acts

// Resets all that an earlier throw may have left. The friends are listed before ChooseTarget runs,
// because it walks that list and stores one flag for each entry.
void PlActRescueAnchor::Init()
{
    CharacterActBase::Init();
    target = nullptr;
    list.clear();
    vacuumflag.clear();
    for (const Ref<UnitBase>& friendUnit : Unit->FriendUnits())
        list.push_back(friendUnit);
    ChooseTarget();
    Rno = RNO::INIT;
    IsHit = InRange = false;
    Shl = nullptr;
    if (Fsm)
        Fsm->SetParameter("IsMiss", false);
    Pushed.clear();
}

// Picks the ally best in line with the flick, the nearer of two equals, and saves each friend's
// NoVacuum flag on the way.
void PlActRescueAnchor::ChooseTarget()
{
    const Vec3 d = Player()->FlickDir.Normalized();
    float best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<UnitBase>& friendUnit : list)
    {
        // Nothing drags a friend but this haul until the act is over; each friend keeps its own flag to get back.
        const Ref<CharacterBase> character = friendUnit.As<CharacterBase>();
        // Saved before the flag is changed and before any `continue`, so the caster and the dead
        // get an entry too. Final relies on `vacuumflag[i]` belonging to `list[i]`.
        vacuumflag.push_back(character && character->NoVacuum);
        if (character)
            character->NoVacuum = false;
        if (friendUnit == Unit || friendUnit->IsDead)
            continue;
        const Vec3 v = friendUnit->Position - Unit->Position;
        const float dot = engine::Dot(d, v.Normalized());
        // A cosine of 0.75 is about 41 degrees: an ally 30 degrees off the flick (0.87) can be
        // chosen, one 45 degrees off (0.71) cannot.
        if (dot <= LeastAlignment)
            continue;
        if (dot > best || (dot == best && v.Length() < bestDistance))
        {
            best = dot;
            bestDistance = v.Length();
            target = friendUnit;
        }
    }
    // Without flick assist the monk keeps facing where the player aimed, and only the anchor is
    // turned to the ally, in OnCreateShl.
    if (target && Player()->IsFlickAssist())
        Player()->FlickDir = (target->Position - Unit->Position).Normalized();
}

// Waits in START for the anchor's OnHit or for the miss frame, then in WAIT for the ally's arrival
// or the timeout.
void PlActRescueAnchor::Move()
{
    CharacterActBase::Move();
    switch (Rno)
    {
    case RNO::INIT:
        Rno = RNO::START;
        Unit->SetTimeout(ActParam->Timeout);
        break;
    case RNO::START:
        if (IsHit || Character()->MotionFrame() > MissFrame)
        {
            Rno = RNO::WAIT;
            PlayMotionSlot(ActParam->Motion1);
            Unit->SetTimeout(ActParam->Timeout);
            SetMotionParam(ActParam->Motion1);
            // A catch replaces the act's own timeout, set just above, with the haul's 120 frames;
            // a miss keeps it and tells the state machine.
            if (IsHit)
                Unit->SetTimeout(HaulFrames);
            else if (Fsm)
                Fsm->SetParameter("IsMiss", true);
        }
        break;
    case RNO::WAIT:
        // InRange is set by OnAttackCheck when the caught ally touches the caster. The timeout
        // ends the act if that never happens, as after a miss.
        if ((InRange && IsHit) || Unit->IsTimeout)
            EndAction();
        break;
    case RNO::END: break;
    }
    // Runs in every state, but Pushed stays empty until AddPushed is called, so nobody is pulled
    // before the catch.
    Unit->VacuumUnits(Pushed, Unit->Position, ActParam->float1, ActParam->float2, 0, 0, true, true);
}

// Gives back everything the act changed on others, however it ended: the anchor's link to it, the
// pulled players' push filter and NO_SMASH flag, and every friend's NoVacuum flag.
void PlActRescueAnchor::Final()
{
    CharacterActBase::Final();
    // The throw may end before its anchor was ever made.
    if (Shl)
        Shl->ParentAction = nullptr;
    for (const Ref<UnitBase>& unit : Pushed)
    {
        if (!unit)
            continue;
        unit->CollisionManager->ResetPushFilterPassive();
        if (const Ref<PlayerBase> player = unit.As<PlayerBase>())
            player->PlayerFlag &= ~PlayerBase::NO_SMASH;
    }
    // Covers all friends listed in Init, not just the pulled ones, since ChooseTarget changed the
    // flag on each character among them.
    for (size_t i = 0; i < list.size() && i < vacuumflag.size(); ++i)
    {
        if (const Ref<CharacterBase> character = list[i].As<CharacterBase>())
            character->NoVacuum = vacuumflag[i];
    }
}

// Only the first clip's shell is looked at, and only if it is an anchor. The link set here is what
// lets the anchor report its catch to this act.
void PlActRescueAnchor::OnCreateShl(const ShlClipList& clips)
{
    CharacterActBase::OnCreateShl(clips);
    if (clips.empty() || !clips.front()->ShlBase)
        return;
    const Ref<ShlRescueAnchor> anchor = clips.front()->ShlBase.As<ShlRescueAnchor>();
    if (!anchor)
        return;
    Shl = anchor;
    anchor->ParentAction = Ref<PlActRescueAnchor>(this);
    if (!target)
        return;
    anchor->SetTargetUnit(target);
    // The anchor flies at the ally, whichever way the aim may have turned the thrower.
    const Vec3 toTarget = Vec3{target->Position.x - anchor->Position.x, 0, target->Position.z - anchor->Position.z};
    // An anchor right above or below the ally has no level direction to turn to, so it keeps its
    // own heading.
    if (toTarget.Length() > 0)
    {
        anchor->Rotation = Quat::LookRotation(toTarget);
        // Turns the flight without changing its speed: at speed 10, with the ally 3 along x and 4
        // along z, the velocity becomes (6, 0, 8).
        anchor->Velocity = toTarget.Normalized() * anchor->Velocity.Length();
    }
}

bool PlActRescueAnchor::OnAttackCheck(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterActBase::OnAttackCheck(mine, other);
    // Touching the ally before the catch does not count, or a friend standing next to the monk
    // would end the haul before it began.
    if (target && other.Unit == target && IsHit)
    {
        InRange = true;
        if (Shl)
            Shl->IsCanceled = true;
    }
    return result;
}

bool PlActRescueAnchor::OnPreDamage(HitInfo& /*mine*/, HitInfo& other)
{
    return rescue_anchor_acts::PassesHit(other);
}

// Takes players only. What is changed on them here is undone in Final, which goes through Pushed,
// so the two must be kept in step.
void PlActRescueAnchor::AddPushed(Ref<UnitBase> tar)
{
    const Ref<PlayerBase> player = tar.As<PlayerBase>();
    if (!player)
        return;
    Pushed.push_back(tar);
    player->CollisionManager->ChangePushFilterPassive(CollisionManager::GroupTblBlownPush);
    player->PlayerFlag |= PlayerBase::NO_SMASH;
}

Ref<UnitBase> PlActRescueAnchor::GetRALockOnTargetUnit(RALockOnType type, Vec3 direction, float rangeDegrees,
                                                       Vec3 reference) const
{
    const UnitList& players = UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::PLAYER);
    const auto order =
        type == RALockOnType::XDistance ? cone_lock_on::ORDER::XDistance : cone_lock_on::ORDER::ZDistance;
    return cone_lock_on::Find(*Unit, players, order, direction, rangeDegrees, reference);
}

// Starts the aura, arranges for its removal at the end of the turn, and heals at once; without
// skill data there is no healing.
void PlActRescueAnchorHeal::Init()
{
    PlActSpellBase::Init();
    Vfx = VfxSystem::Instance()->Play("efp_rescueanchor_04", Unit->GetNode(), Unit->DeltaTimeCtrl);
    if (Vfx)
    {
        Vfx->SetConstraintTarget(Unit->GetNode());
        Vfx->ScaleOffset = {0.37f, 0.37f, 0.37f};
        Vfx->IgnoreParentRotation = true;
    }
    // Final neither stops the aura nor removes this handler, so both outlast the act, which ends
    // with its motion.
    Unit->OnMyTurnLeave.Add(this, &PlActRescueAnchorHeal::OnMyTurnLeave);
    if (const Shared<::SkillParam> skill = SkillParam())
        Character()->RecoveryHP(skill->EffectValue, true);
}

void PlActRescueAnchorHeal::Move()
{
    PlActSpellBase::Move();
    if (IsMotionEnd)
        EndAction();
}

void PlActRescueAnchorHeal::Final()
{
    Unit->CollisionManager->IgnoreList.clear();
    PlActSpellBase::Final();
}

bool PlActRescueAnchorHeal::OnPreDamage(HitInfo& /*mine*/, HitInfo& other)
{
    return rescue_anchor_acts::PassesHit(other);
}

// Stops the aura and takes the handler off again, so that it runs for one turn's end only.
void PlActRescueAnchorHeal::OnMyTurnLeave()
{
    if (Vfx)
        std::exchange(Vfx, nullptr)->StopForce();
    Unit->OnMyTurnLeave.Remove(this, &PlActRescueAnchorHeal::OnMyTurnLeave);
}

REFLECT(PlActRescueAnchor, CharacterActBase);
REFLECT(PlActRescueAnchorHeal, PlActSpellBase);
