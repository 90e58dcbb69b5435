#pragma once

#include "masterdata/enums/QuestCategory.h"

/// What the HUD knows of the battle as a whole: the quest, the stage and the earnings so far.
class BattleHudGameContext
{
public:
    QUEST_CATEGORY QuestCategory = QUEST_CATEGORY::STORY;
    int WorldId = 0;
    int QuestId = 0;
    int StageNum = 0; ///< Counted from 1.
    int StageMax = 0;
    int EarnGold = 0;
    int EarnTreasureCopper = 0;
    int EarnTreasureSilver = 0;
    int EarnTreasureGold = 0;
    int EarnTreasureRainbow = 0;
    int EarnSecretNoteCopper = 0;
    int EarnSecretNoteSilver = 0;
    int EarnSecretNoteGold = 0;
    int EarnSecretNoteRainbow = 0;
    /// The camera frames the whole arena, so that the foot of the screen lies clear of the field.
    bool IsArenaFramed = true;

    void Init() { *this = {}; }
    int EarnTreasureAll() const
    {
        return EarnTreasureCopper + EarnTreasureSilver + EarnTreasureGold + EarnTreasureRainbow;
    }
};
