// Red Cross's slot and its two trail lines.

#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/skill/warrior/RedCross.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "engine/scene/Node.h"

namespace skill_param_skill3018
{
constexpr float MovingSpeed = 0.001f;
/// Frames that the lines stay whole, and then fade.
constexpr float LineFrames = 120;
constexpr float FadeFrames = 60;
/// The line's length at scale 1.
constexpr float LineLength = 20;
constexpr auto LineEffect = "efp_redline_01";

// A null character counts as not moving, so the partner can be passed without a check.
bool IsMoving(const Ref<PlayerBase>& character)
{
    return character && character->Velocity.Length() >= MovingSpeed;
}
} // namespace skill_param_skill3018

SkillParamSkill3018::SkillParamSkill3018()
{
    Clear();
    // Set after Clear, so that a new slot is at level 1 whatever Clear leaves there.
    SkillLevel = 1;
}

void SkillParamSkill3018::Move()
{
    using namespace skill_param_skill3018;
    const Ref<PlayerBase> warrior = Player();
    if (IsFinalPlayer)
    {
        // Both flags latch here. The warrior's closing strike drops IsFinalPlayer while the
        // partner may still run, and IsFinalPartner then keeps the lines waiting for it.
        ExistVfx |= IsMoving(warrior);
        IsFinalPartner |= IsMoving(partner);
    }
    // While either still runs through its final phase, the lines wait for it to come to rest.
    bool isRunning = IsFinalPlayer;
    if (IsFinalPartner)
    {
        if (partner && partner->Velocity.Length() <= MovingSpeed)
            IsFinalPartner = false;
        else
        {
            ExistVfx |= IsMoving(partner);
            isRunning = true;
        }
    }
    if (!isRunning)
    {
        // DrawLines clears ExistVfx and sets StartWait, so one pass draws its lines once and the
        // countdown below begins in the same frame.
        if (ExistVfx)
            DrawLines();
        if (StartWait)
        {
            if (!wait)
            {
                // The frame that loads 120 already leaves 119. The 120th counted frame reaches 0,
                // the 121st stops the lines and loads 60, and the 180th reaches 0 again and takes
                // them away. Frames in which either still runs are not counted.
                pvtimer = LineFrames;
                wait = true;
            }
            if (pvtimer <= 0 && !IsEndVfx)
            {
                for (const VfxHandle& line : VfxList)
                    line->Stop();
                IsEndVfx = true;
                pvtimer = FadeFrames;
            }
            // One a frame, whatever the frame rate: the lines last as many frames at 30 a second as at 60.
            pvtimer -= 1;
        }
    }
    if (IsEndVfx && pvtimer <= 0)
        TakeLinesAway();
}

void SkillParamSkill3018::DrawLines()
{
    using namespace skill_param_skill3018;
    const auto line = [this](const Ref<PlayerBase>& runner, Vec3 from) {
        const Ref<engine::Node> root = runner ? runner->FindTransform("Root") : nullptr;
        if (!root)
            return;
        const VfxHandle effect = VfxSystem::Instance()->Play(LineEffect, Vec3::Zero);
        // The kept position is dropped to height 0, so the line starts on the ground plane.
        const Vec3 start{from.x, 0, from.z};
        effect->GetNode()->SetPosition(start);
        effect->GetNode()->SetRotation(UnitUtil::ToDispRotation(runner->Rotation, 1));
        // Only z is stretched: a root 30 away from the start gives 30 / 20 = 1.5.
        effect->GetNode()->SetLocalScale({1, 1, (root->Position() - start).Length() / LineLength});
        VfxList.push_back(effect);
    };
    line(Player(), KeepPlayer);
    line(partner, KeepPartner);
    ExistVfx = false;
    StartWait = true;
}

// Resets the slot for the next use. With `wait` false the next countdown loads its full time
// again, and the emptied list keeps old handles from being stopped twice.
void SkillParamSkill3018::TakeLinesAway()
{
    if (partner)
        partner->PlayerFlag &= ~PlayerBase::NO_SMASH;
    for (const VfxHandle& line : VfxList)
        line->StopForce();
    VfxList.clear();
    IsEndVfx = false;
    wait = false;
    ExistVfx = false;
    StartWait = false;
}

REFLECT(SkillParamSkill3018, SkillParam,
        FIELDS(destpos, IsStopped, IsFinalPlayer, IsFinalPartner, CanDo, wait, IsEndVfx, pvtimer, ExistVfx, StartWait,
               KeepPlayer, KeepPartner));
