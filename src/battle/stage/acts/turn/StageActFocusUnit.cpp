#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/stage/acts/StageActBase.h"

/// Turns the camera to an enemy whose turn has come.
class StageActFocusUnit : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        if (Turns().HeadUnit().As<EnemyBase>())
            CameraCtrl::Instance()->SetCamera("FocusUnitNodeZero", Unit);
    }
};

REFLECT(StageActFocusUnit, StageActBase);
