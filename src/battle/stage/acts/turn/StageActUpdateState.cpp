#include "battle/collision/damage/DamageCtrl.h"
#include "battle/stage/acts/StageActBase.h"

/// Ends when ailments or regeneration have something to do to the unit whose turn comes, and aborts otherwise.
class StageActCheckUpdateState : public StageActBase
{
public:
    void Move() override
    {
        const Ref<CharacterBase> head = Turns().HeadUnit();
        for (int kind = 0; head && kind < static_cast<int>(DamageCtrl::TurnUpdate::MAX); ++kind)
        {
            if (head->DamageCtrl->CheckTurnUpdateState(static_cast<DamageCtrl::TurnUpdate>(kind)))
            {
                EndAction();
                return;
            }
        }
        AbortAction();
    }
};

/// Lets them do it one after another, with a pause for each to be seen.
class StageActDispUpdateState : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        targetUnit = Turns().HeadUnit();
        dispno = 0;
        _Pause = 0;
    }

    void Move() override
    {
        _Pause -= GameMain::DeltaTimeSec();
        while (_Pause < 0 && !IsDone())
        {
            if (targetUnit->DamageCtrl->TurnUpdateState(static_cast<DamageCtrl::TurnUpdate>(dispno++)))
                _Pause = dispTimer;
        }
        if (IsDone())
            EndAction();
    }

private:
    static constexpr float dispTimer = 0.5f;

    bool IsDone() const { return !targetUnit || dispno == static_cast<int>(DamageCtrl::TurnUpdate::MAX); }

    Ref<CharacterBase> targetUnit;
    int dispno = 0;
    float _Pause = 0;
};

REFLECT(StageActCheckUpdateState, StageActBase);
REFLECT(StageActDispUpdateState, StageActBase);
