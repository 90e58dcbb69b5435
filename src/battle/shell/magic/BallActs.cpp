// The flights of the magic balls and of the phoenix.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/shell/framework/ShlActBase.h"

/// MAGIC_BALL: bounces off two walls and ends at the third.
class ShlActMagicBall : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Count = 0;
    }

    bool OnScrPush(const BgHitInfo& wall) override
    {
        constexpr int Bounces = 2;
        const bool result = ShlActBase::OnScrPush(wall);
        if (Count++ >= Bounces)
            EndAction();
        else
            Unit->Velocity = engine::Reflect(Unit->Velocity, wall.HitNormal);
        return result;
    }

    int Count = 0; ///< Walls touched.
};

/// POISON_BALL: flies straight for a frame, then homes on its target.
class ShlActPoisonBall : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Rno = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno == 0)
            Rno = 1;
        else
            MoveSpeedHoming();
    }

    int Rno = 0;
};

/// PHOENIX: rises to face the flick and flies until its time is up.
class ShlActPhoenixGo : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        Rno = 0;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno == 0)
        {
            if (const Ref<PlayerBase> player = Shl()->ParentUnit.As<PlayerBase>())
                FlickDir = player->FlickDir;
            if (FlickDir.Flat() != Vec3::Zero)
                Unit->Rotation = Quat::LookRotation(FlickDir.Flat().Normalized());
            Unit->SetTimeout(ActParam->Timeout);
            Rno = 1;
        }
        else if (Unit->IsTimeout)
        {
            EndAction();
        }
    }

    int Rno = 0;
    Vec3 FlickDir{};
};

/// PHOENIX as it strikes; the state's own data do the rest.
class ShlActPhoenixHit : public ShlActBase
{
};

/// The sample skill's shell, whose every hit goes through.
class ShlActSample3ShlMove : public ShlActBase
{
};

REFLECT(ShlActMagicBall, ShlActBase);
REFLECT(ShlActPoisonBall, ShlActBase);
REFLECT(ShlActPhoenixGo, ShlActBase);
REFLECT(ShlActPhoenixHit, ShlActBase);
REFLECT(ShlActSample3ShlMove, ShlActBase);
