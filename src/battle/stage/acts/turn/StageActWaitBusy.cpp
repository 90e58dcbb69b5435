#include "battle/stage/acts/StageActBase.h"
#include "battle/stage/drop/DropManager.h"

#include <utility>

/// Waits until every unit has come to rest and all mana has arrived.
class StageActWaitBusy : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        _IsFirstFrame = true;
    }

    void Move() override
    {
        if (!std::exchange(_IsFirstFrame, false) && !IsBattleBusy() && !DropManager::Instance()->IsChainManaBusy())
            EndAction();
    }

private:
    bool _IsFirstFrame = true;
};

REFLECT(StageActWaitBusy, StageActBase);
