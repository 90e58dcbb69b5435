#pragma once

#include "battle/framework/records/UnitSetup.h"
#include "core/Table.h"

class BgModelSetup;
class WaveSequence;

/// One stage of a quest that is authored as an asset instead of being sent by the server.
struct QuestSetupData : TableData
{
    std::string comment;
    Shared<WaveSequence> EnemyWave;
    Shared<WaveSequence> OmWave;
    std::string BGMName;
    std::string BG;
    Shared<BgModelSetup> BgSetup;
};

/// The stages of a quest that is authored as an asset.
class QuestSetup : public Table<QuestSetupData>
{
public:
    int QuestNo = 0;
    std::string QuestName;
};

/// The bundle asset that carries one authored quest.
class QuestBundle : public UnitBundle
{
public:
    Shared<::QuestSetup> QuestSetup;
};
