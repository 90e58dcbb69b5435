#pragma once

#include "app/LocalServer.h"
#include "support/BattleFixture.h"
#include "userdata/UserDataPlayer.h"

namespace support
{
/// Plays story quests against a real server, as a player who has just signed up.
class QuestFixture : public BattleFixture
{
protected:
    QuestFixture();
    ~QuestFixture() override;

    /// Starts the game afresh, signs in and departs as the quest menu does; a saved battle of this quest is resumed.
    [[nodiscard]] Outcome Depart(int questId = 1);
    /// Flicks at the nearest enemy whenever a hero may move.
    [[nodiscard]] static Outcome FightUntil(const std::function<bool()>& condition);
    /// The player's record as the server has it now.
    static UserDataPlayer FetchPlayer();

private:
    [[nodiscard]] static Outcome SignIn();

    std::filesystem::path _serverData;
    LocalServer _server;
};
} // namespace support
