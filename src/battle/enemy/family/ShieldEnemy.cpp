/*
 * Decides from the state machine's current state whether a blow may be parried, and carries out
 * the parry's effect, arrow handling and guard reaction. Parry does not itself ask CanGuard.
 */
#include "battle/enemy/family/ShieldEnemy.h"

#include "battle/character/HitInfo.h"
#include "battle/collision/arena/StickArrowWallCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"

bool ShieldEnemy::CanGuard()
{
    const std::string state = Fsm->CurrentState().Name;
    // Guard counts as well as Footwork, so another blow can be parried while the last parry still
    // holds.
    return !IsDead && CanMove() && (state == "Footwork" || state == "Guard");
}

void ShieldEnemy::Parry(const std::string& joint, const HitInfo& mine, const HitInfo& other)
{
    // A joint that is not found costs only the effect; the arrow and the reaction still follow.
    if (const Ref<engine::Node> place = FindTransform(joint))
        VfxSystem::Instance()->Play("efp_em005guard_00", place->Position(), place->Rotation(), Vec3::One,
                                    DeltaTimeCtrl);
    if (const auto arrow = other.Unit.As<ShlBase>();
        arrow && StickArrowWallCtrl::CheckSthickArrow(arrow, other.AttackParam()))
    {
        StickArrowWallCtrl::Instance()->StickArrowCommon(arrow, other.Position, mine.HitNormal);
        arrow->InstantFlag |= ShlBase::NO_STICK_ARROW;
    }
    SetGuardReaction();
}
