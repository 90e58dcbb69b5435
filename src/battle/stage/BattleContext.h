#pragma once

#include "core/Core.h"
#include "core/Singleton.h"
#include "masterdata/enums/QuestCategory.h"

#include <cstdint>
#include <string>
#include <vector>

struct BattleDataBase;
struct BattleDataCharacter;
class PacketObjectArenaFinish;
class PacketObjectArenaStart;
class PacketObjectDefenceRaidBossFinish;
class PacketObjectDefenceRaidBossLose;
class PacketObjectDefenceRaidBossStart;
class PacketObjectDefenceRaidQuestFinish;
class PacketObjectDefenceRaidQuestStart;
class PacketObjectDungeonFinish;
class PacketObjectDungeonStart;
class PacketObjectEventquestMultiFinish;
class PacketObjectEventquestMultiStart;
class PacketObjectQuestFinish;
class PacketObjectQuestStart;
class PacketObjectRaidFinish;
class PacketObjectRaidStart;
class PacketObjectRankingQuestFinish;
class PacketObjectRankingQuestStart;
class UserDataCharacter;
class UserDataEquipment;

/// Everything that a battle is set up from. Whoever starts a battle fills one, calls InitUserData and loads the scene.
class BattleContext : public Singleton<BattleContext>
{
public:
    struct PartyMemberInfo
    {
        std::string PlayerId;
        std::string PlayerName;
        Shared<UserDataCharacter> Character;
        std::vector<Shared<UserDataEquipment>> Equipments;
        int64_t ShortId = 0; ///< The owner's, for a borrowed character and in multiplayer.
        bool IsConnectionLost = false;
        /// The member's device never reached the battle: it left, or the server turned its start down, while the
        /// others loaded.
        bool HasMissedBattle = false;
    };

    /// How the computer plays one member in the arena.
    struct AiSettingInfo
    {
        int CommandId = 0;
        int SelectSkillId = 0;
    };

    using BattleDataList = std::vector<Shared<BattleDataCharacter>>;

    // Whatever the category, the stage is built from and reports to this pair.
    Ref<PacketObjectQuestStart> PacketQuestStart;
    Ref<PacketObjectQuestFinish> PacketQuestFinish;

    Ref<PacketObjectDungeonStart> PacketDungeonStart;
    Ref<PacketObjectDungeonFinish> PacketDungeonFinish;
    Ref<PacketObjectEventquestMultiStart> PacketMultiStart;
    Ref<PacketObjectEventquestMultiFinish> PacketMultiFinish;
    Ref<PacketObjectRaidStart> PacketRaidStart;
    Ref<PacketObjectRaidFinish> PacketRaidFinish;
    Ref<PacketObjectRankingQuestStart> PacketRankingStart;
    Ref<PacketObjectRankingQuestFinish> PacketRankingFinish;
    Ref<PacketObjectDefenceRaidBossStart> PacketDefenceRaidBossStart;
    Ref<PacketObjectDefenceRaidBossFinish> PacketDefenceRaidBossFinish;
    Ref<PacketObjectDefenceRaidBossLose> PacketDefenceRaidBossLose;
    Ref<PacketObjectDefenceRaidQuestStart> PacketDefenceRaidQuestStart;
    Ref<PacketObjectDefenceRaidQuestFinish> PacketDefenceRaidQuestFinish;
    Ref<PacketObjectArenaStart> PacketArenaStart;
    Ref<PacketObjectArenaFinish> PacketArenaFinish;

    QUEST_CATEGORY QuestCategory = QUEST_CATEGORY::STORY;
    int WorldId = 0;
    int AreaId = 0;
    int QuestId = 0;
    int PartyNumber = 0;
    bool IsFixedParty = false;
    std::string NpcPlayerName;
    std::vector<PartyMemberInfo> PartyMember;
    std::vector<PartyMemberInfo> NpcPartyMember; ///< The arena opponent's party.
    bool ResumeDataExist = false;
    std::vector<AiSettingInfo> AiSettingList;
    std::vector<AiSettingInfo> NpcAiSettingList;
    std::vector<Shared<BattleDataBase>> UserBaseData;
    BattleDataList PlayerBattleDataCharacterList;
    BattleDataList NpcBattleDataCharacterList;
    bool IsSuddenMulti = false;
    bool IsSuddenMultiHost = false;
    bool IsSuddenMultiSuccess = false;

    /// Whether there is a battle, and of this category.
    static bool IsCategory(QUEST_CATEGORY category);

    /// Builds both sides' battle records from the members.
    void InitUserData();

    void InitBaseData() { UserBaseData.clear(); }
    /// Not called yet: a battle started from a stored context would set this.
    void SetBaseData(Shared<BattleDataBase> data);
    /// Not called yet: a battle started from a stored context would read this.
    Shared<BattleDataBase> GetBaseData(uint32_t userId) const;
    /// Not called yet: the end of a battle started from a stored context would call this.
    void DeleteBaseData(uint32_t userId);

    Shared<BattleDataCharacter> GetPlayerBattleDataCharacter(int index) const;
    Shared<BattleDataCharacter> GetNpcBattleDataCharacter(int index) const;
    /// Not called yet: a count of the party's characters in the battle's data would call this.
    int GetPlayerBattleDataCharacterNum() const { return static_cast<int>(PlayerBattleDataCharacterList.size()); }
    /// Not called yet: a count of the guest characters in the battle's data would call this.
    int GetNpcBattleDataCharacterNum() const { return static_cast<int>(NpcBattleDataCharacterList.size()); }

    /// Always four records; a slot without a member gets an empty one.
    static BattleDataList CreateBattleDataCharacterList(const std::vector<PartyMemberInfo>& members);
    static Shared<BattleDataCharacter> CreateBattleDataCharacter(const PartyMemberInfo& member);
    /// Applies the abilities that grow with the number of like members in the party.
    static void CorrectAbility(const BattleDataList& party);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};
