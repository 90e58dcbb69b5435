/*
 * Packs target players into one byte and unpacks them again. Bit i stands for entry i of
 * GameMain's Players, so a mask only makes sense against a list in the same order.
 */
#include "net/multi/sync/EnemyMessages.h"

#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"

namespace enemy_messages
{
// The width of TargetPlayerMask; players past the eighth can't be marked.
constexpr size_t MaskBits = 8;
}

void MsgEnemyThinkSync::init()
{
    AttackType = 0;
    TargetPlayerMask = 0;
}

void MsgEnemyThinkSync::SetTargetPlayer(Ref<PlayerBase> player)
{
    const PlayerList& players = GameMain::Instance()->Players;
    for (size_t i = 0; i < std::min(players.size(), enemy_messages::MaskBits); ++i)
    {
        if (players[i] == player)
        {
            // Adds to the targets already set until init clears them: players 0 and 2 give 1 | 4 =
            // 5.
            TargetPlayerMask |= static_cast<uint8_t>(1 << i);
        }
    }
}

std::vector<Ref<PlayerBase>> MsgEnemyThinkSync::GetPlayerTarget() const
{
    const PlayerList& players = GameMain::Instance()->Players;
    PlayerList targets;
    for (size_t i = 0; i < std::min(players.size(), enemy_messages::MaskBits); ++i)
    {
        if ((TargetPlayerMask >> i & 1) != 0)
        {
            targets.push_back(players[i]);
        }
    }
    return targets;
}
