// How the summoner starts and ends, carries what it holds, and which state each hit leads it to.
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em021/Em021.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

REFLECT(Em021, EnemyBase);

const Vec3 Em021::VFX_SCALE_OFFSET{0.333f, 0.333f, 0.333f};

namespace em021_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;
constexpr int BeforePlayerTurnPriority = 1;
/// What a skeleton in the boss's hand may not do: act, be hurt or meet the arena's walls.
constexpr int HeldFlags = CharacterBase::CANNOT_ACT | CharacterBase::DAMAGE_OFF | CharacterBase::NO_BG_HIT;

// Shift casts an Em021State to an index into these names, and State casts an index back. Their
// order must therefore follow the enumerators, starting from fw at 0.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em021State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em021_hit

void Em021::Init()
{
    EnemyBase::Init();
    AttackType = ATTACK_TYPE::THINK;
    ComboType = COMBO_TYPE::NONE;
    toShrink = toBlown = toDown = false;
    EmState = ::EmState(em021_hit::StateNames(), *Fsm, true);

    // Without a CharacterSetup or an Em021AdjustParam in it, the child ids and Difficulty keep the
    // values they had before this call.
    adjustParam = CharacterSetup() ? CharacterSetup()->AdjustParam.As<Em021AdjustParam>() : nullptr;
    if (adjustParam)
    {
        adjustParam->GetChildId(*this);
        Difficulty = adjustParam->GetDifficulty(*this);
    }
    ZakoList.clear();
    TargetZako = nullptr;
    IsGrabing = false;
    // The joint may be absent: MoveAfter then leaves the held skeleton where it is, and
    // ReleaseZako skips moving it to the hand.
    GrabTrans = FindTransform("L_Weapon");
    SummonNum = Difficulty.SummonNumFirst;
    // OnPlayerTurnBeforeEvent decrements before it tests, so 0 lets the very first player turn try
    // a summon.
    summonTimer = 0;
    ComboCount = 0;
    NoAttackedList.clear();
    if (const auto stage = StageCtrl::Instance())
        stage->EntryOnPlayerTurnBeforeEvent({this, &Em021::OnPlayerTurnBeforeEvent}, this,
                                            em021_hit::BeforePlayerTurnPriority);
}

void Em021::Move()
{
    EnemyBase::Move();
    // The flags are requested again on each Move while the skeleton is held. Once IsGrabing is
    // cleared, nothing here asks for them any more.
    if (IsGrabing && TargetZako)
        TargetZako->InstantFlagReq |= em021_hit::HeldFlags;
}

void Em021::MoveAfter()
{
    EnemyBase::MoveAfter();
    if (!IsGrabing || !TargetZako || !GrabTrans)
        return;
    // Shown in the hand, at the hand's height; on the game plane it stands under the hand.
    const Vec3 hand = GrabTrans->Position();
    TargetZako->DispPosition = UnitUtil::FromDispPositionBug(hand);
    TargetZako->DispRotation = DispRotation;
    TargetZako->Position = UnitUtil::FromDispPosition(hand);
}

void Em021::Final()
{
    // Takes back the handler that Init registered, so that the stage does not call a summoner that
    // has ended.
    if (const auto stage = StageCtrl::Instance())
        stage->RemoveOnPlayerTurnBeforeEvent({this, &Em021::OnPlayerTurnBeforeEvent});
    StopSwordVfx();
    EnemyBase::Final();
}

Em021::EmStateIndex Em021::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em021::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)), 0);
}

// Keeps the two members and the flow's parameters in step. The flow receives the enumerators'
// numbers, such as 410 for EAT_SLASH, so renumbering them changes what it sees.
void Em021::SetAttackType(ATTACK_TYPE attack, COMBO_TYPE combo)
{
    AttackType = attack;
    ComboType = combo;
    Fsm->SetParameter("AttackType", static_cast<int>(attack));
    Fsm->SetParameter("ComboType", static_cast<int>(combo));
}

// dm_throw counts as part of the sign, so a further hit during that reaction leads to dm_throw
// again rather than to an ordinary hit state. IsEatSignLoop does the same with dm_eat.
bool Em021::IsThrowSignLoop() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::throw_sign_l || state == EmStateIndex::dm_throw;
}

bool Em021::IsEatSignLoop() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::eat_sign_l || state == EmStateIndex::dm_eat;
}

bool Em021::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReactionCrying(mine, other, false);
}

bool Em021::OnShrink(HitInfo& mine, HitInfo& other)
{
    // The result is returned and also kept until SetDamageReaction reads it. OnBlown and
    // OnKnockDownDamage work the same way, while burning and freezing leave no flag.
    return toShrink = BossShrink(mine, other);
}

bool Em021::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em021::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    return toDown = BossKnockDown(mine, other);
}

bool Em021::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em021::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return BossFreeze(mine, other);
}

bool Em021::ToBigchef()
{
    // When the base refuses the change, the reaction and the down state stay as they were.
    if (!EnemyBase::ToBigchef())
        return false;
    DamageCtrl->SetDamageReaction(em021_hit::REACTION::BIGCHEF, true);
    SetIsInDown(false);
    return true;
}

void Em021::SetDamageReaction()
{
    using em021_hit::REACTION;
    using enum Em021State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    // The two WEAK reactions count as a hit even if neither OnShrink nor OnBlown accepted one.
    const bool isHit = toShrink || toBlown || reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    const bool isFelled = toDown;
    // Cleared only after being copied into isHit and isFelled, so that one hit cannot cause a
    // second reaction on a later call.
    toShrink = toBlown = toDown = false;
    // Stays empty outside the sign states. A hit during eat_sign_l, for example, passes dm_eat to
    // ShiftToGroundBossHit, which gets it together with the ordinary reaction.
    std::optional<Em021State> signHit;
    if (IsThrowSignLoop())
        signHit = dm_throw;
    else if (IsEatSignLoop())
        signHit = dm_eat;
    ShiftToGroundBossHit<Em021State>(reaction, isHit, isFelled, signHit, [this](Em021State state) { Shift(state); });
}
