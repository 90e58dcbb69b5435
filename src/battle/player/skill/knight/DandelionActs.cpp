// Dandelion: the knight lunges a step, plants the flower wall and stands guarding until its next turn.

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/shell/framework/ShlActBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"

namespace dandelion_acts
{
constexpr float LungeFrames = 10;
constexpr float BusyFrames = 10;
} // namespace dandelion_acts

/// A short lunge along the flick after `Timeout` frames, slowing to a stop over ten; it also plants the controller.
class PlActDandelionStart : public PlActCreateSkillCtrl
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        END,
    };

    void Init() override
    {
        PlActCreateSkillCtrl::Init();
        speed = ActParam->ActionPhysicsParam.SpeedXZ.Value;
        Unit->Friction = ActParam->ActionPhysicsParam.Friction.Value;
        rno = RNO::INIT;
    }

    void Move() override
    {
        PlActCreateSkillCtrl::Move();
        const Vec3 direction = Player()->FlickDir;
        switch (rno)
        {
        case RNO::INIT:
            timer = 0;
            time = ActParam->Timeout;
            rno = RNO::WAIT;
            break;
        case RNO::WAIT:
            timer += DeltaTime60;
            if (timer >= time)
            {
                timer = 0;
                Unit->Velocity = direction * speed;
                rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            timer += DeltaTime60;
            if (timer < dandelion_acts::LungeFrames)
            {
                Unit->Velocity = direction * speed * (1 - timer / dandelion_acts::LungeFrames);
            }
            else
            {
                Unit->Velocity = Vec3::Zero;
                rno = RNO::END;
            }
            break;
        case RNO::END: break;
        }
    }

    void Final() override { PlActCreateSkillCtrl::Final(); }

    float speed = 0;
    RNO rno = RNO::INIT;
    float timer = 0;
    float time = 0;
};

/// The guarding stance over the others' turns; it ends when the knight's own next turn begins.
class PlActDandelionFootwork : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (!Unit->OnMyTurnEnter.Contains(this, &PlActDandelionFootwork::OnTurnEnter))
            Unit->OnMyTurnEnter.Add(this, &PlActDandelionFootwork::OnTurnEnter);
    }

    void Move() override { CharacterActBase::Move(); }

    void Final() override
    {
        Unit->OnMyTurnEnter.Remove(this, &PlActDandelionFootwork::OnTurnEnter);
        CharacterActBase::Final();
    }

    void OnTurnEnter()
    {
        if (Fsm)
            Fsm->SetParameter("IsFootworkEnd", true);
    }
};

/// Closes the skill in the frame in which the stance ends, so that the knight's turn starts with nothing of it left
/// running: a closing act that settled first would be cut short by the turn's flick, and cut the flick in turn.
class PlActDandelionEnd : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        EndSubFsmSecond();
    }
};

/// The flower wall moving into place: the battle waits on it for a moment, and a boss that it touches may be smashed.
class ShlActDandelionMove : public ShlActBase
{
public:
    enum class RNO
    {
        ATTACK,
        WAIT,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        rno = RNO::WAIT;
        timer = 0;
        limitTime = dandelion_acts::BusyFrames;
        speed = ActParam->float0;
        pl = Shl()->ParentUnit.As<PlayerBase>();
    }

    void Move() override
    {
        ShlActBase::Move();
        timer += DeltaTime60;
        if (timer > limitTime)
            Unit->SetBusy(false);
    }

    void Final() override { ShlActBase::Final(); }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        ShlActBase::OnAttackResult(mine, other);
        if (const Ref<EnemyBase> enemy = other.Unit.As<EnemyBase>(); enemy && enemy->IsBossSize())
            enemy->SmashFlag |= CharacterBase::CAN_SMASH_DAMAGE;
        return true;
    }

    RNO rno = RNO::WAIT;
    float timer = 0;
    float limitTime = 0;
    float speed = 0;
    Ref<PlayerBase> pl;
};

/// The flower wall standing: it touches only characters that are doing something.
class ShlActDandelionWait : public ShlActBase
{
public:
    void Init() override { ShlActBase::Init(); }
    void Move() override { ShlActBase::Move(); }
    void Final() override { ShlActBase::Final(); }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (!other.Unit || other.Unit->ActionType() == ActionParam::ACTION_TYPE::NONE)
            return false;
        return ShlActBase::OnAttack(mine, other);
    }
};

REFLECT(PlActDandelionStart, PlActCreateSkillCtrl);
REFLECT(PlActDandelionFootwork, CharacterActBase);
REFLECT(PlActDandelionEnd, CharacterActBase);
REFLECT(ShlActDandelionMove, ShlActBase);
REFLECT(ShlActDandelionWait, ShlActBase);
