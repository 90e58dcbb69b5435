// The caster's magic shots. Most of them take all they do from their set-ups and acts; the classes let the set-ups
// name them.
#include "battle/character/HitInfo.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"

class ShlEm012Fireball : public ShlBase
{
};

class ShlEm012Iceball : public ShlBase
{
};

class ShlEm012Iceblast : public ShlBase
{
};

class ShlEm012Poisonball : public ShlBase
{
};

class ShlEm012Poisonmist : public ShlBase
{
};

class ShlEm012Healball : public ShlBase
{
};

class ShlEm012Thunderstorm : public ShlBase
{
};

/// The gravity ball, which hits each unit once however often it passes through it.
class ShlEm012Graviball : public ShlBase
{
public:
    void Init() override
    {
        ShlBase::Init();
        CollisionManager->IgnoreList.clear();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlBase::OnAttack(mine, other);
        if (result && other.Unit)
            CollisionManager->IgnoreList.push_back(other.Unit);
        return result;
    }
};

/// Drives its shell straight ahead at the state's speed, in units a second.
class ShlEm012ThunderstormMove : public ShlActBase
{
public:
    enum class RNO
    {
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        Rno = RNO::MOVE;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (Rno == RNO::MOVE)
            Unit->Position +=
                MathExt::GetAxisZ(Unit->Rotation) * ActParam->ActionPhysicsParam.SpeedXZ.Value * Unit->DeltaTimeSec();
    }

private:
    RNO Rno = RNO::MOVE;
};

REFLECT(ShlEm012Fireball, ShlBase);
REFLECT(ShlEm012Iceball, ShlBase);
REFLECT(ShlEm012Iceblast, ShlBase);
REFLECT(ShlEm012Poisonball, ShlBase);
REFLECT(ShlEm012Poisonmist, ShlBase);
REFLECT(ShlEm012Healball, ShlBase);
REFLECT(ShlEm012Thunderstorm, ShlBase);
REFLECT(ShlEm012Graviball, ShlBase);
REFLECT(ShlEm012ThunderstormMove, ShlActBase);
