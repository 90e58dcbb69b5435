/*
 * Adds a raised start, a look and a catch limited to the target to the common lob, whose Move it
 * inherits unchanged. Init starts the look and Final stops it, then shows the arrival on the
 * target.
 */
#include "battle/collision/shape/CollisionManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/buffball/ShlActBuffFlicMove.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"

#include <utility>

/// The ball that a leader throws from its head to one follower, who alone can catch it.
class ShlActBuffFlicMoveLeaderBuff : public ShlActBuffFlicMove
{
public:
    void Init() override
    {
        const Ref<UnitBase> leader = Shl()->ParentUnit;
        if (const Ref<engine::Node> head = leader ? leader->FindTransform("Head") : nullptr)
        {
            // Must come before the base Init, which takes the start of the arc from
            // Unit->Position.
            Unit->Position.y += head->Position().y;
        }
        ShlActBuffFlicMove::Init();
        // Without its look the ball still flies.
        vfx = VfxSystem::Instance()->Play("efp_leaderbuff_01", Unit->GetNode(), Unit->DeltaTimeCtrl);
        if (vfx)
        {
            vfx->SetConstraintTarget(Unit->GetNode());
        }
        Unit->CollisionManager->ExclusiveList.push_back(Unit->TargetUnit());
    }

    void Final() override
    {
        ShlActBuffFlicMove::Final();
        if (vfx)
        {
            // The exchange empties the handle, so a repeated Final does not stop the look twice.
            std::exchange(vfx, nullptr)->Stop();
        }
        const Ref<UnitBase> target = Unit->TargetUnit();
        // A target whose own Final has already run gets no arrival effect or state change.
        if (target && !target->IsFinalCalled)
        {
            ShowArrival(target);
        }
    }

private:
    static void ShowArrival(Ref<UnitBase> target)
    {
        const VfxHandle arrival = VfxSystem::Instance()->Play("efp_leaderbuff_02", target->GetNode());
        if (!arrival)
        {
            // Without the effect, neither the state change nor the sound below happens.
            return;
        }
        arrival->SetConstraintTarget(target->GetNode());
        if (target.As<EnemyBase>())
        {
            // Only enemies are put into this state; other targets get the sound instead.
            target->Fsm->ShiftState("Buffed", 0);
        }
        else
        {
            AudioSystem::Instance()->Play("bsystem_leader_buffup_02");
        }
    }

    VfxHandle vfx;
};

REFLECT(ShlActBuffFlicMoveLeaderBuff, ShlActBuffFlicMove);
