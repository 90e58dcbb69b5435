// Whatever the battles can hold must stand in some quest that a player can reach, or it never runs: every enemy family,
// every kind of stage object, every way of appearing of every family (set by a quest, or given by the enemy that brings
// the unit into its battle), and at the end of each story world a boss of its own. Every active skill is held by a
// character of the cast.

#include "battle/enemy/boss/em028/Em028.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/assets/Assets.h"
#include "masterdata/AllTables.h"
#include "masterdata/MasterDataTables.h"
#include "tools/check/ContentCheck.h"

#include <regex>

namespace placement_rules
{

constexpr const char* QuestsPath = "server/quests.json";
constexpr const char* CastPath = "server/characters.json";
constexpr int LevelsPerSkill = 10; // an active skill row is its skill id times ten plus its level
constexpr std::string_view StoryKind = "Story";
constexpr size_t FamilyLength = 5;     // "em023" of "em023_01"
constexpr int VariantsPerFamily = 100; // an appear type is its family's number times a hundred plus the variant's

/// A quest as the server hands it out: its kind and the models that its stages place, the last stage's boss apart.
struct PlacedQuest
{
    size_t Row = 0; // in server/quests.json
    int Id = 0;
    std::string Kind;
    std::string FinalBoss;
};

/// What the quests place, by enemy model and by stage object name.
struct Placements
{
    std::vector<PlacedQuest> Quests;
    std::set<std::string> Families;
    std::set<std::pair<std::string, int>> AppearTypes; // by family
    std::set<std::string> ObjectModels;
};

int IntegerAt(const engine::Json& record, std::string_view field)
{
    const engine::Json* value = record.Find(field);
    return value ? static_cast<int>(value->AsInteger()) : 0;
}

std::string EnemyModel(const MasterDataTables& master, int enemyId)
{
    const Shared<MasterDataEnemyRow> enemy = master.EnemyData().GetData(enemyId, true);
    const Shared<MasterDataEnemyInfoRow> info =
        enemy ? master.EnemyDataInfo().GetData(enemy->enemy_info_id, true) : nullptr;
    return info ? info->model_id : std::string();
}

Placements Place(check::ContentCheck& content, const MasterDataTables& master, const engine::Json& quests)
{
    Placements placed;
    for (size_t row = 0; row < quests.Size(); ++row)
    {
        const engine::Json& quest = quests.Items()[row];
        PlacedQuest& entry = placed.Quests.emplace_back();
        entry.Row = row;
        entry.Id = IntegerAt(quest, "id");
        entry.Kind = quest["kind"].AsString();
        const std::vector<engine::Json>& stages = quest["stages"].Items();
        for (const engine::Json& stage : stages)
        {
            const bool isLast = &stage == &stages.back();
            for (const engine::Json& enemy : stage["enemies"].Items())
            {
                // An enemy that the table lacks is refused by the quests' declaration, which the packer holds.
                const std::string model = EnemyModel(master, IntegerAt(enemy, "id"));
                if (model.empty())
                    continue;
                const std::string family = model.substr(0, FamilyLength);
                placed.Families.insert(family);
                const bool isBoss = enemy.Find("is_boss") && enemy["is_boss"].AsBool();
                if (const engine::Json* position = enemy.Find("position"))
                {
                    const int type = IntegerAt(*position, "unit_appear_type");
                    placed.AppearTypes.emplace(family, type);
                    // A way of appearing that the battle does not know, or one of another family, plays the plain
                    // enemy without a word.
                    const bool isKnown =
                        std::ranges::find(AllWaveUnitAppearTypes, static_cast<WaveUnitAppearType>(type)) !=
                        std::end(AllWaveUnitAppearTypes);
                    if (!isKnown)
                        content.ReportRow(QuestsPath, row,
                                          engine::Format("quest {} places {} as the appear type {} "
                                                         "(unit_appear_type), which WaveUnitAppearType lacks",
                                                         entry.Id, model, type));
                    else if (type != 0 && engine::Format("em{:03}", type / VariantsPerFamily) != family)
                        content.ReportRow(QuestsPath, row,
                                          engine::Format("quest {} places {} as the appear type {} "
                                                         "(unit_appear_type), which is another family's",
                                                         entry.Id, model, type));
                }
                if (isLast && isBoss)
                    entry.FinalBoss = model;
            }
            for (const engine::Json& object : stage["objects"].Items())
            {
                if (const Shared<MasterDataOmRow> om = master.OmData().GetData(IntegerAt(object, "id"), true))
                    placed.ObjectModels.insert(om->model_id);
            }
        }
    }
    return placed;
}

/// The stage objects that an enemy brings into its battles itself, named by the bundles that it loads with it.
std::set<std::string> BroughtObjectModels(const check::ContentCheck& content)
{
    static const std::regex objectModel("om[0-9]{4}");
    std::set<std::string> models;
    content.ForEach<CharacterBundle>([&](const std::string&, const CharacterBundle& bundle) {
        for (const Shared<engine::Asset>& asset : bundle.OptionalAssets)
        {
            std::smatch found;
            const std::string path = asset ? asset->AssetPath() : std::string();
            if (std::regex_search(path, found, objectModel))
                models.insert(found.str());
        }
    });
    return models;
}

/// A unit that an enemy brings into its battle itself, named by the bundles that the enemy loads with it, and the way
/// of appearing that the bringer's class gives it.
struct BroughtUnit
{
    std::string_view Bringer;
    WaveUnitAppearType Type;
};
constexpr BroughtUnit BroughtUnits[] = {
    {"em028", Em028::ChildAppearType},
};

/// The ways of appearing of the units that the placed enemies bring: counted only where a placed family's bundle names
/// the brought family's bundle.
void PlaceBroughtUnits(const check::ContentCheck& content, Placements& placed)
{
    content.ForEach<CharacterBundle>([&](const std::string& path, const CharacterBundle& bundle) {
        const std::string bringer = path.substr(path.rfind('/') + 1, FamilyLength);
        if (!placed.Families.contains(bringer))
            return;
        for (const BroughtUnit& unit : BroughtUnits)
        {
            const int number = static_cast<int>(unit.Type);
            const std::string family = engine::Format("em{:03}", number / VariantsPerFamily);
            for (const std::string& name : bundle.OptionalBundleNames)
            {
                if (unit.Bringer == bringer && name.starts_with(family))
                    placed.AppearTypes.emplace(family, number);
            }
        }
    });
}

void CheckFamiliesArePlaced(check::ContentCheck& content, const MasterDataTables& master, const Placements& placed)
{
    std::set<std::string> reported;
    const auto& infos = master.EnemyDataInfo().LDatas;
    for (size_t row = 0; row < infos.size(); ++row)
    {
        const std::string family = infos[row]->model_id.substr(0, FamilyLength);
        if (!placed.Families.contains(family) && reported.insert(family).second)
            content.ReportRow(QuestsPath, master.EnemyDataInfo().Path(), row,
                              engine::Format("no quest places the enemy family {}", family));
    }
}

/// Each way of appearing of an enemy family is a fight of its own, and each must stand in some quest or be given by an
/// enemy that a quest places.
void CheckVariantsArePlaced(check::ContentCheck& content, const MasterDataTables& master, const Placements& placed)
{
    std::map<std::string, size_t> families; // by its first row in the enemy info table
    const auto& infos = master.EnemyDataInfo().LDatas;
    for (size_t row = 0; row < infos.size(); ++row)
        families.emplace(infos[row]->model_id.substr(0, FamilyLength), row);
    for (const WaveUnitAppearType type : AllWaveUnitAppearTypes)
    {
        const int number = static_cast<int>(type);
        const std::string family = engine::Format("em{:03}", number / VariantsPerFamily);
        if (type != WaveUnitAppearType::Default && families.contains(family) &&
            !placed.AppearTypes.contains({family, number}))
            content.ReportRow(
                QuestsPath, master.EnemyDataInfo().Path(), families.at(family),
                engine::Format("neither a quest nor a brought unit places the family {} as its appear type {}", family,
                               number));
    }
}

/// Rows of one name are one kind of object in other colours or lengths; meeting one of them is meeting the kind.
void CheckObjectsArePlaced(check::ContentCheck& content, const MasterDataTables& master, const Placements& placed)
{
    const std::set<std::string> brought = BroughtObjectModels(content);
    std::map<std::string, std::pair<bool, size_t>> metByName; // and the name's first row
    const auto& objects = master.OmData().LDatas;
    for (size_t row = 0; row < objects.size(); ++row)
    {
        auto& [met, first] = metByName.try_emplace(objects[row]->name, false, row).first->second;
        met |= placed.ObjectModels.contains(objects[row]->model_id) || brought.contains(objects[row]->model_id);
    }
    for (const auto& [name, met] : metByName)
    {
        if (!met.first)
            content.ReportRow(QuestsPath, master.OmData().Path(), met.second,
                              engine::Format("no quest places and no enemy brings the stage object {}", name));
    }
}

/// Each world of each course closes on a boss in its last quest's last stage, and no two worlds of a course close on
/// the same family: another element of one boss is the same fight.
void CheckWorldsEndWithBosses(check::ContentCheck& content, const MasterDataTables& master, const Placements& placed)
{
    std::map<int, const PlacedQuest*> lastOfWorld;
    for (const PlacedQuest& quest : placed.Quests)
    {
        const Shared<MasterDataQuestQuestRow> row =
            quest.Kind == StoryKind ? master.QuestQuestData().GetData(quest.Id, true) : nullptr;
        const Shared<MasterDataQuestAreaRow> area = row ? master.QuestAreaData().GetData(row->area_id, true) : nullptr;
        if (!area)
            continue;
        const PlacedQuest*& last = lastOfWorld[area->world_id];
        if (!last || quest.Id > last->Id)
            last = &quest;
    }
    std::map<std::pair<int, std::string>, int> worldOfBoss; // by course and family
    for (const auto& [worldId, quest] : lastOfWorld)
    {
        const Shared<MasterDataQuestWorldRow> world = master.QuestWorldData().GetData(worldId, true);
        if (quest->FinalBoss.empty())
        {
            content.ReportRow(QuestsPath, quest->Row, engine::Format("story world {} ends without a boss", worldId));
            continue;
        }
        const std::string family = quest->FinalBoss.substr(0, FamilyLength);
        const auto [other, isNew] = worldOfBoss.emplace(std::pair(world ? world->cource : 0, family), worldId);
        if (!isNew)
            content.ReportRow(
                QuestsPath, quest->Row,
                engine::Format("story worlds {} and {} both end with the family {}", other->second, worldId, family));
    }
}

void CheckSkillsAreHeld(check::ContentCheck& content, const MasterDataTables& master, const engine::Json& cast)
{
    std::set<int> held;
    for (size_t place = 0; place < cast.Size(); ++place)
    {
        const engine::Json& character = cast.Items()[place];
        // Every hero can be had from the gacha, so one without a skill leaves its player a bare flick.
        if (character["skill_ids"].Items().empty())
            content.ReportRow(CastPath, place,
                              engine::Format("the character {} holds no skill", character["identity_id"].AsInteger()));
        // A skill that the table lacks is refused by the cast's declaration, which the packer holds.
        for (const engine::Json& row : character["skill_ids"].Items())
            held.insert(static_cast<int>(row.AsInteger()) / LevelsPerSkill);
    }
    std::set<int> reported;
    const auto& skills = master.ActiveSkillData().LDatas;
    for (size_t index = 0; index < skills.size(); ++index)
    {
        const Shared<MasterDataActiveSkillRow>& row = skills[index];
        const int skill = row->id / LevelsPerSkill;
        if (!held.contains(skill) && reported.insert(skill).second)
            content.ReportRow(CastPath, master.ActiveSkillData().Path(), index,
                              engine::Format("no character of the cast holds the skill {} ({})", skill, row->name));
    }
}

void CheckPlacements(check::ContentCheck& content)
{
    MasterDataTables master;
    std::string error;
    const auto textAt = [&](const std::string& path) { return content.TextOf(path); };
    const std::optional<engine::Json> quests = engine::Json::Parse(textAt(QuestsPath).value_or(""));
    const std::optional<engine::Json> cast = engine::Json::Parse(textAt(CastPath).value_or(""));
    if (!master.LoadTables(textAt, error) || !quests || !cast)
    {
        content.Report(QuestsPath, "the quests, the cast or the master tables cannot be read: " + error);
        return;
    }
    Placements placed = Place(content, master, *quests);
    PlaceBroughtUnits(content, placed);
    CheckFamiliesArePlaced(content, master, placed);
    CheckVariantsArePlaced(content, master, placed);
    CheckObjectsArePlaced(content, master, placed);
    CheckWorldsEndWithBosses(content, master, placed);
    CheckSkillsAreHeld(content, master, *cast);
}

const check::ContentRule everythingIsPlaced(CheckPlacements);

} // namespace placement_rules
