#include "battle/stage/acts/StageActBase.h"

/// Hands the battle to the tutorial's script until that reports its step done.
template <engine::Event<> StageCtrl::* Cue>
class StageActTutorial : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        Stage().IsTutorialEnd = false;
        (Stage().*Cue).Raise();
    }

    void Move() override
    {
        if (Stage().IsTutorialEnd)
            EndAction();
    }
};

/// The script's step as a stage opens.
class StageActTutorialOpening : public StageActTutorial<&StageCtrl::OnTutorialOpening>
{
};

/// The script's step while a party member's turn is held for a lesson.
class StageActTutorialBattle : public StageActTutorial<&StageCtrl::OnTutorialBattle>
{
};

/// The script's step before the turn changes.
class StageActTutorialPreChangeTurn : public StageActTutorial<&StageCtrl::OnTutorialPreChangeTurn>
{
};

REFLECT(StageActTutorialOpening, StageActBase);
REFLECT(StageActTutorialBattle, StageActBase);
REFLECT(StageActTutorialPreChangeTurn, StageActBase);
