// The archer's thin shots, whose arrows come from the states' spawn timelines: each act adds one rule to them.
#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitManager.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/sequence/BgColorSequence.h"
#include "battle/shell/arrow/ShlGuiltyPain.h"
#include "core/fsm/Fsm.h"

namespace archer_shot_acts
{
/// The half angle of the cone in which Eagle Arrow's arrows find their enemies.
constexpr float EagleArrowCone = 30;
constexpr int HateDownTurns = 3;
// The legendary Chou Do Kyuu darkens the stage for longer.
constexpr float LegendaryTintKeep = 250;
constexpr float LegendaryTintOut = 50;
} // namespace archer_shot_acts

/// EAGLE_ARROW: locks its arrows on the enemies ahead and draws again until the flow moves on.
class PlActEagleArrow : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Rno == RNO::MOVE && Character()->IsMotionEnd())
            Character()->SetMotion(ActParam->Motion1.Motion.MotionName);
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        Rno = RNO::MOVE;
        // The legendary variant sends every arrow at the same enemy.
        const bool converges = Fsm->GetBoolParameter("Effect1");
        Character()->ShlLockOn(clips, Player()->TargetableEnemyUnits(), archer_shot_acts::EagleArrowCone, converges);
    }

    RNO Rno = RNO::INIT;
};

/// GATLING_SHOT: the volley keeps the camera on the archer, not on spots that earlier arrows asked it to show.
class PlActGatlingShot : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance())
            camera->AddTargetPosList.clear();
    }
};

/// REVERSE_SHOT: the legendary archer draws less hate for some turns after the shot.
class PlActReverseShot : public CharacterActBase
{
public:
    void Final() override
    {
        CharacterActBase::Final();
        const Ref<PlayerBase> player = Player();
        if (player && player->HasPassiveId(SkillEffectID::REVERSE_SHOT_LEGE1))
        {
            player->BuffManager->AddBuff(Ref<UnitBase>(player), SkillEffectID::HATE_DOWN, 0,
                                         archer_shot_acts::HateDownTurns, 0, BuffData::DEC_TYPE::NONE, false);
        }
    }
};

/// SPIRAL_SHOCK's shot: nothing pushes the archer aside while it looses the rope arrow.
class PlActSkill6007Attack : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->CollisionManager->PushWeightRate = 0;
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->CollisionManager->PushWeightRate = 1;
    }
};

/// CHOU_DO_KYUU: holds the aim until the state's time-out, then lets go.
class PlActChouDoKyu : public CharacterActBase
{
public:
    enum class RNO
    {
        START,
        LOOP,
        ATK,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::START;
        // The row belongs to the state, so a legendary cast leaves it changed for the casts after it.
        if (Player()->HasPassiveId(SkillEffectID::CHOU_DO_KYUU_LEGE1) && !ActParam->BgColor.empty())
        {
            BgColorSequence& tint = *ActParam->BgColor.front();
            tint.Keep = archer_shot_acts::LegendaryTintKeep;
            tint.Out = archer_shot_acts::LegendaryTintOut;
        }
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::START:
            if (Character()->IsMotionEnd())
            {
                Rno = RNO::LOOP;
                Character()->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1, ActParam->Motion0.CollisionSequence);
            }
            break;
        case RNO::LOOP:
            if (Unit->IsTimeout)
            {
                Rno = RNO::ATK;
                Character()->SetMotion(ActParam->Motion2.Motion.MotionName, 0, -1, ActParam->Motion0.CollisionSequence);
            }
            break;
        case RNO::ATK:
            if (Character()->IsMotionEnd())
                Rno = RNO::END;
            break;
        case RNO::END: EndAction(); break;
        }
    }

    RNO Rno = RNO::START;
};

/// Chou Do Kyuu's follow-through: waits until nothing on the field is busy any more.
class PlActChouDoKyuWait : public CharacterActBase
{
public:
    void Move() override
    {
        CharacterActBase::Move();
        if (!GameMain::Instance()->IsGameBusy())
            EndAction();
    }
};

/// GUILTY_PAIN: shoots, then waits for the arrow's verdict: on a finish it ends with the target as its aim, on a miss
/// it gives up.
class PlActGuiltyPain : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        WAIT,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        ShlGPain = nullptr;
    }

    void Move() override
    {
        CharacterActBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            ShlGPain = FindArrow();
            if (ShlGPain)
                Rno = RNO::MOVE;
            break;
        case RNO::MOVE:
            if (Character()->IsMotionEnd())
            {
                Character()->SetMotion(ActParam->Motion1.Motion.MotionName);
                Rno = RNO::WAIT;
            }
            break;
        case RNO::WAIT:
            if (!ShlGPain)
                break;
            if (ShlGPain->ToFinish)
            {
                if (const Ref<UnitBase> target = ShlGPain->TargetUnit())
                    Unit->TargetPos = target->Position;
                EndAction();
                Rno = RNO::END;
            }
            if (ShlGPain->IsMiss)
            {
                Rno = RNO::END;
                AbortAction();
            }
            break;
        case RNO::END: break;
        }
    }

    RNO Rno = RNO::INIT;
    Ref<ShlGuiltyPain> ShlGPain;

private:
    Ref<ShlGuiltyPain> FindArrow() const
    {
        const auto line = Player()->IsNpc ? UnitManager::MOVE_LINE::NPC_SHELL : UnitManager::MOVE_LINE::PLAYER_SHELL;
        for (const Ref<UnitBase>& unit : UnitManager::Instance()->UnitsOf(line))
        {
            if (const Ref<ShlGuiltyPain> arrow = unit.As<ShlGuiltyPain>(); arrow && arrow->ParentUnit == Unit)
                return arrow;
        }
        return nullptr;
    }
};

REFLECT(PlActEagleArrow, CharacterActBase);
REFLECT(PlActGatlingShot, CharacterActBase);
REFLECT(PlActReverseShot, CharacterActBase);
REFLECT(PlActSkill6007Attack, CharacterActBase);
REFLECT(PlActChouDoKyu, CharacterActBase);
REFLECT(PlActChouDoKyuWait, CharacterActBase);
REFLECT(PlActGuiltyPain, CharacterActBase);
