#pragma once

#include "masterdata/MasterMaterial.h"
#include "masterdata/MasterRows.h"
#include "masterdata/enums/ConversationDefine.h"
#include "masterdata/enums/EventTypes.h"
#include "masterdata/enums/GachaTypes.h"
#include "masterdata/enums/LinkType.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class IMasterDataBase;

#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor)                                              \
    class Class;                                                                                                       \
    struct Class##Row;
#include "masterdata/MasterDataTableList.inc"

/// What opening a set of spheres costs.
struct SphereCost
{
    int Gold = 0;
    /// Orbs and items by id.
    std::map<int, MasterMaterial> Materials;
    int DuplicatePoint = 0;
};

/// All static tables and the look-ups over them. It needs no scene and no player, so the server and the tools use it
/// as it is; the game reaches it as MasterDataSystem. To read a table, include its group's header from tables/.
///
/// A look-up answers missing data with none, 0 or an empty list.
class MasterDataTables
{
public:
    enum class MasterDataType
    {
#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor) slot,
#include "masterdata/MasterDataTableList.inc"
        MAX
    };

    /// Gives the text of the table file at an asset path, or nothing if there is none.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;
    using Ids = std::vector<int>;
    /// Added HP, attack, magic and defence, in that order.
    using SphereParameters = std::array<int, 4>;
    using SecretNoteLots = MasterRows<MasterDataCharacterSecretNoteLotRow>;
    using Conversations = MasterRows<MasterDataConversationInfoRow>;
    using LoginBonusRewards = MasterRows<MasterDataLoginBonusRewardGroupRow>;

    /// Starts with empty tables, and becomes the current set if there is none.
    MasterDataTables();
    ~MasterDataTables();
    MasterDataTables(const MasterDataTables&) = delete;
    MasterDataTables& operator=(const MasterDataTables&) = delete;

    /// The set through which rows find the rows that they name. Throws if none exists.
    static MasterDataTables& Current();

    /// Replaces every table by an empty one, and makes this the current set.
    void ResetTables();
    /// Reads every table in order and makes this the current set. Stops at the first that fails and names it.
    bool LoadTables(const TextSource& source, std::string& error);
    const std::vector<std::unique_ptr<IMasterDataBase>>& AllTables() const { return _MasterDataArray; }

    // For each table, the table itself (`ItemData()`) and its rows in file order (`Item()`).
#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor)                                              \
    Class& tableAccessor() const;                                                                                      \
    const MasterRows<Class##Row>& listAccessor() const;
#include "masterdata/MasterDataTableList.inc"

    // Characters, ranks and equipment.
    Shared<MasterDataCharacterRow> GetEvolvedCharacter(int characterId) const;
    int GetCharacterLevelMaxLevelFromCharacterId(int characterId) const;
    int GetCharacterLevelMaxLevel(int levelCategory) const;
    Shared<MasterDataCharacterLevelRow> GetCharacterLevelByLevel(int levelCategory, int level,
                                                                 bool noWarning = false) const;
    int GetCharacterEvolveRequiredGold(int characterId) const;
    MasterRows<MasterDataCharacterEvolveRequiredMaterialRow> GetCharacterEvolveRequiredMaterials(int characterId) const;
    /// The row with the lowest id among the levels of the same skill.
    /// Not called yet: a list of a character's first skills would call this.
    Shared<MasterDataActiveSkillRow> GetCharacterSkillLevel1(const Shared<MasterDataActiveSkillRow>& data) const;
    Shared<MasterDataCharacterLuckRequiredMaterialRow> GetCharacterLuckRequiredMaterials(int luckCount,
                                                                                         bool noWarning = false) const;
    /// The cut-in of the highest level that `skillLevel` has reached.
    Shared<MasterDataCharacterCutinDemoRow> GetCharacterCutinDemo(int characterId, int skillId, int skillLevel) const;
    SecretNoteLots GetCharacterSecretNoteLots(int characterId) const;
    /// Adds the entries to the two maps by position; one that grants both counts as a skill.
    void CreateCharacterSecretNoteLotDictionary(const SecretNoteLots& lots, std::map<int, SecretNoteLots>& magic,
                                                std::map<int, SecretNoteLots>& abilities) const;
    MasterRows<MasterDataCharacterSecretNoteMaterialRow> GetCharacterSecretNoteMaterialList(int lotId) const;
    int GetEquipmentRequiredGold(int identityId) const;
    MasterRows<MasterDataEquipmentRequiredMaterialRow> GetEquipmentRequiredMaterials(int identityId, int rare) const;
    MasterRows<MasterDataEquipmentAbstractInfoRow> GetEquipmentAbstractInfosByEquipmentId(int equipmentId) const;
    Shared<MasterDataRankRow> GetRankByRank(int rank, bool noWarning = false) const;
    int GetMaxRank() const;

    // The sphere board. An id that is listed twice counts twice.
    MasterRows<MasterDataCharacterSphereRow> FindAllSpheresByCharacterIdentityId(int identityId) const;
    Shared<MasterDataCharacterSphereRow> FindSphereByPosition(int identityId, int position) const;
    MasterRows<MasterDataCharacterSphereEffectRow> FindAllSphereEffectsBySphereId(int sphereId) const;
    /// The skills that the spheres grant, in table order.
    MasterRows<MasterDataCharacterSphereEffectRow> FindAllSphereSkillsBySphereIds(const Ids& sphereIds) const;
    /// The skills, abilities and materials that the spheres grant, in the order of the ids.
    MasterRows<MasterDataCharacterSphereEffectRow> FindAllObtainmentSphereEffectsBySphereIds(
        const Ids& sphereIds) const;
    SphereParameters CalculateSphereParameterBySphereIds(const Ids& sphereIds) const;
    MasterRows<MasterDataCharacterSphereRequiredMaterialBaseRow> FindAllSphereRequiredMaterialBases(
        int effectType, int effectValue, int costLevel) const;
    Shared<MasterDataCharacterSphereRequiredCoinBaseRow> FindAllSphereRequiredCoinBases(int effectType, int effectValue,
                                                                                        int costLevel) const;
    SphereCost CalculateSphereCost(const Ids& sphereIds) const;
    int CalculateSphereRequiredGoldBySphereIds(const Ids& sphereIds) const;

    // The limit-break board.
    MasterRows<MasterDataCharacterLimitBreakSphereRow> FindAllLimitBreakSpheresByCharacterIdentityId(
        int identityId) const;
    Shared<MasterDataCharacterLimitBreakSphereRow> FindLimitBreakSphereByPosition(int identityId, int position) const;
    /// Not called yet: a sphere board that loads all its spheres at once would call this.
    MasterRows<MasterDataCharacterLimitBreakSphereRow> FindAllLimitBreakSpheresBySphereIds(const Ids& sphereIds) const;
    MasterRows<MasterDataCharacterLimitBreakSphereEffectRow> FindAllLimitBreakSphereEffectsBySphereId(
        int sphereId) const;
    /// Not called yet: a sphere board that loads all its skills at once would call this.
    MasterRows<MasterDataCharacterLimitBreakSphereEffectRow> FindAllLimitBreakSphereSkillsBySphereIds(
        const Ids& sphereIds) const;
    MasterRows<MasterDataCharacterLimitBreakSphereEffectRow> FindAllObtainmentLimitBreakSphereEffectsBySphereIds(
        const Ids& sphereIds) const;
    SphereParameters CalculateLimitBreakSphereParameterBySphereIds(const Ids& sphereIds) const;
    MasterRows<MasterDataCharacterLimitBreakSphereRequiredMaterialBaseRow> FindAllLimitBreakSphereRequiredMaterialBases(
        const MasterDataCharacterLimitBreakSphereEffectRow& effect) const;
    SphereCost CalculateLimitBreakSphereCost(const Ids& sphereIds) const;
    /// Ignores the spheres' own prices, so it can exceed what CalculateLimitBreakSphereCost charges.
    int CalculateLimitBreakSphereRequiredDuplicatePointBySphereIds(const Ids& sphereIds) const;
    /// The duplicate points that a character's whole board can use.
    int CalculateDuplicatePointMax(int characterId) const;

    // Gacha, shop and banners.
    GACHA_TYPE GetGachaV2GachaTypeByIdentityId(int identityId) const;
    bool GetGachaV2IsPaidOnlyByIdentityId(int identityId) const;
    MasterRows<MasterDataGachaV2GachaRow> GetGachaV2GachaDataByIdentityId(int identityId) const;
    Shared<MasterDataGachaV2GachaNormalRow> GetGachaV2GachaNormalData(int gachaId) const;
    Shared<MasterDataGachaV2GachaStepRow> GetGachaV2GachaStepData(int gachaId, int step) const;
    MasterRows<MasterDataGachaV2GachaTopRow> GetGachaV2GachaTopDataByIdentityId(int identityId) const;
    Shared<MasterDataGachaV2GachaInfoRow> GetGachaV2GachaInfoByIdentityId(int identityId) const;
    MasterRows<MasterDataGachaV2GachaAddRewardRow> GetGachaV2GachaAddRewards(int addGroupId) const;
    Shared<MasterDataShopProductRow> GetShopProductByProductId(const std::string& productId) const;
    MasterRows<MasterDataBannerBannerRow> GetBannerByPosition(BANNER_POSITION position,
                                                              const Ids& serverAllowedIds) const;
    MasterRows<MasterDataBannerConquestRow> GetBannerConquest(const Ids& serverAllowedIds) const;

    // Quests, dungeons, events and their rewards.
    /// Not called yet: an event quest that opens on a condition would read this.
    MasterRows<MasterDataEventQuestConditionRow> GetEventQuestCondition() const;
    /// Not called yet: a dungeon quest that opens on a condition would read this.
    MasterRows<MasterDataDungeonQuestConditionRow> GetDungeonQuestCondition() const;
    /// Not called yet: an event world that opens on a condition would read this.
    MasterRows<MasterDataEventTimeConditionRow> GetEventWorldCondition() const;
    Shared<MasterDataQuestWorldRow> GetQuestWorldByIdentityAndDifficulty(int identity, int difficulty,
                                                                         bool noWarning = false) const;
    Shared<MasterDataDungeonRow> GetDungeonDataByQuestId(int questId) const;
    MasterRows<MasterDataQuestRewardGroupRow> GetQuestRewardGroup(int groupId) const;
    MasterRows<MasterDataEventQuestRewardGroupRow> GetEventQuestRewardGroup(int groupId) const;
    MasterRows<MasterDataDungeonRewardGroupRow> GetDungeonRewardGroup(int groupId) const;
    /// The first candidate of a draw; a blank row, never none, if the draw has no candidates.
    Shared<MasterDataDungeonRewardLotGroupRow> GetDungeonRewardLotGroup(int lotId) const;
    MasterRows<MasterDataQuestJobRestrictionGroupRow> GetQuestJobRestrictionListByJobGroupId(int groupId) const;
    MasterRows<MasterDataQuestRaceRestrictionGroupRow> GetQuestRaceRestrictionListByJobGroupId(int groupId) const;
    MasterRows<MasterDataRaidPointRewardRow> GetRaidPointRewardDatas(int raidId,
                                                                     RAID_POINT_REWARD_TYPE rewardType) const;
    MasterRows<MasterDataRankingPointRewardRow> GetRankingPointRewardDatas(int vsraidId) const;
    int64_t GetRaidInfoMaxPointByWorldId(int worldId) const;
    int64_t GetRankingInfoMaxPointByWorldId(int worldId) const;
    Shared<MasterDataDefenceRaidDefenceRaidRow> GetDefenceRaidDefenceRaidByWorldId(int worldId) const;
    MasterRows<MasterDataBoxBoxRow> GetBoxBoxByDefenceRaidId(int raidId) const;
    MasterRows<MasterDataBoxBoxLotRow> GetBoxBoxLotListByLotId(int lotId) const;
    /// Not called yet: a box draw shown by its lot would read this.
    Shared<MasterDataBoxBoxLotRow> GetBoxBoxLotById(int id) const;
    Shared<MasterDataBoxBoxGroupRow> GetBoxBoxGroupByGroupId(int groupId) const;
    MasterRows<MasterDataArenaRankRow> GetArenaRankByRankGroupId(int rankGroupId) const;
    LoginBonusRewards GetLoginBonusRewardList(int groupId) const;
    LoginBonusRewards GetLoginBonusRewardListByDay(int groupId, int day) const;
    /// The rewards of the page of `pageLength` days, counted from day 1, that holds `day`.
    LoginBonusRewards GetLoginBonusRewardLimitedRangeList(int groupId, int day, int pageLength) const;

    // Messages, help, the picture book and conversations.
    MasterRows<MasterDataBossMessageRow> GetBossMessage(int sceneId) const;
    MasterRows<MasterDataBossMessageInfoRow> GetBossMessageInfo(bool isEventQuest, int questId, int stageNumber) const;
    MasterRows<MasterDataTutorialMessageRow> GetTutorialMessage(int sceneId) const;
    /// Not called yet: a tutorial that shows a scene's messages would call this.
    MasterRows<MasterDataTutorialMessageInfoRow> GetTutorialMessageInfo(int sceneId) const;
    MasterRows<MasterDataHelpHelpRow> GetHelpDataSortedByViewposition() const;
    /// Tips have no view position: they come in table order.
    /// Not called yet: a tips list in its display order would read this.
    MasterRows<MasterDataTipsTipsRow> GetTipsDataSortedByViewposition() const;
    Shared<MasterDataCharacterRow> GetCharacterByBookId(int bookId) const;
    Shared<MasterDataEquipmentRow> GetEquipmentByBookId(int bookId) const;
    Shared<MasterDataEnemyInfoRow> GetEnemyInfoByBookId(int bookId) const;
    MasterRows<MasterDataBookBookRow> GetVisibleBookDataByType(MATERIAL_TYPE type) const;
    Shared<MasterDataBookBookRow> GetBookDataByBookId(MATERIAL_TYPE type, int bookId) const;
    MasterRows<MasterDataBookBookVoiceRow> GetBookVoiceDataByBookId(MATERIAL_TYPE type, int bookId) const;
    Shared<MasterDataLinkLinkRow> GetLinkDataByLinkType(LINK_TYPE type) const;
    MasterRows<MasterDataChangeItemRequireMaterialsRow> GetChangeItemRequireMaterials(int changeItemId) const;
    Conversations GetConversationListById(CONVERSATION_DEFINE::CALL_TYPE callType) const;
    Conversations GetConversationBattleListById(CONVERSATION_DEFINE::QUEST_CATEGORY category, int questTargetId) const;
    Conversations GetDefenseRaidConversationListById(int worldId, int bossLevel) const;
    Conversations GetRaidRewardConversationListById(int worldId, const std::vector<int64_t>& rewardPoints) const;

private:
    void CreateTables();

    std::vector<std::unique_ptr<IMasterDataBase>> _MasterDataArray;
};
