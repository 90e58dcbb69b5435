#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em025;

/// The poison aura on a slime born from the poison boss: for the rest of a turn it poisons exactly those who struck
/// the slime.
class ShlEm025Poisonbody : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override;
    void Move() override;
    void Final() override;

private:
    /// Forgets the strikers and disarms the aura.
    void StageOnTurnLeave();

    RNO Rno = RNO::INIT;
    Ref<::Em025> Em;
};
