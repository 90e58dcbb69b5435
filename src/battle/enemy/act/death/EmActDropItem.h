#pragma once

#include "battle/character/CharacterActBase.h"
#include "masterdata/enums/StateID.h"

/// Makes a dead enemy's body vanish as its death demands, or fall out of the arena, and drops its items.
class EmActDropItem : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;

private:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        WAIT_FREEZE_DIE,
        END,
    };

    enum class RNO_OUT
    {
        INIT,
        DOWN,
        OUT_BUSY,
        OUT_NOT_BUSY,
        END,
    };

    void MoveVanish();
    void BeginVanish();
    void Shatter();
    void ShowVanish(StateID::STATE cause) const;
    StateID::STATE CauseOfDeath() const;
    bool LeavesBody() const;

    void MoveOut();
    void BeginFall();
    void Fall();

    void EnemyDieClearAll(bool keepVisible) const;

    RNO Rno = RNO::INIT;
    RNO_OUT RnoOut = RNO_OUT::INIT;
    float t = 0;     ///< Seconds left of the vanishing.
    float Timer = 0; ///< Frames since the fall began.
};
