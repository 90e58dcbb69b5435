#pragma once

#include "net/multi/MultiMessage.h"

/// A device has reached this turn.
class MsgTurnSync : public MultiMessage
{
public:
    int Turn = 0;

    void Fields(MessageCodec& codec) override { codec(Turn); }
};

/// A device has finished its turn, with these figures.
class MsgTurnEndSync : public MultiMessage
{
public:
    bool IsMaster = false;
    int64_t ShortId = 0;
    int ComboNum = 0;
    int TotalDamage = 0;

    void Fields(MessageCodec& codec) override { codec(IsMaster, ShortId, ComboNum, TotalDamage); }
};

/// A device is ready for this turn.
class MsgBattleSync : public MultiMessage
{
public:
    int CurrentTurn = 0;

    void Fields(MessageCodec& codec) override { codec(CurrentTurn); }
};

/// A device is loading this stage.
class MsgStageSync : public MultiMessage
{
public:
    int StageIndex = 0;

    void Fields(MessageCodec& codec) override { codec(StageIndex); }
};

/// The answer to the continue menu.
class MsgContinueSync : public MultiMessage
{
public:
    bool isContinue = false;

    void Fields(MessageCodec& codec) override { codec(isContinue); }
};

/// A character died on the host.
class MsgDieSync : public MultiMessage
{
public:
    uint16_t UID = 0;

    void Fields(MessageCodec& codec) override { codec(UID); }
};

/// The host revived a player.
class MsgPlayerResurrect : public MultiMessage
{
public:
    uint16_t UID = 0;

    void Fields(MessageCodec& codec) override { codec(UID); }
};

/// The keep-alive to the server.
class MsgConnectSync : public MultiMessage
{
public:
    static constexpr uint8_t PeriodContact = MULTI_DATA::SYSTEM_MASK | 15;

    MsgConnectSync() { sendDataType = PeriodContact; }
};

/// Never sent, but it takes an id on which the later channels' ids depend.
class MsgAngerSync : public MultiMessage
{
public:
    uint16_t UID = 0;

    void Fields(MessageCodec& codec) override { codec(UID); }
};

/// The host dropped a fruit.
class MsgFruitDropSync : public MultiMessage
{
public:
    uint8_t FruitId = 0;
    uint8_t FruitType = 0;
    uint8_t DropType = 0;
    Vec3 FromPosition{};
    Vec3 ToPosition{};

    void Fields(MessageCodec& codec) override { codec(FruitId, FruitType, DropType, FromPosition, ToPosition); }
};

/// A fruit was eaten or removed on the host.
class MsgFruitAssimilateSync : public MultiMessage
{
public:
    uint8_t FruitId = 0;

    void Fields(MessageCodec& codec) override { codec(FruitId); }
};

/// A stamp that a player sent.
class StampMessage : public MultiMessage
{
public:
    uint8_t stampId = 0;

    void Fields(MessageCodec& codec) override { codec(stampId); }
};

/// Never sent, but every character takes an id for it.
class MsgUnitStatus : public MultiMessage
{
public:
    uint8_t status = 0;
    uint8_t value = 0;

    void Fields(MessageCodec& codec) override { codec(status, value); }
};
