#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/shell/support/OverdriveAdjustParam.h"

class MsgEm052Sync;
class MsgRetainUnitsSync;
class PlayerBase;
class RetainUnitsCtrl;
class ShlEm052PoisonMistSwamp;

/// The tuning that a follower's overdrive hands to the poison mage.
class Em052AdjustParam : public SkillAdjustParam
{
public:
    Shared<OverdriveAdjustParam> overdrive; ///< None by default.
};

/// The poison mage: a blast laser at the nearest player and a frozen arrow at the farthest by turns, or poison mist
/// that leaves swamps when a player comes near.
class Em052 : public OrdinaryEnemy
{
public:
    enum class MOVEMENT_TYPE
    {
        NONE,
        BAKUEN_LASER,
        FROZEN_ARROW,
        POISON_MIST,
        MAX_MOVEMENT_TYPE,
    };

    MOVEMENT_TYPE MovementType = MOVEMENT_TYPE::NONE;
    Shared<::MsgEm052Sync> MsgEm052Sync;
    float HPRatio_LastTurn = 1;
    bool AddedOverDriveThisTurn = false; ///< A follower has chosen to power it up since the first player's turn.
    Ref<PlayerBase> FirstPlayer;
    Shared<RetainUnitsCtrl> swampCtrl;

    void Init() override;
    void Final() override;

    Ref<ShlEm052PoisonMistSwamp> SetPoisonSwamp();
    /// Not called yet: a think that lays a swamp off to one side would call this.
    Ref<ShlEm052PoisonMistSwamp> SetPoisonSwamp(float offset, float angle);
    Shared<MsgRetainUnitsSync> CreatePoisonMessage();
    void AddSwampList(Ref<ShlEm052PoisonMistSwamp> swamp);
    void DelSwampList(Ref<ShlEm052PoisonMistSwamp> swamp);
    /// Not called yet: a think that ends every swamp at once would call this.
    void AllShlActionEnd();

private:
    Ref<ShlEm052PoisonMistSwamp> CreateSwamp(Vec3 position, Quat rotation);
    void RecordHpRatio();
    void SendSync();
    void ReceiveSync();
    void OnFirstPlayerTurn();
};
