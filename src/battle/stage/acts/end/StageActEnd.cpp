#include "battle/stage/BattleRootManager.h"
#include "battle/stage/acts/StageActBase.h"

/// The flow's last state; the battle's scene closes behind it.
class StageActEnd : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        BattleRootManager::Instance()->BattleEnd();
    }
};

REFLECT(StageActEnd, StageActBase);
