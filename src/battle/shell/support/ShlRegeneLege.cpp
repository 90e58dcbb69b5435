// The legendary regeneration's companion: it rides on a unit whose regeneration came from a monk with the legend,
// and each fresh bump between that unit and another player gives the other a third of the unit's regeneration.

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffData.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/shell/act/GenericShlActs.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlList.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

#include <algorithm>
#include <array>

namespace shl_regene_lege
{
constexpr int RegeneLegend = 50051;

/// The unit's regeneration entry, when the monk who gave it holds the legend.
Shared<BuffData> LegendaryRegene(const UnitBase& unit)
{
    const Shared<BuffData> regene =
        unit.BuffParam ? unit.BuffParam->GetBuff(SkillEffectID::TURN_RECOVERY_HP_PER) : nullptr;
    if (!regene)
        return nullptr;
    const Ref<PlayerBase> giver = UnitManager::Instance()->GetUnit(regene->ownerUID).As<PlayerBase>();
    return giver && giver->HasPassiveId(RegeneLegend) ? regene : nullptr;
}

bool IsAlive(const Ref<UnitBase>& unit)
{
    return unit && !unit->IsDead;
}
} // namespace shl_regene_lege

/// Follows its carrier while the legendary regeneration lasts, and heals the players it bumps into.
class ShlRegeneLege : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        DIE,
    };

    void Init() override
    {
        ShlBase::Init();
        Rno = RNO::INIT;
        Recompute(AttachUnit ? AttachUnit->BuffParam->GetBuff(SkillEffectID::TURN_RECOVERY_HP_PER) : nullptr);
        VelocityList.clear();
        PlayerList.clear();
        for (const Ref<UnitBase>& friendUnit : FriendUnits())
        {
            if (friendUnit == AttachUnit)
                continue;
            PlayerList.push_back(friendUnit);
            VelocityList.push_back({Vec3::Zero, Vec3::Zero});
        }
        IsIdling = false;
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        {
            stage->OnTurnEnter.Add(this, &ShlRegeneLege::OnTurnEnter);
            stage->OnTurnLeave.Add(this, &ShlRegeneLege::OnTurnLeave);
        }
    }

    void Move() override
    {
        const bool carried = RecoverTurn > 0 && shl_regene_lege::IsAlive(AttachUnit);
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::WAIT; break;
        case RNO::WAIT:
            if (carried)
            {
                Shift("Move");
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            if (carried)
            {
                Position = AttachUnit->Position;
            }
            else
            {
                Shift("Wait");
                Rno = RNO::WAIT;
            }
            break;
        case RNO::DIE: break;
        }
        ShlBase::Move();
    }

    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        ShlBase::OnBuff(mine, other);
        const Ref<CharacterBase> touched = other.Unit.As<PlayerBase>();
        if (!touched)
            return false;
        const auto place = std::ranges::find(PlayerList, other.Unit);
        if (place == PlayerList.end())
            return false;
        auto& pair = VelocityList[static_cast<size_t>(place - PlayerList.begin())];
        const bool touchedCounts = touched->Busy() && IsFresh(pair[0], touched->MoveVelocity);
        const bool carrierCounts = Busy() && AttachUnit && IsFresh(pair[1], AttachUnit->MoveVelocity);
        if (!(touchedCounts || carrierCounts) || touched->IsDead)
            return false;
        touched->RecoveryHP(RecoverValue, true);
        return true;
    }

    void Final() override
    {
        ShlBase::Final();
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        {
            stage->OnTurnEnter.Remove(this, &ShlRegeneLege::OnTurnEnter);
            stage->OnTurnLeave.Remove(this, &ShlRegeneLege::OnTurnLeave);
        }
    }

    int RecoverValue = 0;
    int RecoverTurn = 0;
    float RecoverRate = 0.33333334f;
    RNO Rno = RNO::INIT;
    std::vector<std::array<Vec3, 2>>
        VelocityList; ///< For each other player: its way and the carrier's at the last touch.
    UnitList PlayerList;
    bool IsIdling = false;

private:
    void Shift(const char* state)
    {
        if (Fsm)
            Fsm->ShiftState(state);
    }

    void Recompute(const Shared<BuffData>& regene)
    {
        const int value = regene ? regene->value : 0;
        const float hpMax = AttachUnit ? static_cast<float>(AttachUnit->DamageCtrl->HPMax()) : 0;
        const int perTurn = static_cast<int>(hpMax * (static_cast<float>(value) * DamageCtrl::FRACTION));
        RecoverValue = static_cast<int>(RecoverRate * static_cast<float>(perTurn));
        RecoverTurn = regene ? regene->turn : 0;
    }

    /// Stores the way a side moves at this touch; it counts when it has turned by a right angle or more since its last.
    static bool IsFresh(Vec3& stored, Vec3 velocity)
    {
        const Vec3 old = stored;
        stored = velocity.Normalized();
        return engine::Dot(old, stored) <= 0 && stored != Vec3::Zero;
    }

    void OnTurnLeave()
    {
        for (auto& pair : VelocityList)
            pair = {Vec3::Zero, Vec3::Zero};
    }

    void OnTurnEnter()
    {
        RecoverValue = 0;
        RecoverTurn = 0;
        if (shl_regene_lege::IsAlive(AttachUnit))
        {
            if (const Shared<BuffData> regene = shl_regene_lege::LegendaryRegene(*AttachUnit))
                Recompute(regene);
        }
        if (RecoverTurn < 1 || RecoverValue <= 0)
        {
            Shift("Die");
            Rno = RNO::DIE;
        }
    }
};

/// Waits for the next turn to begin, then gives a companion to every friend whose regeneration is legendary and who
/// has none yet.
class ShlActRegeneWait : public ShlActBuff
{
public:
    void Init() override
    {
        ShlActBuff::Init();
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnEnter.Add(this, &ShlActRegeneWait::OnTurnEnter);
    }

    void Final() override
    {
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnTurnEnter.Remove(this, &ShlActRegeneWait::OnTurnEnter);
        ShlActBuff::Final();
    }

private:
    void OnTurnEnter()
    {
        for (const Ref<UnitBase>& friendUnit : Shl()->FriendUnits())
        {
            if (!shl_regene_lege::LegendaryRegene(*friendUnit))
                continue;
            const auto type = static_cast<size_t>(ShlList::REGENE);
            if (type < friendUnit->AttachedShlList.size() && friendUnit->AttachedShlList[type].Count() > 0)
                continue;
            if (ActParam->Shl.empty())
                break;
            const Ref<ShlBase> companion = ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, friendUnit->Position,
                                                              Unit->Rotation, {}, Shl()->ParentUnit);
            if (companion)
                companion->Attach(friendUnit);
        }
        EndAction();
    }
};

/// The companion on its way: as busy as its carrier, so that its touches count while the carrier moves.
class ShlActRegeneLege : public ShlActBuff
{
public:
    void Move() override
    {
        if (const Ref<UnitBase> carrier = Shl()->AttachUnit)
            Unit->SetBusy(carrier->Busy());
        ShlActBuff::Move();
    }
};

/// The companion's touch once its carrier has come to rest: it still answers the buff as a hit.
class ShlActRegeneMoveEndLege : public ShlActBuff
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        ShlActBuff::OnBuff(mine, other);
        return true;
    }
};

REFLECT(ShlRegeneLege, ShlBase, FIELDS(RecoverRate));
REFLECT(ShlActRegeneWait, ShlActBuff);
REFLECT(ShlActRegeneLege, ShlActBuff);
REFLECT(ShlActRegeneMoveEndLege, ShlActBuff);
