#pragma once

#include "core/Singleton.h"
#include "engine/platform/DateTime.h"
#include "masterdata/enums/QuestCategory.h"
#include "userdata/UserDataTag.h"

#include <list>

class PacketObject;
class UserDataArenaArena;
class UserDataArenaRankingList;
class UserDataArenaRankingPlayer;
class UserDataArenaRankingPointDetail;
class UserDataArenaRewardBox;
class UserDataArenaRewardCount;
class UserDataArenaWorldList;
class UserDataChangeItem;
class UserDataChangeItemBox;
class UserDataCharacterTacticsList;
class UserDataConversation;
class UserDataConversationDetail;
class UserDataConversationOpenList;
class UserDataDefenceRaidBoss;
class UserDataDefenceRaidBossBeatCountRewardCount;
class UserDataDefenceRaidBossEntry;
class UserDataDefenceRaidBossList;
class UserDataDefenceRaidBoxList;
class UserDataDefenceRaidBoxReward;
class UserDataFixedPartyList;
class UserDataGacha;
class UserDataGachaShop;
class UserDataLargeScaleEventOpenList;
class UserDataLoginBonus;
class UserDataLoginBonusRewardGroup;
class UserDataLottery;
class UserDataLotteryBox;
class UserDataMission;
class UserDataMissionBox;
class UserDataOpenLimitBreakList;
class UserDataOpenQuest;
class UserDataPanel;
class UserDataPanelMissionBox;
class UserDataPresent;
class UserDataPresentBox;
class UserDataQuestTop;
class UserDataRaidReward;
class UserDataRaidRewardBox;
class UserDataRaidRewardCount;
class UserDataRankingPlayer;
class UserDataRankingPointRewardBox;
class UserDataRankingPointRewardCount;
class UserDataRankingRanking;
class UserDataRankingRankingReward;
class UserDataSharedPlayer;
class UserDataSharedUser;
class UserDataShopArticle;
class UserDataUser;
class UserDataWorldChunk;
struct PacketObjectDataSharedPlayer;
enum class PANEL_TYPE;
enum class RANKING_LEAGUE;

// How a queued request ended. Both flags are false while it is on its way, and stay so if it was never sent.
struct RequestOutcome
{
    bool IsSuccess = false;
    bool IsRefused = false;
    // The server's code for a refusal.
    std::string ErrorCode;
};

// Holds the client's copy of the player's server state, and is the road by which menus refresh and change it.
//
// A Request... method queues a call, which is sent again until the server answers. The menu waits until IsUpdating is
// false, looks at the outcome if a refusal matters to it, and reads the records. A record is none, and a list empty,
// until its first answer.
class UserDataSystem : public Singleton<UserDataSystem>
{
public:
    using Outcome = Shared<RequestOutcome>;
    using Ids = std::vector<int>;
    using TextIds = std::vector<std::string>;
    using ErrorCallback = std::function<void(const std::string& errorCode)>;
    using RewardCallback = std::function<void(bool anyReceived, const Ids& rewardIds)>;
    using FollowCallback = std::function<void(const TextIds& followed, const TextIds& notFollowed)>;
    using Presents = std::vector<Shared<UserDataPresent>>;
    using PresentCallback = std::function<void(const Presents& received, const Presents& notReceived)>;
    using Missions = std::vector<Shared<UserDataMission>>;
    using Rewards = std::vector<Shared<UserDataRaidReward>>;
    using SharedPlayers = std::vector<Shared<UserDataSharedPlayer>>;

    // Which arena period is meant.
    enum class ArenaListType
    {
        NOW,
        BEFORE,
    };

    // When the player's record was last refreshed on its own, by the game clock.
    engine::DateTime PlayerRealTimeInfoTime;

    // Forgets everything, as when another account may log in next.
    void Initialize();
    bool IsUpdating() const { return IsApplying() || !_Packets.empty(); }
    bool IsApplying() const { return !_UserDataApplies.empty(); }

    // The player's own state.
    bool IsUserDataValid() const { return static_cast<bool>(_Cache._UserData); }
    Shared<UserDataUser> GetUserData() const { return _Cache._UserData; }
    Outcome RequestUpdateUserData();
    Outcome RequestUpdatePlayerRealTimeInfo();
    Outcome RequestUpdateTutorialData();
    Outcome RequestUpdateSuddenlyMultiData();
    Outcome RequestSuddenlyMultiFinish(bool is_host, int guest_count);
    int SuddenlyMultiHostRewardCount() const { return _Cache._SuddenlyMultiHostRewardCount; }
    /// Not called yet: a debug panel that grants currency would call this.
    Outcome RequestDebugMoney(int quantity);

    // Local edits: start one, change its copy, then apply or cancel. Applying shows at once and reaches the server
    // afterwards. CancelEdit and ApplyEdit act on the newest open edit.
    bool StartUserDataEdit(UserDataTag kind);
    Shared<UserDataUser> GetUserData(UserDataTag data_tag) const;
    void CancelEdit();
    void ApplyEdit();

    // Secret notes, tactics, limit breaks and fixed parties.
    Outcome RequestUpdateCharacterSecretNoteList(const std::string& characterId);
    Outcome RequestCharacterSecretNoteOpen(const std::string& characterId, int position, int level);
    Outcome RequestCharacterSecretNoteChangeEquipment(const std::string& characterId, int position);
    Outcome RequestUpdateCharacterTacticsList();
    Outcome RequestUpdateCharacterTacticsSet(const std::string& characterId, int commandId, int skillId);
    Outcome RequestUpdateOpenLimitBreakList();
    Outcome RequestUpdateFixedPartyList(int questId);
    Shared<UserDataCharacterTacticsList> GetCharacterTacticsList() const { return _Cache._CharacterTacticsList; }
    Ids GetEnabledLimitBreakCharacterIdentityIdList() const;
    Shared<UserDataFixedPartyList> GetFixedPartyList() const { return _Cache._FixedPartyList; }

    // Story, event and dungeon quests. A world list goes on to ask for the areas or floors of its worlds.
    Outcome RequestUpdateQuestTop();
    Outcome RequestUpdateStoryWorldList();
    Outcome RequestUpdateStoryAreaList(const Ids& worldIds);
    Outcome RequestUpdateStoryQuestList(const Ids& areaIds);
    Outcome RequestUpdateEventWorldList(int questType = 0);
    Outcome RequestUpdateEventAreaList(const Ids& worldIds);
    Outcome RequestUpdateEventQuestList(const Ids& worldIds, ErrorCallback onError = {});
    Outcome RequestEventquestOpenQuest(int questId, bool isCoin);
    Outcome RequestEventquestLoseQuest(int questId);
    Outcome RequestUpdateDungeonWorldList();
    Outcome RequestUpdateDungeonList(const Ids& worldIds);
    Outcome RequestDungeonLoseQuest(int questId);
    Outcome RequestUpdateLargeScaleEventOpenList();
    Outcome RequestPacketObjectQuestDungeonStaminaRecovery();
    Outcome RequestPacketObjectDungeonStaminaRecovery();
    Shared<UserDataQuestTop> GetQuestTopData() const { return _Cache._QuestTopData; }
    Shared<UserDataWorldChunk> GetStoryWorldChunkData() const { return _GetWorldChunkData(QUEST_CATEGORY::STORY); }
    Shared<UserDataWorldChunk> GetEventWorldChunkData() const { return _GetWorldChunkData(QUEST_CATEGORY::EVENT); }
    Shared<UserDataWorldChunk> GetDungeonOldWorldChunkData() const
    {
        return _GetWorldChunkData(QUEST_CATEGORY::DUNGEON_OLD);
    }
    Shared<UserDataWorldChunk> GetDungeonWorldChunkData() const { return _GetWorldChunkData(QUEST_CATEGORY::DUNGEON); }
    Shared<UserDataWorldChunk> GetMultiWorldChunkData() const { return _GetWorldChunkData(QUEST_CATEGORY::MULTI); }
    Shared<UserDataOpenQuest> GetOpenQuestData() const { return _Cache._OpenQuestData; }
    // The story has come far enough for the player to switch the flick assist off.
    bool GetProgressManualControl() const;

    // Raids. A reward type is a RAID_POINT_REWARD_TYPE.
    Outcome RequestUpdateRaidWorldList();
    Outcome RequestUpdateRaidQuestList(const Ids& worldIds);
    Outcome RequestRaidLoseQuest(int questId);
    Outcome RequestRaidFever(int raidId);
    Outcome RequestRaidFeverPointRecovery(int raidId);
    Outcome RequestPacketObjectRaidStaminaRecovery(int raidId);
    Outcome RequestUpdateRaidRewardCheck(int raidId);
    Outcome RequestUpdateRaidRewardCount(int raidId);
    Outcome RequestUpdateRaidRewardData(int raidId);
    /// Not called yet: a raid reward list that receives one reward at a time would call this.
    Outcome RequestRaidRewardReceive(int raidId, int rewardId, RewardCallback onReceive);
    Outcome RequestRaidRewardReceive(int raidId, const Ids& rewardIds, RewardCallback onReceive);
    Shared<UserDataWorldChunk> GetRaidWorldChunkData() const { return _GetWorldChunkData(QUEST_CATEGORY::RAID); }
    Ids GetRaidOpenListReceived() const;
    int GetRaidRewardCount() const;
    Rewards GetRaidRewards(int raidId, int type) const;
    Ids GetRaidRewardIdsCanReceive(int raidId, int type) const;

    // Ranking events.
    Outcome RequestUpdateRankingWorldList();
    Outcome RequestUpdateRankingQuestList(const Ids& worldIds);
    Outcome RequestRankingLoseQuest(int questId);
    Outcome RequestRankingFever(int vsraidId);
    Outcome RequestRankingFeverPointRecovery(int vsraidId);
    Outcome RequestPacketObjectRankingStaminaRecovery(int vsraidId, bool useItem);
    Outcome RequestUpdateRankingPointRewardCheck(int vsraidId);
    Outcome RequestUpdateRankingPointRewardCount(int vsraidId);
    Outcome RequestUpdateRankingPointRewardData(int vsraidId);
    /// Not called yet: a ranking reward list that receives one reward at a time would call this.
    Outcome RequestRankingPointRewardReceive(int vsraidId, int rewardId, RewardCallback onReceive);
    Outcome RequestRankingPointRewardReceive(int vsraidId, const Ids& rewardIds, RewardCallback onReceive);
    Outcome RequestUpdateRankingRanking(int vsraidId, int beforeCountDate);
    Outcome RequestUpdateRankingTotalRanking(int vsraidId, int beforeCountDate);
    Outcome RequestUpdateRankingRankingRewardCheck(int vsraidId);
    Shared<UserDataWorldChunk> GetRankingWorldChunkData() const { return _GetWorldChunkData(QUEST_CATEGORY::RANKING); }
    Ids GetRankingOpenListReceived() const;
    int GetRankingPointRewardCount() const;
    Rewards GetRankingPointRewards(int vsraidId) const;
    Ids GetRankingPointRewardIdsCanReceive(int vsraidId) const;
    Ids GetRankingRankingRewardIds() const;
    int GetRankingRankingRewardRankDifference() const;
    RANKING_LEAGUE GetRankingRankingRewardBeforeLeague() const;
    RANKING_LEAGUE GetRankingSelfLeague() const;
    std::vector<Shared<UserDataRankingPlayer>> GetRankingSelfRanking() const;
    std::vector<Shared<UserDataRankingPlayer>> GetRankingTotalRanking() const;

    // The arena.
    Outcome RequestUpdateArenaWorldList();
    Outcome RequestUpdateArenaData(int worldId, bool isUpdate);
    Outcome RequestUpdateArenaRewardCheck(int vsplayerId);
    Outcome RequestUpdateArenaRewardCount(int vsplayerId);
    Outcome RequestUpdateArenaRewardBox(int vsplayerId);
    /// Not called yet: the arena's reward count before a battle would be sent through this.
    Outcome RequestUpdateArenaBeforeRewardCount(int vsplayerId);
    Outcome RequestUpdateArenaBeforeRewardBox(int vsplayerId);
    Outcome RequestArenaRewardReceive(int vsplayerId, int rewardId, RewardCallback onReceive);
    Outcome RequestArenaRewardReceive(int vsplayerId, const Ids& rewardIds, RewardCallback onReceive);
    /// Not called yet: an arena reward list that receives one reward at a time would call this.
    Outcome RequestArenaBeforeRewardReceive(int vsplayerId, int rewardId, RewardCallback onReceive);
    Outcome RequestArenaBeforeRewardReceive(int vsplayerId, const Ids& rewardIds, RewardCallback onReceive);
    Outcome RequestUpdateArenaNowRankingList(int vsplayerId);
    Outcome RequestUpdateArenaBeforeRankingList(int vsplayerId);
    Outcome RequestUpdateArenaNowRankingPointDetail(int vsplayerId, const std::string& playerId);
    Outcome RequestUpdateArenaBeforeRankingPointDetail(int vsplayerId, const std::string& playerId);
    Shared<UserDataArenaWorldList> GetArenaWorldListData() const { return _Cache._ArenaWorldListData; }
    Shared<UserDataArenaArena> GetArenaArenaData() const { return _Cache._ArenaArenaData; }
    Shared<UserDataArenaRewardCount> GetArenaRewardCountData() const { return _Cache._ArenaRewardCount; }
    Shared<UserDataArenaRewardBox> GetArenaRewardBoxData() const { return _Cache._ArenaRewardBox; }
    /// Not called yet: the arena's reward count before a battle would be read through this.
    Shared<UserDataArenaRewardCount> GetArenaBeforeRewardCountData() const { return _Cache._ArenaBeforeRewardCount; }
    Shared<UserDataArenaRewardBox> GetArenaBeforeRewardBoxData() const { return _Cache._ArenaBeforeRewardBox; }
    Shared<UserDataArenaRankingList> GetArenaNowRankingListData() const { return _Cache._ArenaNowRankingList; }
    Shared<UserDataArenaRankingList> GetArenaBeforeRankingListData() const { return _Cache._ArenaBeforeRankingList; }
    Shared<UserDataArenaRankingPointDetail> GetArenaNowRankingPointDetailData() const
    {
        return _Cache._ArenaNowRankingPointDetail;
    }
    Shared<UserDataArenaRankingPointDetail> GetArenaBeforeRankingPointDetailData() const
    {
        return _Cache._ArenaBeforeRankingPointDetail;
    }
    Shared<UserDataArenaRankingPlayer> GetArenaRankingPlayer(ArenaListType type, const std::string& playerId) const;
    Ids GetArenaRewardIdsCanReceive(int vsplayerId, ArenaListType type) const;

    // Defence raids, and the box that their points are spent on.
    Outcome RequestUpdateDefenceRaidWorldList();
    Outcome RequestUpdateDefenceRaidQuestList(int defenceRaidId, int worldId);
    Outcome RequestDefenceRaidStaminaRecovery(int defenceRaidId, bool useItem);
    Outcome RequestDefenceRaidRescueRequest(int defenceRaidId, int bossId);
    Outcome RequestUpdateDefenceRaidRescueList(int defenceRaidId);
    Outcome RequestDefenceRaidBossRewardReceive(int defenceRaidId, const Ids& bossIds);
    Outcome RequestUpdateDefenceRaidBossRewardList(int defenceRaidId);
    Outcome RequestUpdateDefenceRaidBossEntryList(int defenceRaidId, int bossId);
    Outcome RequestDefenceRaidBossBeatCountRewardCheck(int defenceRaidId);
    Outcome RequestDefenceRaidBossBeatCountRewardCount(int defenceRaidId);
    Outcome RequestUpdateDefenceRaidBossBeatCountRewardList(int defenceRaidId);
    Outcome RequestDefenceRaidBossBeatCountRewardReceive(int defenceRaidId, const Ids& rewardIds,
                                                         RewardCallback onReceive);
    Outcome RequestUpdateRaidBoxRewardData(int boxId);
    Outcome RequestRaidBoxReset(int boxId);
    Shared<UserDataWorldChunk> GetDefenceRaidWorldChunkData() const { return _Cache._DefenceRaidWorldChunkData; }
    Ids GetDefenceRaidOpenListReceived() const;
    Shared<UserDataDefenceRaidBoss> GetMyDefenceRaidBoss(int defenceRaidId) const;
    std::vector<Shared<UserDataDefenceRaidBoss>> GetOtherPlayerDefenceRaidBosses(int defenceRaidId) const;
    std::vector<Shared<UserDataDefenceRaidBoss>> GetRewardDefenceRaidBosses(int defenceRaidId) const;
    const std::vector<Shared<UserDataDefenceRaidBossEntry>>& GetDefenceRaidBossEntryList() const
    {
        return _Cache._DefenceRaidBossEntryList;
    }
    Rewards GetDefenceRaidBossBeatCountRewards() const;
    Ids GetDefenceRaidBossBeatCountRewardIdsCanReceive() const;
    int GetDefenceRaidBossBeatCountRewardCount() const;
    std::vector<Shared<UserDataDefenceRaidBoxReward>> GetRaidBoxRewards() const;
    bool GetBoxResetFlag() const;

    // Gacha, shop, items and the exchange.
    Outcome RequestUpdateGachaShopV2List();
    // Buys one shop article of any kind.
    Outcome RequestUpdateActiveVipCourse(int articleId, std::function<void()> onSuccess, ErrorCallback onError);
    /// Not called yet: an item used from the item list would be sent through this.
    Outcome RequestItemUse(int itemId);
    Outcome RequestUpdateChangeItemList();
    Outcome RequestLotteryList(int gachaId);
    std::vector<Shared<UserDataGacha>> GetGachaList() const;
    std::vector<Shared<UserDataShopArticle>> GetShopArticleList() const;
    Shared<UserDataGacha> GetGacha(int gachaId) const;
    Shared<UserDataShopArticle> GetShopArticle(int articleId) const;
    std::vector<Shared<UserDataChangeItem>> FindChangeItemsValidRemainCount() const;
    Shared<UserDataChangeItem> GetChangeItemById(int changeItemId) const;
    Shared<UserDataLottery> GetLottery(int gachaId) const;
    void ClearLotteryData();

    // Missions. A check goes on to ask for the list; a receive also refreshes the player's state.
    Outcome RequestUpdateMissionCheck();
    Outcome RequestUpdateMissionData();
    Outcome RequestMissionReceive(int missionId);
    Outcome RequestMissionReceive(const Ids& missionIds);
    Outcome RequestMissionClear(int missionId);
    Outcome RequestUpdateDailyMissionCheck();
    Outcome RequestUpdateDailyMissionData();
    Outcome RequestDailyMissionReceive(int missionId, ErrorCallback onError);
    Outcome RequestDailyMissionReceive(const Ids& missionIds, ErrorCallback onError);
    /// Not called yet: a daily mission cleared by hand would be sent through this.
    Outcome RequestDailyMissionClear(int missionId);
    Outcome RequestUpdateOpenPanelIDs();
    Outcome RequestUpdatePanelMissionCheck(int panelId);
    Outcome RequestUpdatePanelMissionData(int panelId);
    Outcome RequestPanelMissionReceive(int panelId, const Ids& missionIds);
    int GetMissionCountNormalChallenge() const;
    int GetMissionCountNormalClear() const;
    int GetMissionCountNormalReceived() const;
    Missions GetMissionNormalChallenge() const;
    Missions GetMissionNormalClear() const;
    Missions GetMissionNormalReceived() const;
    int GetMissionCountDaily() const;
    int GetMissionCountDailyClear() const;
    Missions GetMissionDaily() const;
    Missions GetMissionDailyClear() const;
    std::vector<Shared<UserDataPanel>> GetAllPanels() const;
    Shared<UserDataPanel> GetPanel(int panelId) const;
    Shared<UserDataPanel> GetPanel(PANEL_TYPE panelType, bool withoutDeprecated) const;
    void RemoveDeprecatedPanels();

    // Presents, the login bonus and conversations.
    Outcome RequestUpdatePresentData();
    Outcome RequestPresentReceive(const std::string& presentId, PresentCallback onResult);
    // Takes the presents at these places in the box, up to the first place that holds none.
    Outcome RequestPresentReceive(const Ids& indexes, PresentCallback onResult);
    // Asks whether a login bonus waits.
    Outcome RequestUpdateUserPartialData();
    Outcome RequestLoginBonusReceived();
    Outcome RequestUpdateConversationOpenList();
    Outcome RequestUpdateConversationDetail(int conversationInfoId);
    int GetPresentCount() const;
    Shared<UserDataPresent> GetPresent(int index) const;
    bool HasUnreceivedLoginBonus() const;
    std::vector<Shared<UserDataLoginBonusRewardGroup>> GetLoginBonusRewardGroupList() const;
    void ClearLoginBonus();
    std::vector<Shared<UserDataConversationOpenList>> GetConversationOpenList() const;
    std::vector<Shared<UserDataConversationDetail>> GetConversationDetail() const;

    // Other players. The two lists are refreshed at most every ten minutes unless the interval is ignored.
    Outcome RequestUpdateFriendListFollow(bool ignoreInterval = false);
    Outcome RequestUpdateFriendRecommend(bool ignoreInterval = false);
    Outcome RequestAddFollow(const std::string& playerId, FollowCallback onResult);
    Outcome RequestAddFollowMulti(const TextIds& playerIds, FollowCallback onResult);
    Outcome RequestRemoveFollow(const std::string& playerId);
    Outcome RequestUpdateQuestHelper();
    Outcome RequestUpdateRaidHelper(int questId);
    Outcome RequestUpdateRankingHelper(int vsraidId);
    Outcome RequestPlayerSearch(int64_t shortId);
    Outcome RequestPlayerSearchForSuddenMulti(int64_t shortId);
    SharedPlayers GetFollowPlayers() const;
    SharedPlayers GetFriendRecommendPlayers() const;
    // In order of first arrival; sort by HelperOrder for the server's order.
    SharedPlayers GetHelpPlayers() const;
    SharedPlayers GetRecentSearchPlayers() const;
    int CountFollowPlayers() const;
    int CountRecommendPlayers() const;
    Shared<UserDataSharedPlayer> GetSharedPlayer(const std::string& playerId) const;
    Shared<UserDataSharedPlayer> GetSharedPlayer(int64_t shortId) const;
    /// Not called yet: a sudden-battle card that looks a player up by id would call this.
    Shared<UserDataSharedPlayer> GetSharedSuddenlyPlayer(const std::string& playerId) const;
    Shared<UserDataSharedPlayer> GetSharedSuddenlyPlayer(int64_t shortId) const;
    void ClearRecentSearchPlayers() { _Cache._RecentSearchedSharedUser.clear(); }
    /// Not called yet: a refresh of the list of helpers would call this.
    void ClearHelperSharedPlayers();
    /// Not called yet: a new search for players would call this.
    void ClearSearchSharedPlayers();

protected:
    void OnFrame() override;

private:
    // One entry of the request queue.
    struct PacketData
    {
        Ref<PacketObject> Packet;
        std::function<void()> OnSuccess;
        ErrorCallback OnError;
        Outcome Result;
    };

    // All that belongs to one login, together so that Initialize cannot miss any of it.
    struct Cache
    {
        Shared<UserDataUser> _UserData;
        int _SuddenlyMultiHostRewardCount = 0;
        Shared<UserDataCharacterTacticsList> _CharacterTacticsList;
        Shared<UserDataOpenLimitBreakList> _OpenLimitBreakListData;
        Shared<UserDataFixedPartyList> _FixedPartyList;

        Shared<UserDataWorldChunk> _StoryWorldChunkData;
        Shared<UserDataWorldChunk> _EventWorldChunkData;
        Shared<UserDataWorldChunk> _DungeonOldWorldChunkData;
        Shared<UserDataWorldChunk> _DungeonWorldChunkData;
        Shared<UserDataWorldChunk> _MultiWorldChunkData;
        Shared<UserDataWorldChunk> _RaidWorldChunkData;
        Shared<UserDataWorldChunk> _RankingWorldChunkData;
        Shared<UserDataWorldChunk> _DefenceRaidWorldChunkData;
        Shared<UserDataQuestTop> _QuestTopData;
        Shared<UserDataOpenQuest> _OpenQuestData;
        Shared<UserDataLargeScaleEventOpenList> _LargeScaleEventOpenListData;

        std::map<int, Shared<UserDataRaidRewardBox>> _RaidRewardDatas;
        Shared<UserDataRaidRewardCount> _RaidRewardCount;
        std::map<int, Shared<UserDataRankingPointRewardBox>> _RankingRewardPointDatas;
        Shared<UserDataRankingPointRewardCount> _RankingPointRewardCount;
        Shared<UserDataRankingRankingReward> _RankingRankingReward;
        Shared<UserDataRankingRanking> _RankingSelfRanking;
        Shared<UserDataRankingRanking> _RankingTotalRanking;

        Shared<UserDataArenaWorldList> _ArenaWorldListData;
        Shared<UserDataArenaArena> _ArenaArenaData;
        Shared<UserDataArenaRewardCount> _ArenaRewardCount;
        Shared<UserDataArenaRewardBox> _ArenaRewardBox;
        Shared<UserDataArenaRewardCount> _ArenaBeforeRewardCount;
        Shared<UserDataArenaRewardBox> _ArenaBeforeRewardBox;
        Shared<UserDataArenaRankingList> _ArenaNowRankingList;
        Shared<UserDataArenaRankingList> _ArenaBeforeRankingList;
        Shared<UserDataArenaRankingPointDetail> _ArenaNowRankingPointDetail;
        Shared<UserDataArenaRankingPointDetail> _ArenaBeforeRankingPointDetail;

        Shared<UserDataDefenceRaidBossList> _DefenceRaidBossList;
        std::vector<Shared<UserDataDefenceRaidBossEntry>> _DefenceRaidBossEntryList;
        Shared<UserDataDefenceRaidBossBeatCountRewardCount> _DefenceRaidBossBeatCountRewardCount;
        Shared<UserDataRaidRewardBox> _DefenceRaidBossBeatCountRewardData;
        Shared<UserDataDefenceRaidBoxList> _RaidBoxList;

        Shared<UserDataGachaShop> _GachaShopData;
        Shared<UserDataChangeItemBox> _ChangeItemData;
        Shared<UserDataLotteryBox> _LotteryData;
        Shared<UserDataMissionBox> _MissionData;
        Shared<UserDataMissionBox> _DailyMissionData;
        Shared<UserDataPanelMissionBox> _PanelMissionData;
        Shared<UserDataPresentBox> _PresentData;
        Shared<UserDataLoginBonus> _LoginBonusData;
        Shared<UserDataConversation> _ConversationData;

        std::vector<Shared<UserDataSharedUser>> _SharedUserDatas;
        std::vector<Shared<UserDataSharedUser>> _RecentSearchedSharedUser;
        engine::DateTime _PermitRequestTimeFriendListFollow;
        engine::DateTime _PermitRequestTimeFriendRecommend;

        // The tree that the quest lists of a category fill, or none. The defence raid's tree is filled by its own
        // requests only, so the event lists never reach it.
        template <class Self>
        static auto WorldChunkOf(Self& cache, QUEST_CATEGORY category) -> decltype(&cache._StoryWorldChunkData)
        {
            switch (category)
            {
            case QUEST_CATEGORY::STORY: return &cache._StoryWorldChunkData;
            case QUEST_CATEGORY::EVENT: return &cache._EventWorldChunkData;
            case QUEST_CATEGORY::DUNGEON_OLD: return &cache._DungeonOldWorldChunkData;
            case QUEST_CATEGORY::MULTI: return &cache._MultiWorldChunkData;
            case QUEST_CATEGORY::RAID: return &cache._RaidWorldChunkData;
            case QUEST_CATEGORY::RANKING: return &cache._RankingWorldChunkData;
            case QUEST_CATEGORY::DUNGEON: return &cache._DungeonWorldChunkData;
            default: return nullptr;
            }
        }
    };

    // Queues a request of this class. Defined in service/RequestQueue.h.
    template <class TPacket>
    Outcome Request(typename TPacket::SendDataFormat send = {},
                    std::function<void(const typename TPacket::ReceiveDataFormat&)> onSuccess = {},
                    ErrorCallback onError = {});
    Outcome _RequestUserDataUpdate(Ref<PacketObject> packet, std::function<void()> on_success, ErrorCallback on_error);
    void UpdateQueue();

    void _UpdateApplyPacket();
    void _CreateApplyPacket();
    void _ResponseApplyPackets();

    Shared<UserDataWorldChunk> _GetWorldChunkData(QUEST_CATEGORY category) const;
    Outcome ReceivePresents(const TextIds& presentIds, PresentCallback onResult);
    Shared<UserDataSharedUser> FindOrAddSharedUser(const std::string& playerId);
    void MergeHelpers(const std::vector<PacketObjectDataSharedPlayer>& helpers);
    void MergeSearchResults(std::vector<PacketObjectDataSharedPlayer> found, int64_t shortId, bool isSuddenMulti);

    Cache _Cache;
    // Open edits, newest first.
    std::vector<Shared<UserDataUser>> _UserDataEdits;
    // Applied edits that the server has not yet accepted, oldest first, and the requests of the oldest.
    std::vector<Shared<UserDataUser>> _UserDataApplies;
    std::vector<Ref<PacketObject>> _PacketApply;
    std::list<PacketData> _Packets;
};
