// The acts of the fire shells that the players' skills leave: the hydra that puts fires out, and the standing burns.

#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlActParam.h"
#include "battle/shell/framework/ShlBase.h"

#include <algorithm>

/// A standing water serpent: it puts out the burns of all it touches, draws the enemies it touches in, throws struck
/// units away and washes away splashable shells within `float0`. It pulls at `float1` within `float2`.
class ShlActFireHydra : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Pushed.clear();
        BuffList.clear();
    }

    void Move() override
    {
        ShlActBase::Move();
        SplashShells();
        PullEnemies();
        RearmBuff();
    }

    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        Douse(other.Unit);
        if (other.Unit)
            BuffList.push_back(other.Unit);
        const bool result = ShlActBase::OnBuff(mine, other);
        return other.Unit.As<PlayerBase>() ? result : false;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackCheck(mine, other);
        Douse(other.Unit);
        if (result && std::ranges::count(Shl()->EnemyUnits(), other.Unit) > 0 &&
            std::ranges::count(Pushed, other.Unit) == 0)
            Pushed.push_back(other.Unit);
        return result;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (other.Unit)
            other.HitNormal = (other.Unit->Position - Unit->Position).Normalized();
        return ActionBase::OnAttack(mine, other);
    }

    static constexpr std::array MoveLineShl{
        UnitManager::MOVE_LINE::PLAYER_SHELL,      UnitManager::MOVE_LINE::PLAYER_SHELL_SUB,
        UnitManager::MOVE_LINE::PLAYER_SHELL_SUB2, UnitManager::MOVE_LINE::ENEMY_SHELL,
        UnitManager::MOVE_LINE::ENEMY_SHELL_SUB,   UnitManager::MOVE_LINE::ENEMY_SHELL_SUB2,
        UnitManager::MOVE_LINE::NPC_SHELL,         UnitManager::MOVE_LINE::NPC_SHELL_SUB,
        UnitManager::MOVE_LINE::NPC_SHELL_SUB2,
    };
    UnitList Pushed;
    UnitList BuffList;

private:
    static void Douse(const Ref<UnitBase>& unit)
    {
        if (!unit)
            return;
        unit->OffBurning();
        unit->OffKokuen();
    }

    void SplashShells() const
    {
        for (const UnitManager::MOVE_LINE line : MoveLineShl)
        {
            // A washed-away shell may take others with it; walk a copy of the line.
            const UnitList units = UnitManager::Instance()->UnitsOf(line);
            for (const Ref<UnitBase>& unit : units)
            {
                const Ref<ShlBase> shell = unit.As<ShlBase>();
                if (shell && shell != Unit && shell->CheckFlag(ShlBase::SPLASHABLE) &&
                    (shell->Position - Unit->Position).Length() <= ActParam->float0)
                    shell->Splash();
            }
        }
    }

    void PullEnemies()
    {
        for (size_t index = Pushed.size(); index-- > 0;)
        {
            const Ref<UnitBase>& unit = Pushed[index];
            if (!unit || unit->ActionType() == ActionParam::ACTION_TYPE::BLOWN)
                Pushed.erase(Pushed.begin() + static_cast<std::ptrdiff_t>(index));
        }
        Unit->VacuumUnits(Pushed, Unit->Position, ActParam->float1, ActParam->float2, /*vacuumLimitDist=*/0,
                          /*constSpdRange=*/0, /*isNoSmash=*/false, /*ignoreDispPosition=*/false);
    }

    /// A unit that burns again may be put out again.
    void RearmBuff()
    {
        const auto& shapes = Unit->CollisionManager->CollisionShapes;
        for (size_t index = BuffList.size(); index-- > 0;)
        {
            const Ref<UnitBase> unit = BuffList[index];
            if (!unit || !(unit->IsBurning() || unit->IsKokuen()))
                continue;
            BuffList.erase(BuffList.begin() + static_cast<std::ptrdiff_t>(index));
            if (!shapes.empty() && unit->CollisionManager)
                unit->CollisionManager->RemoveBufCache(shapes.front()->UID);
        }
    }
};

/// A burn that rides on its burning target until the burn is out; black flame when its caster burns with it.
class ShlActFireBallSubBurn : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (target)
            Unit->CollisionManager->IgnoreList.push_back(target);
        const Ref<UnitBase> caster = Shl()->ParentUnit;
        isKokuen = caster && caster->IsKokuen();
        if (isKokuen && !ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->RequestCollisionSequence(ActParam->CollisionSequencePool.front());
    }

    void Move() override
    {
        ShlActBase::Move();
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (target && target->StatusManager)
        {
            Unit->Position = target->Position;
            if (isKokuen ? target->StatusManager->IsKokuen() : target->StatusManager->IsBurning())
                return;
        }
        EndAction();
    }

    void Final() override
    {
        ShlActBase::Final();
        if (Unit->TargetUnit())
            Unit->Kill();
    }

    bool isKokuen = false;
};

/// The standing burn of a fire pool.
class ShlActFirepoolBurn : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Unit->Velocity = Vec3::Zero;
    }
};

REFLECT(ShlActFireHydra, ShlActBase);
REFLECT(ShlActFireBallSubBurn, ShlActBase);
REFLECT(ShlActFirepoolBurn, ShlActBase);
