#pragma once

#include "masterdata/enums/ItemTypes.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/UserDataTag.h"

#include <functional>

struct MasterDataActiveSkillRow;
struct MasterMaterial;
struct SphereCost;
struct PacketObjectDataActiveVipCourse;
struct PacketObjectDataPlayer;
namespace api
{
struct CharacterReply;
struct HomeReply;
struct PartyListReply;
struct SecretNoteListReply;
} // namespace api

// What an edit copy was asked to do: the edit rules fill it in, and the edit's requests are built from it.
struct UserDataPendingEdit
{
    std::string EnchantSkillId;
    std::vector<std::string> EnchantMaterialEquipmentIds;
    std::vector<std::string> SellEquipmentIds;
    std::string BookmarkEquipmentId;
    bool BookmarkIsBookmark = false;
    std::string EvolvedCharacterId;
    int EvolvedMaterialId = 0;
    std::string SphereOpenedCharacterId;
    std::vector<int> SphereOpenedPositions;
    bool SphereOpenedUseSapphire = false;
    std::string BreakLimitCharacterId;
    std::string LimitBreakSphereOpenedCharacterId;
    std::vector<int> LimitBreakSphereOpenedPositions;
    std::string LuckCharacterId;
    int LuchCount = 0;
    std::string HeroPointCharacterId;
    int HeroPointCount = 0;
    std::string DuplicatePointCharacterId;
    int DuplicatePointCount = 0;
    int DuplicatePointRequiredMaterialId = 0;
};

// The player's own state: the live record that the server's answers fill, or a copy of it that a screen is editing.
class UserDataUser
{
public:
    enum class HomeKind
    {
        Normal,
        Tutorial,
        SuddenlyMulti,
    };

    UserDataTag DataTag = UserDataTag::MASTER;
    Shared<UserDataPlayer> player = New<UserDataPlayer>();
    UserDataCharacters characters;
    UserDataEquipments equipments;
    std::vector<UserDataItem> items;
    std::vector<UserDataActiveVipCourse> active_vips;
    std::vector<UserDataParty> parties;
    // The pages of the one character that was asked about last.
    std::vector<UserDataSecretNote> secret_notes;
    std::vector<int> banner_ids;
    std::vector<int> banner_conquest_ids;
    int remain_suddenly_multi_count = 0;
    // An edit copy as it was when the edit began.
    Shared<UserDataUser> backup;

    // Answers of the server.
    void UpdateData(const api::HomeReply& reply, HomeKind kind = HomeKind::Normal);
    void UpdateData(const PacketObjectDataPlayer& reply) { _UpdatePlayerInfo(reply, false); }
    void UpdateData(const std::vector<PacketObjectDataActiveVipCourse>& courses);
    /// Not called yet: no request asks for the party list alone; its answer would come through this.
    void UpdateData(const api::PartyListReply& reply);
    void UpdateData(const api::SecretNoteListReply& reply, const std::string& characterId);
    /// Not called yet: the evolution screen goes through `SetEvolve`; a screen that sent the evolution on its own would
    /// hand its answer to this.
    void UpdateData(const api::CharacterReply& evolved, const std::string& characterId);

    void AddGold(int amount) { player->gold += amount; }
    void AddFreeCoin(int amount) { player->free_coin += amount; }
    // Credits a reward if it is gold or premium currency. Other kinds arrive with the next home answer.
    void AddMoneyReward(MATERIAL_TYPE type, int count);
    void AddItemCount(int materialType, int materialId, int count);

    // A copy that shares nothing with this record.
    Shared<UserDataUser> Copy() const;
    void CreateBackUp() { backup = Copy(); }
    // Takes over what an edit of the applied copy's kind can change.
    void Merge(const UserDataUser& applied);

    // The record holds the loaned party of a sudden multiplayer battle, not the player's own.
    bool IsVirtualData() const { return _IsVirtualData; }
    const std::vector<int>& BannerIds() const { return banner_ids; }
    const std::vector<int>& BannerConquestIds() const { return banner_conquest_ids; }
    const UserDataPendingEdit& Pending() const { return _Pending; }

    // Characters. A text id names an owned character; a number names a master row.
    Shared<UserDataCharacter> GetCharacter(int masterId) const;
    Shared<UserDataCharacter> GetCharacter(const std::string& id) const;
    // The owned character that is any form of this one.
    Shared<UserDataCharacter> GetUserCharacter(int masterId) const;
    Shared<UserDataCharacter> GetHelperCharacter() const;

    // Equipment. A character without a weapon is given one that is not part of `equipments`.
    Shared<UserDataEquipment> GetCharacterWeapon(const std::string& characterId) const;
    UserDataEquipments GetCharacterEquipments(const std::string& characterId) const;
    /// Not called yet: a card that lists a character's passive skills would call this.
    std::vector<UserDataPassiveSkill> GetCharacterPassiveSkills(const std::string& characterId) const;
    Shared<UserDataEquipment> GetEquipment(const std::string& id) const;
    UserDataEquipments GetEquipments() const { return equipments; }
    // The pieces that such a character may wear in a slot of this type.
    UserDataEquipments GetEquipments(EQUIPMENT_TYPE type, JOB_TYPE job, int identityId, int raceId) const;
    void SetAllEquipmentsAsOld() const;

    // Parties. Without a number, the party in use is meant.
    Shared<UserDataCharacter> GetPartyCharacter(int number, int position) const;
    Shared<UserDataCharacter> GetPartyCharacter(int position) const
    {
        return GetPartyCharacter(player->party_number, position);
    }
    // Always one entry for each position; an unfilled one is empty.
    UserDataCharacters GetPartyCharacters(int number) const;
    UserDataCharacters GetPartyCharacters() const { return GetPartyCharacters(player->party_number); }
    /// Not called yet: a list that marks party members would ask this.
    bool IsCharacterInParty(const std::string& characterId) const;
    /// Not called yet: a list that marks party members would ask this.
    bool IsCharacterInParty(const std::string& characterId, int number) const;
    bool IsPartySelectable(int number) const;
    // More than one party is complete.
    bool IsMultiPartySet() const;
    // Every party is full or empty, without repeats, and both the first and the one in use are full.
    bool ValidateParty() const;

    // Items, VIP courses and secret notes.
    int GetItemCount(int materialId) const;
    /// Not called yet: a draw paid with tickets would read this.
    int GetGachaTicketCount(int itemId) const;
    const UserDataActiveVipCourse* GetActivevipById(int articleId) const;
    int GetValidLuckBoostValue() const;
    int GetNoLuckBoostValue(int luck) const;
    const UserDataSecretNote* GetEquippedSecretNote(const std::string& characterId) const;
    const UserDataSecretNote* GetSecretNote(const std::string& characterId, int position) const;

    // Edit rules. Each works only on a copy of its own kind, most only once, and none checks that the player can pay.
    void SetEquipment(const std::string& equipmentId, const std::string& ownerId, int position);
    /// Not called yet: a screen that raises a passive of a piece with spare pieces would call this.
    void SetSynthesis(const std::string& equipmentId, int passiveSkillId, const std::vector<std::string>& materialIds);
    void SetSell(const std::vector<std::string>& equipmentIds);
    void SetBookmark(const std::string& equipmentId);
    void SetPartyCharacter(int number, int position, const std::string& characterId);
    void SetHelperCharacter(const std::string& characterId);
    void SetEvolve(const std::string& characterId, int materialId);
    void SetSphereOpen(const std::string& characterId, const std::vector<int>& sphereIds, bool useSapphire);
    void SetBreakLimit(const std::string& characterId);
    void SetLimitBreakSphereOpen(const std::string& characterId, const std::vector<int>& sphereIds, bool useSapphire);
    void SetLuck(const std::string& characterId, int count);
    void SetHeroPoint(const std::string& characterId, int count);
    void SetDuplicatePoint(const std::string& characterId, int count, int conversionId);

    // Whether this equipment raises the skill by a level.
    static bool SetEquipmentPassiveStrongSkill(const UserDataEquipments& worn, const MasterDataActiveSkillRow& active);
    // How this equipment alters the skill: 0 not at all, 1 by lowering its mana, else the id of the passive skill.
    static int SetEquipmentPassiveSkill(const UserDataEquipments& worn, const MasterDataActiveSkillRow& active);
    // The passive effect that raises a skill, named by its value, by a level.
    static constexpr int SkillLevelUpEffect = 80;
    // Whether a skill has a legendary form that costs less mana. The battle, which knows the forms, fills it when it
    // is loaded; while it is empty no skill has one.
    static inline std::function<bool(int modelId)> HasCheaperLegendaryForm;

    // These three look at the live record, whichever record they are called on. The finders give the spheres that must
    // be opened to reach a position, in opening order.
    static std::vector<int> FindAllUnreleasedSphereIdsToPosition(int position, const std::string& characterId);
    static std::vector<int> FindAllUnreleasedLimitBreakSphereIdsToPosition(int position,
                                                                           const std::string& characterId);
    static bool CheckEnoughRequiredMaterial(int requiredGold,
                                            const std::map<int, Shared<UserDataItem>>& requiredMaterials);

private:
    void _UpdatePlayerInfo(const PacketObjectDataPlayer& received, bool isSuddenlyMulti);
    void RecalculateCharacters();
    bool HoldsSecretNotesOf(const std::string& characterId) const;
    // Warns and answers false unless this is an unused copy of the rule's kind.
    bool CanEdit(const char* rule, UserDataTag kind, bool isUnused = true) const;
    void Pay(const MasterMaterial& cost, int times = 1);
    void Pay(const SphereCost& cost);
    static void _UpHeroPointStatus(UserDataCharacter& character, int count);

    bool _IsVirtualData = false;
    std::string _SecretNoteCharacterId;
    UserDataPendingEdit _Pending;
};
