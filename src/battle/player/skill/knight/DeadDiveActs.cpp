// Dead Dive: the knight leaps onto a point that its flick picks, preferring a tall enemy on the flick's line and, with
// aim assist, an enemy in a narrow cone ahead.

#include "battle/character/PlayerBase.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "engine/scene/Node.h"

namespace dead_dive_acts
{
constexpr float ShortReach = 2.5f;
constexpr float LongReach = 8;
constexpr float TallHeight = 3;    ///< The head of an enemy that the leap prefers is at least this high.
constexpr float CorridorWidth = 1; ///< Half of the cross product's length, off the flick's line.
constexpr float TallConeDegrees = 60;
constexpr float AssistConeDegrees = 15;
constexpr float AssistMinDistance = 2.5f;
constexpr float AssistShortOfCentre = 0.3f;
constexpr float StopShort = 1.3f; ///< The leap lands this far short of its point.
constexpr float LeapFrames = 40;
constexpr float LeapFirstFrame = 10;
constexpr float LeapLastFrame = 50;
} // namespace dead_dive_acts

/// The leap: it covers the distance to its point, short by a little, between two frames of its motion, and stops where
/// its first blow lands.
class PlActDeadDive : public PlActMove
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        END,
    };

    void Init() override
    {
        using namespace dead_dive_acts;
        PlActMove::Init();
        PlayerBase& player = *Player();
        DiveRno = RNO::INIT;
        const float reach = engine::Lerp(ShortReach, LongReach, player.FlickLevel);
        TargetUnit = FindTallEnemy(TallHeight, CorridorWidth, reach);
        if (player.IsAngleAssist())
        {
            const Ref<UnitBase> found = FindEnemy(AssistConeDegrees, AssistMinDistance, reach);
            if (found && (!TargetUnit || TargetUnit == found || DistanceTo(found) < DistanceTo(TargetUnit)))
                TargetUnit = found;
        }
        const Vec3 flickPoint = player.Position + player.FlickDir.Normalized() * reach;
        if (!TargetUnit)
            TargetPos = flickPoint;
        else if (player.IsFlickAssist())
            TargetPos =
                TargetUnit->Position - (TargetUnit->Position - player.Position).Normalized() * AssistShortOfCentre;
        else
            TargetPos = DistanceTo(TargetUnit) < engine::Distance(player.Position, flickPoint) ? TargetUnit->Position
                                                                                               : flickPoint;
    }

    void Move() override
    {
        using namespace dead_dive_acts;
        PlActMove::Move();
        PlayerBase& player = *Player();
        switch (DiveRno)
        {
        case RNO::INIT:
            DiveRno = RNO::START;
            Velocity = TargetPos - player.Position;
            Velocity = (Velocity - Velocity.Normalized() * StopShort) / LeapFrames;
            break;
        case RNO::START:
            if (player.MotionFrame() >= LeapFirstFrame)
                DiveRno = RNO::LOOP;
            break;
        case RNO::LOOP:
            player.Position += Velocity * DeltaTime60;
            if (player.MotionFrame() >= LeapLastFrame)
                DiveRno = RNO::END;
            break;
        case RNO::END: break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        DiveRno = RNO::END; // the leap ends where its first blow lands
        return CharacterActBase::OnAttack(mine, other);
    }

    /// The nearest enemy on the flick's line whose head is at least `height` up, within `maxDist`; a later one at the
    /// same distance wins.
    Ref<UnitBase> FindTallEnemy(float _height, float _width, float _maxDist) const
    {
        const PlayerBase& player = *Player();
        Ref<UnitBase> best;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Ref<UnitBase>& enemy : Unit->EnemyUnits())
        {
            if (!enemy || enemy->IsDead)
                continue;
            const Vec3 d = enemy->Position - player.Position;
            const float distance = d.Length();
            if (engine::Angle(player.FlickDir, d) > dead_dive_acts::TallConeDegrees || distance > bestDistance ||
                distance > _maxDist || engine::Cross(d, player.FlickDir).Length() / 2 >= _width)
                continue;
            const Ref<engine::Node> head = enemy->FindTransform("Head");
            if (!head || head->Position().y < _height)
                continue;
            best = enemy;
            bestDistance = distance;
        }
        return best;
    }

    /// The targetable enemy closest to the flick's direction within `_maxAng` degrees, strictly between the two
    /// distances; the earlier one on a tie.
    Ref<UnitBase> FindEnemy(float _maxAng, float _minDist, float _maxDist) const
    {
        const PlayerBase& player = *Player();
        Ref<UnitBase> best;
        float bestAngle = 0;
        for (const Ref<UnitBase>& enemy : Unit->TargetableEnemyUnits())
        {
            if (!enemy || enemy->IsDead)
                continue;
            const float angle = engine::Angle(player.FlickDir, enemy->Position - player.Position);
            const float distance = DistanceTo(enemy);
            if (angle > _maxAng || distance <= _minDist || distance >= _maxDist || (best && angle >= bestAngle))
                continue;
            best = enemy;
            bestAngle = angle;
        }
        return best;
    }

    RNO DiveRno = RNO::INIT;
    Vec3 Velocity{};
    Ref<UnitBase> TargetUnit;
    Vec3 TargetPos{};

private:
    float DistanceTo(const Ref<UnitBase>& unit) const { return engine::Distance(Unit->Position, unit->Position); }
};

REFLECT(PlActDeadDive, PlActMove);
