/*
 * Opens a stage for play. Init resets the stage's counters, heals the party and, on the first
 * stage, registers the opening buffs as stage-start events instead of running them at once. Move
 * then takes the display step by step: a defence raid has a display of its own that must finish
 * first, then the banner and gauges are called together, and once no banner is busy the menu is
 * enabled and the action ends. The enemies are surveyed in the same step as the banner, which
 * fills in the boss state and the flow flag for the leaders' rally.
 */
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/player/tuning/PlayerAdjustParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/MoveLineGroups.h"
#include "battle/stage/acts/StageActBase.h"
#include "masterdata/enums/EnemyID.h"

#include <algorithm>

/// Heals the party between stages, books the quest's opening buffs and shows the stage's banner and gauges.
class StageActStageStart : public StageActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        RAID_BOSS,
        WAIT,
        INIT,
        MOVE,
        END
    };

    static constexpr float TimeoutFrames = 120;

    static void HealParty();
    void BookStartBuffs();
    void ExecuteRaidBuff();
    void ShowStage() const;
    void SurveyEnemies() const;

    RNO Rno = RNO::INIT;
};

REFLECT(StageActStageStart, StageActBase);

void StageActStageStart::Init()
{
    StageActBase::Init();
    Stage().SetTimeout(TimeoutFrames);
    Stage().TurnKind = StageCtrl::TURN_KIND::NONE;
    Game().PlayerActionCountInStage = 0;
    Rno = BattleContext::IsCategory(QUEST_CATEGORY::DEFENCE_RAID_BOSS) ? RNO::RAID_BOSS : RNO::INIT;
    // Runs on the first stage too, unlike the booking of the buffs below.
    HealParty();
    if (Stage().CurrentStageIndex == 0)
        BookStartBuffs();
}

void StageActStageStart::HealParty()
{
    const PlayerList& players = Game().Players;
    const bool hasMonk =
        std::ranges::any_of(players, [](Ref<PlayerBase> player) { return player->UnitParam->Job == JOB_TYPE::MONK; });
    // The passives do not add up, only the best one counts: values of 5, 10 and 0 give 10.
    int bestPassive = 0;
    for (const Ref<PlayerBase>& player : players)
        bestPassive =
            std::max(bestPassive, player->PassiveParam->GetValue(SkillEffectID::STAGE_CLEAR_RECOVERY_HP_PERUP));

    const PlayerAdjustParam& tuning = *PlayerBase::PlayerAdjustParam();
    // The tuning values are percentages, so 20 becomes a share of 0.2. A monk in the party
    // replaces the ordinary value with the second one, and the passive's share is added to either.
    // A fallen monk or passive holder still counts, since neither search looks at IsDead.
    const float share = static_cast<float>(bestPassive) * DamageCtrl::FRACTION +
                        static_cast<float>(hasMonk ? tuning.StageHP_Recover2 : tuning.StageHP_Recover) / 100;
    for (const Ref<PlayerBase>& player : players)
    {
        // A fallen hero lies at 0 HP until somebody raises it.
        if (player->IsDead)
            continue;
        // A hero at full HP gets no healing effect, though AddHPRatio is still called for it.
        if (player->DamageCtrl->HPRatio() < 1)
            VfxSystem::Instance()
                ->Play(hasMonk ? "efp_healbig_00" : "efp_mce01_02")
                ->SetConstraintTarget(player->GetNode());
        player->DamageCtrl->AddHPRatio(share);
    }
}

void StageActStageStart::BookStartBuffs()
{
    constexpr int Priority = StageCtrl::STAGE_START_EVENT_PRIORITY::PL_LEADER_BUFF;
    // Joins the three item buffs in one mask, so a single test tells whether a player has at least
    // one of them.
    constexpr int ItemBuffs = PlayerBase::SEED_OF_POWER | PlayerBase::SEED_OF_DEFENCE | PlayerBase::MYSTERY_NUT;
    bool hasItemBuff = false;
    for (const Ref<PlayerBase>& player : Game().Players)
    {
        if (player->StartBuffFlag & PlayerBase::LEADER_BUFF)
            Stage().EntryOnStageStartEvent({player.Get(), &PlayerBase::ExecuteStartBuff}, player, Priority);
        hasItemBuff = hasItemBuff || (player->StartBuffFlag & ItemBuffs);
    }
    // Leader buffs get one event per player, but the items share a single event, because
    // ExecuteRaidBuff goes through the whole party itself.
    if (hasItemBuff)
        Stage().EntryOnStageStartEvent({this, &StageActStageStart::ExecuteRaidBuff}, nullptr, Priority);
}

void StageActStageStart::ExecuteRaidBuff()
{
    // The items work once in a quest.
    StageCtrl::Instance()->RemoveOnStageStartEvent({this, &StageActStageStart::ExecuteRaidBuff});
    for (const Ref<PlayerBase>& player : Game().Players)
        player->ExecuteRaidBuff();
}

void StageActStageStart::Move()
{
    switch (Rno)
    {
    case RNO::RAID_BOSS:
        Rno = RNO::WAIT;
        Hud().CallDemoQuestClearTarms();
        break;
    case RNO::WAIT:
        if (!Hud().IsDemoQuestClearTarmsBusy())
            Rno = RNO::INIT;
        break;
    case RNO::INIT:
        ShowStage();
        Rno = RNO::MOVE;
        break;
    case RNO::MOVE:
        // ShowStage calls one banner or the other, so both are asked here.
        if (Hud().IsDemoStageStartBusy() || Hud().IsDemoPvpStartBusy())
            break;
        Hud().SetMenuActive(true);
        Rno = RNO::END;
        EndAction();
        break;
    case RNO::END: break;
    }
}

void StageActStageStart::ShowStage() const
{
    if (IsArena())
        Hud().CallDemoPvpStart();
    else
        Hud().CallDemoStageStart();
    SurveyEnemies();

    if (IsArena())
    {
        Hud().CallArenaRemainingTurn();
        Hud().CallArenaDamageRate();
        Game().SetQuestTurnCount();
        Hud().UpdatePvPTrendGauge();
    }
    else if (BattleContext::IsCategory(QUEST_CATEGORY::DEFENCE_RAID_BOSS))
    {
        ShowDefenceGauges();
    }
}

void StageActStageStart::SurveyEnemies() const
{
    const UnitList enemies = MoveLineGroups::UnitsOn(MoveLineGroups::ENEMY);
    // Nothing below sets this back to false, so a boss on the last stage would otherwise still
    // count on this one.
    Stage().IsBoss = false;
    for (const Ref<UnitBase>& unit : enemies)
    {
        const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
        if (enemy && enemy->IsBoss)
        {
            Hud().CallBossHp(enemy->DamageCtrl->HP(), enemy->DamageCtrl->HPMax());
            Stage().IsBoss = true;
        }
        // A follower has the leader's Id and is no leader itself. A leader with Id 7 needs another
        // unit with Id 7 that does not lead; a second leader with Id 7, or followers with Id 8, do
        // not set the flag.
        const auto follows = [&](Ref<UnitBase> other) {
            return other->UnitParam->Id == unit->UnitParam->Id && !IsLeader(other);
        };
        if (IsLeader(unit) && std::ranges::any_of(enemies, follows))
            SetFlowFlag("ToLeaderBuff", true);
    }
}
