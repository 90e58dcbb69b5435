#pragma once

#include "battle/stage/setup/StageInfoData.h"

#include <vector>

class QuestSetup;
namespace api
{
struct QuestStartReply;
}

/// The quest being fought: its stages and the items used at its start.
class QuestInfo
{
public:
    int QuestNo = 0;
    int BaseGold = 0;
    bool UseAttackItem = false;
    bool UseDefenceItem = false;
    bool UseManaItem = false;
    std::vector<Shared<StageInfoData>> StageInfoList;

    QuestInfo() = default;
    /// Not called yet: a quest fought from its set-up asset, without the server, would be built by this.
    explicit QuestInfo(const QuestSetup& setup);
    explicit QuestInfo(const api::QuestStartReply& reply);

    /// What makes the quest unplayable, or nothing when it is sound.
    std::string FindFault() const;
};
