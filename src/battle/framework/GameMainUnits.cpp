/*
 * Draws random numbers, weighs the passives of the sides against each other and picks units for
 * turns, targeting and gauges. RandomExt serves the host's own decisions, while CalcRandomRate
 * re-seeds units from the stage seed, the turn and their UID, so that devices sharing these reach
 * the same rates. UpdatePassive writes a promotion index into each unit from the levels of its
 * rivals, and the two table getters turn a level into its row. Enemies and Oms return live lists,
 * whereas the target queries return copies that a caller may change.
 */
#include "app/GameDateTimeSystem.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrlParam.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/skill/PassiveParam.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"

namespace game_main_units
{
// Guards the division in DrawRates: a lone unit, or equal draws, give a spread of 0, and such
// units get the middle rate instead.
constexpr float SmallestSpread = 0.0001f;
constexpr float MiddleRate = 0.5f;
/// Keeps the host's draws apart from the battle's rule source, which starts from the same seed.
constexpr uint32_t HostSalt = 0x85EBCA6Bu;

template <class Units, class Predicate>
Units Where(const Units& units, Predicate matches)
{
    Units found;
    // Null entries are dropped before `matches` sees them, so a predicate may dereference its
    // unit. The order of the list is kept.
    std::ranges::copy_if(units, std::back_inserter(found),
                         [&matches](const auto& unit) { return unit && matches(unit); });
    return found;
}

UnitList CharactersOn(UnitManager::MOVE_LINE line)
{
    return Where(UnitManager::Instance()->UnitsOf(line),
                 [](const Ref<UnitBase>& unit) { return static_cast<bool>(unit.As<CharacterBase>()); });
}

/// Seeds each unit from what all devices share, draws its rate and scales the rates within the group.
void DrawRates(const UnitList& group)
{
    const auto stageSeed = static_cast<uint32_t>(StageCtrl::Instance()->RandomSeed);
    const auto turn = static_cast<uint32_t>(TurnManager::Instance()->CurrentTurn);
    float smallest = std::numeric_limits<float>::max();
    float largest = std::numeric_limits<float>::lowest();
    for (const Ref<UnitBase>& unit : group)
    {
        // With stage seed 1000, UID 5 and turn 2 the seed is 1000 + 5 * 3 = 1015. Adding 1 to the
        // turn keeps the UID in play on turn 0, when all units would otherwise share the stage
        // seed. The arithmetic is unsigned, so a large sum wraps round alike on all devices.
        const uint32_t seed = stageSeed + unit->UID * (turn + 1);
        unit->RandomExt.Init(seed);
        // Both generators start from the same seed, but the draw below advances only RandomExt.
        unit->RandomExtCritical.Init(seed);
        unit->RandomRate = unit->RandomExt.Value();
        smallest = std::min(smallest, unit->RandomRate);
        largest = std::max(largest, unit->RandomRate);
    }
    const float spread = largest - smallest;
    for (const Ref<UnitBase>& unit : group)
    {
        // Rates of 0.2, 0.5 and 0.8 become 0, 0.5 and 1, so the result tells a unit's place within
        // its own group and not its raw draw.
        unit->NormalizedRandomRate = spread > SmallestSpread ? (unit->RandomRate - smallest) / spread : MiddleRate;
    }
}

template <class Units>
int StrongestPromotion(const Units& side)
{
    // Dead units and units without passives do not count. If nobody is left the level stays 0, for
    // which GetStatusPromotionData returns null.
    int strongest = 0;
    for (const auto& unit : side)
    {
        if (unit && !unit->IsDead && unit->PassiveParam)
        {
            strongest = std::max(strongest, unit->PassiveParam->GetValue(SkillEffectID::STATUS_PROMOTION));
        }
    }
    return strongest;
}

template <class Units>
void SetPromotion(const Units& side, int index)
{
    for (const auto& unit : side)
    {
        if (unit)
        {
            unit->StatusPromotionIndex = index;
        }
    }
}

template <class Row>
const Row* RowOfLevel(const std::vector<Row>& rows, int level)
{
    // Levels count from 1, so level 3 reads rows[2]. The pointer aims into the vector itself and
    // holds only while the rows stay in place.
    return level >= 1 && static_cast<size_t>(level) <= rows.size() ? &rows[static_cast<size_t>(level - 1)] : nullptr;
}

bool IsNoticeable(const Ref<PlayerBase>& player)
{
    // Either buff is enough to hide a player; one without a BuffParam counts as noticeable.
    const Shared<BuffParam>& buffs = player->BuffParam;
    return !buffs || !(buffs->IsBuff(SkillEffectID::AMBUSH) || buffs->IsBuff(SkillEffectID::HATE_DOWN));
}
} // namespace game_main_units

// Alone, the player is the host, and the battle's own seed makes what the host decides repeat with it.
void GameMain::InitRondom()
{
    // Run this before the first call of Random, as RandomExt otherwise still has its starting seed
    // of 0. The same SoloSeed gives the same sequence again, while in multiplayer the clock
    // decides.
    RandomExt.Init(IsMulti ? static_cast<uint32_t>(GameDateTimeSystem::Instance()->Now().Millisecond())
                           : static_cast<uint32_t>(SoloSeed) ^ game_main_units::HostSalt);
}

int GameMain::Random(int min, int max)
{
    return RandomExt.Range(min, max);
}

void GameMain::CalcRandomRate()
{
    using namespace game_main_units;
    DrawRates(CharactersOn(UnitManager::MOVE_LINE::PLAYER));
    DrawRates(CharactersOn(UnitManager::MOVE_LINE::ENEMY));
    DrawRates(Oms());
}

// The promotion passive makes ailments bite harder, so each side suffers the best of the other two.
void GameMain::UpdatePassive()
{
    using namespace game_main_units;
    const int players = StrongestPromotion(Players);
    const int npcs = StrongestPromotion(Npcs);
    const int enemies = StrongestPromotion(Enemies());
    // With levels of 2 for players, 0 for NPCs and 3 for enemies, players and NPCs get index 3 and
    // enemies get 2.
    SetPromotion(Players, std::max(npcs, enemies));
    SetPromotion(Npcs, std::max(players, enemies));
    SetPromotion(Enemies(), std::max(players, npcs));
}

const StatusPromotionData* GameMain::GetStatusPromotionData(int level) const
{
    return game_main_units::RowOfLevel(CommonParam->DamageCtrlParam->StatusPromotion, level);
}

const CounterBanishData* GameMain::GetCounterBanishData(int level) const
{
    return game_main_units::RowOfLevel(CommonParam->DamageCtrlParam->CounterBanish, level);
}

int GameMain::GetPartyJobNum(JOB_TYPE job) const
{
    return static_cast<int>(std::ranges::count_if(
        Players, [job](const Ref<PlayerBase>& player) { return player->UnitParam && player->UnitParam->Job == job; }));
}

int GameMain::GetPartyRaceNum(RaceID::PL race) const
{
    return static_cast<int>(std::ranges::count_if(Players, [race](const Ref<PlayerBase>& player) {
        return player->UnitParam && player->UnitParam->PlRace == race;
    }));
}

Ref<PlayerBase> GameMain::ActivePlayer() const
{
    // Players are searched before NPCs. Null means that no unit of either party has its turn, so
    // callers must expect it.
    for (const PlayerList* side : {&Players, &Npcs})
    {
        for (const Ref<PlayerBase>& player : *side)
        {
            if (player && player->IsMyTurn)
            {
                return player;
            }
        }
    }
    return nullptr;
}

PlayerList GameMain::TargetablePlayers() const
{
    using namespace game_main_units;
    // Narrows the party to living players and then to noticeable ones, and steps back when a stage
    // leaves nobody. If the only survivor has HATE_DOWN, it is returned all the same; if all are
    // dead, the whole party is.
    const PlayerList living = Where(Players, [](const Ref<PlayerBase>& player) { return !player->IsDead; });
    const PlayerList noticeable = Where(living, IsNoticeable);
    if (!noticeable.empty())
    {
        return noticeable;
    }
    return living.empty() ? Players : living;
}

bool GameMain::IsPlayerDestruction() const
{
    // A dead player with PlResurrectBuffReq set still holds off the defeat. With no players at all
    // the result is true, as all_of is for an empty list.
    return std::ranges::all_of(
        Players, [](const Ref<PlayerBase>& player) { return player->IsDead && !player->PlResurrectBuffReq; });
}

const UnitList& GameMain::Enemies() const
{
    return UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::ENEMY);
}

const UnitList& GameMain::Oms() const
{
    return UnitManager::Instance()->UnitsOf(UnitManager::MOVE_LINE::OM);
}

UnitList GameMain::HomingTargets() const
{
    // This must stay a copy: appending to the live ENEMY line would put NPCs and extra targets
    // among the enemies.
    UnitList targets = Enemies();
    targets.insert(targets.end(), _HomingTargets.begin(), _HomingTargets.end());
    targets.insert(targets.end(), Npcs.begin(), Npcs.end());
    return targets;
}

UnitList GameMain::NpcHomingTargets() const
{
    UnitList targets(Players.begin(), Players.end());
    targets.insert(targets.end(), _HomingTargets.begin(), _HomingTargets.end());
    return targets;
}

void GameMain::AddHomingTargets(Ref<UnitBase> unit)
{
    // Adding a unit again changes nothing, and adds are not counted: a single RemoveHomingTargets
    // undoes them all.
    if (std::ranges::find(_HomingTargets, unit) == _HomingTargets.end())
    {
        _HomingTargets.push_back(unit);
    }
}

void GameMain::RemoveHomingTargets(Ref<UnitBase> unit)
{
    std::erase(_HomingTargets, unit);
}

void GameMain::SetHpGaugeRno(UnitBase::HP_GAUGE_RNO rno)
{
    for (const PlayerList* side : {&Players, &Npcs})
    {
        for (const Ref<PlayerBase>& player : *side)
        {
            player->SetHpGaugeRno(rno);
        }
    }
    // Party units are set without a condition, enemies and OMs only if they use a gauge. Taking
    // the addresses works because both getters return references to lists that outlive the loop.
    for (const UnitList* line : {&Enemies(), &Oms()})
    {
        for (const Ref<UnitBase>& unit : *line)
        {
            if (unit && unit->UseHpGauge)
            {
                unit->SetHpGaugeRno(rno);
            }
        }
    }
}

void GameMain::ClearLimitList()
{
    // Empties the lists but keeps the entries, because both vectors are indexed by LIMIT_TYPE and
    // must not shrink.
    std::ranges::for_each(LimitShlList, &ShlList::Clear);
    std::ranges::for_each(LimitShlListNpc, &ShlList::Clear);
}
