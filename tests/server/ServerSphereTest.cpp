#include "core/Defines.h"
#include "net/api/records/DebugRecords.h"
#include "net/api/records/EditRecords.h"
#include "server/ServerProcess.h"
#include "server/core/Refusal.h"

#include <numeric>

namespace server_sphere_test
{

// A growth-board cell of the first tier costs this much gold and this many orbs of the hero's element.
constexpr int FirstTierGold = 300, FirstTierOrbs = 2;
constexpr int Orb = 7;

// The growth board's edit, held to the game's own rules: the way to a cell opens in order, at the price that the game
// charges, and only on the player's own character.
class ServerSphere : public ServerProcess
{
protected:
    void SetUp() override
    {
        ServerProcess::SetUp();
        Ask("/api/debug/change_gold", api::DebugAmount{100000});
        for (int element = 1; element <= 5; ++element)
            Ask("/api/debug/add_item", api::DebugItem{element, Orb, 50});
        hero = Home().characters.at(0).id;
    }

    api::HomeReply Hero(PacketObjectDataCharacter& character)
    {
        api::HomeReply home = Home();
        for (const auto& one : home.characters)
        {
            if (one.id == hero)
                character = one;
        }
        return home;
    }

    static int Orbs(const api::HomeReply& home)
    {
        int count = 0;
        for (const auto& item : home.items)
            count += item.material_type == Orb ? item.count : 0;
        return count;
    }

    api::CharacterSphereSend Open(std::vector<int> positions) const { return {std::move(positions), false, hero}; }

    std::string hero;
};

TEST_F(ServerSphere, TheWayToACellOpensInOrderAtTheGamesPrice)
{
    PacketObjectDataCharacter before, after;
    const api::HomeReply first = Hero(before);
    Ask("/api/character/sphere", Open({1, 2, 3}));
    const api::HomeReply second = Hero(after);

    EXPECT_EQ(after.sphere.sphere_status.substr(0, 4), "1110");
    EXPECT_EQ(first.player->gold - second.player->gold, 3 * FirstTierGold);
    EXPECT_EQ(Orbs(first) - Orbs(second), 3 * FirstTierOrbs);
    EXPECT_GT(after.character.hp.total, before.character.hp.total);
}

TEST_F(ServerSphere, WhatTheGameWouldNotOfferIsRefusedAndChangesNothing)
{
    Ask("/api/character/sphere", Open({1}));
    const std::string before = Post("/api/home/home").Body;
    const std::pair<api::CharacterSphereSend, const char*> refused[] = {
        {Open({1}), server::code::NotAllowed},    // open already
        {Open({3}), server::code::NotAllowed},    // the cell before it is closed
        {Open({2, 2}), server::code::NotAllowed}, // the same cell twice, the second time open
        {Open({99}), server::code::NotFound},     // no such cell
        {{{2}, false, "nobody"}, server::code::NotFound},
    };
    for (const auto& [send, code] : refused)
        EXPECT_EQ(Post("/api/character/sphere", send).Code(), code) << send.positions.front();
    EXPECT_TRUE(Post("/api/home/home").Body == before);

    Ask("/api/debug/change_gold", api::DebugAmount{FirstTierGold - 1});
    const std::string poor = Post("/api/home/home").Body;
    EXPECT_EQ(Post("/api/character/sphere", Open({2})).Code(), server::code::CannotPay);
    EXPECT_TRUE(Post("/api/home/home").Body == poor);
}

// The largest body that the game sends, every cell of a board opened at once, is read and judged by the board's rules,
// well within what a body may hold.
TEST_F(ServerSphere, AWholeBoardOpenedAtOnceIsJudgedByTheBoardsRules)
{
    std::vector<int> board(DEFINES::PLAYER_SPHERE_MAX);
    std::iota(board.begin(), board.end(), 1);
    const Answer answer = Post("/api/character/sphere", Open(board));
    EXPECT_NE(answer.Code(), server::code::BadRequest) << answer.Body;
    EXPECT_NE(answer.Code(), "") << "a board beyond the player's means was opened";
}

TEST_F(ServerSphere, ARepeatedTransactionGetsItsStoredReplyAndIsPaidOnce)
{
    const std::string reply = Post("/api/character/sphere", Open({1, 2}), "grow-1").Body;
    const std::string once = Post("/api/home/home").Body;
    EXPECT_EQ(Post("/api/character/sphere", Open({1, 2}), "grow-1").Body, reply);
    EXPECT_TRUE(Post("/api/home/home").Body == once);
}

// A few boards teach: the first tier's last cell a skill of the hero's job into its next free slot, the premium cell
// before evolving an ability. Each lands once, whichever way the board is opened, beside what the hero held.
TEST_F(ServerSphere, ATeachingCellGivesItsSkillOrAbilityIntoItsSlot)
{
    struct Lesson
    {
        int Character;
        int Skill, Slot; ///< 0: the board teaches no skill.
        int Ability;     ///< 0: nor an ability.
    };
    constexpr Lesson lessons[] = {{7, 0, 0, 2}, {11, 60031, 2, 1}, {13, 0, 0, 3}, {54, 10151, 3, 0}, {55, 70221, 3, 0}};
    for (const Lesson& lesson : lessons)
        Ask("/api/debug/add_character", api::DebugCharacter{lesson.Character});
    const auto owned = [&](int characterId) {
        for (const auto& one : Home().characters)
        {
            if (one.character.character_id == characterId)
                return one;
        }
        return PacketObjectDataCharacter{};
    };
    for (const Lesson& lesson : lessons)
    {
        const PacketObjectDataCharacter before = owned(lesson.Character);
        hero = before.id;
        Ask("/api/character/sphere", Open({1, 2, 3}));
        EXPECT_EQ(owned(lesson.Character).skill.size(), before.skill.size()) << lesson.Character;
        Ask("/api/character/sphere", Open({4, 5, 6, 7, 8}));
        const PacketObjectDataCharacter after = owned(lesson.Character);

        ASSERT_EQ(after.skill.size(), before.skill.size() + (lesson.Skill != 0)) << lesson.Character;
        for (const auto& held : before.skill)
            EXPECT_NE(held.skill_id, lesson.Skill) << lesson.Character;
        if (lesson.Skill != 0)
        {
            EXPECT_EQ(after.skill.back().skill_id, lesson.Skill) << lesson.Character;
            EXPECT_EQ(after.skill.back().position, lesson.Slot) << lesson.Character;
            EXPECT_EQ(static_cast<int>(after.skill.size()), lesson.Slot) << lesson.Character;
        }
        ASSERT_EQ(after.ability.size(), lesson.Ability != 0 ? 1u : 0u) << lesson.Character;
        if (lesson.Ability != 0)
            EXPECT_EQ(after.ability.front().ability_id, lesson.Ability) << lesson.Character;
        // Opening the rest of the board, as a gift of the whole board does, teaches nothing twice.
        Ask("/api/debug/open_all_sphere", api::CharacterId{hero});
        EXPECT_EQ(owned(lesson.Character).skill.size(), after.skill.size()) << lesson.Character;
        EXPECT_EQ(owned(lesson.Character).ability.size(), after.ability.size()) << lesson.Character;
    }
}

} // namespace server_sphere_test
