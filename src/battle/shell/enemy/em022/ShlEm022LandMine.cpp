/*
 * Ties a land mine to its golem's turn cycle and keeps host and clients agreed on it. Init hooks
 * the mine into the golem's list, the golem's turn event, the stage's event before the players'
 * turn and the two sync events; Final undoes this. Between them CurrentTurn drives everything: the
 * stage event raises it and shows the range, and the golem's turn compares it with ExplodeTurn
 * before igniting. In multiplayer the host writes its state into MsgLandMineSync, and the clients
 * kill, revive and move their own copy from it.
 */
#include "battle/shell/enemy/em022/ShlEm022LandMine.h"

#include "battle/enemy/boss/em022/Em022.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"
#include "core/math/FixedPoint.h"
#include "net/multi/sync/EnemyMessages.h"

REFLECT(ShlEm022LandMine, ShlBomberBase);

namespace shl_em022_land_mine
{
// Sender and receiver must use the same shift, or the unpacked position is scaled wrongly.
constexpr int PositionShift = 8;
constexpr int PlayerTurnBeforePriority = 1000;
constexpr float RangeBillboardOffset = -15;
constexpr float FocusLerp = 0.2f;
constexpr float FocusScale = 6.2f;
constexpr const char* WaitState = "Wait";
} // namespace shl_em022_land_mine

ShlEm022LandMine::ShlEm022LandMine() : MsgLandMineSync(New<MsgEm022LandMineSync>()) {}

void ShlEm022LandMine::Init()
{
    ShlBomberBase::Init();
    Em = ParentUnit.As<::Em022>();
    // Cleared before the early return below, so that Final knows there is nothing to unhook.
    _IsRegistered = false;
    CurrentTurn = 0;
    AttackRangeVfx = nullptr;
    // A mine without its golem belongs to nobody's turn: it goes at once and registers nothing.
    if (!Em)
    {
        KillRequest();
        return;
    }
    Em->ShlLandMineList.push_back(Ref<ShlEm022LandMine>(this));
    Em->OnMyTurnEnter.Add(this, &ShlEm022LandMine::OnMyTurnEnterEm022);
    SendUnitTurnSync.Add(this, &ShlEm022LandMine::SendUnitTurnSyncLandMine);
    RecvUnitTurnSync.Add(this, &ShlEm022LandMine::RecvUnitTurnSyncLandMine);
    if (const auto stage = StageCtrl::Instance())
        stage->EntryOnPlayerTurnBeforeEvent({this, &ShlEm022LandMine::OnPlayerTurnBeforeEvent}, Em,
                                            shl_em022_land_mine::PlayerTurnBeforePriority);
    _IsRegistered = true;
}

// The base cleanup and the range effect come before the guard because they also concern a mine
// that registered nothing.
void ShlEm022LandMine::Final()
{
    ShlBomberBase::Final();
    StopAttacRangeVfx();
    if (!_IsRegistered)
        return;
    // Dropping the flag first makes a second Final skip the removals until Init registers again.
    _IsRegistered = false;
    if (Em)
    {
        std::erase(Em->ShlLandMineList, Ref<ShlEm022LandMine>(this));
        Em->OnMyTurnEnter.Remove(this, &ShlEm022LandMine::OnMyTurnEnterEm022);
    }
    SendUnitTurnSync.Remove(this, &ShlEm022LandMine::SendUnitTurnSyncLandMine);
    RecvUnitTurnSync.Remove(this, &ShlEm022LandMine::RecvUnitTurnSyncLandMine);
    if (MsgLandMineSync)
        MsgLandMineSync->releaseNetworkId();
    if (const auto stage = StageCtrl::Instance())
        stage->RemoveOnPlayerTurnBeforeEvent({this, &ShlEm022LandMine::OnPlayerTurnBeforeEvent});
}

void ShlEm022LandMine::OnPlayerTurnBeforeEvent()
{
    // With ExplodeTurn at 2, the first call leaves the count at 1 and shows nothing; the second
    // makes it 2 and shows the range, and the golem's next turn passes the same test.
    ++CurrentTurn;
    if (CurrentTurn >= ExplodeTurn)
        CreateAttackRangeVfx();
}

void ShlEm022LandMine::CreateAttackRangeVfx()
{
    if (IsDead)
        return;
    // This runs again on each later turn, so the old effect is stopped before its handle is
    // overwritten; otherwise it would play on with nothing left to stop it.
    StopAttacRangeVfx();
    AttackRangeVfx = VfxSystem::Instance()->Play("efp_attackrange_00", UnitUtil::ToDispPosition(Position));
    if (!AttackRangeVfx)
        return;
    AttackRangeVfx->GetNode()->SetLocalScale({VfxRange, 1, VfxRange});
    AttackRangeVfx->SetFixedRotationType(VfxObject::FIXED_ROTATION_TYPE::BILLBOARD);
    AttackRangeVfx->BillboardType = VfxObject::BILLBOARD_TYPE::OFFSET;
    AttackRangeVfx->BillboardOffset = shl_em022_land_mine::RangeBillboardOffset;
}

void ShlEm022LandMine::StopAttacRangeVfx()
{
    // The handle is emptied as it is stopped, so repeated calls from the wait act and from Final
    // do nothing more.
    if (AttackRangeVfx)
        std::exchange(AttackRangeVfx, nullptr)->Stop();
}

void ShlEm022LandMine::OnMyTurnEnterEm022()
{
    if (CurrentTurn < ExplodeTurn)
        return;
    ForceIgnition();
    if (const auto camera = CameraCtrl::Instance())
        camera->SetCamera("FocusStage", Em, false, "", shl_em022_land_mine::FocusLerp, shl_em022_land_mine::FocusLerp,
                          shl_em022_land_mine::FocusScale, std::nullopt);
}

void ShlEm022LandMine::ForceIgnition()
{
    ShlBomberBase::ForceIgnition();
    // Beyond the base call, a mine that is in another state, such as one still arming, is left
    // alone here.
    if (Fsm && Fsm->CurrentState().Name == shl_em022_land_mine::WaitState)
    {
        Fsm->SetParameter("IsActionEnd", true);
        UnitList& attacked = GameMain::Instance()->AttackedUnits;
        // The mine is listed once at most, even if it is ignited twice before the list is emptied.
        if (std::ranges::find(attacked, Ref<UnitBase>(this)) == attacked.end())
            attacked.push_back(Ref<UnitBase>(this));
    }
}

void ShlEm022LandMine::Resurrect()
{
    if (Fsm)
        Fsm->ShiftState(shl_em022_land_mine::WaitState, 0);
    ShlResurrect();
}

void ShlEm022LandMine::SendUnitTurnSyncLandMine()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || !game.IsMaster || !MsgLandMineSync)
        return;
    MsgLandMineSync->ActionType = IsDead ? MsgEm022LandMineSync::DIE : MsgEm022LandMineSync::NONE;
    // Just x and z travel, packed into one integer; the receiver sets the height to 0.
    MsgLandMineSync->Position =
        SorvaneLibrary::SVector2(Position.x, Position.z, shl_em022_land_mine::PositionShift).ToUint();
    MsgLandMineSync->send(false, true);
}

void ShlEm022LandMine::RecvUnitTurnSyncLandMine()
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || game.IsMaster || !MsgLandMineSync)
        return;
    const int count = MsgLandMineSync->getReceiveDataNum();
    if (count == 0)
    {
        // The host's mine is gone.
        if (!IsDead)
            KillRequest();
        return;
    }
    // Records are applied in order, so the last one that can be read decides the position.
    for (int index = 0; index < count; ++index)
    {
        if (!MsgLandMineSync->receiveDataToClass(index, false))
            continue;
        if (MsgLandMineSync->ActionType == MsgEm022LandMineSync::DIE && !IsDead)
        {
            KillRequest();
        }
        else if (MsgLandMineSync->ActionType == MsgEm022LandMineSync::NONE && IsDead)
        {
            Resurrect();
            // A revived mine shows its range one count earlier than the turn event does: from 1
            // when ExplodeTurn is 2.
            if (CurrentTurn >= ExplodeTurn - 1)
                CreateAttackRangeVfx();
        }
        const Vec3 point =
            SorvaneLibrary::SVector2(MsgLandMineSync->Position, shl_em022_land_mine::PositionShift).ToVector3XZ();
        Position = DispPosition = {point.x, 0, point.z};
    }
    // Applied records are dropped so that the next sync counts new ones.
    MsgLandMineSync->deleteReceiveDataAll();
}
