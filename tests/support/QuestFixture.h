#pragma once

#include "app/LocalServer.h"
#include "masterdata/enums/QuestCategory.h"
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
    /// Heroes named by their models replace the first party, in that order. Unless told otherwise, it waits for the
    /// first flick.
    [[nodiscard]] Outcome Depart(int questId = 1, const std::vector<std::string>& heroModels = {},
                                 bool awaitFlick = true);
    /// Starts the game afresh and signs in, as a player who comes back does.
    [[nodiscard]] Outcome Restart();
    /// Starts a round of the arena against the first opponent that it offers, with the first party.
    [[nodiscard]] static Outcome StartArenaRound();
    /// Has the server hand the player every character.
    [[nodiscard]] Outcome ReceiveEveryCharacter();
    /// Has the server count the story up to that quest as cleared.
    [[nodiscard]] Outcome ClearStoryUpTo(int questId);
    /// Flicks at the nearest enemy whenever a hero may move.
    [[nodiscard]] static Outcome FightUntil(const std::function<bool()>& condition);
    /// Whether a hero who is standing waits for a flick: a fallen hero's turn passes by itself.
    static bool IsAwaitingLivingHero();
    /// From the hero whose turn it is towards the nearest enemy still standing, on the ground.
    static Vec2 TowardsNearestEnemy();
    /// The player's record as the server has it now.
    static UserDataPlayer FetchPlayer();
    /// Raises the heroes of the first party to that level.
    static void TrainParty(int level);
    /// The level that the starting heroes have reached when they meet a world's hard course, having won every quest
    /// before it once: the first world's follows the normal course, and the later ones meet an unevolved hero's
    /// highest level.
    static int LevelOnTheHardCourse(int world);
    [[nodiscard]] static Outcome SignIn();
    /// Sends one of the server's debug commands as the signed-in player, or as the player of another token.
    static void Command(const std::string& name, const std::string& body = "{}", const std::string& token = "");
    /// Sends a request of the game's API as the signed-in player (or the player of another token), behind the game's
    /// back; returns the refusal, or nothing when it was carried out.
    static std::string Ask(const std::string& path, const std::string& body = "{}", const std::string& token = "");
    /// Signs up that many other players, each on a device of its own, and gives their player ids, and their access
    /// tokens into `tokens` if given; the game stays signed in as its own player.
    static std::vector<std::string> SignUpOthers(int count, std::vector<std::string>* tokens = nullptr);
    /// The answer to a request of the game's API sent as the signed-in player (or the player of another token), or
    /// nothing if it was refused.
    static std::optional<engine::Json> Fetch(const std::string& path, const std::string& body = "{}",
                                             const std::string& token = "");

    /// The battle's rolls start from this.
    uint32_t BattleSeed = 1;
    /// What kind of quest `Depart` starts: the story, an event quest, a floor of either dungeon, or a quest of the
    /// raid, the ranking or the defence raid.
    QUEST_CATEGORY Category = QUEST_CATEGORY::STORY;

private:
    /// Signs in on a fresh game and sends the server's debug command.
    template <class Command>
    [[nodiscard]] Outcome SendCommand(const std::function<void(Command&)>& fill = {});

    std::filesystem::path _serverData;
    LocalServer _server;
};
} // namespace support
