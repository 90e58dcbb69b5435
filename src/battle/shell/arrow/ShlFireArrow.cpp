// The archer's fire arrows: a volley of three that burn where they land and wait there as stakes until the archer's
// next turn; with the skill's passive the centre arrow raises two fire storms that circle it.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/arrow/ShlArchArrow.h"
#include "battle/shell/framework/ShlSequence.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "net/multi/sync/SkillMessages.h"

#include <numbers>

namespace shl_fire_arrow
{
constexpr float SideTurn = 20;
constexpr int PositionShift = 8;

// Only the master of a multiplayer game reports what its arrows do; in a solo game and on guests
// the methods below send nothing.
bool IsMasterOfMulti()
{
    const GameMain& game = *GameMain::Instance();
    return game.IsMulti && game.IsMaster;
}
} // namespace shl_fire_arrow

/// One arrow of the volley; its first int is its place: 0 in the centre, 1 and 2 turned to either side.
class ShlFireArrow : public ShlArchArrow
{
public:
    void Init() override
    {
        ArrowEfcName = "efp_arrow_10";
        // Read before the base Init, which may call FindEnemy, and that asks for the arrow's
        // place.
        intparam = IntParam.empty() ? 0 : IntParam.front();
        ShlArchArrow::Init();
        if (intparam == 1 || intparam == 2)
        {
            const float turn = intparam == 1 ? shl_fire_arrow::SideTurn : -shl_fire_arrow::SideTurn;
            // Starts from the archer's flick as it is now. If the centre arrow has already locked
            // on, that flick points at its enemy, so the side arrows fan out around the assisted
            // direction and not the raw input. They pick no target of their own, so FlickDir alone
            // steers them.
            FlickDir = Quat::Euler(0, turn, 0) * (Player ? Player->FlickDir : FlickDir);
        }
        RecvUnitTurnSync.Add(this, &ShlFireArrow::RecvUnitTurnSyncFireArrow);
        ShlFlag |= SPLASHABLE;
    }

    void Final() override
    {
        ShlArchArrow::Final();
        // The handler reads the message object, so it is detached before the network id is
        // released.
        DeleteRecvUnitTurnSync();
        msgFireArrowSync->releaseNetworkId();
    }

    /// Only the centre arrow looks for an enemy to lock onto.
    void FindEnemy(float maxAngle, float minDistance, float maxDistance) override
    {
        if (intparam == 0)
            ShlArchArrow::FindEnemy(maxAngle, minDistance, maxDistance);
    }

    // The message goes out before the state changes. The shift to Die happens with or without a
    // network game.
    void KillRequestSendMsg() override
    {
        ShlBase::KillRequestSendMsg();
        if (shl_fire_arrow::IsMasterOfMulti())
        {
            msgFireArrowSync->action = MsgFireArrowSync::KILL;
            msgFireArrowSync->send();
        }
        Fsm->ShiftState("Die");
    }

    // A guest that receives ATTACK ends its copy of the arrow.
    void ActAttack()
    {
        if (!shl_fire_arrow::IsMasterOfMulti())
            return;
        msgFireArrowSync->action = MsgFireArrowSync::ATTACK;
        msgFireArrowSync->send();
    }

    // A guest that receives STICK puts its copy into Wait. The message carries only x and z, not
    // the height.
    void ActStick()
    {
        if (!shl_fire_arrow::IsMasterOfMulti())
            return;
        msgFireArrowSync->action = MsgFireArrowSync::STICK;
        msgFireArrowSync->Pos =
            SorvaneLibrary::SVector2(Position.x, Position.z, shl_fire_arrow::PositionShift).ToUint();
        msgFireArrowSync->send();
    }

    void CreateStormShl()
    {
        if (!Fsm->GetBoolParameter("Effect1") || intparam != 0)
            return;
        for (int i = 0; i < std::ssize(CreateShlList); ++i)
        {
            // The index travels as the storm's first int, which sets its start angle, and this
            // arrow goes along as the parent that it circles. An empty slot is skipped.
            if (CreateShlList[i])
                CreateShl(CreateShlList[i], Position, Rotation, {i}, ParentUnit, this);
        }
    }

    /// On a guest, follows what the master saw: a hit or a kill ends the arrow, a stick makes it a stake again.
    void RecvUnitTurnSyncFireArrow()
    {
        const int received = msgFireArrowSync->getReceiveDataNum();
        const std::string state = Fsm->CurrentState().Name;
        for (int index = 0; index < received; ++index)
        {
            if (!msgFireArrowSync->receiveDataToClass(index, false))
                continue;
            switch (msgFireArrowSync->action)
            {
            case MsgFireArrowSync::ATTACK:
            case MsgFireArrowSync::KILL:
                if (state != "Die")
                    Fsm->ShiftState("Die");
                KillRequest();
                break;
            case MsgFireArrowSync::STICK:
                if (state != "Wait")
                    Fsm->ShiftState("Wait");
                // The guest's copy may have died before the master's stick arrives, and the
                // master's word brings it back.
                if (IsDead)
                    ShlResurrect();
                break;
            default: break;
            }
        }
        // Drops the whole batch, or the same messages would be handled again at the next call.
        msgFireArrowSync->deleteReceiveDataAll();
    }

    void DeleteRecvUnitTurnSync() { RecvUnitTurnSync.RemoveAll(this); }

    Shared<MsgFireArrowSync> msgFireArrowSync = New<MsgFireArrowSync>();
    std::array<Shared<::ShlSetup>, 2> CreateShlList; ///< The two storms.
    int intparam = 0;
};

/// The fire arrow's flight, burning along its arc with a shadow under it.
class ShlActFireArrowMove : public ShlActArchArrowMove
{
public:
    void Init() override
    {
        constexpr float Gravity = -30;
        constexpr float FlightSeconds = 1.5f;
        Arrow = Unit.As<ShlFireArrow>();
        // Both values are set before the base Init, which works out the launch speed from them.
        // For a ground target that gives 30 * 1.5 / 2 = 22.5 upwards, with a peak of about 8.4
        // after 0.75 seconds.
        MoveAccY = Gravity;
        MoveTime = FlightSeconds;
        ShlActArchArrowMove::Init();
        Unit->Velocity = Vec3::Zero;
        loopFireEfc = VfxSystem::Instance()->Play("efp_bow01_24", Unit->GetNode(), Unit->DeltaTimeCtrl);
        shadowEfc = VfxSystem::Instance()->Play("efp_shadowfix_00", Unit->GetNode(), Unit->DeltaTimeCtrl);
        PlaceEffects();
        WaitTime = 0;
        // Null if the action lists no shell, and CreateStormShl then raises nothing.
        const Shared<::ShlSetup> storm =
            ActParam->Shl.empty() || !ActParam->Shl.front() ? nullptr : ActParam->Shl.front()->ShlSetup;
        FireArrow()->CreateShlList = {storm, storm};
    }

    void Move() override
    {
        ShlActArchArrowMove::Move();
        // Runs after the base, so the effects stand where WorldPos is now and not a frame behind.
        PlaceEffects();
    }

    void Final() override
    {
        ShlActArchArrowMove::Final();
        // The trail's handle belongs to the shell and outlives this action, so it is stopped and
        // cleared here along with the action's own two.
        if (Arrow->ArrowEfc)
            Arrow->ArrowEfc->StopForce();
        Arrow->ArrowEfc = {};
        if (loopFireEfc)
            loopFireEfc->StopForce();
        if (shadowEfc)
            shadowEfc->Stop();
        loopFireEfc = shadowEfc = {};
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActArchArrowMove::OnAttack(mine, other);
        FireArrow()->CreateStormShl();
        FireArrow()->ActAttack();
        return result;
    }

    void OnStickGround() override
    {
        // The base brings Position up to date first, because the storms and the STICK message both
        // take it.
        ShlActArchArrowMove::OnStickGround();
        FireArrow()->CreateStormShl();
        if (shl_fire_arrow::IsMasterOfMulti())
            FireArrow()->msgFireArrowSync->send();
        FireArrow()->ActStick();
    }

    VfxHandle loopFireEfc;
    VfxHandle shadowEfc;

private:
    static constexpr float ShadowScale = 0.25f;

    Ref<ShlFireArrow> FireArrow() const { return Unit.As<ShlFireArrow>(); }

    void PlaceEffects() const
    {
        if (const Ref<engine::Node> fire = loopFireEfc ? loopFireEfc->GetNode() : nullptr)
        {
            fire->SetPosition(Arrow->WorldPos);
            // A zero speed gives no direction to look along, so the last rotation is kept.
            if (Speed.Normalized() != Vec3::Zero)
                fire->SetRotation(Quat::LookRotation(Speed.Normalized()));
            fire->SetLocalScale(Vec3::One * Arrow->VfxScale);
        }
        if (const Ref<engine::Node> shadow = shadowEfc ? shadowEfc->GetNode() : nullptr)
        {
            // The shadow stays at height 0 under the arrow, however high that flies.
            shadow->SetPosition({Arrow->WorldPos.x, 0, Arrow->WorldPos.z});
            shadow->SetLocalScale(Vec3::One * ShadowScale);
        }
    }
};

/// The stake in the ground: it still burns what touches it, until its archer's next turn.
class ShlActFireArrowWait : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Player = Shl()->ParentUnit.As<PlayerBase>();
        // Without a player archer no turn event would come to end the stake, so it ends at once.
        if (!Player)
        {
            EndAction();
            return;
        }
        Player->OnMyTurnEnter.Add(this, &ShlActFireArrowWait::OnMyTurnEnter);
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<ShlFireArrow> arrow = Unit.As<ShlFireArrow>())
            arrow->ActAttack();
        return ActionBase::OnAttack(mine, other);
    }

    void OnMyTurnEnter() { EndAction(); }

    void Final() override
    {
        // The archer can outlive the stake and must not call an action that is over. Player is
        // null here if Init found no archer.
        if (Player)
            Player->OnMyTurnEnter.RemoveAll(this);
        Player = nullptr;
        ShlActBase::Final();
    }

    Ref<PlayerBase> Player;
};

/// A fire storm circling its arrow on a widening ring until its time is up.
class ShlActFireArrowStorm : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        STOP,
    };

    void Init() override
    {
        constexpr float StartRadius = 1.5f;
        constexpr float TurnsPerSecond = 0.6f;
        ShlActBase::Init();
        Rno = RNO::INIT;
        r = StartRadius;
        speed = TurnsPerSecond;
        const std::vector<int>& ints = Shl()->IntParam;
        // Storm 1 starts half a turn away from storm 0, so the two face each other across the
        // arrow.
        ofs = !ints.empty() && ints.front() == 1 ? std::numbers::pi_v<float> : 0;
        // Storms are created at the arrow's position, so this step puts them on the ring: storm 0
        // at x + 1.5, storm 1 at x - 1.5.
        Unit->Position += Vec3{r * std::cos(ofs), 0, r * std::sin(ofs)};
        Unit->SetTimeout(ActParam->float0);
    }

    void Move() override
    {
        constexpr float FramesPerSecond = 60;
        ShlActBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE: {
            // ElapsedTime counts frames: after 50 of them, 50 * 0.6 / 60 gives half a turn. The
            // angle comes from the whole time and is not added up step by step, so uneven frames
            // do not make it drift.
            const float angle = ofs + Shl()->ElapsedTime * speed / FramesPerSecond * 2 * std::numbers::pi_v<float>;
            // If the arrow is gone the storm stays where it is, but it still times out.
            if (const Ref<ShlBase> arrow = Shl()->ParentShl)
                Unit->Position = arrow->Position + Vec3{r * std::cos(angle), 0, r * std::sin(angle)};
            // The ring widens by float1 a frame up to float2, and the new radius is used from the
            // next Move. A float2 below the start radius would pull the ring in at once.
            r = std::min(r + ActParam->float1 * Unit->DeltaTime60(), ActParam->float2);
            // STOP is handled on the following Move, which ends the action.
            if (Unit->IsTimeout)
                Rno = RNO::STOP;
            break;
        }
        case RNO::STOP:
            Unit->Velocity = Vec3::Zero;
            EndAction();
            break;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override { return ActionBase::OnAttack(mine, other); }

    RNO Rno = RNO::INIT;
    float r = 0;     ///< The ring's radius.
    float speed = 0; ///< Turns per second.
    float FlickLevel = 0;
    float ofs = 0; ///< The start angle, in radians.
};

REFLECT(ShlFireArrow, ShlArchArrow);
REFLECT(ShlActFireArrowMove, ShlActArchArrowMove);
REFLECT(ShlActFireArrowWait, ShlActBase);
REFLECT(ShlActFireArrowStorm, ShlActBase);
