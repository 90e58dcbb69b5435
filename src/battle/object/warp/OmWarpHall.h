#pragma once

#include "battle/object/framework/OmBase.h"

/// A gate that sends a hero to another hall with the same link id, once in a turn.
class OmWarpHall : public OmBase
{
public:
    void Init() override;
    void Final() override;

    void StartVfxWarpHall(const std::string& name);
    void StopVfxWarpHall();
    bool IsEnableVfxWarpHall() const { return static_cast<bool>(vfx_WarpHall); }

    /// Closes the hall until the turn is over.
    void SetStateToWait();
    int GetWarpHallID() const { return m_nID; }
    void SetWarpHallID(int id) { m_nID = id; }
    bool GetIsUseable() const { return m_bIsUseable; }
    void SetIsUseableFalse() { m_bIsUseable = false; }

private:
    void OnTurnLeave();

    VfxHandle vfx_WarpHall;
    int m_nID = 0;
    bool m_bIsUseable = true;
};
