#pragma once

#include "battle/shell/arrow/ShlArchArrow.h"

class EnemyBase;
class MsgThunderBreakSync;

/// The thunder-break bolt: lobbed from the archer's left hand, it sticks to whoever it comes down on, or to the
/// ground, until its controller drops the thunder at the end of the player's turn. With the skill's passive, each
/// player who strikes the stuck enemy calls down a small thunder on it, once a turn.
class ShlThunderBreak : public ShlArchArrow
{
public:
    Shared<MsgThunderBreakSync> msgThunderBreakSync;
    Ref<engine::Node> AttachHead;
    bool GoDrop = false;      ///< Set by the controller when the player's turn ends.
    bool EnemyIsDead = false; ///< The enemy that it sticks to has fallen.
    Ref<UnitBase> StickUnit;
    UnitList AttackedPlayerList; ///< Who has called a small thunder this turn.
    Shared<::ShlSetup> MiniThunderShlSetup;

    ShlThunderBreak();
    void Init() override;
    void Final() override;

    void ActStickUnit(Ref<UnitBase> unit);
    void ActStickGround();
    void FindAttachHead(const Ref<UnitBase>& unit);
    void SetCallBack(const Ref<UnitBase>& unit);
    void RemoveCallBack(const Ref<UnitBase>& unit);
    void DropMiniThunder();

private:
    void RecvUnitTurnSyncThunderBreak();
    void OnTurnLeave();
    void OnDopItemsCollback(Ref<EnemyBase> enemy);
    bool OnDamageEnemy(HitInfo& mine, HitInfo& other);
    void SendStick(uint8_t kind, uint16_t uid);
};
