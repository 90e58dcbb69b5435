#pragma once

#include "battle/shell/framework/ShlBase.h"

class MsgPositionSync;
class PlayerBase;

/// The knight's shining stage: a round stage on the arena on which every enemy of its caster is struck critically,
/// until the caster's next own turn. A unit on two stages counts two.
class ShlShiningStage : public ShlBase
{
public:
    ShlShiningStage();

    void Init() override;
    void MoveAfter() override;
    void Final() override;

    /// Whether the target stands on the stage; never for a stage that is dead.
    bool CheckRange(const UnitBase& target) const;
    void CheckUnit(Ref<UnitBase> target, const UnitList& oldlist);
    static void IncrementBuff(UnitBase& unit);
    static void DecrementBuff(UnitBase& unit);
    static void DecrementBuff(const UnitList& units);

    Shared<MsgPositionSync> msgPositionSync;
    float Radius = 5.1f;
    float Distance = 0; ///< How far from its caster the stage was placed; the caster's dash reads it.
    UnitList hitlist;
    Ref<PlayerBase> owner;

private:
    void SendUnitTurnSyncShiningStage();
    void RecvUnitTurnSyncShiningStage();
};
