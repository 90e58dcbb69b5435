/*
 * Moves a spat ball through its hop, its hit and its wait on the floor. The element act gives the
 * state machine a value to choose by, and the hop act records its landing point in DistPos. A hit
 * idles the ball, except for those from the poison boss's children. OnResurrect uses DistPos and
 * the element to put a ball back into the right waiting state.
 */
#include "battle/shell/enemy/em025/ShlEm025Waterball.h"

#include "battle/character/HitInfo.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(ShlEm025Waterball, ShlRetentionBase);

void ShlEm025Waterball::Init()
{
    ShlRetentionBase::Init();
    ShlFlag |= SPLASHABLE;
}

void ShlEm025Waterball::Move()
{
    ShlRetentionBase::Move();
    // Follows the unit it hit, after the base move so that this position wins.
    if (HitUnit && !IsFromChildOfEm028())
        Position = HitUnit->Position;
}

bool ShlEm025Waterball::IsFromChildOfEm028() const
{
    return ParentUnit && ParentUnit->AppearType == WaveUnitAppearType::Em025ChildOfEm028;
}

// Element 2 gives "Waitwater"; a value outside 0 to 5 gives "Waitnone". The names must match the
// states of the flow.
std::string ShlEm025Waterball::WaitStateOf(int element)
{
    static constexpr std::array<const char*, 6> Names{"none", "fire", "water", "wood", "light", "dark"};
    return std::string("Wait") + (element >= 0 && element < static_cast<int>(Names.size()) ? Names[element] : "none");
}

void ShlEm025Waterball::OnResurrect()
{
    ShlRetentionBase::OnResurrect();
    // Only a ball in "Die" is put back on the floor; one in another state keeps its place and
    // state.
    if (Fsm->CurrentState().Name != "Die")
        return;
    Position = DistPos;
    const int element = ParentUnit ? static_cast<int>(ParentUnit->UnitParam->Element) : 0;
    Fsm->ShiftState(WaitStateOf(element), 0);
}

/// Tells the ball's flow the element of the slime that spat it.
class ShlEm025WaterballCheckElement : public ShlActBase
{
public:
    enum class RNO
    {
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::END;
        const Ref<UnitBase> parent = Shl()->ParentUnit;
        // A ball without a parent counts as water here.
        Fsm->SetParameter("EnemyElement", parent ? static_cast<int>(parent->UnitParam->Element)
                                                 : static_cast<int>(ElementID::ELEMENT::WATER));
    }

private:
    RNO Rno = RNO::END;
};

/// The hop: one second along a curve that lands two units ahead on the floor.
class ShlEm025WaterballMove : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        constexpr float PeakAhead = 1.2f;
        constexpr float PeakLift = 1.5f;
        constexpr float LandingAhead = 2;
        ShlActBase::Init();
        Rno = RNO::MOVE;
        const Vec3 forward = MathExt::GetAxisZ(Unit->Rotation);
        spos = Unit->Position;
        mpos = spos + forward * PeakAhead;
        // Scales the height instead of adding to it, so a hop from height 0 gains no lift. From
        // height 1 the control point lies at 1.5, and halfway through the ball is at 0.25 * 1 +
        // 0.5 * 1.5 = 1.
        mpos.y *= PeakLift;
        epos = spos + forward * LandingAhead;
        epos.y = 0;
        // Stored at the start, so the landing point is known even if a hit cuts the hop short.
        if (const Ref<ShlEm025Waterball> ball = Unit.As<ShlEm025Waterball>())
            ball->DistPos = epos;
        t = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno != RNO::MOVE)
            return;
        t += Unit->DeltaTimeSec();
        if (t >= 1)
        {
            // Clamped so that a long frame still puts the ball exactly on epos; the position below
            // is written on this last step too.
            t = 1;
            Rno = RNO::END;
            EndAction();
        }
        Unit->Position = spos * ((1 - t) * (1 - t)) + mpos * (2 * t * (1 - t)) + epos * (t * t);
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const Ref<ShlEm025Waterball> ball = Unit.As<ShlEm025Waterball>();
        if (ball && !ball->IsFromChildOfEm028())
        {
            // A successful hit moves the ball onto its victim, but it goes idle whether or not the
            // hit succeeded.
            if (mine.AttackSuccessful)
                Unit->Position = other.Position;
            ball->ActIdle(true);
        }
        return ShlActBase::OnAttackResult(mine, other);
    }

private:
    RNO Rno = RNO::MOVE;
    Vec3 spos;
    Vec3 mpos;
    Vec3 epos;
    float t = 0;
};

/// Waits on the floor for int0 enemy turns, then aborts.
class ShlEm025WaterballWait : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::MOVE;
        count = ActParam->int0;
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnEnemyTurn.Add(this, &ShlEm025WaterballWait::OnEnemyTurn);
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->OnEnemyTurn.Remove(this, &ShlEm025WaterballWait::OnEnemyTurn);
    }

private:
    void OnEnemyTurn()
    {
        // Tests before it counts down: with int0 at 2, two enemy turns pass (2 to 1, 1 to 0) and
        // the third aborts. At 0 the first one does.
        if (count < 1)
        {
            AbortAction();
            Rno = RNO::END;
        }
        --count;
    }

    RNO Rno = RNO::MOVE;
    int count = 0;
};

REFLECT(ShlEm025WaterballCheckElement, ShlActBase);
REFLECT(ShlEm025WaterballMove, ShlActBase);
REFLECT(ShlEm025WaterballWait, ShlActBase);
