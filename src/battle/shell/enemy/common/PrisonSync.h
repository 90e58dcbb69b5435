#pragma once

#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "core/math/FixedPoint.h"
#include "net/multi/sync/EnemyMessages.h"

#include <algorithm>

/// What a prison of the crab or the dark dragon tells the guests at each turn change: whom it holds, its hit points,
/// where it stands and who broke it. A guest's prison takes the host's word for all four.
namespace prison_sync
{
constexpr int PositionShift = 8; ///< Positions travel on a grid of 1/256.

template <class Prison>
void Send(Prison& prison, MsgShlKaniBubbleSync& channel)
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || !game.IsMaster)
        return;
    // The host keeps the place that it sends, so that every device goes on from the same one.
    const SorvaneLibrary::SVector2 ground(prison.Position.x, prison.Position.z, PositionShift);
    const Vec3 kept = ground.ToVector3XZ();
    prison.Position.x = kept.x;
    prison.Position.z = kept.z;
    channel.TargetUID = prison.Prisoner ? static_cast<uint32_t>(prison.Prisoner->UID) : 0;
    channel.Hp = static_cast<char16_t>(std::clamp<int64_t>(prison.DamageCtrl->HP(), 0, 0xFFFF));
    channel.Pos = ground.ToUint();
    channel.BreakerIdx = prison.BreakerIdx;
    channel.send();
}

template <class Prison>
void Receive(Prison& prison, MsgShlKaniBubbleSync& channel)
{
    const GameMain& game = *GameMain::Instance();
    if (!game.IsMulti || game.IsMaster || channel.getReceiveDataNum() == 0)
        return;
    // Only the oldest record of the turn counts, and only one that a host can have written: random bytes read as a
    // record name nobody, more life than a prison has, no breaker or a place off the arena.
    const auto held = [&] {
        return std::ranges::find_if(game.Players, [&](const Ref<PlayerBase>& player) {
            return player && static_cast<uint32_t>(player->UID) == channel.TargetUID;
        });
    };
    const auto isPlausible = [&] {
        const Vec3 ground = SorvaneLibrary::SVector2(channel.Pos, PositionShift).ToVector3XZ();
        const Ref<BgCollision> arena = BgCollision::Instance();
        return (channel.TargetUID == 0 || held() != game.Players.end()) &&
               static_cast<int64_t>(channel.Hp) <= prison.DamageCtrl->HPMax() && channel.BreakerIdx >= -1 &&
               channel.BreakerIdx < std::ssize(game.Players) && (!arena || !arena->isOutsidePoint(ground, 0));
    };
    if (channel.receiveDataToClass(0, false) && isPlausible())
    {
        if (channel.TargetUID == 0)
            prison.Release();
        else if (!prison.Prisoner || static_cast<uint32_t>(prison.Prisoner->UID) != channel.TargetUID)
            prison.Catch(*held());
        prison.DamageCtrl->SetHP(channel.Hp);
        if (channel.Hp == 0 && !prison.IsDead)
            prison.ActIdle();
        const Vec3 ground = SorvaneLibrary::SVector2(channel.Pos, PositionShift).ToVector3XZ();
        prison.Position.x = ground.x;
        prison.Position.z = ground.z;
        prison.BreakerIdx = channel.BreakerIdx;
    }
    channel.deleteReceiveDataAll();
}
} // namespace prison_sync
