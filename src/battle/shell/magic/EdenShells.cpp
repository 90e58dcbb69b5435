// Eden: a fruit tree that grows along the caster's flick, near the allies it can serve, and the mana fruit that it
// drops on them.
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleCommonBundle.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/drop/DropManager.h"
#include "battle/stage/drop/FruitSetup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace eden_shells
{
constexpr float Cone = 45; ///< Degrees from the flick within which an ally is served.
constexpr int Steps = 10;
constexpr float WallRadius = 1;
constexpr float FlightFrames = 60;
constexpr float FruitSpin = 360;
constexpr float FruitFollow = 10;
constexpr float StartAhead = 2; ///< A fruit sets out this far from the tree.

float DegreesBetween(Vec3 a, Vec3 b)
{
    const float cosine = std::clamp(engine::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f);
    return std::acos(cosine) * 180 / std::numbers::pi_v<float>;
}
} // namespace eden_shells

/// The tree: placed once, along the flick, where it can reach the allies ahead (with the aim assists) or as far as
/// the flick is strong, and never beyond the arena's wall. `float0` is its reach, `float1` a sideways reach and
/// `float2` how near an ally must stand to be served.
class ShlActEdenGrow : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<ShlBase> shell = Shl();
        shell->Rotation = Quat::Identity;
        const Vec3 spot = GetTargetPos();
        shell->Position = spot;
        if (!shell->ParentUnit)
            return;
        BgHitInfo wall;
        if (BgCollision::Instance()->IsHit(shell->ParentUnit->Position, spot, eden_shells::WallRadius, wall) &&
            wall.IsHit)
            shell->Position = wall.HitPos;
    }

    Vec3 GetTargetPos() const
    {
        using namespace eden_shells;
        const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
        if (!caster)
            return Unit->Position;
        const Vec3 origin = caster->Position;
        const Vec3 flick = caster->FlickDir.Normalized();
        const float reach = ActParam->float0;
        const float side = ActParam->float1;
        if (caster->IsAngleAssist() && caster->IsFlickAssist())
        {
            UnitList candidates;
            for (const Ref<UnitBase>& unit : Shl()->FriendUnits())
            {
                if (!unit || unit == caster || unit->IsDead)
                    continue;
                const Vec3 toUnit = unit->Position - origin;
                const float distance = toUnit.Length();
                const float angle = DegreesBetween(flick, toUnit) * std::numbers::pi_v<float> / 180;
                if (distance * std::cos(angle) < reach + side && angle <= Cone * std::numbers::pi_v<float> / 180 &&
                    distance * std::sin(angle) < side)
                    candidates.push_back(unit);
            }
            if (!candidates.empty())
                return NearAllies(origin, flick, candidates);
        }
        return origin + flick * engine::Lerp(1.0f, reach, caster->FlickLevel);
    }

private:
    /// From far to near along the flick, the first point that serves enough allies, else one short of the nearest.
    Vec3 NearAllies(Vec3 origin, Vec3 flick, const UnitList& candidates) const
    {
        const float reach = ActParam->float0;
        const float side = ActParam->float1;
        const float served = ActParam->float2;
        const size_t need = candidates.size() == 1 ? 1 : 2;
        const float step = (reach - 1) / eden_shells::Steps;
        float closest = std::numeric_limits<float>::max();
        float best = reach;
        for (float length = reach; length > 1 && step > 0; length -= step)
        {
            const Vec3 point = origin + flick * length;
            size_t count = 0;
            for (const Ref<UnitBase>& unit : candidates)
            {
                const float distance = (unit->Position - point).Length();
                count += distance < served ? 1 : 0;
                if (distance < closest)
                {
                    closest = distance;
                    best = length;
                }
            }
            if (count >= need)
                return point;
        }
        return origin + flick * (best > side + 1 ? best - side : best);
    }
};

/// A mana fruit falling from the tree to the ally of its rank by distance from the tree; one too far away lands at
/// the fruit's reach (`float0`) toward that ally, for whoever picks it up.
class ShlActEdenDropShl : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        using namespace eden_shells;
        ShlActBase::Init();
        TargetUnit = nullptr;
        timer = 0;
        SuckDistance = DefaultSuckDistance;
        const Ref<ShlBase> shell = Shl();
        const Ref<ShlBase> tree = shell->ParentShl;
        rno = RNO::INIT;
        velocity = Vec3::Zero;
        if (!tree)
            return;
        TargetUnit = RankedAlly(*shell, *tree);
        if (const Ref<GameMain> game = GameMain::Instance(); game && game->CommonParam && game->CommonParam->FruitSetup)
            SuckDistance = game->CommonParam->FruitSetup->AppleM.SuckDistanceStand;
        if (!TargetUnit)
            return;
        const Vec3 toTarget = TargetUnit->Position - tree->Position;
        const float distance = toTarget.Length();
        const Vec3 way = toTarget.Normalized();
        if (way != Vec3::Zero)
            shell->Rotation = Quat::LookRotation(way);
        shell->Position = tree->Position + way * StartAhead;
        Vec3 landing = TargetUnit->Position;
        if (distance > ActParam->float0)
        {
            landing = tree->Position + way * ActParam->float0;
            if (distance > ActParam->float0 + SuckDistance)
                TargetUnit = nullptr;
        }
        velocity = landing - shell->Position;
        shell->DispRotationInterSpeed = FruitSpin;
        shell->DispPositionInterSpeed = FruitFollow;
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (rno)
        {
        case RNO::INIT:
            timer = 0;
            rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            Unit->Position += velocity * DeltaTime60 / eden_shells::FlightFrames;
            timer += DeltaTime60;
            if (timer >= eden_shells::FlightFrames)
            {
                PutFruit();
                EndAction();
                rno = RNO::END;
            }
            break;
        case RNO::WAIT:
        case RNO::END: break;
        }
    }

    /// Every device drops the fruit itself, so it is not sent.
    void PutFruit() const
    {
        DropManager::Instance()->PutFruit(DropManager::FRUIT::MANA_MID, Unit->Position, TargetUnit,
                                          /*forceSuck=*/static_cast<bool>(TargetUnit), /*isNonRot=*/true,
                                          /*send=*/false);
    }

    static constexpr float DefaultSuckDistance = 0.75f;

    RNO rno = RNO::INIT;
    Vec3 velocity{}; ///< The whole way of the flight.
    float timer = 0;
    Ref<UnitBase> TargetUnit;
    float SuckDistance = DefaultSuckDistance;

private:
    /// The caster's allies, the fallen too, nearest the tree first; the shell's first int is the rank.
    static Ref<UnitBase> RankedAlly(const ShlBase& shell, const ShlBase& tree)
    {
        UnitList allies;
        for (const Ref<UnitBase>& unit : shell.ParentUnit ? shell.ParentUnit->FriendUnits() : UnitList{})
        {
            if (unit && unit != shell.ParentUnit)
                allies.push_back(unit);
        }
        std::ranges::stable_sort(allies, {},
                                 [&](const Ref<UnitBase>& unit) { return (unit->Position - tree.Position).Length(); });
        const size_t rank = shell.IntParam.empty() ? 0 : static_cast<size_t>(std::max(shell.IntParam.front(), 0));
        return rank < allies.size() ? allies[rank] : nullptr;
    }
};

REFLECT(ShlActEdenGrow, ShlActBase);
REFLECT_ENUM(ShlActEdenDropShl::RNO, INIT, MOVE, WAIT, END);
REFLECT(ShlActEdenDropShl, ShlActBase, FIELDS(rno, timer, SuckDistance));
