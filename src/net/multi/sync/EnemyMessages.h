#pragma once

#include "net/multi/MultiMessage.h"

class PlayerBase;

/// The ice, attackers and anger conditions of Em004.
class MsgEm004Sync : public MultiMessage
{
public:
    uint32_t IceFlag = 0;
    uint32_t firstAttackedUID = 0;
    uint32_t lastAttackedUID = 0;
    float lastPassiveDamage = 0;
    uint16_t Flags = 0;

    void Fields(MessageCodec& codec) override
    {
        codec(IceFlag, firstAttackedUID, lastAttackedUID, lastPassiveDamage, Flags);
    }
};

/// The shield of Em007.
class MsgEm007BrokenShieldSync : public MultiMessage
{
public:
    bool IsShield = false;
    Vec3 ShieldPos{};
    uint8_t Droptype = 0;
    uint8_t ShieldHit = 0;
    uint8_t ShieldBreakNum = 0;

    void Fields(MessageCodec& codec) override { codec(IsShield, ShieldPos, Droptype, ShieldHit, ShieldBreakNum); }
};

/// The target of Em008.
class MsgEm008Sync : public MultiMessage
{
public:
    uint32_t TargetUID = 0;

    void Fields(MessageCodec& codec) override { codec(TargetUID); }
};

/// The attack cycle and fire shells of Em019.
class MsgEm019Sync : public MultiMessage
{
public:
    int16_t AngerPoint = 0;
    int16_t AttackCycleIdx = 0;
    int16_t FireShlManager = 0;
    int AttackTypeReserve = 0;

    void Fields(MessageCodec& codec) override { codec(AngerPoint, AttackCycleIdx, FireShlManager, AttackTypeReserve); }
};

/// The limbs and counters of the golem.
class MsgEm022Sync : public MultiMessage
{
public:
    int LimbFlag = 0;
    int AttackType = 0;
    uint8_t AttackCount = 0;
    uint8_t KnockDownCount = 0;
    int KnockDownGaugeMax = 0;
    int ForceFinalModeTurn = 0;

    void Fields(MessageCodec& codec) override
    {
        codec(LimbFlag, AttackType, AttackCount, KnockDownCount, KnockDownGaugeMax, ForceFinalModeTurn);
    }
};

/// The hit points at which the water Em023 fell asleep.
class MsgEm023IceSync : public MultiMessage
{
public:
    int64_t SleepHP = 0;

    void Fields(MessageCodec& codec) override { codec(SleepHP); }
};

/// The barrier of Em024.
class MsgEm024Sync : public MultiMessage
{
public:
    bool IsBarrier = false;
    uint8_t smashnum = 0;

    void Fields(MessageCodec& codec) override { codec(IsBarrier, smashnum); }
};

/// How often Em027 was hit.
class MsgEm027Sync : public MultiMessage
{
public:
    uint8_t DamageCount = 0;

    void Fields(MessageCodec& codec) override { codec(DamageCount); }
};

/// The barrier of the fire Em036.
class MsgEm036FireSync : public MultiMessage
{
public:
    bool IsBarrier = false;

    void Fields(MessageCodec& codec) override { codec(IsBarrier); }
};

/// The hit-point ratio of Em052 in the last turn.
class MsgEm052Sync : public MultiMessage
{
public:
    uint8_t HPRatio_LastTurn = 0;

    void Fields(MessageCodec& codec) override { codec(HPRatio_LastTurn); }
};

/// The hit-point ratio of Em055 in the last turn.
class MsgEm055Sync : public MultiMessage
{
public:
    uint8_t HPRatio_LastTurn = 0;

    void Fields(MessageCodec& codec) override { codec(HPRatio_LastTurn); }
};

/// An enemy's choice of attack and targets. Never sent, but it takes an id.
class MsgEnemyThinkSync : public MultiMessage
{
public:
    uint8_t AttackType = 0;
    uint8_t TargetPlayerMask = 0;

    /// Not called yet: a boss that shares its choice of attack and targets would send these fields.
    void Fields(MessageCodec& codec) override { codec(AttackType, TargetPlayerMask); }

    /// Not called yet: a boss that shares its choice of attack would clear the record with this.
    void init();
    /// Not called yet: a host that names the enemy's target in its message would call this.
    void SetTargetPlayer(Ref<PlayerBase> player);
    /// Not called yet: a guest that reads the enemy's target from the message would call this.
    std::vector<Ref<PlayerBase>> GetPlayerTarget() const;
};

/// A bubble or prison and the player held in it.
class MsgShlKaniBubbleSync : public MultiMessage
{
public:
    uint32_t TargetUID = 0;
    char16_t Hp = 0;
    uint32_t Pos = 0;
    int BreakerIdx = 0;

    void Fields(MessageCodec& codec) override { codec(TargetUID, Hp, Pos, BreakerIdx); }
};

/// The state of a spider web.
class MsgSpiderWebSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        IDLE,
        APPEAR,
        DIE,
    };

    uint8_t ActionType = 0;

    void Fields(MessageCodec& codec) override { codec(ActionType); }
};

/// The state of one of the golem's mines.
class MsgEm022LandMineSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        DIE,
    };

    uint8_t ActionType = 0;
    uint32_t Position = 0;

    void Fields(MessageCodec& codec) override { codec(ActionType, Position); }
};

/// The state of an ice ball.
class MsgEm023IceBallSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        MOVE,
        DIE,
    };

    Vec3 Position{};
    int64_t IceBallHP = 0;
    uint8_t ActionType = 0;

    void Fields(MessageCodec& codec) override { codec(Position, IceBallHP, ActionType); }
};

/// An ice post's hit points.
class MsgEm023IcePostSync : public MultiMessage
{
public:
    int64_t IcePostHP = 0;

    void Fields(MessageCodec& codec) override { codec(IcePostHP); }
};

/// What a shell that idles instead of dying does next.
class MsgRetentionShlSync : public MultiMessage
{
public:
    enum ACTION_TYPE : uint8_t
    {
        NONE,
        ACTION_0,
        ACTION_1,
        IDLE,
    };

    uint8_t action = 0;

    void Fields(MessageCodec& codec) override { codec(action); }
};
