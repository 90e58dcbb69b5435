/*
 * Holds what a warp hall keeps between its acts: its effect, its link id and whether it may be
 * used in this turn. Leaving a turn makes it usable again.
 */
#include "battle/object/warp/OmWarpHall.h"

#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/StageCtrl.h"
#include "core/fsm/Fsm.h"

REFLECT(OmWarpHall, OmBase);

void OmWarpHall::Init()
{
    OmBase::Init();
    vfx_WarpHall = nullptr;
    m_nID = 0;
    m_bIsUseable = true;
    if (const auto stage = StageCtrl::Instance())
        stage->OnTurnLeave.Add(this, &OmWarpHall::OnTurnLeave);
}

void OmWarpHall::Final()
{
    if (const auto stage = StageCtrl::Instance())
        stage->OnTurnLeave.Remove(this, &OmWarpHall::OnTurnLeave);
    StopVfxWarpHall();
    OmBase::Final();
}

void OmWarpHall::OnTurnLeave()
{
    // Every hall reopens, but only one resting in Wait is told to move on.
    m_bIsUseable = true;
    if (Fsm->CurrentState().Name == "Wait")
        Fsm->SetParameter("IsActionEnd", true);
}

void OmWarpHall::StartVfxWarpHall(const std::string& name)
{
    // Stopping first means that one handle is enough; an effect still running would otherwise be
    // lost.
    StopVfxWarpHall();
    vfx_WarpHall = VfxSystem::Instance()->Play(name, GetNode());
}

void OmWarpHall::StopVfxWarpHall()
{
    if (vfx_WarpHall)
        std::exchange(vfx_WarpHall, nullptr)->StopForce();
}

void OmWarpHall::SetStateToWait()
{
    m_bIsUseable = false;
    Fsm->SetParameter("ToWait", true);
}

/// The halls of the first network.
class Om0911 : public OmWarpHall
{
public:
    void Init() override
    {
        // Must come before SetWarpHallID, because the base Init resets the id to 0.
        OmWarpHall::Init();
        SetWarpHallID(1);
    }
};
REFLECT(Om0911, OmWarpHall);

/// The halls of the second network.
class Om0912 : public OmWarpHall
{
public:
    void Init() override
    {
        OmWarpHall::Init();
        SetWarpHallID(2);
    }
};
REFLECT(Om0912, OmWarpHall);
