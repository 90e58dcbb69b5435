/*
 * Chooses what a computer-played character does with its turn. ExecuteAI seeds the random source,
 * builds a scored candidate for each usable skill and target, sorts them, and turns the best into
 * a slot and a flick, or into a plain move when none scores above zero. The candidates sit in
 * AIActList and are borrowed from a pool, so they go back only once the result is made, since both
 * Take and FallBack still read them.
 */
#include "battle/player/ai/AIManager.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/ObjectPoolSingleton.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/framework/records/SkillRange.h"
#include "battle/player/ai/AIActCommand.h"
#include "battle/player/ai/AIEvaluators.h"
#include "battle/player/ai/PvPAIParam.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"

REFLECT(AIManager, engine::Component);

namespace ai_manager
{
constexpr int CheapMana = 3;
constexpr float NoDistance = 0.01f;
constexpr float RouteFlickLevel = 0.5f;
/// Keeps the choices apart from the unit's own draws, which start from the same battle seed.
constexpr uint32_t ChoiceSalt = 0x9E3779B9u;
constexpr float LeastScatter = 0.1f;

void AlwaysConsider(SkillParam& skill)
{
    // Sets the same outcome as a won draw, 0 being less than 1, without using up a random number.
    skill.Laziness = 0;
    skill.Demand = skill.DemandResult = 1;
}

const engine::ClassInfo* EvaluatorOf(const SkillParam& skill)
{
    // A skill without a range row, an unknown name and a class that is no evaluator all end at
    // AIActDefault, so the caller always gets a class it can pull from the pool.
    const engine::ClassInfo* named = skill.SkillRangeData ? engine::FindClass(skill.SkillRangeData->AIAction) : nullptr;
    return named && named->IsDerivedFrom(engine::ClassOf<AIActBase>()) ? named : &engine::ClassOf<AIActDefault>();
}
} // namespace ai_manager

AIResult AIManager::ExecuteAI()
{
    AIActList.clear();
    PvPAIParam = GameMain::Instance()->CommonParam->PvPAIParam;
    // Must precede BuildCandidates, whose demand draws already use Choices.
    SeedChoices();
    BuildCandidates();
    // Equal scores keep the order in which they were added, so the normal attack in slot 0 wins a
    // tie with a skill.
    std::ranges::stable_sort(AIActList, std::greater(), [](const Shared<AIActBase>& act) { return act->Score; });

    const AIResult result = !AIActList.empty() && AIActList.front()->Score > 0 ? Take(*AIActList.front()) : FallBack();
    for (const Shared<AIActBase>& act : std::exchange(AIActList, {}))
        ObjectPoolSingleton::Instance()->AIActionPool->Push(act);
    return result;
}

// Only the device that plays the character thinks for it, so the choices draw from a source of their own; seeding it
// from the battle, the character and the turn makes the same battle choose alike.
void AIManager::SeedChoices()
{
    const auto battleSeed = static_cast<uint32_t>(StageCtrl::Instance()->RandomSeed);
    const auto turn = static_cast<uint32_t>(TurnManager::Instance()->CurrentTurn);
    // The turn is raised by one so that the UID still counts in a turn numbered 0, where a plain
    // product would drop it.
    Choices.Init((battleSeed + Player->UID * (turn + 1)) ^ ai_manager::ChoiceSalt);
}

void AIManager::BuildCandidates()
{
    // An arena tactic replaces the evaluator of every slot, the normal attack included; without
    // one, null lets each skill use its own.
    const engine::ClassInfo* command =
        PvPAICommand != PVP_AI_COMMAND::NONE ? &engine::ClassOf<AIActCommand>() : nullptr;
    ai_manager::AlwaysConsider(*Player->SkillParam.at(0));
    AddSkillAI(0, command);

    // A fixed slot that the character does not have leaves it the normal attack.
    const int fixedSlot = static_cast<int>(PvPSelectedSkill);
    for (int slot = 1; slot < std::ssize(Player->SkillParam); ++slot)
    {
        const Shared<SkillParam>& skill = Player->SkillParam[slot];
        if (!skill || (fixedSlot != 0 && slot != fixedSlot))
            continue;
        // Only a fixed slot together with a tactic skips the draw. A fixed slot alone may still
        // lose it.
        if (fixedSlot != 0 && command)
            ai_manager::AlwaysConsider(*skill);
        else
            CalcDemand(*skill);
        AddSkillAI(slot, command);
    }
}

void AIManager::CalcDemand(SkillParam& skill)
{
    using enum SkillInfo::PURPOSE;
    const bool isRoutine = skill.Purpose == ATTACK || skill.Purpose == DEFENCE || skill.Purpose == BUFF;
    const bool isSaved =
        isRoutine && skill.UseMana <= ai_manager::CheapMana && !BattleContext::IsCategory(QUEST_CATEGORY::PVP);
    skill.Laziness = Choices.Value();
    skill.Demand = isSaved ? PvPAIParam->AttackDemand : 1;
    // With an AttackDemand of 0.3, a draw of 0.25 lets a cheap skill through and one of 0.4 does
    // not. Skills that are not saved have a demand of 1.
    skill.DemandResult = skill.Laziness < skill.Demand ? 1 : 0;
}

void AIManager::AddSkillAI(int slot, const engine::ClassInfo* evaluator)
{
    const Shared<SkillParam> skill = Player->SkillParam.at(slot);
    if (skill->SkillId == SkillInfo::NONE)
        return;
    // Purposes other than healing and buffing are aimed at enemies, defence included.
    const bool isForFriends = skill->Purpose == SkillInfo::PURPOSE::HEAL || skill->Purpose == SkillInfo::PURPOSE::BUFF;
    AddAI(skill, isForFriends ? Player->FriendUnits() : Player->TargetableEnemyUnits(),
          evaluator ? evaluator : ai_manager::EvaluatorOf(*skill));
}

void AIManager::AddAI(Shared<SkillParam> skill, const std::vector<Ref<UnitBase>>& targets,
                      const engine::ClassInfo* evaluator)
{
    // The cost does not depend on the target, so one failed check drops the skill for all of them.
    // The normal attack must pass even without mana, hence the test of IsSkill.
    if (skill->IsSkill && (!Player->IsManaOK(skill->SkillId, skill->SkillLevel) || Player->IsUnavailableMagic()))
        return;
    for (const Ref<UnitBase>& target : targets)
    {
        const Shared<AIActBase> act = ObjectPoolSingleton::Instance()->AIActionPool->Pull(*evaluator);
        act->AIManager = this;
        act->PvPAIParam = PvPAIParam;
        act->Player = Player;
        act->SkillParam = skill;
        act->TargetUnit = target;
        act->TargetUnits = targets;
        act->FriendUnits = Player->FriendUnits();
        // A caster has no direction to itself, so a skill on itself is flicked away from its
        // allies.
        act->FlickDir = target == Player ? AwayFromFriends() : DirectionTo(target);
        act->FlickLevel = 1;
        // Evaluate reads the fields set above, so it has to come after them; a pooled object may
        // have served another candidate before.
        act->Score = act->Evaluate();
        AIActList.push_back(act);
    }
}

AIResult AIManager::Take(const AIActBase& winner)
{
    Player->SetTargetUnit(winner.TargetUnit);
    // The candidate keeps its skill but not its slot, so the slot is found again by id and level.
    const int slot = Player->ConvertSkillIdToIndex(winner.SkillParam->SkillId, winner.SkillParam->SkillLevel);
    return {slot, winner.FlickDir, winner.FlickLevel};
}

// Nothing is worth doing from here: get closer to an enemy, or at least to the middle of the arena.
AIResult AIManager::FallBack()
{
    using namespace ai_manager;
    Player->SetTargetUnit(nullptr);
    // The list is already sorted, so this finds the enemy with the best score, even though that
    // score is not above zero. An empty list goes straight on to the move toward the middle.
    const auto hostile =
        std::ranges::find_if(AIActList, [](const auto& act) { return !act->IsFriend(act->TargetUnit); });
    if (hostile != AIActList.end() && (*hostile)->TargetUnit && Player->CreateRouteAtOnePush((*hostile)->TargetUnit))
        return {0, (Player->GetNextPosition(0) - Player->Position).Normalized(), RouteFlickLevel};

    Vec3 direction = (-Player->Position).Normalized();
    // Each axis shrinks by its own factor from 0.1 to 1, which bends the path without reversing
    // it: (0.6, 0, 0.8) with factors 0.5 and 1 becomes (0.3, 0, 0.8) before it is normalized.
    direction.x *= Choices.Range(LeastScatter, 1.0f);
    direction.z *= Choices.Range(LeastScatter, 1.0f);
    // At the very middle there is no way toward it, and a flick without a direction would never end the turn.
    return {0, direction == Vec3::Zero ? Vec3::Forward : direction.Normalized(), 1};
}

Vec3 AIManager::DirectionTo(Ref<UnitBase> unit) const
{
    const Vec3 offset = unit->Position - Player->Position;
    // Units that stand almost on the same point have no usable direction between them, so a fixed
    // one is given.
    return offset.Length() > ai_manager::NoDistance ? offset.Normalized() : Vec3::Forward;
}

// Of the directions between each two allies, and their opposites, the one that points least at any ally.
Vec3 AIManager::AwayFromFriends() const
{
    std::vector<Vec3> toFriends;
    for (const Ref<UnitBase>& unit : Player->FriendUnits())
        if (unit != Player)
            toFriends.push_back(DirectionTo(unit));

    // Stays the answer when there are no allies, as the loop then does not run.
    Vec3 best = Vec3::Forward;
    float bestCloseness = std::numeric_limits<float>::max();
    for (size_t i = 0; i < toFriends.size(); ++i)
    {
        // The index wraps, so the last ally is paired with the first. A single ally is paired with
        // itself, and the opposite of its direction wins with a closeness of -1.
        Vec3 between = toFriends[i] + toFriends[(i + 1) % toFriends.size()];
        // Allies on exactly opposite sides cancel out: (1, 0, 0) and (-1, 0, 0) add up to zero.
        // The sideways direction is used instead, at right angles to both.
        if (between.Length() < ai_manager::NoDistance)
            between = Cross(toFriends[i], Vec3::Up);
        for (const Vec3 way : {between.Normalized(), -between.Normalized()})
        {
            // The largest dot product belongs to the ally nearest to this way; -1 is the least
            // that two unit vectors can give.
            float closeness = -1;
            for (const Vec3 toFriend : toFriends)
                closeness = std::max(closeness, Dot(way, toFriend));
            if (closeness < bestCloseness)
            {
                bestCloseness = closeness;
                best = way;
            }
        }
    }
    return best;
}
