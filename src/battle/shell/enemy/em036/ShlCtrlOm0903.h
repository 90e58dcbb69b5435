#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em036;

/// The fire boss's unseen keeper of its bomber rocks: it adds rocks when asked and counts them down after every
/// player turn, holding the battle until they are done.
class ShlCtrlOm0903 : public ShlBase
{
public:
    void Init() override;
    void Final() override;
    void OnPlayerTurnEndEvent();
    /// Not called yet: a boss act that orders more falling rocks would call this.
    void AddRock(int num);

    Ref<Em036> Owner;
    bool isFirst = true;
    int createNum = 0;
};
