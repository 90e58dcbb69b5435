/*
 * Fills a story quest row by joining the user's record to its master row through quest_id.
 * SetQuest writes the caption, the marks and the id that a tap reports; SetRequiredImages does its
 * own lookup and touches only the reward images, so the two do not depend on each other's order.
 */
#include "ui/quest/widgets/QuestListStatus.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/QuestTables.h"
#include "net/api/records/RecordLists.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/quest/QuestScreens.h"
#include "userdata/boxes/UserDataWorldChunk.h"
#include "userdata/persist/PersistNewInfo.h"

using namespace quest_screens;

REFLECT(QuestListStatus, QuestRow, FIELDS(Anim, RequiredImages));

void QuestListStatus::SetQuest(const Shared<UserDataQuest>& quest)
{
    // Clearing first means a null quest or a missing master row leaves a blank caption, not the
    // previous quest's.
    ClearQuest();
    const auto row = quest ? Master().QuestQuestData().GetData(quest->quest_id) : nullptr;
    if (!row)
        return;
    ShowCaption(row->name, row->difficulty_desc, quest->is_clear(),
                records::Contains(PersistNewInfo::info.Data().OldQuests, row->id));
    parts::Show(IsNoContinue, !row->is_continuable());
    _QuestId = row->id;
}

void QuestListStatus::SetRequiredImages(const UserDataQuest& quest)
{
    const auto row = Master().QuestQuestData().GetData(quest.quest_id);
    const bool hasReward = row && !Master().GetQuestRewardGroup(row->first_reward_group_id).empty();
    // With a reward exactly one of the two images shows; without one both are hidden.
    parts::Show(RequiredImages.at(0), hasReward && !quest.is_clear());
    parts::Show(RequiredImages.at(1), hasReward && quest.is_clear());
}
