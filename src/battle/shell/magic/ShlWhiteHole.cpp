// The white hole: it opens on the arena, waits, bursts on whoever touches it, and closes after its third wait. The host
// tells the guests how many waits it has begun.
#include "battle/shell/magic/ShlWhiteHole.h"

#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "net/multi/sync/SkillMessages.h"

namespace shl_white_hole
{
constexpr const char* Swirl = "efp_wnd01_32";
constexpr int PositionShift = 8;
} // namespace shl_white_hole

// The message lives as long as the shell, and Final gives its network id back.
ShlWhiteHole::ShlWhiteHole() : Msg(New<MsgWhiteHoleSync>()) {}

void ShlWhiteHole::Init()
{
    ShlBase::Init();
    StayCount = 0;
    Rno = RNO::INIT;
    // Final removes these same two handlers; left in place, they would still refer to a hole that
    // has ended.
    SendUnitTurnSync.Add(this, &ShlWhiteHole::SendUnitTurnSyncWhiteHole);
    RecvUnitTurnSync.Add(this, &ShlWhiteHole::RecvUnitTurnSyncWhiteHole);
}

void ShlWhiteHole::Move()
{
    ShlBase::Move();
    // With no flow the name is empty and matches no state, so Rno stays at MOVE and the swirl is
    // not started from here.
    const std::string state = Fsm ? Fsm->CurrentState().Name : std::string();
    switch (Rno)
    {
    case RNO::INIT: Rno = RNO::MOVE; break;
    case RNO::MOVE:
        if (state == "Start")
            Rno = RNO::START;
        break;
    case RNO::START:
        EffectPlay();
        Rno = RNO::STAY;
        break;
    case RNO::STAY:
        if (state == "Die")
        {
            EffectStop();
            Rno = RNO::DIE;
        }
        break;
    case RNO::DIE: break;
    }
}

void ShlWhiteHole::Final()
{
    ShlBase::Final();
    EffectStop();
    SendUnitTurnSync.Remove(this, &ShlWhiteHole::SendUnitTurnSyncWhiteHole);
    RecvUnitTurnSync.Remove(this, &ShlWhiteHole::RecvUnitTurnSyncWhiteHole);
    if (Msg)
        Msg->releaseNetworkId();
}

void ShlWhiteHole::EffectPlay()
{
    // Both Move and the guest's sync can ask for the swirl, so a second request while one is held
    // does nothing.
    if (Effect)
        return;
    Effect = VfxSystem::Instance()->Play(shl_white_hole::Swirl, GetNode(), DeltaTimeCtrl);
    if (Effect)
        Effect->GetNode()->SetPosition(UnitUtil::ToDispPosition(Position));
}

void ShlWhiteHole::EffectStop()
{
    if (Effect)
        Effect->Stop();
    Effect = {};
}

void ShlWhiteHole::SendUnitTurnSyncWhiteHole()
{
    const Ref<GameMain> game = GameMain::Instance();
    // Only the host of a multiplayer game reports; in single play and on guests this does nothing.
    if (!Msg || !game->IsMulti || !game->IsMaster)
        return;
    Msg->Pos = SorvaneLibrary::SVector2(Position.x, Position.z, shl_white_hole::PositionShift).ToUint();
    Msg->Count = static_cast<uint8_t>(StayCount);
    Msg->send(false, true);
}

void ShlWhiteHole::RecvUnitTurnSyncWhiteHole()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!Msg || !game->IsMulti || game->IsMaster || !Fsm)
        return;
    const std::string state(Fsm->CurrentState().Name);
    for (int index = 0; index < Msg->getReceiveDataNum(); ++index)
    {
        if (!Msg->receiveDataToClass(index, false))
            continue;
        // A count below STAY_COUNT means the host's hole is still open, so a guest in another
        // state is brought to "Stay" with its swirl. At STAY_COUNT or above the guest closes its
        // hole, unless it is already in "Die".
        if (Msg->Count < STAY_COUNT)
        {
            if (state != "Stay")
            {
                EffectPlay();
                Fsm->ShiftState("Stay");
            }
            // Set after the shift, so the host's number stands even if entering the state has made
            // the guest count a wait of its own.
            Fsm->SetParameter("Count", static_cast<int>(Msg->Count));
        }
        else if (state != "Die")
        {
            EffectStop();
            Fsm->SetParameter("Count", static_cast<int>(Msg->Count));
            Fsm->ShiftState("Die");
        }
    }
    // The batch is dropped once read, so the next sync does not apply it again.
    Msg->deleteReceiveDataAll();
}

/// The hole opening: no wait has begun yet.
class ShlActWhiteHoleStart : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        // The flow sees -1 while the hole opens. StayCount itself is still 0, so the first wait
        // sets the parameter to 1, and later ones to 2 and 3.
        if (Unit->Fsm)
            Unit->Fsm->SetParameter("Count", -1);
    }
};

/// A wait: it counts itself, shakes the camera lightly every two seconds and ends on the first unit that touches it.
class ShlActWhiteHole : public ShlActBase
{
public:
    static constexpr float ShakeInterval = 120;

    void Init() override
    {
        ShlActBase::Init();
        Timer = 0;
        Time = ShakeInterval;
        if (const Ref<ShlWhiteHole> hole = Unit.As<ShlWhiteHole>())
        {
            // The count is kept on the shell because this act starts afresh for each wait; it is
            // also the number the host sends.
            ++hole->StayCount;
            if (hole->Fsm)
                hole->Fsm->SetParameter("Count", hole->StayCount);
        }
        // One shake comes at once, and the interval is counted from here.
        Shake();
    }

    void Move() override
    {
        ShlActBase::Move();
        Timer += DeltaTime60;
        // The timer must pass the interval, not just reach it: at one frame per Move the next
        // shake comes on the 121st. Any excess is dropped by the reset.
        if (Timer > Time)
        {
            Timer = 0;
            Shake();
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttackCheck(mine, other);
        // The wait ends whatever the base check answered, so a contact that is refused as a hit
        // still sets off the end.
        EndAction();
        return result;
    }

    float Timer = 0;
    float Time = ShakeInterval;

private:
    static void Shake()
    {
        constexpr float Offset = 0.05f;
        constexpr float Period = 3;
        constexpr float Frequency = 20;
        // With no camera the wait goes on without a shake.
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
            camera->SetQuake(0, Offset, Period, Frequency, QuakeWork::EASE_TYPE::LINEAR,
                             CameraCtrl::QUKAE_DELTA_TYPE::REALTIME, CameraCtrl::QUAKE_CHANNEL::SKILL);
    }
};

/// A burst, which ends on its seventeenth hit.
class ShlActWhiteHoleAttack : public ShlActBase
{
public:
    static constexpr int MaxHits = 16;

    void Init() override
    {
        ShlActBase::Init();
        // The count starts again for each burst and covers hits on all units together, not on one.
        Count = 0;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        // Counted before the comparison: the 16th hit gives 16 > 16 and goes on, the 17th ends the
        // act. The base has already handled that hit, and its result is returned unchanged.
        if (++Count > MaxHits)
            EndAction();
        return result;
    }

    int Count = 0;
};

REFLECT(ShlWhiteHole, ShlBase, FIELDS(StayCount));
REFLECT(ShlActWhiteHoleStart, ShlActBase);
REFLECT(ShlActWhiteHole, ShlActBase);
REFLECT(ShlActWhiteHoleAttack, ShlActBase);
