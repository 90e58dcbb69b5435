// The poison boss's thinks: anew in every frame of the think state, each writes one situation.
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/act/think/EmActThink.h"
#include "battle/enemy/boss/em036/Em036Act.h"
#include "core/fsm/Fsm.h"

namespace em036_think
{
using enum Em036Situation;

constexpr float PoisonRollReach = 5.5f;
constexpr float NormalRollReach = 6.0f;
constexpr float CrowdAngle = 15;
constexpr float MoveRollCompany = 3.5f;
constexpr int CrowdToRoll = 3;
constexpr int MushroomReplantThinks = 3;
} // namespace em036_think

/// The shared part of the thinks: the attack chosen from the players in the tail, bite and roll bands.
class Em036ThinkBase : public BossAct<Em036, EmActThink>
{
protected:
    enum class Variant
    {
        FULL,   ///< Poison and fire thinks: anybody near means a roll.
        NORMAL, ///< The normal-mode think: the target's own distance decides.
    };

    void Advance() override { emAI(); }

    virtual void emAI() = 0;

    bool IsIn(const std::vector<Ref<PlayerBase>>& band, const Ref<UnitBase>& unit) const
    {
        return unit && std::ranges::find(band, unit.As<PlayerBase>()) != band.end();
    }

    /// Nobody can be aimed at: the turn passes without a move.
    void PassTurn() const { Fsm->ShiftState("ChangeTurn"); }

    void ChooseAttack(float rollReach, Variant variant)
    {
        using namespace em036_think;
        const auto tail =
            Em->findPlayers(Em036::TailMaxDegree, Em036::TailMinDegree, Em036::TailMaxDist, Em036::TailMinDist);
        const auto bite =
            Em->findPlayers(Em036::BiteMaxDegree, Em036::BiteMinDegree, Em036::BiteMaxDist, Em036::BiteMinDist);
        const auto& near = tail.empty() ? bite : tail;
        const Ref<UnitBase> target = near.empty() ? FindNearestPlayer() : Ref<UnitBase>(near.front());
        if (!target)
        {
            PassTurn();
            return;
        }
        Em->SetTargetUnit(target);
        if (IsIn(tail, target))
        {
            Em->SetSituation(ATTACK_TAIL);
            return;
        }
        const auto around = Em->findPlayers(360, 0, rollReach, 0);
        if (static_cast<int>(around.size()) >= CrowdToRoll)
        {
            Em->SetTargetUnit(around.front());
            Em->SetSituation(ATTACK_ROLL);
            return;
        }
        if (IsIn(bite, target))
        {
            Em->SetSituation(ATTACK_BITE);
            return;
        }
        if (variant == Variant::FULL)
            Em->SetSituation(around.empty() ? ATTACK_MOVE : ATTACK_ROLL);
        else
            Em->SetSituation((target->Position - Em->Position).Length() < Em036::RollMaxDist ? ATTACK_ROLL
                                                                                             : ATTACK_MOVE);
    }

    bool IsLow() const { return Em->HpRatio() <= Em036::LowLifeRatio; }
};

/// The poison boss's full think: planting, inhaling, the berserk mode and the attacks.
class Em036ActThink : public Em036ThinkBase
{
    void emAI() override
    {
        using namespace em036_think;
        Em->SetIsInDown(false);
        if (Em->CheckEndBerserkMode())
            Em->StopBerserkMode();
        if (Em->GetPoisonCount() >= 1)
        {
            Em->SetMushroomCountDown = 0;
            Em->SetSituation(MODE_CHANGE);
            return;
        }
        if (Em->Mode() == Em036::MODE::NORMAL)
        {
            --Em->SetMushroomCountDown;
            if (IsLow())
            {
                Em->SetSituation(SET_MUSHROOM);
                return;
            }
            if (Em->GetMushroomCount() == 0 && Em->SetMushroomCountDown <= 0)
            {
                Em->SetMushroomCountDown = MushroomReplantThinks;
                Em->SetSituation(SET_MUSHROOM);
                return;
            }
            if (Em->NormalAttackCount <= 0)
            {
                Em->NormalAttackCount = 2;
                Em->SetSituation(DASH_AROUND_STAGE);
                return;
            }
            --Em->NormalAttackCount;
        }
        if (Em->Mode() == Em036::MODE::BERSERK)
        {
            Em->SetSituation(BERSERK_MODE);
            return;
        }
        ChooseAttack(PoisonRollReach, Variant::FULL);
    }
};

/// The fire boss's think: the frenzy, the rock run round the arena, and the attacks.
class Em036ActThinkFire : public Em036ThinkBase
{
    void emAI() override
    {
        Em->SetIsInDown(false);
        if (Em->isFrensy())
        {
            Em->BomberRockDisappearAll(true);
            Em->SetSituation(Em036Situation::FRENSY_MODE);
            return;
        }
        if (Em->NormalAttackCount <= 0)
        {
            Ref<UnitBase> target = FindNearestPlayerByRange(em036_think::CrowdAngle, -em036_think::CrowdAngle,
                                                            std::numeric_limits<float>::max(), 0);
            if (!target)
                target = FindNearestPlayer();
            if (!target)
            {
                PassTurn();
                return;
            }
            Em->SetTargetUnit(target);
            Em->SetSituation(Em036Situation::BOMBER_AROUND);
            return;
        }
        --Em->NormalAttackCount;
        ChooseAttack(Em036::RollMaxDist, Variant::FULL);
    }
};

/// The normal mode's think, for a flow that keeps the two modes apart.
class Em036ActNormalMode : public Em036ThinkBase
{
    void Init() override
    {
        Em036ThinkBase::Init();
        Em->SetSituation(Em036Situation::IDLE);
    }

    void emAI() override
    {
        Em->SetIsInDown(false);
        if (Em->Mode() == Em036::MODE::NORMAL)
        {
            if (Em->IsAnger && Em->GetPoisonCount() >= 1)
            {
                Em->SetSituation(Em036Situation::MODE_CHANGE);
                return;
            }
            if (Em->GetMushroomCount() == 0)
            {
                Em->SetSituation(Em036Situation::SET_MUSHROOM);
                return;
            }
        }
        ChooseAttack(em036_think::NormalRollReach, Variant::NORMAL);
    }
};

/// The berserk mode's think: two runs at the poisoned, a dash round the arena, then the breath.
class Em036ActBerserkMode : public Em036ThinkBase
{
    void Init() override
    {
        Em036ThinkBase::Init();
        Em->SetSituation(Em036Situation::IDLE);
    }

    void emAI() override
    {
        using namespace em036_think;
        Em->SetIsInDown(false);
        Ref<UnitBase> prey = Em->findNearestPoisonPlayer();
        if (!prey)
            prey = Em->FindNearestPlayer();
        if (!prey)
        {
            PassTurn();
            return;
        }
        switch (Em->BerserkModeCounter)
        {
        case 3:
            Em->SetTargetUnit(Em->FindMoreInvolvePlayer(CrowdAngle));
            Em->SetSituation(POISON_BREATH);
            break;
        case 2: Em->SetSituation(DASH_AROUND_STAGE); break;
        default: {
            Em->SetTargetUnit(prey);
            const auto company = EnemyBase::FindPlayersAround(prey, 180, 0, MoveRollCompany);
            const bool accompanied = std::ranges::any_of(
                company, [&](const Ref<PlayerBase>& player) { return player != prey.As<PlayerBase>(); });
            Em->SetSituation(accompanied ? ATTACK_MOVE_ROLL : ATTACK_MOVE);
            break;
        }
        }
        Em->CountBerserkMode();
    }
};

/// The frenzy's think: it sets its barrier and rock arc up.
class Em036ActFrensyModeThink : public Em036ThinkBase
{
    void Init() override
    {
        Em036ThinkBase::Init();
        Em->SetSituation(Em036Situation::IDLE);
    }

    void emAI() override
    {
        Em->SetIsInDown(false);
        Em->SetSituation(Em036Situation::FRENSY_MODE_SET);
    }
};

/// Keeps the fire boss's rocks on the arena: once none is busy, more rocks, or the act ends.
class Em036ActCheckRock : public Em036ThinkBase
{
    void Advance() override
    {
        if (!Em->IsBomberRockBusy())
            emAI();
    }

    void emAI() override
    {
        Em->SetIsInDown(false);
        if (Em->GetBomberRockNum() < Em->FireParam().SetRocksNum)
            Em->SetSituation(Em036Situation::SET_ROCK);
        else
            EndAction();
    }
};

REFLECT(Em036ActThink, EmActThink);
REFLECT(Em036ActThinkFire, EmActThink);
REFLECT(Em036ActNormalMode, EmActThink);
REFLECT(Em036ActBerserkMode, EmActThink);
REFLECT(Em036ActFrensyModeThink, EmActThink);
REFLECT(Em036ActCheckRock, EmActThink);
