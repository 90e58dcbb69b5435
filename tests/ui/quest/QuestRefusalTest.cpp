#include "ui/quest/QuestRefusal.h"

#include "net/api/PacketObject.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/DebugRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "support/OnlineFixture.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataUser.h"

// A shared battle's start that the real server turns down reads, on the member's screen, as what turned it down: the
// code that the server refuses with must be the one that the game knows each cause by.
class RefusedSharedStart : public support::OnlineFixture
{
protected:
    static constexpr int SharedQuest = 2001;
    // Opened only at a rank that a new player has not reached.
    static constexpr int RankedQuest = 5003;
    static constexpr int Ornament = 901;

    Ref<PacketObjectEventquestMultiStart> Start(int questId)
    {
        const UserDataUser& user = *UserDataSystem::Instance()->GetUserData();
        api::MultiStartSend send{.quest_id = questId, .is_create_room = true};
        send.multi_unique_key = std::to_string(4294967296 + ++_Rooms);
        send.player_id1 = user.player->id;
        send.character_player_character_id1 = user.GetPartyCharacters().at(0)->id;
        return Exchange<PacketObjectEventquestMultiStart>(send);
    }

    static std::string Told(const Ref<PacketObjectEventquestMultiStart>& start)
    {
        EXPECT_TRUE(start->IsProcessError) << start->ApiPath;
        return QuestRefusal::Of(*start).Message;
    }

private:
    int _Rooms = 0;
};

TEST_F(RefusedSharedStart, EachCauseIsToldInItsOwnWords)
{
    LogIn();
    EXPECT_EQ(Told(Start(RankedQuest)), "クエストの開催期間は終了しました。");

    // Every start as host spends the quest's stamina, until there is not enough for another.
    Ref<PacketObjectEventquestMultiStart> start;
    for (int tries = 0; tries < 100 && !(start && start->IsProcessError); ++tries)
        start = Start(SharedQuest);
    EXPECT_EQ(Told(start), "クエストを開始するためのスタミナが足りません。");

    const int limit = UserDataSystem::Instance()->GetUserData()->player->max_equipment;
    const int held = static_cast<int>(UserDataSystem::Instance()->GetUserData()->equipments.size());
    for (int added = held; added <= limit; ++added)
        ASSERT_TRUE(Exchange<PacketObjectDebugAddEquipment>({Ornament})->IsSuccess);
    EXPECT_EQ(Told(Start(SharedQuest)),
              "装備の所持数が上限を超えています。\n鍛冶屋で売却や合成をしてから\nクエストに出発しましょう。");
}

TEST(QuestRefusal, ARefusedBossFightIsToldAsTheBossesUnlessItsCauseHasATextOfItsOwn)
{
    const std::string boss(QuestRefusal::BossGone);
    const std::string boxFull =
        "装備の所持数が上限を超えています。\n鍛冶屋で売却や合成をしてから\nクエストに出発しましょう。";
    for (const auto& [code, title, message] :
         {std::tuple<std::string, std::string, std::string>{"DRB001", "エラー", boss},
          {"RUL001", "エラー", boss},
          {"", "エラー", boss},
          {"EQP001", "装備がいっぱいです", boxFull},
          {"PAY001", "エラー", "クエストを開始するためのスタミナが足りません。"}})
    {
        PacketState start;
        start.IsProcessError = true;
        start.ErrorCode = code;
        const QuestRefusal refusal = QuestRefusal::OfBossStart(&start);
        EXPECT_EQ(refusal.Title, title) << code;
        EXPECT_EQ(refusal.Message, message) << code;
    }
    // A boost item taken along that the server finds lacking is named, as the raid names a lacking stamina item.
    PacketState lacking;
    lacking.IsProcessError = true;
    lacking.ErrorCode = "ITM001";
    const QuestRefusal item = QuestRefusal::OfBossStart(&lacking, "力の種");
    EXPECT_EQ(item.Title, "アイテム不足");
    EXPECT_EQ(item.Message, "力の種が足りません。");
    // A boss fight whose start was never made is refused the same way.
    EXPECT_EQ(QuestRefusal::OfBossStart(nullptr).Message, boss);
    // Other quests keep the general message.
    PacketState other;
    other.ErrorCode = "RUL001";
    EXPECT_EQ(QuestRefusal::Of(other).Message, "クエストに出発できませんでした");
}
