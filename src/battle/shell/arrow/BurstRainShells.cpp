// The burst rain's arrows: each bursts on the first unit on the ground, or flying boss, that it meets.
#include "battle/character/CharacterBase.h"
#include "battle/character/HitInfo.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/fsm/Fsm.h"

/// Names the burst rain's arrows for their acts.
class ShlBurstRain : public ShlBase
{
};

/// The arrow in flight: small flyers are let pass; on anything else it bursts, telling its flow whether that burned.
class ShlActBurstRainMove : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        rno = RNO::INIT;
    }

    void Move() override
    {
        ShlActBase::Move();
        if (rno == RNO::INIT)
            rno = RNO::MOVE;
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const Ref<CharacterBase> character = other.Unit.As<CharacterBase>();
        if (character && character->LandType() == ActionParam::LAND_TYPE::AIR &&
            !(character->CharacterModelSetup() && character->CharacterModelSetup()->IsBossSize()))
            return false;
        ShlActBase::OnAttackCheck(mine, other);
        if (other.Unit && other.Unit->IsBurning())
            Fsm->SetParameter("IsBurningHit", true);
        Fsm->SetParameter("ToAttack", true);
        return true;
    }

    RNO rno = RNO::INIT;
};

/// The burst over: the arrow is gone.
class ShlActBurstRainDie : public ShlActBase
{
public:
    void Move() override
    {
        ShlActBase::Move();
        Unit->Kill();
    }
};

REFLECT(ShlBurstRain, ShlBase);
REFLECT_ENUM(ShlActBurstRainMove::RNO, INIT, MOVE, END);
REFLECT(ShlActBurstRainMove, ShlActBase, FIELDS(rno));
REFLECT(ShlActBurstRainDie, ShlActBase);
