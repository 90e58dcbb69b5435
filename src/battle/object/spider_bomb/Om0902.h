#pragma once

#include "battle/object/framework/OmBase.h"

class Em019;
class MsgOm0902Sync;

/// The bomb that the spider drops on the middle of the arena. It goes off at the end of the next players' turn and
/// spreads the spider's web, unless the players break it first; a burning blow takes a share of its life at least.
class Om0902 : public OmBase
{
public:
    /// What the spider gives its bomb.
    struct Om0902Param
    {
        int Hp = 0;
        int Power = 0;
        int MagicPower = 0;
    };

    void Init() override;
    void InitUnitParam() override;
    void Move() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    void OffBurning() override;

    void OnPlayerTurnEndEvent();
    void SendUnitTurnSyncOm0902();
    void RecvUnitTurnSyncOm0902();

    Shared<Om0902Param> Param;
    Ref<::Em019> Em;
    Shared<::MsgOm0902Sync> MsgOm0902Sync;
    int BurnDamageRatio = 0; ///< Percent of its life.
    bool Burning = false;
    VfxHandle BurnVfx;
};
