/*
 * Gathers both parties and the enemies, forces their collision to push, and ends once each unit's
 * Position equals its OldPosition or the time is up.
 */
#include "battle/collision/shape/CollisionManager.h"
#include "battle/stage/acts/StageActBase.h"

#include <algorithm>

/// Lets characters that overlap push each other apart.
class StageActCorrectPosition : public StageActBase
{
public:
    void Init() override
    {
        StageActBase::Init();
        const PlayerList members = BothSides();
        UnitList.assign(members.begin(), members.end());
        UnitList.insert(UnitList.end(), Game().Enemies().begin(), Game().Enemies().end());
        _IsPushing = false;
        Timer = 0;
    }

    void Move() override
    {
        if (!_IsPushing)
        {
            // Returns without testing for rest, because before any pushing the units could already
            // look settled.
            ForcePush(true);
            return;
        }
        Timer += DeltaTime60;
        const bool isSettled = std::ranges::all_of(
            UnitList, [](Ref<UnitBase> unit) { return !unit || unit->Position == unit->OldPosition; });
        // The limit ends the action even if units keep shifting one another.
        if (isSettled || Timer >= TimeoutFrames)
            EndAction();
    }

    void Final() override
    {
        // Must come before the list is cleared, or the units would keep pushing after the action.
        ForcePush(false);
        UnitList.clear();
        StageActBase::Final();
    }

private:
    static constexpr float TimeoutFrames = 60;

    void ForcePush(bool on)
    {
        _IsPushing = on;
        for (const Ref<UnitBase>& unit : UnitList)
        {
            if (unit && unit->CollisionManager)
                unit->CollisionManager->SetForcePushEnable(on);
        }
    }

    ::UnitList UnitList;
    bool _IsPushing = false;
    float Timer = 0;
};

REFLECT(StageActCorrectPosition, StageActBase);
