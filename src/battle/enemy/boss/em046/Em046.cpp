// How the helmet crab starts and ends, writes its turn's action, shows its roll's arrow and which state each hit
// leads it to.
#include "battle/enemy/boss/em046/Em046.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/RollSign.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "engine/render/Camera.h"

REFLECT(Em046, EnemyBase);

namespace em046
{
using REACTION = AttackParam::DAMAGE_REACTION;

// EmState is built from this list, and State and Shift cast between its indices and the enum, so
// the order of the names has to agree with the enum's values.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em046State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em046

void Em046::Init()
{
    EnemyBase::Init();
    EmActionType = OldEmActionType = EM_ACTION_TYPE::IDLE;
    DashType = DASH_TYPE::TARGET_UNIT;
    // A missing setup, or one whose parameters are of another type, ends in a default set, so
    // AdjustParam is filled in either case.
    AdjustParam = CharacterSetup() ? CharacterSetup()->AdjustParam.As<Em046AdjustParam>() : nullptr;
    if (!AdjustParam)
        AdjustParam = New<Em046AdjustParam>();
    turnCount = DownCount = PatternIndex = CallMinionCount = 0;
    ActTimer = 0;
    CallMinionHpRatio = 1;
    toShrink = toBlown = toDown = toStun = false;
    Minions.clear();
    Rno = {};
    VfxTarget.InitCircle(Ref<UnitBase>(this), Vec3::Zero, true, true);
    // State and Shift both go through EmState, so neither can be relied on before this line. The
    // leading colons pick the type, which the member of the same name hides here.
    EmState = ::EmState(em046::StateNames(), *Fsm, true);
    Fsm->SetParameter("ElementId", static_cast<int>(UnitParam->Element));
}

void Em046::Move()
{
    EnemyBase::Move();
    // The circle's range is left alone only during the short sign, the long sign and its flinch.
    // In any other state it is set to 0 on each move, so it goes however the sign was left.
    if (!IsAtomicHeadSign() && State() != EmStateIndex::atk_atomichead_sign_s)
        VfxTarget.SetRange(0);
    VfxTarget.Move(DeltaTime60());
}

void Em046::Final()
{
    EnemyBase::Final();
    StopVfxTargetSp1();
    VfxTarget.Final();
}

Em046::EmStateIndex Em046::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em046::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)), 0);
}

void Em046::SetActionType(EM_ACTION_TYPE type, bool overwrite)
{
    // Setting the same type again does nothing unless overwrite is given, which writes the Fsm
    // parameter once more.
    if (!overwrite && type == EmActionType)
        return;
    // Going to IDLE leaves the old type untouched, while going straight from action A to action B
    // makes it A.
    if (type != EM_ACTION_TYPE::IDLE)
        OldEmActionType = EmActionType;
    EmActionType = type;
    Fsm->SetParameter("ActionType", static_cast<int>(type));
}

void Em046::SetVfxTargetSp1()
{
    // The running arrow is stopped first, because the assignment below would otherwise drop its
    // handle while it still plays.
    StopVfxTargetSp1();
    RollSignVfx = PlayRollSign(DispPosition, Rotation);
}

void Em046::StopVfxTargetSp1()
{
    // The handle is cleared as it is taken out, so a repeated call, such as the one from Final,
    // finds nothing left to stop.
    if (RollSignVfx)
        std::exchange(RollSignVfx, nullptr)->Stop();
}

bool Em046::IsAliveAllMinions() const
{
    // all_of is true for an empty range, so having no minions must be answered separately. Below,
    // a null entry counts as a dead minion.
    if (Minions.empty())
        return false;
    return std::ranges::all_of(Minions, [](const Ref<EnemyBase>& minion) { return minion && !minion->IsDead; });
}

void Em046::SetHeightScale()
{
    CharacterBase::SetHeightScale(HeightScaleMin, HeightScaleMax, HeightScaleRate);
}

float Em046::HpRatio() const
{
    return DamageCtrl->HPRatio();
}

// The flinch counts as part of the sign, so a second hit during it is still treated as a hit on an
// announced roll.
bool Em046::IsRollingSign() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::atk_rolling_sign_l || state == EmStateIndex::dm_rolling_sign;
}

bool Em046::IsAtomicHeadSign() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::atk_atomichead_sign_l || state == EmStateIndex::dm_atomichead_sign;
}

// Hits --------------------------------------------------------------------------------------------------------------

bool Em046::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReaction(mine, other, toStun);
}

bool Em046::OnShrink(HitInfo& mine, HitInfo& other)
{
    return toShrink = BossShrink(mine, other);
}

bool Em046::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em046::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    if (!IsKnockDown || IsInDown)
        return false;
    return toDown = BossKnockDown(mine, other);
}

bool Em046::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em046::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return BossFreeze(mine, other);
}

void Em046::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    // The stun is owed to the hit that brought it, whose reaction then sends a signalling crab reeling.
    toStun = true;
}

void Em046::OnAnger()
{
    EnemyBase::OnAnger();
    Fsm->SetParameter("IsAnger", true);
}

void Em046::OnAngerEnd()
{
    EnemyBase::OnAngerEnd();
    Fsm->SetParameter("IsAnger", false);
}

bool Em046::CheckKnockDown()
{
    // While the crab is down, the base check is not run at all.
    return !IsInDown && EnemyBase::CheckKnockDown();
}

void Em046::SetDamageReaction()
{
    using em046::REACTION;
    using enum Em046State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    // The flags are copied and cleared up front because the branches below return early, and a
    // flag left set would colour the reaction to a later hit.
    const bool shrink = toShrink, blown = toBlown, down = toDown, stun = toStun;
    toShrink = toBlown = toDown = toStun = false;

    // Death outranks everything, then come knock-down, freeze, trap and the lesser reactions. The
    // circle is taken away at once.
    if (IsDead)
    {
        VfxTarget.SetRange(0);
        // A crab that dies lying down goes through getup_to_die. Once it is in its die state, only
        // a blown, shrink or weak hit makes it bounce; a stun alone does not.
        if (!IsInDieState)
            Shift(IsInDown ? getup_to_die : dead);
        else if (blown || shrink || isWeak)
            Shift(dead_bound);
        return;
    }
    if (down)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
        return;
    }
    if (reaction == REACTION::FREEZE)
    {
        Shift(freeze);
        return;
    }
    if (reaction == REACTION::TRAP)
    {
        Shift(IsInDown ? dm_bound : trap);
        return;
    }
    if (isWeak || blown || shrink || stun)
    {
        // Lying down and bigchef come before the signs. During a sign a plain hit leads to the
        // matching flinch, which still counts as the sign, while a stun leads to dm_heavy and so
        // breaks it off.
        if (IsInDown)
            Shift(dm_bound);
        else if (IsBigchef())
            Shift(dm_f);
        else if (IsRollingSign())
            Shift(stun ? dm_heavy : dm_rolling_sign);
        else if (IsAtomicHeadSign())
            Shift(stun ? dm_heavy : dm_atomichead_sign);
        else
            setDefaultReaction(false);
        return;
    }
    // Reached only when the hit brought no other reaction, so BIGCHEF has the lowest priority.
    if (reaction == REACTION::BIGCHEF)
        Shift(bigchef);
}

void Em046::setDefaultReaction(bool down)
{
    // The lambda lets the shared boss code choose the state while the shift itself still goes
    // through this class's Shift.
    ShiftToBossReaction<Em046State>(DefaultBossReaction(down), [this](Em046State state) { Shift(state); });
}
