// The spider's legwork: its leap to a free corner before a thread or bomb attack, its sideways dodge, its punches and
// its dash.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/act/TurnActs.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/boss/em019/Em019Act.h"
#include "battle/enemy/family/em034/Em034.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/object/spider_bomb/Om0902.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/math/MathExt.h"

namespace em019_moves
{
// Handed to both the quadrant search and the spot calculation, so the two work with the same
// distance.
constexpr float EscapeDistance = 5;
constexpr float CloseEnough = 2.5f;
constexpr float StillSpeed = 0.001f;
// Frame of the leap motion at which the spider changes place; until then it stays at its old
// position.
constexpr float LeapFrame = 15;

/// Faces the target, or the middle of the arena before the bomb attack.
void FaceForAttack(Em019& spider, Ref<UnitBase> target, bool display)
{
    // The bomb attack aims from the spider to the origin: at (3, 0, 4) the direction is (-3, 0,
    // -4), normalized to (-0.6, 0, -0.8).
    Vec3 along;
    if (spider.AttackType == Em019AttackType::BOMB_ATTACK)
        along = -spider.Position;
    else if (target)
        along = target->Position - spider.Position;
    // Height is dropped so the spider turns without tilting. The length test comes after that,
    // because a target straight above or below leaves nothing to normalize; the old rotation then
    // stays.
    along.y = 0;
    if (along.Length() <= 1e-5f)
        return;
    spider.Rotation = Quat::LookRotation(along.Normalized());
    // Without display only the logical rotation changes here. Leap passes true, so the drawn
    // spider faces its new way at once.
    if (display)
        spider.DispRotation = spider.Rotation;
}
} // namespace em019_moves

/// Waits until nobody rolls any more, then leaps to the quadrant farthest from the players.
class Em019ActEscape : public Em019Act
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        WAIT2,
        END,
    };

    // Steps run INIT, WAIT, MOVE, WAIT2, END. Choose may jump from WAIT straight to END when no
    // leap is needed.
    RNO Rno = RNO::INIT;
    float Timer = 0;

private:
    void Init() override
    {
        Em019Act::Init();
        Rno = RNO::INIT;
        Timer = 0;
    }

    void Advance() override
    {
        using namespace em019_moves;
        switch (Rno)
        {
        case RNO::INIT:
            Timer += DeltaTime60;
            if (Timer >= 0)
                Rno = RNO::WAIT;
            break;
        case RNO::WAIT: Choose(); break;
        case RNO::MOVE:
            // Tests for "at least" because a frame step may skip over exactly 15. Leap sets WAIT2
            // itself, so it runs once although the frame count stays above the limit.
            if (Em->MotionFrame() >= LeapFrame)
                Leap();
            break;
        case RNO::WAIT2:
            if (Em->IsMotionEnd())
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void Choose()
    {
        using namespace em019_moves;
        // One moving player is enough to stay in WAIT, and the test is repeated on the next
        // Advance. The quadrant is thus chosen from where the players have come to rest. With no
        // targetable player the loop falls through and the choice is made at once.
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (player->MoveVelocity.Length() >= StillSpeed)
                return;
        }
        Rno = RNO::MOVE;
        const int here = EnemyBase::CalcArea(Em->Position);
        const int there = Em019::FindEscapeAreaEm019(EscapeDistance, Em);
        // The best quadrant may be the one it already stands in. Then a spot 2 away ends the act
        // without motion or camera, while one 3 away is still worth a leap within the quadrant.
        if (here == there)
        {
            const Vec3 point = EnemyBase::CalcEscapePos(here, EscapeDistance, Em);
            if (engine::Distance(Em->Position, point) < CloseEnough)
            {
                // The skipped leap still has to pick the target and the facing, as Leap would have
                // done, since the attack that follows relies on them.
                const Ref<UnitBase> target = FindFarthestPlayer();
                Em->SetTargetUnit(target);
                if (target)
                    FaceForAttack(*Em, target, false);
                Rno = RNO::END;
                EndAction();
                return;
            }
            Em->TargetPos = point;
        }
        else
        {
            // TargetPos only stores the landing spot here; Leap moves the spider there once the
            // motion reaches its frame.
            Em->TargetPos = EnemyBase::CalcEscapePos(there, EscapeDistance, Em);
        }
        CameraCtrl::Instance()->SetCamera("FocusStage", Em, Vec3::Zero, 0.2f, 0.2f, 6.2f);
        Em->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1);
        SetMotionParam(ActParam->Motion1);
    }

    void Leap()
    {
        // Both ends are taken before Position is overwritten below; afterwards they would coincide
        // and the thread would have no length.
        const Vec3 from = UnitUtil::ToDispPosition(Em->Position);
        const Vec3 to = UnitUtil::ToDispPosition(Em->TargetPos);
        const Vec3 along = to - from;
        // The thread effect is stretched along its z axis to span the leap: ends 6 apart give the
        // scale (1, 1, 6). The leap goes on if the effect can't be played.
        if (const VfxHandle thread = VfxSystem::Instance()->Play("efp_spiderwardoff_00"))
            thread->SetTransform(from, MathExt::LookAtYZ(Quat::Identity, Vec3::Up, along.Normalized()),
                                 {1, 1, along.Length()});
        // The spider is moved in one step, not over time. Target and facing follow after it
        // because both depend on the new position.
        Em->Position = Em->TargetPos;
        const Ref<UnitBase> target = FindFarthestPlayer();
        Em->SetTargetUnit(target);
        if (target)
            em019_moves::FaceForAttack(*Em, target, true);
        Rno = RNO::WAIT2;
    }
};

/// Slides sideways away from the blow it dodged.
class Em019ActAvoid : public Em019Act
{
    void Init() override
    {
        Em019Act::Init();
        // AvoidDir was set by Em019::OnPreAvoid before it shifted to the dodge state, so this act
        // relies on having been entered that way.
        Em->Velocity = Em->AvoidDir * ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Em->Friction = ActParam->ActionPhysicsParam.Friction.Value;
        // Em019::OnPreDamage reads this: a smash that lands while it is set does extra damage and
        // fills the blow gauge, and any other hit clears it.
        Em->Avoiding = true;
    }

    void Advance() override
    {
        Em->InstantFlag |= CharacterBase::CAN_BE_SMASHED;
        if (Step == 0 && Em->IsMotionEnd())
        {
            Em->Velocity = Vec3::Zero;
            Finish();
        }
    }
};

/// A punch; in a combo the second goes for somebody the first missed.
class Em019ActAttack : public Em019Act
{
public:
    // Players touched by this punch, kept until Final picks the next target. A player hit twice
    // may stand here twice, which does no harm as the list is only searched.
    std::vector<Ref<UnitBase>> AttackList;

private:
    void Init() override
    {
        Em019Act::Init();
        AttackList.clear();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        // The player is noted before the base class decides on the hit, so the entry stays
        // whatever it returns.
        if (other.Unit.As<PlayerBase>())
            AttackList.push_back(other.Unit);
        return Em019Act::OnAttack(mine, other);
    }

    void Final() override
    {
        Em019Act::Final();
        // Only the combo chooses a new target; a single punch leaves the old one.
        if (Em->AttackType != Em019AttackType::PUNCH_PUNCH)
            return;
        Ref<UnitBase> nearest;
        float best = 0;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            if (player->IsDead || std::ranges::find(AttackList, Ref<UnitBase>(player)) != AttackList.end())
                continue;
            const float distance = engine::Distance(player->Position, Em->Position);
            // The first candidate is taken whatever its distance, so the starting 0 in best never
            // counts. With players at 4 and then 3, the second replaces the first; on a tie the
            // earlier one stays.
            if (!nearest || distance < best)
            {
                nearest = player;
                best = distance;
            }
        }
        // When every living player was hit, this sets a null target, a case that
        // Em019ActDashLoop::Move answers by aborting.
        Em->SetTargetUnit(nearest);
    }
};

/// Runs at its target, through its own children and bomb.
class Em019ActDashLoop : public ActMoveTo
{
public:
    // This act derives from ActMoveTo and not from Em019Act, so it finds its spider itself. It
    // stays null if the unit is another kind, hence the tests in the other methods.
    Ref<Em019> Em;
    // Only the first element is used: 0 until the goal has been fixed, then 1.
    std::array<int, 2> rno{};

private:
    void Init() override
    {
        ActMoveTo::Init();
        Em = Unit.As<Em019>();
        rno = {};
        if (!Em)
            return;
        // Without these entries the spider would be pushed by its own brood and bomb while
        // running. Empty child slots are skipped.
        auto& ignored = Em->CollisionManager->PushIgnoreList;
        for (const Ref<Em034>& child : Em->Children)
        {
            if (child)
                ignored.push_back(child);
        }
        if (Em->OmBomb)
            ignored.push_back(Em->OmBomb);
    }

    void Move() override
    {
        // The goal is fixed once, on the first Move. A player who walks on afterwards isn't
        // followed.
        if (rno[0] == 0 && Em)
        {
            rno[0] = 1;
            const Ref<UnitBase> target = Em->TargetUnit();
            if (!target)
            {
                // ActMoveTo::Move is bypassed because there is no goal to run to, but the basic
                // movement still gets its turn before the abort.
                CharacterActBase::Move();
                AbortAction();
                return;
            }
            Em->TargetPos = target->Position;
        }
        ActMoveTo::Move();
    }

    void Final() override
    {
        // Empties the whole list, not just what Init added, so no other entry outlasts the dash.
        if (Em)
            Em->CollisionManager->PushIgnoreList.clear();
        ActMoveTo::Final();
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override { return ActMoveTo::OnPush(mine, other); }
};

// The second argument is the reflected parent, which need not be the direct C++ base: the first
// three classes derive from Em019Act.
REFLECT(Em019ActEscape, CharacterActBase);
REFLECT(Em019ActAvoid, CharacterActBase);
REFLECT(Em019ActAttack, CharacterActBase);
REFLECT(Em019ActDashLoop, ActMoveTo);
