// How the wyvern starts, takes hits on the ground and in the air, and falls from the air; its breath's warning and
// the thunder and poison that two of its breaths call.
#include "battle/enemy/boss/em003/Em003.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudCharacterContext.h"

REFLECT(Em003, EnemyBase);

namespace em003
{
using REACTION = AttackParam::DAMAGE_REACTION;
const Vec3 BreathSignOffset{0, 0, 0.5f};
/// The ellipse round which its thunder and poison fall: twice as wide as it is deep.
constexpr float RingWidth = 5;
constexpr float RingDepth = 2.5f;
// Eight steps close the ring: 0 to 7 are distinct points and 8 would land on 0 again, so both
// shell makers below treat 8 as a centre instead.
constexpr float RingStep = 45;
constexpr float ThunderFirstTimeout = 1;
constexpr float ThunderTimeoutStep = 4;
/// How high its body rides above its shadow in the air, and how fast it climbs there and drops back, per frame.
constexpr float FlightHeight = 1.8f;
// A full climb takes 1.8 / 0.06 = 30 frames, a full drop 1.8 / 0.15 = 12.
constexpr float ClimbRate = 0.06f;
constexpr float DropRate = 0.15f;

// State() casts an index into this list straight to Em003State, so the order of the names must
// match the enum's values.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em003State)).Values)
        names.emplace_back(name);
    return names;
}

// Gives an offset from the ring's centre, not a world position: index 0 is (0, 0, 2.5), index 2 is
// (5, 0, 0).
Vec3 OnRing(int index)
{
    const float angle = static_cast<float>(index) * RingStep * engine::DegToRad;
    return {RingWidth * std::sin(angle), 0, RingDepth * std::cos(angle)};
}
} // namespace em003

void Em003::Init()
{
    EnemyBase::Init();
    AttackType = ATTACK_TYPE::THINK;
    ComboType = COMBO_TYPE::NONE;
    AttackCount = 0;
    toShrink = toBlown = toStun = toDown = false;
    EmState = ::EmState(em003::StateNames(), *Fsm, true);
    Fsm->SetParameter("ElementID", static_cast<int>(UnitParam->Element));
    // Without a setup or its tuning record, the difficulty falls back to default values, so the
    // code below can read DIfficulty unchecked.
    const Shared<Em003AdjustParam> tuning =
        CharacterSetup() ? CharacterSetup()->AdjustParam.As<Em003AdjustParam>() : nullptr;
    DIfficulty = tuning ? tuning->GetDifficulty(AppearType) : Em003AdjustParam::_Difficulty{};
    breathSignVfxCtrl = nullptr;
    FlightLift = 0;
}

void Em003::Move()
{
    EnemyBase::Move();
    // The warning circle is held by this class alone here, so it is stepped by hand each frame for
    // as long as it exists.
    if (breathSignVfxCtrl)
        breathSignVfxCtrl->Move(DeltaTime60());
}

void Em003::MoveAfter()
{
    EnemyBase::MoveAfter();
    RideFlight();
    if (!IsFlying && !IsBigchef() && BattleHudCharacterContext && CharacterSetup())
        BattleHudCharacterContext->Height = CharacterSetup()->UIOffsetDown;
}

// Its body climbs while it flies and drops back as it lands or falls; its shadow stays on the ground.
void Em003::RideFlight()
{
    const float goal = IsFlying ? em003::FlightHeight : 0;
    const float step = (goal > FlightLift ? em003::ClimbRate : em003::DropRate) * DeltaTime60();
    // The clamp to the goal stops any overshoot: climbing from 1.75, a step of 0.06 ends at 1.8,
    // not 1.81. Once at the goal, the second branch holds it there.
    FlightLift = goal > FlightLift ? std::min(goal, FlightLift + step) : std::max(goal, FlightLift - step);
    if (!TransBorn)
        return;
    const Ref<engine::Node> figure = TransBorn->Parent();
    const float scale = figure ? figure->WorldScale().y : 1;
    // The lift is in world units, so the parent's scale is divided out: at scale 2, a lift of 1.8
    // becomes a local 0.9. A scale of zero or less skips the division.
    TransBorn->SetLocalPosition({0, scale > 0 ? FlightLift / scale : FlightLift, 0});
}

Em003::EmStateIndex Em003::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em003::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)), 0);
}

// The think reads the fields while the state machine reads its own parameters, so both are written
// together here; setting only the field would leave the machine on the old attack.
void Em003::SetAttackType(ATTACK_TYPE attack, COMBO_TYPE combo)
{
    AttackType = attack;
    ComboType = combo;
    Fsm->SetParameter("AttackType", static_cast<int>(attack));
    Fsm->SetParameter("ComboType", static_cast<int>(combo));
}

bool Em003::IsSpinSignLoop() const
{
    const EmStateIndex state = State();
    // The flinch dm_spin counts as part of the warning, so a further hit during it is still
    // answered as a hit on the warning.
    return state == EmStateIndex::spin_sign_l || state == EmStateIndex::dm_spin;
}

bool Em003::IsBreathSignLoop() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::breath_sign_l || state == EmStateIndex::dm_breath;
}

// Hits --------------------------------------------------------------------------------------------------------------

bool Em003::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = CharacterBase::OnPreDamage(mine, other);
    // Only blows are cut, and only in flight: with a rate of 0.8, a blow of 100 leaves 20, while
    // arrows and magic keep their full damage.
    if (result && IsFlying && !DamageCtrl::IsArrowDamage(other) && !DamageCtrl::IsMagicDamage(other))
        DamageCtrl->EveryDamage -= DamageCtrl->EveryDamage * DIfficulty.MeleeDamageCutRateInFlying;
    return result;
}

void Em003::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    // The ground cut comes first and the arrow bonus works on what is left: 100 with a cut of 0.5
    // and a bonus of 0.5 gives 50, then 75. Each cast drops the fraction.
    if (!IsFlying)
        value -= static_cast<int>(static_cast<float>(value) * DIfficulty.KnockDownCutRateInLand);
    if (mine.IsArrowDamage)
        value += static_cast<int>(static_cast<float>(value) * DIfficulty.ArrowKnockDownBonus);
    EnemyBase::AddKnockDownGauge(value, mine, attacker);
}

bool Em003::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

bool Em003::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReactionCrying(mine, other, toStun);
}

bool Em003::OnShrink(HitInfo& mine, HitInfo& other)
{
    // The result is both returned and kept for SetDamageReaction, which picks the state later; a
    // newer hit overwrites it.
    return toShrink = BossShrink(mine, other);
}

bool Em003::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em003::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    toDown = BossKnockDown(mine, other);
    // The warning goes even when BossKnockDown answers false.
    StopBreathSignVfx();
    return toDown;
}

bool Em003::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em003::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return BossFreeze(mine, other);
}

void Em003::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    // The stun only leaves a flag here; SetDamageReaction then counts it as a hit.
    toStun = true;
}

void Em003::OnFreeze(int turnNum)
{
    EnemyBase::OnFreeze(turnNum);
    StopBreathSignVfx();
}

void Em003::OnFreezeSync()
{
    EnemyBase::OnFreezeSync();
    StopBreathSignVfx();
}

void Em003::OnBigchef()
{
    EnemyBase::OnBigchef();
    StopBreathSignVfx();
}

bool Em003::ToBigchef()
{
    if (!EnemyBase::ToBigchef())
        return false;
    DamageCtrl->SetDamageReaction(em003::REACTION::BIGCHEF, true);
    // SetDamageReaction tests IsInDown before IsBigchef, so a down flag left set would turn later
    // hits into dm_bound instead of dm_f.
    SetIsInDown(false);
    return true;
}

void Em003::FallFromTheAir()
{
    SetFlying(false);
    // The think counts attacks per phase, so zero gives the wyvern its two ground attacks afresh.
    AttackCount = 0;
}

// Turns the flags gathered by the hit handlers, and the reaction in DamageCtrl, into one state.
// The order is the priority: death, knock-down, freeze, bigchef, trap, then plain hits.
void Em003::SetDamageReaction()
{
    using em003::REACTION;
    using enum Em003State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isHit =
        toShrink || toBlown || toStun || reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    const bool isFromAfar = DamageCtrl->isArrowDamage || DamageCtrl->isMagicDamage;
    const bool isFelled = toDown;
    // The flags are cleared before any branch can return, so one hit is never answered twice;
    // isHit and isFelled must be copied above this line.
    toShrink = toBlown = toStun = toDown = false;

    if (IsDead)
    {
        // Once in its death state, the body only bounces when hit; before that, a flying wyvern
        // falls first and one on the ground dies where it stands.
        if (IsInDieState)
        {
            if (isHit)
                Shift(dead_bound);
        }
        else
        {
            Shift(IsFlying ? fall_to_die : dead);
        }
        return;
    }
    if (isFelled)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
        return;
    }
    if (reaction == REACTION::FREEZE)
    {
        if (IsFlying)
        {
            // Flight ends and the down flag is set before the shift, so a plain hit that follows
            // is answered with dm_bound rather than an air reaction.
            SetFlying(false);
            SetIsInDown(true);
            Shift(freeze_fall);
        }
        else
        {
            Shift(freeze);
        }
        return;
    }
    if (reaction == REACTION::BIGCHEF)
    {
        Shift(bigchef);
        return;
    }
    if (reaction == REACTION::TRAP)
    {
        Shift(IsInDown ? dm_bound : trap);
        return;
    }
    // With no hit flagged, the current state runs on undisturbed.
    if (!isHit)
        return;
    // The order matters here too: being down outranks the rest, and the two warnings are tested
    // before flight, so a hit on the breath's warning gives dm_breath rather than dm_air. On the
    // spin's warning, EveryDamage above zero sets off spin_atk at once, and otherwise it only
    // flinches.
    if (IsInDown)
        Shift(dm_bound);
    else if (IsBigchef())
        Shift(dm_f);
    else if (IsSpinSignLoop())
        Shift(DamageCtrl->EveryDamage > 0 ? spin_atk : dm_spin);
    else if (IsBreathSignLoop())
        Shift(dm_breath);
    else if (!IsFlying)
        setDefaultReaction(false);
    else
        Shift(isFromAfar ? dm_heavy_air : dm_air);
}

void Em003::setDefaultReaction(bool down)
{
    const BossReaction reaction = DefaultBossReaction(down);
    // Either blow reaction in flight becomes a fall, with the flight ended before the shift; other
    // reactions, and those on the ground, use the mapping shared by bosses.
    if (IsFlying && (reaction == BossReaction::BlowHead || reaction == BossReaction::BlowRoll))
    {
        FallFromTheAir();
        Shift(Em003State::dm_fall);
        return;
    }
    ShiftToBossReaction<Em003State>(reaction, [this](Em003State state) { Shift(state); });
}

// The breath's warning, thunder and poison ---------------------------------------------------------------------------

void Em003::PlayBreathSignVfx()
{
    // A second call keeps the circle already running instead of starting another over it.
    if (breathSignVfxCtrl)
        return;
    breathSignVfxCtrl = New<VfxAttackrangeCtrl>();
    breathSignVfxCtrl->InitCircle(Ref<UnitBase>(this), em003::BreathSignOffset, false, true);
    breathSignVfxCtrl->SetRange(BREATH_SIGN_RANGE, 0);
}

void Em003::StopBreathSignVfx()
{
    // The field is emptied before Final runs, so repeated stops, as when several hit handlers
    // fire, find nothing to do.
    if (breathSignVfxCtrl)
        std::exchange(breathSignVfxCtrl, nullptr)->Final();
}

void Em003::CreateThunderShl(Shared<ShlSetup> setup)
{
    // All nine shells are made at once and only their timeouts spread them: the first, at ring
    // point 1, gets 1, the next, at point 3, gets 5, and the last, at point 4, gets 33. Entry 8,
    // sixth in the order, stands at the wyvern's own position with 21.
    for (size_t i = 0; i < thunderPosOrder.size(); ++i)
    {
        const int k = thunderPosOrder[i];
        const Vec3 point = k <= 7 ? Position + em003::OnRing(k) : Position;
        if (const Ref<ShlBase> thunder = ShlBase::CreateShl(setup, point, Quat::Identity, {}, this))
            thunder->SetTimeout(em003::ThunderFirstTimeout + em003::ThunderTimeoutStep * static_cast<float>(i));
    }
}

void Em003::CreatePoisonShl(Shared<ShlSetup> setup)
{
    const Ref<engine::Node> mouth = FindTransform("Mouth");
    // The shells start at half the mouth's height above the wyvern's position, or at height zero
    // if there is no mouth node.
    const float height = mouth ? mouth->Position().y * 0.5f : 0;
    for (int i = 0; i < 9; ++i)
    {
        const Ref<ShlBase> poison =
            ShlBase::CreateShl(setup, {Position.x, height, Position.z}, Quat::Identity, {}, this);
        // The nine share one starting point and differ by TargetPos: the first eight get the
        // ring's points, the ninth the zero vector.
        if (poison)
            poison->TargetPos = i <= 7 ? em003::OnRing(i) : Vec3{};
    }
}

void Em003::WeighDown(HitInfo& other, int value, int turns)
{
    if (UnitParam->Element != ElementID::ELEMENT::DARK)
        return;
    // The cast leaves out units that are not players, so they get no buff.
    if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>())
        player->BuffManager->AddBuff(this, SkillEffectID::GRAVITY_CONTROL, value, turns, 0, BuffData::DEC_TYPE::NONE,
                                     false);
}
