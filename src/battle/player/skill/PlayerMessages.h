#pragma once

#include "net/multi/MultiMessage.h"

/// The finished flick, sent by the turn's master so that the other devices launch the same move.
class PlMsgSkillExecute : public MultiMessage
{
public:
    enum ASSIST : uint8_t
    {
        ANGLE_ASSIST = 1,
        FLICK_ASSIST = 2,
        WALL_ASSIST = 4,
    };

    void Fields(MessageCodec& codec) override
    {
        codec(Turn, Assist, TurnSkip, SkillId, SkillLevel, FlickDir, FlickOrgPos, FlickSpeed);
    }

    uint8_t Turn = 0;
    uint8_t Assist = 0;
    uint8_t TurnSkip = 0;
    int SkillId = 0;
    int SkillLevel = 0;
    Vec3 FlickDir;
    Vec3 FlickOrgPos;
    float FlickSpeed = 0;
};

/// The skill that the turn's master has selected while it waits for the flick.
class PlMsgSkillStandby : public MultiMessage
{
public:
    void Fields(MessageCodec& codec) override { codec(SkillId, SkillLevel); }

    int SkillId = 0;
    int SkillLevel = 0;
};

/// Never sent, but every player takes a channel id for it, and the ids of later channels depend on that.
class PlMsgResurrect : public MultiMessage
{
};

/// Its arrival tells a guest that a continuous skill still runs.
class MsgContinuousSkillSync : public MultiMessage
{
};
