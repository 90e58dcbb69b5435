#include "battle/character/act/TurnActs.h"
#include "battle/enemy/act/think/TargetPolicies.h"
#include "battle/framework/UnitBase.h"

/// Aims at the nearest player; ends if that one is within the state's attack range, and aborts otherwise.
class EmActSearchToNearestPlayer : public ActThink
{
public:
    void Init() override
    {
        ActThink::Init();
        _IsFirstFrame = true;
    }

    void Move() override
    {
        ActThink::Move();
        if (!std::exchange(_IsFirstFrame, false))
            return;
        if (TargetRule::NearestPlayer(*this) &&
            engine::Distance(Unit->Position, Unit->TargetPos) < ActParam->Route.AttackRange)
            EndAction();
        else
            AbortAction();
    }

private:
    bool _IsFirstFrame = true;
};

REFLECT(EmActSearchToNearestPlayer, ActThink);
