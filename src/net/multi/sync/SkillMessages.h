#pragma once

#include "net/multi/MultiMessage.h"

/// Whether a skill controller still waits.
class MsgSkillCtrlSync : public MultiMessage
{
public:
    enum ACTION : uint8_t
    {
        WAIT,
        IDLE,
    };

    uint8_t Action = 0;

    void Fields(MessageCodec& codec) override { codec(Action); }
};

/// The enemy that carries the soul-break marks.
class MsgSoulBreakSync : public MultiMessage
{
public:
    uint32_t StickCharacterUID = 0;
    int HitCount = 0;

    void Fields(MessageCodec& codec) override { codec(StickCharacterUID, HitCount); }
};

/// The state of the summoned eye.
class MsgBeholdanSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        MOVE,
        DIE,
    };

    uint8_t action = 0;
    Vec3 position{};
    uint8_t state = 0;
    uint8_t hitCount = 0;

    void Fields(MessageCodec& codec) override { codec(action, position, state, hitCount); }
};

/// The state of a cat bumper.
class MsgCatBumperSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        STAY,
        DIE,
    };

    uint8_t action = 0;
    uint8_t hitPoint = 0;

    void Fields(MessageCodec& codec) override { codec(action, hitPoint); }
};

/// The state of the burning-rush field.
class MsgBurningRushSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        ACTIVE,
        KILL,
    };

    uint8_t action = 0;
    uint32_t Pos = 0;

    void Fields(MessageCodec& codec) override { codec(action, Pos); }
};

/// The unit that an iron maiden guards, and its count.
class MsgIronMaidenSync : public MultiMessage
{
public:
    uint16_t UID = 0;
    uint8_t count = 0;

    void Fields(MessageCodec& codec) override { codec(UID, count); }
};

/// The state of a graviton wall.
class MsgGravitonWallSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        WAIT,
        DIE,
    };

    uint8_t Action = 0;
    uint8_t HitCount = 0;

    void Fields(MessageCodec& codec) override { codec(Action, HitCount); }
};

/// A shell's packed pose.
class MsgPositionSync : public MultiMessage
{
public:
    int16_t RotY = 0;
    uint32_t Pos = 0;

    void Fields(MessageCodec& codec) override { codec(RotY, Pos); }
};

/// The place and age of a white hole.
class MsgWhiteHoleSync : public MultiMessage
{
public:
    uint32_t Pos = 0;
    uint8_t Count = 0;

    void Fields(MessageCodec& codec) override { codec(Pos, Count); }
};

/// The state of a trap and the unit in it.
class MsgTrapSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        WAIT,
        CATCH,
        DIE,
    };

    uint16_t UID = 0;
    uint16_t State = 0;

    void Fields(MessageCodec& codec) override { codec(UID, State); }

    /// Takes the state from a flow state's name; any other name leaves it.
    void setStateByString(const std::string& state);
};

/// Its arrival tells that a mine went off.
class MsgMineTrapSync : public MultiMessage
{
};

/// What happened to a bomb.
class MsgBombSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        ATTACH,
        EXPLOSION,
        KILL,
    };

    uint8_t action = 0;
    uint16_t UID = 0;

    void Fields(MessageCodec& codec) override { codec(action, UID); }
};

/// Where a thunder-break arrow stuck.
class MsgThunderBreakSync : public MultiMessage
{
public:
    enum STCIK_TYPE : uint8_t
    {
        NONE,
        UNIT,
        GROUND,
    };

    uint8_t stick = 0;
    uint16_t UID = 0;
    uint32_t Pos = 0;

    void Fields(MessageCodec& codec) override { codec(stick, UID, Pos); }
};

/// What happened to a fire arrow.
class MsgFireArrowSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        ATTACK,
        STICK,
        KILL,
    };

    uint8_t action = 0;
    uint32_t Pos = 0;

    void Fields(MessageCodec& codec) override { codec(action, Pos); }
};

/// The damage that a revenge counter has stored.
class MsgRevengeCounterSync : public MultiMessage
{
public:
    float DmgCounter = 0;

    void Fields(MessageCodec& codec) override { codec(DmgCounter); }
};
