#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em036;

/// The poison boss's unseen keeper of its mushrooms: before every player turn it lets the mushrooms grow, adds new
/// ones on the hard appearances, and holds the battle until they are done.
class ShlCtrlOm0901 : public ShlBase
{
public:
    void Init() override;
    void Final() override;
    void OnPlayerTurnBeforeEvent();

    Ref<Em036> Owner;
    bool isFirst = true;
};
