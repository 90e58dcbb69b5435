/*
 * Plans the demon's turn: it picks an attack type, then works out whom to run at or bite and how
 * far the demon may go. The type, MoveRatio, MoveAttackLimit and BiteCount are left on the shared
 * Em015, where the later acts read them. For the charge, a search stores a list of players and the
 * route act aims at its first entry, so the search has to come first. For the bite, candidates are
 * measured one by one by route, and the winner joins BiteTargetList when the act closes. Demons
 * with AdjParamOther follow other rules than those without.
 */
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/family/em015/Em015.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/framework/records/UnitSetup.h"
#include "battle/object/barricade/Om0800.h"
#include "core/fsm/Fsm.h"

namespace em015_planning
{
/// The mean radius of the primitives with which a unit pushes others, 0 when it pushes with none.
float PushRadius(const UnitBase& unit)
{
    if (!unit.CollisionManager)
        return 0;
    float sum = 0;
    int count = 0;
    // Only shapes whose asset is marked Push count: two such primitives of radius 0.4 and 0.6 give
    // 0.5, whatever other shapes the unit has.
    for (const Shared<CollisionShape>& shape : unit.CollisionManager->CollisionShapes)
    {
        if (!shape->SrcCollisionShapeAsset->Push())
            continue;
        for (const Shared<CollisionPrimitive>& primitive : shape->CollisionPrimitives)
        {
            sum += primitive->Radius;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0;
}

Ref<Em015> Demon(const CharacterActBase& act)
{
    return act.Enemy().As<Em015>();
}

bool IsTuned(const Em015& demon)
{
    return demon.AdjParamOther != nullptr;
}

/// Magicians and monks are the juiciest, archers and thieves next.
int JobPriority(const PlayerBase& player)
{
    // These values are summed along a chain, so two archers (4) outweigh one magician (3).
    switch (player.UnitParam->Job)
    {
    case JOB_TYPE::MAGICIAN:
    case JOB_TYPE::MONK: return 3;
    case JOB_TYPE::ARCHER:
    case JOB_TYPE::THIEF: return 2;
    default: return 1;
    }
}
} // namespace em015_planning

/// Chooses the demon's attack for this turn, from the one before and from whether something else stands to be bitten.
class Em015ActAttackThink : public CharacterActBase
{
    using ATTACK_TYPE = Em015::ATTACK_TYPE;

    void Init() override
    {
        CharacterActBase::Init();
        _HasThought = false;
    }

    void Move() override
    {
        CharacterActBase::Move();
        const Ref<Em015> demon = em015_planning::Demon(*this);
        // The flag is set on the first call, even without a demon, so the choice is made at most
        // once per start of the act.
        if (std::exchange(_HasThought, true) || !demon)
            return;
        // A new turn forgets who was bitten in the last one. One bite is the default, and only the
        // tuned bite below changes it.
        demon->BiteTargetList.clear();
        demon->BiteCount = 1;
        if (em015_planning::IsTuned(*demon))
            ThinkTuned(*demon);
        else
        {
            // BiteHpRatio is a percentage and HPRatio a fraction: with a BiteHpRatio of 30, a
            // demon at 0.25 compares 30 with 25 and counts as weak.
            const bool isWeak = demon->BiteHpRatio >= demon->DamageCtrl->HPRatio() * 100;
            // The demon is itself among the enemies, so it takes more than one for there to be
            // something to bite.
            demon->AttackType =
                isWeak && GameMain::Instance()->Enemies().size() > 1 ? ATTACK_TYPE::BITE : ATTACK_TYPE::NORMAL;
        }
        // Set before EndAction, so that the state machine already has the new type when the act
        // ends.
        Fsm->SetParameter("AttackType", static_cast<int>(demon->AttackType));
        EndAction();
    }

    void ThinkTuned(Em015& demon) const
    {
        const Em015AdjustParamOther& tuning = *demon.AdjParamOther;
        // BITE stands when no case below applies, as after a beam. Without feed the turns run
        // BITE, NORMAL, BEAM and BITE again; with feed they alternate between BITE and NORMAL.
        ATTACK_TYPE type = ATTACK_TYPE::BITE;
        if (demon.IsExistFeedEnemy())
            type = demon.AttackType == ATTACK_TYPE::BITE ? ATTACK_TYPE::NORMAL : ATTACK_TYPE::BITE;
        else if (demon.AttackType == ATTACK_TYPE::NORMAL || demon.AttackType == ATTACK_TYPE::AROUND_ATTACK)
            type = ATTACK_TYPE::BEAM;
        else if (demon.AttackType == ATTACK_TYPE::BITE)
            type = ATTACK_TYPE::NORMAL;
        // The circling attack takes the place of one normal attack and uses up the flag. It counts
        // like a normal one afterwards, so a beam follows if there is still no feed.
        if (type == ATTACK_TYPE::NORMAL && demon.IsAroundAttack && !demon.IsExistFeedEnemy())
        {
            type = ATTACK_TYPE::AROUND_ATTACK;
            demon.IsAroundAttack = false;
        }
        // Comes after the other rules so that it overrides them all; NONE leaves their choice
        // alone.
        if (tuning.DebugAttackType != ATTACK_TYPE::NONE)
            type = tuning.DebugAttackType;
        demon.AttackType = type;
        switch (type)
        {
        case ATTACK_TYPE::BITE:
            demon.MoveRatio = tuning.BiteMoveRatio;
            demon.MoveAttackLimit = 0;
            demon.BiteCount = tuning.GetBiteCount(demon.DamageCtrl->HPRatio());
            break;
        case ATTACK_TYPE::AROUND_ATTACK: demon.MoveRatio = demon.MoveRatioDefault; break;
        case ATTACK_TYPE::BEAM:
            demon.MoveRatio = demon.MoveRatioDefault;
            demon.SetTargetUnit(FindNearestPlayer());
            break;
        case ATTACK_TYPE::NORMAL:
            demon.IsMoveUp = demon.IsMoveUp || tuning.DebugMoveUp;
            demon.MoveRatio = demon.IsMoveUp ? tuning.BiteEffectParam.BiteMoveUpRatio : demon.MoveRatioDefault;
            demon.MoveAttackLimit = demon.IsMoveUp ? tuning.BiteEffectParam.BiteMoveUpAttackLimit : 0;
            // Spent here, after the ratio and the limit have been taken from it, so one bite
            // speeds up one normal attack.
            demon.IsMoveUp = false;
            break;
        case ATTACK_TYPE::NONE: break;
        }
    }

    bool _HasThought = false;
};

/// Plans the normal attack's chain: the run through the players, within reach, that is worth the most.
class Em015ActCheckTarget : public ActThink
{
    // Bounds the search in Extend, which tries the players in every order: four give at most 4 +
    // 12 + 24 + 24 = 64 chains.
    static constexpr size_t MostPlayers = 4;

    struct Chain
    {
        // Places in living, not in the list of targetable players; Store translates them.
        std::vector<size_t> Players;
        float Length = 0;
        int Priority = 0;
    };

    void Init() override
    {
        ActThink::Init();
        _HasPlanned = false;
        // The act comes back from the pool: last turn's players are no part of this plan.
        living.clear();
    }

    void Move() override
    {
        ActThink::Move();
        const Ref<Em015> demon = em015_planning::Demon(*this);
        if (std::exchange(_HasPlanned, true) || !demon)
            return;
        PlayerList all = GameMain::Instance()->TargetablePlayers();
        for (const Ref<PlayerBase>& player : all)
        {
            if (player && !player->IsDead && living.size() < MostPlayers)
                living.push_back(player);
        }
        // Nobody is left to run at: the plan is given up, so that the turn goes on.
        if (living.empty())
            return AbortAction();
        // The whole chain has to fit in this length: an AttackRange of 5 with a MoveRatio of 1.5
        // allows 7.5.
        planDistance = ActParam->Route.AttackRange * demon->MoveRatio;
        best.reset();
        Chain start;
        Extend(*demon, start);
        if (best)
            return Store(*demon, all, best->Players), EndAction();
        // No chain fits, so the most prized player alone is stored before the abort, which gives
        // Em015ActMoveThink someone to walk towards.
        Store(*demon, all, {MostPrized(*demon)});
        AbortAction();
    }

    // Searches depth first: it adds a player, recurses, then takes the player off again, so the
    // shared chain is unchanged on return. With a limit of 10, legs of 4 and 5 are accepted, and a
    // third leg of 3 is refused because it would make 12.
    void Extend(const Em015& demon, Chain& chain)
    {
        bool isExtended = false;
        for (size_t i = 0; i < living.size(); ++i)
        {
            if (std::ranges::count(chain.Players, i) > 0)
                continue;
            const Vec3 from = chain.Players.empty() ? demon.Position : living[chain.Players.back()]->Position;
            const float leg = engine::Distance(from, living[i]->Position);
            if (chain.Length + leg > planDistance)
                continue;
            isExtended = true;
            chain.Players.push_back(i);
            chain.Length += leg;
            chain.Priority += em015_planning::JobPriority(*living[i]);
            Extend(demon, chain);
            chain.Priority -= em015_planning::JobPriority(*living[i]);
            chain.Length -= leg;
            chain.Players.pop_back();
        }
        // Only a chain that can take no further player is rated. Its shorter beginnings need no
        // rating, since every added player raises the priority.
        if (!isExtended && !chain.Players.empty() && chain.Length < planDistance && IsBetter(chain))
            best = chain;
    }

    // Compares priority first, then the number of players, then the shorter way. One magician and
    // three players of priority 1 both sum to 3, so the three win by number.
    bool IsBetter(const Chain& chain) const
    {
        if (!best)
            return true;
        if (chain.Priority != best->Priority)
            return chain.Priority > best->Priority;
        if (chain.Players.size() != best->Players.size())
            return chain.Players.size() > best->Players.size();
        return chain.Length < best->Length;
    }

    // Needs at least one living player, which Move has checked. Nearness to the demon decides
    // between equal priorities.
    size_t MostPrized(const Em015& demon) const
    {
        size_t prized = 0;
        for (size_t i = 1; i < living.size(); ++i)
        {
            const int priority = em015_planning::JobPriority(*living[i]);
            const int bestPriority = em015_planning::JobPriority(*living[prized]);
            const bool isNearer = engine::Distance(living[i]->Position, demon.Position) <
                                  engine::Distance(living[prized]->Position, demon.Position);
            if (priority > bestPriority || (priority == bestPriority && isNearer))
                prized = i;
        }
        return prized;
    }

    void Store(Em015& demon, const PlayerList& all, const std::vector<size_t>& chain) const
    {
        std::vector<int> indices;
        for (const size_t place : chain)
        {
            // The dead are missing from living, so places differ: if the first of three players is
            // dead, place 1 in living is index 2 here. The search succeeds because living was
            // filled from the same list.
            const auto found = std::ranges::find(all, living[place]);
            indices.push_back(static_cast<int>(found - all.begin()));
        }
        demon.setTargetList(&indices);
    }

    bool _HasPlanned = false;
    PlayerList living;
    float planDistance = 0;
    std::optional<Chain> best;
};

/// Plans the route to the chain's first player, through the barricades.
class Em015ActMoveThink : public ActRouteThink
{
    void Init() override
    {
        ActRouteThink::Init();
        _HasAimed = false;
        const Ref<Em015> demon = em015_planning::Demon(*this);
        if (!demon || demon->getTargetListCount() == 0)
        {
            // Marks the aim as done so that Move returns early; it would otherwise use a demon
            // that may be null.
            _HasAimed = true;
            AbortAction();
            return;
        }
        // The barricades are entered here, before Move calls InitRoute, so that the route can lead
        // through them.
        for (const Ref<UnitBase>& om : GameMain::Instance()->Oms())
        {
            if (om.As<Om0800>())
                demon->PassThroughUnitList.push_back(om);
        }
    }

    void Move() override
    {
        ActRouteThink::Move();
        if (std::exchange(_HasAimed, true))
            return;
        const Ref<UnitBase> first = em015_planning::Demon(*this)->getTargetListUnit(0);
        if (!first)
            return AbortAction();
        Unit->SetTargetUnit(first);
        Unit->TargetPos = first->Position;
        InitRoute();
    }

    bool _HasAimed = false;
};

/// The walk along the route, as far as this turn's stride lets it.
class Em015ActRouteMoveTo : public ActRouteMoveTo
{
    float getActMoveDistance() override
    {
        const Ref<Em015> demon = em015_planning::Demon(*this);
        const float distance = ActRouteMoveTo::getActMoveDistance();
        if (!demon)
            return distance;
        // The tuned bite reads its ratio directly; all else uses the MoveRatio set when the attack
        // was chosen. A distance of 6 with a ratio of 1.5 becomes 9.
        const bool isBiting = em015_planning::IsTuned(*demon) && demon->AttackType == Em015::ATTACK_TYPE::BITE;
        return distance * (isBiting ? demon->AdjParamOther->BiteMoveRatio : demon->MoveRatio);
    }
};

/// Looks, one candidate a frame, for the one to bite: the healthiest within reach when tuned, something of a race it
/// likes when plain, the nearest by route on a tie.
class Em015ActCheckTargetBite : public ActRouteThink
{
    enum class STEP
    {
        INIT,
        CREATE_ROUTE,
        SEARCH_ROUTE,
        MOVE,
    };

    void Init() override
    {
        ActRouteThink::Init();
        Em = em015_planning::Demon(*this);
        Step = STEP::INIT;
        bestTarget = nullptr;
        bestLength = std::numeric_limits<float>::max();
        bestPriority = 0;
        candidateIndex = 0;
        searchDistance = ActParam->Route.MoveDistance;
        attackRange = ActParam->Route.AttackRange;
        candidates.clear();
        IsAborted = false;
        if (Em)
            GatherCandidates();
    }

    void Move() override
    {
        ActRouteThink::Move();
        if (!Em)
            return;
        switch (Step)
        {
        case STEP::INIT:
            // Without AdjParamOther a demon that has already bitten stops here; with it,
            // GatherCandidates has just cleared the flag.
            if (candidates.empty() || Em->Bitten)
                return Abort();
            Step = STEP::CREATE_ROUTE;
            [[fallthrough]];
        case STEP::CREATE_ROUTE: NextCandidate(); break;
        case STEP::SEARCH_ROUTE: SearchRoute(); break;
        case STEP::MOVE: break;
        }
    }

    void Final() override
    {
        // An abort turns the stored type into NORMAL, and the next Em015ActAttackThink takes that
        // as the attack before. On success the target is entered, which keeps it out of a further
        // search this turn and counts towards BiteCount.
        if (Em && IsAborted)
            Em->AttackType = Em015::ATTACK_TYPE::NORMAL;
        else if (Em && Unit->TargetUnit())
            Em->BiteTargetList.push_back(Unit->TargetUnit());
        ActRouteThink::Final();
    }

    void GatherCandidates()
    {
        const UnitList& enemies = GameMain::Instance()->Enemies();
        if (em015_planning::IsTuned(*Em))
        {
            Em->Bitten = false;
            if (Em->IsExistFeedEnemy())
                candidates = enemies;
            else
            {
                for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
                    candidates.push_back(player);
            }
            // Removes the demon itself and those already chosen this turn, so that repeated bites
            // go to different targets.
            std::erase_if(candidates, [this](const Ref<UnitBase>& unit) {
                return unit == Unit || std::ranges::count(Em->BiteTargetList, unit) > 0;
            });
            searchDistance *= Em->AdjParamOther->BiteMoveRatio;
            return;
        }
        for (const Ref<UnitBase>& unit : enemies)
        {
            const Ref<EnemyBase> enemy = unit.As<EnemyBase>();
            const bool isTunedDemon = enemy && enemy.As<Em015>() && enemy.As<Em015>()->AdjParamOther != nullptr;
            // The summoner is no meal: its skeletons would outlast it.
            const bool isSummoner = enemy && enemy->UnitSetup && enemy->UnitSetup->ClassName == "Em049";
            if (unit != Unit && !isTunedDemon && !isSummoner)
                candidates.push_back(unit);
        }
    }

    void NextCandidate()
    {
        while (candidateIndex < candidates.size())
        {
            // The index moves on before the checks, so a skipped candidate is not looked at again
            // and the loop is sure to end.
            const Ref<UnitBase> candidate = candidates[candidateIndex++];
            const Ref<CharacterBase> character = candidate.As<CharacterBase>();
            if (!candidate || candidate->IsDead || candidate == Unit)
                continue;
            if (character && character->CharacterModelSetup() && character->CharacterModelSetup()->IsBossSize())
                continue;
            // Hands the candidate to SearchRoute, which reads it back from TargetUnit on the next
            // Move.
            Unit->SetTargetUnit(candidate);
            Step = STEP::SEARCH_ROUTE;
            return;
        }
        Decide();
    }

    void SearchRoute()
    {
        const Ref<UnitBase> candidate = Unit->TargetUnit();
        if (!candidate)
        {
            Step = STEP::CREATE_ROUTE;
            return;
        }
        // While this returns false the step stays as it is, so the same candidate is tried again
        // on the next Move.
        if (!Character()->CreateRouteAtOnePush(candidate))
            return;
        const float length = Character()->RouteLength();
        // A candidate with an empty route, or one as long as searchDistance or longer, is passed
        // over.
        if (!Character()->Route.empty() && length < searchDistance && IsBetter(*candidate, length))
        {
            bestTarget = candidate;
            bestLength = length;
            bestPriority = Em015::CheckLikeRace(*candidate) ? 1 : 0;
        }
        Step = STEP::CREATE_ROUTE;
    }

    // A tuned demon takes the higher share of hit points, so 0.9 beats 0.5 even by a longer route.
    // A plain one puts a liked race first. Route length decides ties in both cases.
    bool IsBetter(const UnitBase& candidate, float length) const
    {
        if (!bestTarget)
            return true;
        if (em015_planning::IsTuned(*Em))
        {
            const float mine = candidate.DamageCtrl->HPRatio(), theirs = bestTarget->DamageCtrl->HPRatio();
            return theirs < mine || (theirs == mine && length < bestLength);
        }
        const int priority = Em015::CheckLikeRace(candidate) ? 1 : 0;
        return priority > bestPriority || (priority == bestPriority && length < bestLength);
    }

    void Decide()
    {
        if (!bestTarget)
            return Abort();
        // TargetUnit still holds whatever was tried last, so the winner has to be put back.
        Unit->SetTargetUnit(bestTarget);
        Unit->TargetPos = bestTarget->Position;
        const float between = engine::Distance(Unit->Position, bestTarget->Position);
        // Large bodies can keep the centres apart: with push radii of 0.5 and 0.7, a distance of
        // 1.1 counts as touching even if attackRange is only 1.
        const float touching = em015_planning::PushRadius(*Unit) + em015_planning::PushRadius(*bestTarget);
        if (between < attackRange || between < touching)
            Fsm->SetParameter("ToAttack", true);
        InitRoute();
        Step = STEP::MOVE;
    }

    void Abort()
    {
        // Set before AbortAction because Final reads it to tell an abort from a success.
        IsAborted = true;
        Step = STEP::MOVE;
        AbortAction();
    }

    Ref<Em015> Em;
    STEP Step = STEP::INIT;
    UnitList candidates;
    size_t candidateIndex = 0;
    Ref<UnitBase> bestTarget;
    float bestLength = 0;
    int bestPriority = 0;
    float searchDistance = 0;
    float attackRange = 0;
    bool IsAborted = false;
};

/// The approach to the one to bite: faster the lower the demon's hit points, touching nothing else on the way.
class Em015ActMoveBite : public ActRouteMoveTo
{
    void Init() override
    {
        ActRouteMoveTo::Init();
        Em = em015_planning::Demon(*this);
    }

    float getActSpeedXZ() override
    {
        const float speed = ActRouteMoveTo::getActSpeedXZ();
        // The multiplier depends on the current hit points and is worked out again on every call,
        // so damage taken on the way changes the speed.
        return Em && Em->AdjParamOther ? speed * Em->AdjParamOther->GetBiteMoveSpeed(Em->DamageCtrl->HPRatio()) : speed;
    }

    float getActMoveDistance() override
    {
        const float distance = ActRouteMoveTo::getActMoveDistance();
        return Em && Em->AdjParamOther ? distance * Em->AdjParamOther->BiteMoveRatio : distance;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        // Refuses the check for anyone but the target before the base class sees it.
        if (other.Unit != Unit->TargetUnit())
            return false;
        return ActRouteMoveTo::OnAttackCheck(mine, other);
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override
    {
        // Contact with the target ends the approach. The null check matters because a missing unit
        // would otherwise equal a missing target.
        if (other.Unit && other.Unit == Unit->TargetUnit())
            EndAction();
        return ActRouteMoveTo::OnPush(mine, other);
    }

    Ref<Em015> Em;
};

REFLECT(Em015ActAttackThink, CharacterActBase);
REFLECT(Em015ActCheckTarget, ActThink);
REFLECT(Em015ActMoveThink, ActRouteThink);
REFLECT(Em015ActRouteMoveTo, ActRouteMoveTo);
REFLECT(Em015ActCheckTargetBite, ActRouteThink);
REFLECT(Em015ActMoveBite, ActRouteMoveTo);
