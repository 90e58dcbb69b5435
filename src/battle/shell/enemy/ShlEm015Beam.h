#pragma once

#include "battle/shell/framework/ShlBase.h"

/// The demon's beam: it keeps to the demon's mouth and turns with it until the demon lets it go.
class ShlEm015Beam : public ShlBase
{
public:
    void Init() override;
    void Move() override;

    bool IsAttach = true;

private:
    void Follow();
};
