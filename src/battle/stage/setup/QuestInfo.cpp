/*
 * Builds a quest's stages, in the order of their source, from a set-up asset or from the server's
 * reply, and checks that the quest can be played.
 */
#include "battle/stage/setup/QuestInfo.h"

#include "battle/framework/records/QuestSetup.h"
#include "net/api/records/BattleRecords.h"

QuestInfo::QuestInfo(const QuestSetup& setup) : QuestNo(setup.QuestNo)
{
    for (const Shared<QuestSetupData>& row : setup.List)
        StageInfoList.push_back(New<StageInfoData>(*row));
}

QuestInfo::QuestInfo(const api::QuestStartReply& reply)
    : QuestNo(reply.quest.quest_id), BaseGold(reply.quest.base_gold), UseAttackItem(reply.use_attack_item),
      UseDefenceItem(reply.use_defence_item), UseManaItem(reply.use_mana_item)
{
    for (const api::stage_info& stage : reply.stage_infos)
        StageInfoList.push_back(New<StageInfoData>(stage));
}

std::string QuestInfo::FindFault() const
{
    if (StageInfoList.empty())
        return "the quest has no stages";
    // The first stage with a fault decides the text, and the stages after it are not looked at.
    for (const Shared<StageInfoData>& stage : StageInfoList)
    {
        if (std::string fault = stage->FindFault(); !fault.empty())
            return fault;
    }
    return {};
}
