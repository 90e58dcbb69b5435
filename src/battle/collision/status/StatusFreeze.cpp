/*
 * Freezes a character in steps and shows the frost that leads up to it. StatusFreeze puts off its
 * ice: Move waits a frame, then plays a reserved reaction or, with none left, shows the ice and
 * rests in Frozen. A later hit leaves its reaction in ReserveReaction, which sends the steps round
 * again. The two frost stages have no steps of their own and show their look through ShowFrost.
 */
#include "battle/collision/status/StatusFreeze.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/CharacterBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/audio/AudioSystem.h"

namespace status_freeze
{
constexpr float BreakQuakeOffset = 0.3f;
constexpr float BreakQuakePeriod = 1.0f / 3;
constexpr float BreakQuakeFrequency = 20;
constexpr float FrostBillboardOffset = 5;

bool IsHighGraphics()
{
    return GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH;
}
} // namespace status_freeze

Shared<JointAttach> StatusFreeze::Joints() const
{
    return Unit->CharacterModelSetup()->IceVfxAttach;
}

void StatusFreeze::Init()
{
    // The ice waits until the hit that brought it has had its reaction.
    Unit->InstantFlag |= CharacterBase::NO_ANGER;
}

// A reaction found while Frozen takes several calls: the first goes to Settle, the second to
// ReactOrFreeze, the third plays the reaction and returns to Settle, and the fifth is the earliest
// that can reach Frozen again.
void StatusFreeze::Move()
{
    Unit->InstantFlag |= CharacterBase::NO_ANGER;
    if (rno == Step::Settle)
        rno = Step::ReactOrFreeze;
    else if (rno == Step::ReactOrFreeze)
        ReactOrFreeze();
    else if (ReserveReaction != AttackParam::DAMAGE_REACTION::NONE)
        rno = Step::Settle;
}

void StatusFreeze::ReactOrFreeze()
{
    const Shared<CharacterActBase> act = Unit->ActionManager->CurrentAction;
    // An action marked noFreeze holds back both the reaction and the ice until it ends, except on
    // a dead character.
    if (act && act->ActParam && act->ActParam->noFreeze && !Unit->IsDead)
        return;

    if (ReserveReaction == AttackParam::DAMAGE_REACTION::NONE)
    {
        OnVfx();
        rno = Step::Frozen;
        return;
    }
    Unit->DamageCtrl->SetDamageReaction(ReserveReaction, true);
    // Cleared once handed over; otherwise the same reaction would play again on each round and the
    // ice would never come.
    ReserveReaction = AttackParam::DAMAGE_REACTION::NONE;
    rno = Step::Settle;
}

void StatusFreeze::OnVfx()
{
    // After a reaction in the ice the steps come back here. The ice is still up, so its effect and
    // sound must not start twice.
    if (!VfxList.empty())
        return;
    const CharacterModelSetup& model = *Unit->CharacterModelSetup();
    if (Joints() && model.IsBossSize())
        Unit->PlayVfxJoint(status_freeze::IsHighGraphics() ? "efp_ice_05" : "efp_icelite_05", VfxList, Joints(),
                           model.FreezeScale3Vec.x, true, true);
    else
        PlayOnBody("efp_ice_00", "", model.FreezeAttachOffset, model.FreezeScale3Vec);
    FollowBigchef();
    AudioSystem::Instance()->Play("effect_dstate_freeze_01");
    Unit->SetFreezeColor();
    Unit->setFreezeMotionSpeed();
}

void StatusFreeze::OffVfx()
{
    using namespace status_freeze;
    ClearVfx();
    BreakIce();
    AudioSystem::Instance()->Play("effect_dstate_freeze_02");
    if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
        camera->SetQuake(BreakQuakeOffset, 0, BreakQuakePeriod, BreakQuakeFrequency);
    Unit->ResetFreezeColor();
    // The same call as at the start. The manager has taken this status off its list by now, so the
    // character no longer counts as having it.
    Unit->setFreezeMotionSpeed();
}

void StatusFreeze::BreakIce()
{
    const CharacterModelSetup& model = *Unit->CharacterModelSetup();
    if (Joints() && Unit.As<EnemyBase>() && model.IsBossSize())
    {
        std::vector<VfxHandle> shards;
        Unit->PlayVfxJoint(status_freeze::IsHighGraphics() ? "efp_ice_07" : "efp_icelite_07", shards, Joints(),
                           model.FreezeScale3Vec.x, true, false);
        return;
    }

    const char* effectName = model.IsBig ? "efp_icedead_011" : "efp_ice_01";
    // Death overrides the choice by size.
    if (Unit->IsDead)
        effectName = "efp_icedead_010";
    const Ref<engine::Node> body = Unit->GetNode();
    const float bodyScale = body->WorldScale().x;
    // TransformPoint applies the body's scale, so it is divided out first: an offset of 1 on a
    // body scaled by 2 goes in as 0.5 and comes out as 1. A zero scale would divide by zero, so
    // the body's own origin is used.
    const Vec3 point = body->TransformPoint(bodyScale == 0 ? Vec3::Zero : model.FreezeAttachOffset / bodyScale);
    VfxSystem::Instance()
        ->Play(effectName, point, Quat::Identity, model.FreezeScale3Vec, Unit->DeltaTimeCtrl)
        ->IgnoreParentScale = true;
}

Shared<JointAttach> StatusFrost::Joints() const
{
    return Unit->CharacterModelSetup()->IceVfxAttach;
}

void StatusFrost::ShowFrost(const std::string& vfxName, float scale)
{
    // Takes down the earlier effects first, so that a repeated call does not stack them.
    ClearVfx();
    if (Joints())
    {
        Unit->PlayVfxJoint(vfxName, VfxList, Joints(), scale, true, true);
    }
    else
    {
        const VfxHandle frost = PlayOnBody(vfxName, "Trans", Vec3::Zero, Vec3::One * scale);
        frost->FixedRotationType = VfxObject::FIXED_ROTATION_TYPE::FACE_FRONT;
        frost->IgnoreParentRotation = true;
        frost->BillboardOffset = status_freeze::FrostBillboardOffset;
    }
    Unit->setFreezeMotionSpeed();
}

void StatusFreezeStep1::OnVfx()
{
    ShowFrost("efp_ice_03", Unit->CharacterModelSetup()->FreezeScale1);
}

void StatusFreezeStep2::OnVfx()
{
    ShowFrost("efp_ice_02", Unit->CharacterModelSetup()->FreezeScale2);
}
