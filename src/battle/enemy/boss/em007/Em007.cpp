/*
 * Runs a shield-bearing boss whose flow is a state machine steered through the parameters
 * "SituationId" and "ElementId". Init resets the battle state, reads the tuning and hooks the turn
 * and sync events; Move then brings the shield, the sword effects and the gauge in line with the
 * flow's current state each time it runs. Shield hits are gathered during a turn and added to the
 * total when it ends. The targeting helpers all start from the same list of living, targetable
 * players and choose whom to face or aim at.
 */
#include "battle/enemy/boss/em007/Em007.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/enemy/em007/ShlEm007BrokenShield.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"
#include "net/multi/sync/EnemyMessages.h"
#include "ui/battle/BattleHudManager.h"

REFLECT(Em007AdjustParam::ThunderPoints, void,
        FIELDS(Down, ShieldBreak, WeakHit, EnemyAppliedDamageRatio, PlayerAppliedDamageRatio, ShieldHit, TurnEnter,
               SP));
REFLECT(Em007AdjustParam::damagerate, void, FIELDS(defdamagerate, atkdamagerate));
REFLECT(Em007AdjustParam, AdjustParam,
        FIELDS(Sp01LoopTime, BehindPlayerNumber, Sp02BgHitNumEasy, Sp02BgHitNumEasyAnger, Sp02BgHitNum,
               Sp02BgHitNumAnger, Sp02BgHitNumVH, Sp02BgHitNumAngerVH, MoveTimeoutSec, MoveTimeoutSecVH, shieldBreakNum,
               shieldBreakNum2, shieldBreakNum3, shieldBreakNumVH, shieldBreakNum2VH, shieldBreakNum3VH, HitLimit,
               VacuumSpd, VacuumRange, VacuumSpdVH, VacuumRangeVH, GuardAngleFW, GuardAngleSp01, thunderpoints,
               thunderpointList, damagerateList));
REFLECT(Em007, EnemyBase);

namespace em007
{
constexpr int PointsPerGaugeBar = 100;

// State casts a position in this list straight to Em007State, so the reflected names have to come
// in the order of the enum's values.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em007State)).Values)
        names.emplace_back(name);
    return names;
}

bool IsOneOf(Em007State state, std::initializer_list<Em007State> states)
{
    return std::ranges::find(states, state) != states.end();
}

// Built afresh on each call, so a player who died since the last one is left out.
std::vector<Ref<PlayerBase>> LivingTargetablePlayers()
{
    std::vector<Ref<PlayerBase>> living;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        if (player && !player->IsDead)
            living.push_back(player);
    }
    return living;
}
} // namespace em007

void Em007::Init()
{
    EnemyBase::Init();
    turnCount = 0;
    NowSituation = OldSituation = EmSituation::IDLE;
    ActTimer = AttackTimer = 0;
    toShrink = toBlown = toDown = toStun = false;
    OnMyTurnEnter.Add(this, &Em007::Em007OnMyTurnEnter);
    StageCtrl::Instance()->OnTurnEnter.Add(this, &Em007::Em007OnTurnEnter);
    // Has to run after the base Init and before the battle starts using the limits, since it
    // copies them from the record into the members that the rest of the class reads.
    ReadTuning();
    GuardVfxList.clear();
    VfxTarget.InitCircle(this, {}, true, true);
    shieldhit = tempShieldhit = 0;
    isShield = true;
    brokenShieldShl = nullptr;
    Em007Flag = EM007LIGHT_FLAGS::SP_CHARGE | EM007LIGHT_FLAGS::SP_CHARGE_LV3 | EM007LIGHT_FLAGS::SP_CHARGE_LV3_2;
    sp02Flag = false;
    AngerEternalTurnCount = 0;
    CountArray = {};
    ThunderPoint = 50;
    FixThunderPointZero = false;
    GuardThunderExclusiveList.clear();
    GuardThunderAlreadyHitList.clear();
    // Final removes these two handlers and the stage's one; a new subscription to an object that
    // outlives the boss needs the same.
    SendUnitTurnSync.Add(this, &Em007::SendUnitTurnSyncShield);
    RecvUnitTurnSync.Add(this, &Em007::RecvUnitTurnSyncShield);
    msgBrokenShieldSync = New<MsgEm007BrokenShieldSync>();
    EmState = ::EmState(em007::StateNames(), *Fsm);
    Fsm->SetParameter("ElementId", static_cast<int>(Element()));
    // Only the light knight has thunder to show; the gauge stays hidden for the others.
    if (IsLightRules())
        BattleHudManager::Instance()->CallOptionalGauge(MaxThunderPoint, em007::PointsPerGaugeBar, ThunderPoint);
}

void Em007::ReadTuning()
{
    AdjustParam = CharacterSetup()->AdjustParam.As<Em007AdjustParam>();
    // With no record of the right type, the defaults of a fresh Em007AdjustParam are used, so the
    // code below can read it without a check.
    if (!AdjustParam)
        AdjustParam = New<Em007AdjustParam>();
    const Em007AdjustParam& tuning = *AdjustParam;
    BehindPlayers = tuning.BehindPlayerNumber;
    shieldBreakNum = tuning.shieldBreakNum;
    Sp02BgHitNum = tuning.Sp02BgHitNum;
    Sp02BgHitNumAnger = tuning.Sp02BgHitNumAnger;
    MoveTimeOut = tuning.MoveTimeoutSec;
    Sp01LoopTime = tuning.Sp01LoopTime;
    HitLimit = tuning.HitLimit;
    GuardAngleFW = tuning.GuardAngleFW;
    GuardAngleSp01 = tuning.GuardAngleSp01;

    // Flattens up to four levels into pairs, defence first and attack second: level 2 lands in
    // entries 4 and 5. A shorter list leaves the remaining entries as they were.
    for (size_t level = 0; level < 4 && level < tuning.damagerateList.size(); ++level)
    {
        damagerateList[level * 2] = tuning.damagerateList[level].defdamagerate;
        damagerateList[level * 2 + 1] = tuning.damagerateList[level].atkdamagerate;
    }
    // Row 1 is for the easy light variant, row 0 for all others. If the row is missing, the points
    // and both ratios keep their values.
    const size_t row = AppearType == WaveUnitAppearType::Em007LightEasy ? 1 : 0;
    if (row < tuning.thunderpointList.size())
    {
        const Em007AdjustParam::ThunderPoints& points = tuning.thunderpointList[row];
        // The position is the meaning here: 0 is Down, 1 ShieldBreak, 2 WeakHit, 3 ShieldHit, 4
        // TurnEnter and 5 SP. Reordering it would change which event earns which points.
        pointList = {
            points.Down, points.ShieldBreak, points.WeakHit, points.ShieldHit, points.TurnEnter, points.SP, 0, 0};
        enemydamageratio = points.EnemyAppliedDamageRatio;
        playerdamageratio = points.PlayerAppliedDamageRatio;
    }

    // Must follow the common values above, as it overwrites some of them. What a variant does not
    // name, such as HitLimit, stays common to all.
    if (AppearType == WaveUnitAppearType::Em007VeryHard)
    {
        Sp02BgHitNum = tuning.Sp02BgHitNumVH;
        Sp02BgHitNumAnger = tuning.Sp02BgHitNumAngerVH;
        MoveTimeOut = tuning.MoveTimeoutSecVH;
        shieldBreakNum = tuning.shieldBreakNumVH;
    }
    else if (AppearType == WaveUnitAppearType::Em007NoRotate)
    {
        Sp02BgHitNum = tuning.Sp02BgHitNumEasy;
        Sp02BgHitNumAnger = tuning.Sp02BgHitNumEasyAnger;
    }
}

void Em007::Move()
{
    using enum Em007State;
    EnemyBase::Move();
    if (IsLightRules())
        SetDamageRateByThunderLevel();
    // Read once after the base step, so every decision below rests on the same state.
    const EmStateIndex state = State();
    const bool isSign = em007::IsOneOf(
        state, {sp01_sign_s, sp01_sign_l, sp02_sign_s, sp02_sign_l, sp03_sign_s, sp03_sign_l, sp03_atk, sp03_dmg});
    // The target marker survives only in the listed states, and while the boss is busy only in
    // three of them: a busy sp01_sign_l clears it, a busy sp03_atk keeps it.
    if (!isSign || (Busy() && !em007::IsOneOf(state, {sp03_sign_l, sp03_atk, sp03_dmg})))
        ClearVfxTarget();

    // During this attack the shield's display is left alone and only its eye effect is removed; in
    // other states the display follows isShield again.
    if (state == sp02_atk_l)
    {
        if (shieldEyeVfx)
            DropVfxAtOnce(shieldEyeVfx);
    }
    else if (!IsBigchef())
    {
        DispShield(isShield);
        DispShieldVfx(isShield);
    }

    if (state == sp01_atk_l)
    {
        if (swordVfx)
            DropVfxAtOnce(swordVfx);
        if (SwordThunderVfx)
            DropVfxAtOnce(SwordThunderVfx);
    }
    else if ((!swordVfx || !swordVfx->IsAlive()) && !IsBigchef())
    {
        createSwordVfx();
        createSwordThundervfx();
    }

    if (state == fw)
        GuardVfxList.clear();
    VfxTarget.Move(DeltaTime60());
    // Comes after the shield and sword steps because they do not look at IsDead and may have just
    // made an effect.
    if (IsDead)
        StopVfx();
    BattleHudManager::Instance()->UpdateOptionalGauge(ThunderPoint);
    // Counts down with no floor, so it goes below zero once it has run out.
    dischargeTimer -= DeltaTime60();
}

void Em007::Final()
{
    SendUnitTurnSync.Remove(this, &Em007::SendUnitTurnSyncShield);
    RecvUnitTurnSync.Remove(this, &Em007::RecvUnitTurnSyncShield);
    // The stage may be gone already when the boss is torn down, hence the check.
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->OnTurnEnter.Remove(this, &Em007::Em007OnTurnEnter);
    if (brokenShieldShl)
        brokenShieldShl->Kill();
    EnemyBase::Final();
    StopVfx();
    VfxTarget.Final();
    if (IsLightRules())
        BattleHudManager::Instance()->ClearOptionalGauge();
}

void Em007::OnTurnLeave()
{
    EnemyBase::OnTurnLeave();
    // The pending hits are added before the shield is checked: with 3 counted and 2 pending the
    // total becomes 5 while the shield is up, and 0 if it is gone.
    shieldhit += tempShieldhit;
    tempShieldhit = 0;
    if (!isShield)
        shieldhit = 0;
    GuardThunderExclusiveList.clear();
    GuardThunderAlreadyHitList.clear();
}

Em007State Em007::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

// The reverse of State: the enum value is turned into the flow's name for it through the same
// table.
void Em007::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

ElementID::ELEMENT Em007::Element() const
{
    return UnitParam->Element;
}

// Either the element or the Em007Light variant is enough. Em007LightEasy is not tested here, so it
// counts only by its element.
bool Em007::IsLightRules() const
{
    return Element() == ElementID::ELEMENT::LIGHT || AppearType == WaveUnitAppearType::Em007Light;
}

bool Em007::IsVeryHard() const
{
    return AppearType == WaveUnitAppearType::Em007VeryHard;
}

// Going idle leaves OldSituation alone, so after A, B, IDLE it still holds A. With overwrite,
// setting the current value again writes the flow's parameter once more and makes the old and
// current situations equal.
void Em007::SetSituation(EmSituation value, bool overwrite)
{
    if (!overwrite && value == NowSituation)
        return;
    if (value != EmSituation::IDLE)
        OldSituation = NowSituation;
    NowSituation = value;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
}

bool Em007::debugShift(EmSituation situation)
{
    if (situation == NowSituation)
        return false;
    SetSituation(situation, true);
    return true;
}

void Em007::Em007OnMyTurnEnter()
{
    // Counts the boss's own turns in a row with exactly one living target: 1, 2, 3 and so on. Any
    // other number of players sets it back to 0.
    AngerEternalTurnCount = em007::LivingTargetablePlayers().size() == 1 ? AngerEternalTurnCount + 1 : 0;
}

void Em007::Em007OnTurnEnter()
{
    isLoweredPoint = false;
}

// Turns toward the middle of the largest cluster of players as seen from the boss. The result is
// that of the turn, or true when there is nobody, or no cluster, to turn to.
bool Em007::LookManyPlayers(CharacterActBase& act, float angle)
{
    constexpr float TurnRate = 0.04f;
    const std::vector<Ref<PlayerBase>> players = em007::LivingTargetablePlayers();
    if (players.empty())
        return true;
    if (players.size() == 1)
        return act.TurnToTarget(players.front()->Position, TurnRate, 0, 0);

    // Directions are compared by cosine, which grows as the angle shrinks: for an angle of 60 the
    // threshold is 0.5, and a larger dot product means that the two players are closer together
    // than that.
    const float threshold = std::cos(angle * engine::DegToRad);
    std::vector<std::vector<Ref<PlayerBase>>> groups;
    for (const Ref<PlayerBase>& first : players)
    {
        std::vector<Ref<PlayerBase>> group;
        // The first player joins again with every match, so without this check it would be counted
        // several times and distort both the group's size and its centre.
        const auto join = [&group](const Ref<PlayerBase>& player) {
            if (std::ranges::find(group, player) == group.end())
                group.push_back(player);
        };
        const Vec3 towardFirst = (first->Position - Position).Normalized();
        for (const Ref<PlayerBase>& second : players)
        {
            if (second == first)
                continue;
            // Nearness is measured from the first player only. If B is near A and C, but those two
            // are not near each other, the group of B has three members and beats the other two
            // groups of two.
            if (engine::Dot(towardFirst, (second->Position - Position).Normalized()) > threshold)
            {
                join(first);
                join(second);
            }
        }
        if (!group.empty())
            groups.push_back(std::move(group));
    }
    if (groups.empty())
        return true;
    // A stable sort keeps equal groups in the players' order, which every device shares.
    std::ranges::stable_sort(groups, std::greater{}, [](const auto& group) { return group.size(); });
    Vec3 centre;
    for (const Ref<PlayerBase>& member : groups.front())
        centre += member->Position / static_cast<float>(groups.front().size());
    return act.TurnToTarget(centre, TurnRate, 0, 0);
}

// True when the living unit is ahead of the boss: 0.8 is the cosine of about 37 degrees. The
// facing uses only the yaw, but the direction to the unit keeps its height, so a unit far above or
// below is less likely to pass.
bool Em007::LookBack(Ref<UnitBase> unit) const
{
    if (!unit || unit->IsDead)
        return false;
    const Vec3 toward = (unit->Position - Position).Normalized();
    const Vec3 facing = Quat::Euler(0, MathExt::GetEulerY(unit->Rotation), 0) * Vec3::Forward;
    return engine::Dot(toward, facing) > 0.8f;
}

// Counts the living players near the target, leaving out the target itself and the active player.
// The bearing is from 0 to 180 degrees off the target's front with no side, so 0 to 90 covers the
// front half on both sides. Both angle limits are included; maxDist is not.
int Em007::FindPlayersNumAround(Ref<UnitBase> targetUnit, float maxAng, float minAng, float maxDist) const
{
    if (!targetUnit)
        return 0;
    const Ref<UnitBase> active = GameMain::Instance()->ActivePlayer();
    const Vec3 forward = MathExt::GetAxisZ(targetUnit->Rotation);
    int count = 0;
    for (const Ref<PlayerBase>& player : em007::LivingTargetablePlayers())
    {
        if (Ref<UnitBase>(player) == active || Ref<UnitBase>(player) == targetUnit)
            continue;
        const Vec3 offset = player->Position - targetUnit->Position;
        const float distance = offset.Length();
        if (distance <= 0 || distance >= maxDist)
            continue;
        const Vec3 flat = Vec3{offset.x, 0, offset.z}.Normalized();
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
        // number; the clamp prevents that.
        const float bearing =
            engine::RadToDeg *
            std::acos(std::clamp(engine::Dot(flat, Vec3{forward.x, 0, forward.z}.Normalized()), -1.0f, 1.0f));
        if (bearing >= minAng && bearing <= maxAng)
            ++count;
    }
    return count;
}

// Picks the player with the most others within a distance of 3, at any bearing, or null if nobody
// is left alive. The active player is not counted as a neighbour but can still be chosen.
Ref<UnitBase> Em007::FindTargetPlayer() const
{
    const std::vector<Ref<PlayerBase>> players = em007::LivingTargetablePlayers();
    Ref<UnitBase> best = players.empty() ? nullptr : Ref<UnitBase>(players.front());
    int most = -1;
    for (const Ref<PlayerBase>& player : players)
    {
        // Only a higher count replaces the best, so ties go to the earlier player: counts of 1, 2
        // and 2 choose the second.
        if (const int around = FindPlayersNumAround(player, 180, 0, 3); around > most)
        {
            best = player;
            most = around;
        }
    }
    return best;
}
