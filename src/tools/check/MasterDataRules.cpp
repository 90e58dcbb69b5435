// The master tables must load, use only fields that exist, and name only rows that exist.

#include "engine/assets/Assets.h"
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "tools/check/ContentCheck.h"

namespace master_data_rules
{

/// A field whose value, unless it is 0 or less, must occur in a field of another table.
struct Link
{
    const char* Table;
    const char* Field;
    const char* Target;
    const char* TargetField = "id";
};

/// Tables go by their class names without the common prefix.
constexpr Link Links[] = {
    {"Character", "identity_id", "CharacterIdentity"},
    {"Character", "evolve_character_id", "Character"},
    {"Character", "default_weapon_id", "Equipment"},
    {"Character", "level_category", "CharacterLevel", "level_category"},
    {"CharacterEvolveRequiredMaterial", "character_id", "Character"},
    {"CharacterCutinDemo", "character_id", "Character"},
    {"CharacterSphere", "identity_id", "CharacterIdentity"},
    {"CharacterSphereEffect", "master_sphere_id", "CharacterSphere"},
    {"CharacterSphereEffect", "master_skill_id", "ActiveSkill"},
    {"CharacterSphereEffect", "master_ability_id", "Ability"},
    {"CharacterSphereRequiredMaterial", "master_sphere_id", "CharacterSphere"},
    {"CharacterLimitBreakCharacter", "identity_id", "CharacterIdentity"},
    {"CharacterLimitBreakSphere", "identity_id", "CharacterIdentity"},
    {"CharacterLimitBreakSphereEffect", "master_sphere_id", "CharacterLimitBreakSphere"},
    {"CharacterLimitBreakSphereEffect", "master_skill_id", "ActiveSkill"},
    {"CharacterLimitBreakSphereEffect", "master_ability_id", "Ability"},
    {"CharacterSecretNoteCharacter", "secret_note_group_id", "CharacterSecretNoteGroup", "group_id"},
    {"CharacterSecretNoteGroup", "secret_note_lot_lot_id", "CharacterSecretNoteLot", "lot_id"},
    {"CharacterSecretNoteLot", "active_skill_id", "ActiveSkill"},
    {"CharacterSecretNoteLot", "ability_id", "Ability"},
    {"EquipmentAbstractInfo", "equipment_id", "Equipment"},
    {"EquipmentAbstractInfo", "passive_skill_id", "PassiveSkill"},
    {"EquipmentLimit", "equipment_id", "Equipment"},
    {"PassiveSkill", "effect_id", "AbilityParam"},
    {"Ability", "effect_id", "AbilityParam"},

    {"Enemy", "enemy_info_id", "EnemyInfo"},
    {"BossMessageInfo", "scene_id", "BossMessage", "scene_id"},
    {"QuestWorld", "pre_world_id", "QuestWorld"},
    {"QuestArea", "world_id", "QuestWorld"},
    {"QuestArea", "pre_area_id", "QuestArea"},
    {"QuestQuest", "area_id", "QuestArea"},
    {"QuestQuest", "pre_quest_id", "QuestQuest"},
    {"QuestQuest", "reward_group_id", "QuestRewardGroup", "group_id"},
    {"QuestQuest", "first_reward_group_id", "QuestRewardGroup", "group_id"},
    {"QuestQuest", "restriction_id", "QuestRestriction"},
    {"EventQuestArea", "world_id", "QuestEventWorld"},
    {"QuestEventQuest", "world_id", "QuestEventWorld"},
    {"QuestEventQuest", "pre_quest_id", "QuestEventQuest"},
    {"QuestEventQuest", "reward_group_id", "EventQuestRewardGroup", "group_id"},
    {"QuestEventQuest", "first_reward_group_id", "EventQuestRewardGroup", "group_id"},
    {"QuestEventQuest", "restriction_id", "QuestRestriction"},
    {"Dungeon", "world_id", "DungeonWorld"},
    {"Dungeon", "pre_quest_id", "Dungeon"},
    {"Dungeon", "new_reward_group_id", "DungeonRewardGroup", "group_id"},
    {"Dungeon", "restriction_id", "QuestRestriction"},
    {"DungeonRewardGroup", "dungeon_new_reward_lot_lot_id", "DungeonRewardLotGroup", "lot_id"},
    {"QuestRestriction", "job_restriction_group_id", "QuestJobRestrictionGroup", "job_restriction_group_id"},
    {"QuestRestriction", "race_restriction_group_id", "QuestRaceRestrictionGroup", "race_restriction_group_id"},

    {"RaidInfo", "world_id", "RaidQuestWorld"},
    {"RaidQuest", "raid_id", "RaidInfo"},
    {"RaidPointReward", "raid_id", "RaidInfo"},
    {"RankingInfo", "world_id", "RankingQuestWorld"},
    {"RankingQuest", "vsraid_id", "RankingInfo"},
    {"RankingPointReward", "vsraid_id", "RankingInfo"},
    {"DefenceRaidDefenceRaid", "world_id", "DefenceRaidQuestWorld"},
    {"DefenceRaidQuest", "defence_raid_id", "DefenceRaidDefenceRaid"},
    {"BoxBox", "box_group_group_id", "BoxBoxGroup", "group_id"},
    {"BoxBoxGroup", "box_lot_lot_id", "BoxBoxLot", "lot_id"},
    {"ArenaInfo", "world_id", "ArenaQuestWorld"},
    {"ArenaInfo", "rank_group_id", "ArenaRank", "rank_group_id"},
    {"ArenaQuest", "vsplayer_id", "ArenaInfo"},

    {"ShopContent", "article_id", "ShopArticle"},
    {"GachaV2GachaNormal", "gacha_id", "GachaV2Gacha"},
    {"GachaV2GachaStep", "gacha_id", "GachaV2Gacha"},
    {"GachaV2GachaTop", "character_id", "Character"},
    {"MissionMissionReward", "mission_id", "MissionMission"},
    {"DailyMissionDailyMissionReward", "mission_id", "DailyMissionDailyMission"},
    {"PanelMissionMissionReward", "mission_id", "PanelMissionMission"},
    {"LoginBonusLoginBonus", "reward_group_id", "LoginBonusRewardGroup", "group_id"},
    {"ChangeItemRequireMaterials", "change_item_id", "ChangeItemChangeItem"},
};

/// A table with its rows as plain records, so that fields can be read by name.
struct Table
{
    std::string Path;
    engine::Json BlankRow;
    std::vector<engine::Json> Rows;
};

using TablesByName = std::map<std::string, Table>;

template <class Row>
void AddTable(TablesByName& tables, const MasterDataBase<Row>& source)
{
    constexpr std::string_view Prefix = "MasterData";
    Table& table = tables[source.Name().substr(Prefix.size())];
    table.Path = source.Path();
    table.BlankRow = engine::ToJson(Row());
    for (const Shared<Row>& row : source.LDatas)
        table.Rows.push_back(engine::ToJson(*row));
}

TablesByName Describe(const MasterDataTables& master)
{
    TablesByName tables;
#define MASTER_TABLE(slot, Class, path, key, tableAccessor, listAccessor) AddTable(tables, master.tableAccessor());
#include "masterdata/MasterDataTableList.inc"
    return tables;
}

int NumberOf(const engine::Json& row, const std::string& field)
{
    const engine::Json* value = row.Find(field);
    if (!value)
        throw std::logic_error("A link names the unknown field " + field);
    int number = 0;
    engine::FromJson(*value, number);
    return number;
}

/// The loader skips fields that it does not know, which would hide a misspelt one.
void CheckFieldNames(check::ContentCheck& content, const Table& table)
{
    const engine::Json file = *engine::Json::Parse(*content.TextOf(table.Path));
    for (size_t row = 0; row < file.Size(); ++row)
    {
        for (const std::string& name : file.Items()[row].Find("fields")->Keys())
        {
            if (name != "id" && !table.BlankRow.Find(name))
                content.ReportRow(table.Path, row, engine::Format("its rows have no field \"{}\"", name));
        }
    }
}

void CheckLink(check::ContentCheck& content, const TablesByName& tables, const Link& link)
{
    std::set<int> known;
    for (const engine::Json& row : tables.at(link.Target).Rows)
        known.insert(NumberOf(row, link.TargetField));

    const Table& table = tables.at(link.Table);
    for (size_t row = 0; row < table.Rows.size(); ++row)
    {
        if (const int id = NumberOf(table.Rows[row], link.Field); id > 0 && !known.contains(id))
            content.ReportRow(table.Path, row, engine::Format("{} {} is not in {}", link.Field, id, link.Target));
    }
}

bool MaterialExists(const MasterDataTables& master, MATERIAL_TYPE type, int id)
{
    switch (type)
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: return master.ItemData().Contains(id);
    case MATERIAL_TYPE::EQUIPMENT: return master.EquipmentData().Contains(id);
    case MATERIAL_TYPE::CHARACTER: return master.CharacterData().Contains(id);
    default: return true;
    }
}

void CheckMaterials(check::ContentCheck& content, const MasterDataTables& master, const Table& table)
{
    if (!table.BlankRow.Find("material_type") || !table.BlankRow.Find("material_id"))
        return;
    for (size_t row = 0; row < table.Rows.size(); ++row)
    {
        const int type = NumberOf(table.Rows[row], "material_type");
        const int id = NumberOf(table.Rows[row], "material_id");
        if (!MaterialExists(master, static_cast<MATERIAL_TYPE>(type), id))
            content.ReportRow(table.Path, row, engine::Format("there is no material {} of type {}", id, type));
    }
}

void CheckMasterData(check::ContentCheck& content)
{
    MasterDataTables master;
    std::string error;
    if (!master.LoadTables([&](const std::string& path) { return content.TextOf(path); }, error))
    {
        content.Report("master_data", error);
        return;
    }

    const TablesByName tables = Describe(master);
    for (const auto& [name, table] : tables)
    {
        CheckFieldNames(content, table);
        CheckMaterials(content, master, table);
    }
    for (const Link& link : Links)
        CheckLink(content, tables, link);
}

const check::ContentRule masterDataHoldsTogether(CheckMasterData);

} // namespace master_data_rules
