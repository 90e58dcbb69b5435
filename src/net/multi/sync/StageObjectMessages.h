#pragma once

#include "net/multi/MultiMessage.h"

/// A barrel or a shooter broke.
class MsgTaruSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        BREAK,
    };

    uint8_t action = 0;

    void Fields(MessageCodec& codec) override { codec(action); }
};

/// A barricade's hit points.
class MsgBarricadeSync : public MultiMessage
{
public:
    int HP = 0;

    void Fields(MessageCodec& codec) override { codec(HP); }
};

/// The state of a spider bomb.
class MsgOm0902Sync : public MultiMessage
{
public:
    enum ACTION : uint8_t
    {
        NONE,
        EXPLODE,
        DIE,
    };

    int16_t action = 0;
    int Hp = 0;
    bool IsBurning = false;

    void Fields(MessageCodec& codec) override { codec(action, Hp, IsBurning); }
};

/// The state of a bomber rock.
class MsgBomberRockSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        STAY,
        BREAK,
    };

    uint8_t action = 0;
    uint8_t StateId = 0;
    uint32_t Pos = 0;
    int16_t Rot = 0;
    uint8_t TurnCount = 0;

    void Fields(MessageCodec& codec) override { codec(action, StateId, Pos, Rot, TurnCount); }
};
