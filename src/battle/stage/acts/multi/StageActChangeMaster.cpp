#include "battle/stage/acts/StageActBase.h"
#include "net/multi/MultiManager.h"

/// Lets the device whose character moves next drive the turn; the host drives the enemies'.
class StageActChangeMaster : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        if (!Game().IsMulti)
        {
            Game().IsMaster = true;
            return;
        }
        MultiManager& multi = *MultiManager::Instance();
        const uint32_t master = HeadPlayer() ? HeadPlayer()->PlayUserId : multi.GetHostUserId();
        multi.setMaster(master);
        Game().setMaster(master);
    }

    void Move() override { EndAction(); }
};

REFLECT(StageActChangeMaster, StageActBase);
