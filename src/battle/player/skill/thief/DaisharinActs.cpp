// Daisharin: the thief is flung along the flick and held on a spring towards the arena's centre, so that it wheels
// round the arena striking what it meets, then steers home to where its turn began.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/ActionParam.h"
#include "core/math/MathExt.h"

namespace daisharin_acts
{
constexpr float MostHomingAcceleration = 0.3f;
constexpr float MostHomingSpeed = 1;
constexpr float HomingFrames = 60;

/// One frame of steering home: the even acceleration that would arrive there in `frames`, within the limits.
void SteerHome(UnitBase& unit, Vec3 home, float frames)
{
    const Vec3 at = unit.Position;
    const Vec3 speed = unit.Velocity;
    const float squared = frames * frames;
    Vec3 push{(2 * home.x - 2 * at.x - 2 * frames * speed.x) / squared, 0,
              (2 * home.z - 2 * at.z - 2 * frames * speed.z) / squared};
    if (push.Length() > MostHomingAcceleration)
        push = push.Normalized() * MostHomingAcceleration;
    unit.Acceleration = push;
    if (unit.Velocity.Length() > MostHomingSpeed)
        unit.Velocity = unit.Velocity.Normalized() * MostHomingSpeed;
}
} // namespace daisharin_acts

/// The wheel: a launch along the flick, a spring towards the centre, and a turn for home once it heads back there.
class PlActDaisharin : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        BEGIN,
        MOVE,
        RETURN,
    };

    static constexpr float BeginFrames = 30;

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        PlayerBase& thief = *Player();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::BEGIN;
            thief.Rotation = SorvaneLibrary::MathExt::LookAtYZ(thief.Rotation, Vec3::Up, thief.FlickDir);
            thief.Velocity = thief.Forward() *
                             (ActParam->ActionPhysicsParam.SpeedXZ.Value * engine::Lerp(0.2f, 1.0f, thief.FlickLevel));
            thief.Acceleration = Vec3::Zero;
            Speed = thief.Velocity.Length();
            Timer = BeginFrames;
            break;
        case RNO::BEGIN:
            PushFromWall();
            Timer -= DeltaTime60;
            if (Timer <= 0)
            {
                Timer = 0;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            Timer += DeltaTime60;
            PushFromWall();
            if (engine::Dot(thief.Position - thief.PlOrgPos, thief.Velocity) < 0)
            {
                Rno = RNO::RETURN;
                Timer = daisharin_acts::HomingFrames;
                thief.CollisionManager->Clear();
                thief.CollisionManager->SetCollisionSequence(ActParam->Motion1.CollisionSequence, 0);
            }
            break;
        case RNO::RETURN:
            daisharin_acts::SteerHome(thief, thief.PlOrgPos, Timer);
            Timer -= DeltaTime60;
            if (Timer <= 1)
            {
                thief.Acceleration = Vec3::Zero;
                EndAction();
            }
            break;
        }
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override
    {
        const bool answer = CharacterActBase::OnPush(mine, other);
        if (Rno == RNO::MOVE)
            EndAction();
        return answer;
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<CharacterBase> struck = other.Unit.As<CharacterBase>())
            ++struck->MultiHitCount;
        return CharacterActBase::OnAttack(mine, other);
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->Acceleration = Vec3::Zero;
    }

    RNO Rno = RNO::INIT;
    float Speed = 0; ///< The swing's speed limit, taken at the launch.
    float Timer = 0;

private:
    /// The spring towards the centre, within the launch's speed.
    void PushFromWall() const
    {
        const float spring = ActParam->float0;
        UnitBase& unit = *Unit;
        if (unit.Position.x != 0)
            unit.Acceleration.x = -spring * unit.Position.x * DeltaTime60;
        if (unit.Position.z != 0)
            unit.Acceleration.z = -spring * unit.Position.z * DeltaTime60;
        if (unit.Velocity.Length() > Speed)
            unit.Velocity = unit.Velocity.Normalized() * Speed;
    }
};

/// Steering home as a state of its own, after a swing that a push cut short.
class PlActDaisharinReturn : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        ReturnTimer = daisharin_acts::HomingFrames;
        Unit->CollisionManager->Clear();
        Unit->CollisionManager->SetCollisionSequence(ActParam->Motion0.CollisionSequence, 0);
    }

    void Move() override
    {
        CharacterActBase::Move();
        daisharin_acts::SteerHome(*Unit, Player()->PlOrgPos, ReturnTimer);
        ReturnTimer -= DeltaTime60;
        if (ReturnTimer <= 1)
        {
            Unit->Acceleration = Vec3::Zero;
            EndAction();
        }
    }

    float ReturnTimer = 0;
};

/// The closing slide, three ahead over the first 44 frames of its motion.
class PlActDaisharinFinish : public CharacterActBase
{
public:
    static constexpr float SlideLength = 3;
    static constexpr float SlideFrames = 44;

    void Init() override
    {
        CharacterActBase::Init();
        p0 = Unit->Position;
        p1 = p0 + Character()->Forward().Normalized() * SlideLength;
    }

    void Move() override
    {
        CharacterActBase::Move();
        const float frame = Character()->MotionFrame();
        if (frame < SlideFrames + 1)
            Unit->Position = engine::Lerp(p0, p1, frame / SlideFrames);
    }

    Vec3 p0{};
    Vec3 p1{};
};

REFLECT(PlActDaisharin, CharacterActBase);
REFLECT(PlActDaisharinReturn, CharacterActBase);
REFLECT(PlActDaisharinFinish, CharacterActBase);
