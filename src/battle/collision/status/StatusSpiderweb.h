#pragma once

#include "battle/collision/status/StatusVisuals.h"

/// The web around a caught character, and the shell by which it can be burnt away.
class StatusSpiderweb : public StatusWithEffect
{
public:
    void Move() override;
    void OnVfx() override;
    void OffVfx() override;
    void ClearVfx() override;

private:
    Ref<ShlBase> WebShl;
};
