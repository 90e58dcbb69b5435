/*
 * Collects the conditions of a floor as texts paired with whether the player meets them, and
 * writes them into a window's widgets. The Add methods compare master data with the user data at
 * the moment of the call and append to Lines, so the order of the calls is the order on screen.
 * Show reads Lines by index and has to come last. None of these methods empties Lines, so a second
 * floor needs a new object.
 */
#include "ui/quest/dungeon/DungeonConditions.h"

#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/quest/widgets/SmallWidgets.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataWorldChunk.h"

void DungeonConditions::AddRank(int rank)
{
    if (rank >= 1)
        Lines.push_back({engine::Format("プレイヤーランクが{}以上", rank),
                         UserDataSystem::Instance()->GetUserData()->player->rank >= rank});
}

void DungeonConditions::AddStoryQuest(int questId)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // An id below 1 stands for no condition and ends like an id without a row: no line is added.
    const auto quest = questId >= 1 ? master->QuestQuestData().GetData(questId) : nullptr;
    if (!quest)
        return;
    const int worldId = master->QuestAreaData().GetData(quest->area_id)->world_id;
    const Shared<UserDataWorldChunk> story = UserDataSystem::Instance()->GetStoryWorldChunkData();
    Lines.push_back({"ストーリークエストの\n" + quest->name + "をクリア",
                     story && story->IsClear(worldId, quest->area_id, questId)});
}

void DungeonConditions::AddMaterial(const MasterMaterial& material)
{
    const Shared<UserDataUser> user = UserDataSystem::Instance()->GetUserData();
    switch (material.MaterialType())
    {
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB: {
        // An item entry carries its own count, so a single entry has to reach the amount.
        // Equipment has one entry for each piece, which is why the case below counts entries
        // instead.
        const bool isHeld = std::ranges::any_of(user->items, [&](const UserDataItem& item) {
            return item.material_id == material.material_id && item.count >= material.count;
        });
        Lines.push_back({engine::Format("アイテムの{}を\n{}個所持", material.Name(), material.count), isHeld});
        break;
    }
    case MATERIAL_TYPE::EQUIPMENT: {
        const auto owned = std::ranges::count_if(
            user->equipments, [&](const auto& piece) { return piece->equipment_id == material.material_id; });
        Lines.push_back(
            {engine::Format("装備の{}を\n{}個所持", material.Name(), material.count), owned >= material.count});
        break;
    }
    case MATERIAL_TYPE::GOLD:
        Lines.push_back(
            {engine::Format("ゴールドを{}ゴールド所持", material.count), user->player->gold >= material.count});
        break;
    default: break;
    }
}

void DungeonConditions::Show(const std::vector<Ref<QuestOpenConditionListText>>& widgets) const
{
    for (size_t i = 0; i < widgets.size(); ++i)
    {
        // With two lines and three widgets, the third widget is switched off. Lines beyond the
        // last widget are not shown.
        if (i < Lines.size())
            widgets[i]->SetText(Lines[i].Text, Lines[i].IsMet);
        else
            widgets[i]->GetNode()->SetActive(false);
    }
}
