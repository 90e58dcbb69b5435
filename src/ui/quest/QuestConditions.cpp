#include "ui/quest/QuestConditions.h"

#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"

namespace quest_conditions
{
using namespace quest_screens;

static void AddStoryQuest(std::vector<Line>& lines, int questId)
{
    const auto quest = Master().QuestQuestData().GetData(questId);
    const auto area = quest ? Master().QuestAreaData().GetData(quest->area_id) : nullptr;
    if (!area)
        return;
    // The player's lists hold only the quests that have opened.
    const auto reached = Users()->GetStoryWorldChunkData()->GetArea(area->world_id, area->id);
    const auto played = reached ? records::Find(reached->Quests, &UserDataQuest::quest_id, questId) : nullptr;
    lines.push_back({"ストーリークエストの\n" + quest->name + "をクリア", played && played->is_clear()});
}

static void AddMaterial(std::vector<Line>& lines, const MasterMaterial& needed)
{
    const auto addOwned = [&](const char* kind, int64_t owned) {
        lines.push_back({fmt::format("{}の{}を\n{}個所持", kind, needed.Name(), needed.count), owned >= needed.count});
    };
    switch (needed.MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: addOwned("アイテム", User().GetItemCount(needed.material_id)); break;
    case MATERIAL_TYPE::EQUIPMENT:
        addOwned("装備", std::ranges::count(User().equipments, needed.material_id, &UserDataEquipment::equipment_id));
        break;
    case MATERIAL_TYPE::GOLD:
        lines.push_back({fmt::format("ゴールドを{}ゴールド所持", needed.count), User().player->gold >= needed.count});
        break;
    default: break;
    }
}

std::vector<Line> Describe(const MasterDataEventQuestConditionRow& condition)
{
    std::vector<Line> lines;
    if (condition.rank >= 1)
        lines.push_back(
            {fmt::format("プレイヤーランクが{}以上", condition.rank), User().player->rank >= condition.rank});
    if (condition.normal_quest_id >= 1)
        AddStoryQuest(lines, condition.normal_quest_id);
    AddMaterial(lines, condition);
    return lines;
}

bool IsMet(const MasterDataEventQuestConditionRow& condition)
{
    return std::ranges::all_of(Describe(condition), &Line::IsMet);
}

bool IsStoryWorldClear(int worldId)
{
    const auto story = Users()->GetStoryWorldChunkData();
    return story && story->IsWorldAvailable(worldId) && story->IsClear(worldId);
}
} // namespace quest_conditions
