/*
 * Holds the data a battle is fought with and turns party members into the records that the battle
 * reads. InitUserData builds the player and NPC lists, one record for each of four slots, and
 * corrects their abilities once the lists are complete. Each record is filled from the member's
 * character, equipment and master data. Base data is kept apart, in a list searched by user id.
 * The object outlives scene changes, and gives up its request packets when destroyed.
 */
#include "battle/stage/BattleContext.h"

#include "battle/framework/records/BattleDataCharacter.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/requests/ArenaRequests.h"
#include "net/api/requests/DefenceRaidRequests.h"
#include "net/api/requests/QuestRequests.h"
#include "net/api/requests/RaidRequests.h"
#include "net/api/requests/RankingRequests.h"
#include "net/multi/MultiManager.h"
#include "userdata/UserDataCharacter.h"
#include "userdata/UserDataEquipment.h"

#include <algorithm>

REFLECT(BattleContext, engine::Component);

namespace battle_context
{
constexpr size_t PartySize = 4;

// Answers null for an index outside the list, including before the list is built. A slot without a
// character still has a blank record, so a non-null answer does not mean that someone is there.
Shared<BattleDataCharacter> EntryAt(const BattleContext::BattleDataList& party, int index)
{
    return index >= 0 && index < std::ssize(party) ? party[index] : nullptr;
}

/// 0 without one; the character then fights with its job's basic weapon.
int WeaponIdOf(const BattleContext::PartyMemberInfo& member)
{
    for (const Shared<UserDataEquipment>& equipment : member.Equipments)
    {
        if (equipment->position == EQUIPMENT_POSITION::WEAPON)
            return equipment->equipment_id;
    }
    return 0;
}

// Skill i goes to slot i. When its master row is missing, that slot keeps its initial value and
// later skills do not move up; skills beyond the record's slots are dropped.
void CopyPassiveSkills(const BattleContext::PartyMemberInfo& member, BattleDataCharacter& record)
{
    const std::vector<UserDataPassiveSkill> skills = PassiveSkillsOf(member.Equipments);
    for (size_t i = 0; i < std::min(skills.size(), record.passiveSkillId.size()); ++i)
    {
        if (const auto row = MasterDataSystem::Instance()->PassiveSkillData().GetData(skills[i].skill_id))
        {
            record.passiveSkillId[i] = row->effect_id;
            // The strength comes from the user's own skill, whereas CopyAbilities takes it from
            // the master row.
            record.passiveSkillValue[i] = skills[i].effect_value;
        }
    }
}

void CopyAbilities(const UserDataCharacter& character, BattleDataCharacter& record)
{
    for (size_t i = 0; i < std::min(character.abilities.size(), record.abilitySkillId.size()); ++i)
    {
        if (const auto row = MasterDataSystem::Instance()->AbilityData().GetData(character.abilities[i].ability_id))
        {
            record.abilitySkillId[i] = row->effect_id;
            record.abilitySkillValue[i] = row->effect_value;
        }
    }
}

void CopyActiveSkills(const UserDataCharacter& character, BattleDataCharacter& record)
{
    // Sorted in a copy, as the character is read-only here. Positions give the order, not the
    // slot: skills at positions 1 and 3 fill slots 0 and 1.
    std::vector<UserDataActiveSkill> skills = character.active_skills;
    std::ranges::stable_sort(skills, {}, &UserDataActiveSkill::position);
    for (size_t i = 0; i < std::min(skills.size(), record.activeSkillId.size()); ++i)
        record.activeSkillId[i] = skills[i].skill_id;
}

/// Lets the request system reclaim the requests.
template <class... Packets>
void Release(Ref<Packets>&... packets)
{
    const auto release = [](auto& packet) {
        // The mark must be set before the reference is dropped, since the packet is reached
        // through it. Requests that were never made are null and are passed over.
        if (packet)
            packet->IsUsed = true;
        packet = nullptr;
    };
    (release(packets), ...);
}
} // namespace battle_context

bool BattleContext::IsCategory(QUEST_CATEGORY category)
{
    // Answers false while no context exists, so callers need not check for one.
    return Instance() && Instance()->QuestCategory == category;
}

void BattleContext::OnCreated()
{
    Singleton::OnCreated();
    // Lets data prepared in one scene still be there when the next is loaded.
    GetNode()->KeepAcrossScenes();
}

void BattleContext::OnDestroyed()
{
    battle_context::Release(PacketQuestStart, PacketQuestFinish, PacketDungeonStart, PacketDungeonFinish,
                            PacketMultiStart, PacketMultiFinish, PacketRaidStart, PacketRaidFinish, PacketRankingStart,
                            PacketRankingFinish, PacketDefenceRaidQuestStart, PacketDefenceRaidQuestFinish,
                            PacketDefenceRaidBossStart, PacketDefenceRaidBossFinish, PacketDefenceRaidBossLose,
                            PacketArenaStart, PacketArenaFinish);
    Singleton::OnDestroyed();
}

void BattleContext::InitUserData()
{
    InitBaseData();
    PlayerBattleDataCharacterList = CreateBattleDataCharacterList(PartyMember);
    NpcBattleDataCharacterList = CreateBattleDataCharacterList(NpcPartyMember);
    // Works on the finished lists, so it has to follow their creation.
    CorrectAbility(PlayerBattleDataCharacterList);
    CorrectAbility(NpcBattleDataCharacterList);
}

// Nulls are turned away because the lookup and the deletion read each entry without a check. An
// entry with the same user id is not replaced: GetBaseData would go on answering the older one, so
// delete it first.
void BattleContext::SetBaseData(Shared<BattleDataBase> data)
{
    if (data)
        UserBaseData.push_back(std::move(data));
}

Shared<BattleDataBase> BattleContext::GetBaseData(uint32_t userId) const
{
    for (const Shared<BattleDataBase>& data : UserBaseData)
    {
        if (data->userId == userId)
            return data;
    }
    return nullptr;
}

void BattleContext::DeleteBaseData(uint32_t userId)
{
    // Removes every entry of that user, not just the first that GetBaseData would find.
    std::erase_if(UserBaseData, [userId](const Shared<BattleDataBase>& data) { return data->userId == userId; });
}

Shared<BattleDataCharacter> BattleContext::GetPlayerBattleDataCharacter(int index) const
{
    return battle_context::EntryAt(PlayerBattleDataCharacterList, index);
}

Shared<BattleDataCharacter> BattleContext::GetNpcBattleDataCharacter(int index) const
{
    return battle_context::EntryAt(NpcBattleDataCharacterList, index);
}

BattleContext::BattleDataList BattleContext::CreateBattleDataCharacterList(const std::vector<PartyMemberInfo>& members)
{
    BattleDataList party;
    // Short parties are filled up with blank members, so an index is the same as a party slot: two
    // members give two filled records and two blank ones. Members past the fourth are left out.
    for (size_t slot = 0; slot < battle_context::PartySize; ++slot)
        party.push_back(CreateBattleDataCharacter(slot < members.size() ? members[slot] : PartyMemberInfo{}));
    return party;
}

Shared<BattleDataCharacter> BattleContext::CreateBattleDataCharacter(const PartyMemberInfo& member)
{
    using namespace battle_context;
    const auto record = New<BattleDataCharacter>();
    // An empty slot gets a record with its initial values rather than null, which keeps the list
    // free of gaps.
    if (!member.Character)
        return record;

    const UserDataCharacter& character = *member.Character;
    record->shortId = member.ShortId;
    // The user id is looked up from the short id through the multiplayer manager, and is 0 when
    // there is none.
    record->userId = MultiManager::Instance() ? MultiManager::Instance()->getUserId(member.ShortId) : 0;
    record->characterId = character.character_id;
    record->equipmentId = WeaponIdOf(member);
    record->level = character.level;
    record->hpTotal = character.hp.Total();
    record->atkTotal = character.atk.Total();
    record->magicTotal = character.magic.Total();
    record->defenceTotal = character.defence.Total();
    record->luck = character.luck;
    record->isBrave = character.is_break;
    // These three write into the record's fixed slots and leave any they do not fill at their
    // initial values.
    CopyPassiveSkills(member, *record);
    CopyAbilities(character, *record);
    CopyActiveSkills(character, *record);
    return record;
}
