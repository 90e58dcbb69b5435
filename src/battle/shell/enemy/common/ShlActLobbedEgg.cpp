#include "battle/shell/enemy/common/ShlActLobbedEgg.h"

#include "battle/shell/framework/ShlBase.h"

namespace shl_act_lobbed_egg
{
/// Once it comes down this close to the ground the egg has landed.
constexpr float LandingHeight = 0.1f;
} // namespace shl_act_lobbed_egg

void ShlActLobbedEgg::Init()
{
    ShlActBase::Init();
    const Ref<ShlBase> egg = Shl();
    egg->Velocity = Vec3::Zero;
    const Vec3 d = egg->TargetPos - egg->Position;
    MoveTime = ActParam->float0 > 0 ? ActParam->float0 : MoveTime;
    MoveAccY = ActParam->float1;
    MoveSpeedXZ = Vec3{d.x, 0, d.z} / MoveTime;
    MoveSpeedY = -0.5f * MoveAccY * MoveTime - egg->Position.y / MoveTime;
    Speed = {MoveSpeedXZ.x, MoveSpeedY, MoveSpeedXZ.z};
    Rno = RNO::INIT;
}

void ShlActLobbedEgg::Move()
{
    ShlActBase::Move();
    if (Rno == RNO::INIT)
    {
        Rno = RNO::UP;
        return;
    }
    const Ref<ShlBase> egg = Shl();
    const float seconds = DeltaTime60 / 60;
    MoveSpeedY += MoveAccY * seconds;
    Speed = {MoveSpeedXZ.x, MoveSpeedY, MoveSpeedXZ.z};
    egg->Position += Speed * seconds;
    if (Rno == RNO::UP && Speed.y < 0)
        Rno = RNO::DOWN;
    if (Rno == RNO::DOWN && egg->Position.y <= shl_act_lobbed_egg::LandingHeight)
    {
        egg->Position = egg->TargetPos;
        EndAction();
    }
}
