#include "battle/stage/acts/StageActBase.h"

/// Waits until the arena's border has been drawn.
class StageActWaitBattleLine : public StageActBase
{
public:
    void Move() override
    {
        if (!Stage().IsBattleLineBusy())
            EndAction();
    }
};

/// Has the border drawn.
class StageActGenerateBattleLine : public StageActWaitBattleLine
{
public:
    void Init() override
    {
        StageActBase::Init();
        Stage().CreateBattleLine();
    }
};

REFLECT(StageActWaitBattleLine, StageActBase);
REFLECT(StageActGenerateBattleLine, StageActWaitBattleLine);
