// The thief's dances: Senjin no Mai, Houjou no Mai, Moonlight Step and Sunrise Step. A short dash installs the dance's
// controller and the party is handed the dance's buff; through the others' turns the thief dances, busy for a while
// and steady under its friends' blows, until the next turn of its side.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionCtrl.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/act/footwork/PlActFootworkBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/thief/Skill7023AdjustParam.h"
#include "battle/player/skill/thief/skill7014AjustParam.h"
#include "battle/player/skill/thief/skill7015AjustParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/ShlSkillCtrlMai.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(Skill7023AdjustParam::SmashParam, void,
        FIELDS(SlowFrame, MotionSpeed, SlowRateStart, SlowRateEnd, SlowTimeout));
REFLECT(Skill7023AdjustParam, SkillAdjustParam, FIELDS(smashParam));

namespace dance_acts
{
/// Stands for the tuning of a dance whose dash is fixed.
struct FixedDash
{
    static constexpr float Speed = 0.45f;
    static constexpr float Frames = 20;
};
} // namespace dance_acts

/// The opening dash: along the flick, as fast and as long as the flick is strong; its spawn installs the controller.
/// `Tuning` gives the speed and time, or FixedDash the fixed ones.
template <class Tuning>
class MaiStartDash : public PlActCreateSkillCtrl
{
public:
    enum class RNO
    {
        MOVE_INIT,
        MOVE_LOOP,
        MOVE_END,
    };

    RNO Rno = RNO::MOVE_INIT;
    float moveTime = 0;
    Shared<Tuning> ajustParam;

    void Init() override
    {
        PlActCreateSkillCtrl::Init();
        Rno = RNO::MOVE_INIT;
        moveTime = 0;
        const Ref<PlayerBase> player = Player();
        if constexpr (!std::is_same_v<Tuning, dance_acts::FixedDash>)
            ajustParam = player->GetSkillAdjustParam<Tuning>();
        Unit->Velocity = player->FlickDir * player->FlickLevel * DashSpeed();
    }

    void Move() override
    {
        PlActCreateSkillCtrl::Move();
        switch (Rno)
        {
        case RNO::MOVE_INIT:
            if (Character()->IsMotionEnd())
            {
                PlayMotionSlot(ActParam->Motion1);
                SetMotionParam(ActParam->Motion1);
                Rno = RNO::MOVE_LOOP;
            }
            break;
        case RNO::MOVE_LOOP:
            moveTime += Unit->DeltaTime60();
            if (moveTime >= DashFrames() * Player()->FlickLevel)
            {
                if (const VfxHandle vfx = VfxSystem::Instance()->Play("efp_down_03", Unit->GetNode()))
                    vfx->SetConstraintTarget(Unit->GetNode());
                Rno = RNO::MOVE_END;
            }
            break;
        case RNO::MOVE_END: EndAction(); break;
        }
    }

    void Final() override
    {
        PlActCreateSkillCtrl::Final();
        Unit->CollisionManager->PushIgnoreList.clear();
    }

private:
    float DashSpeed() const
    {
        if constexpr (std::is_same_v<Tuning, dance_acts::FixedDash>)
            return dance_acts::FixedDash::Speed;
        else
            return ajustParam ? ajustParam->moveSpeed : 0;
    }

    float DashFrames() const
    {
        if constexpr (std::is_same_v<Tuning, dance_acts::FixedDash>)
            return dance_acts::FixedDash::Frames;
        else
            return ajustParam ? ajustParam->canMoveTime : 0;
    }
};

/// The dance itself, in the others' turns: the dancer stands busy for the state's time, a friend's blow finds it
/// steady, and a friend that comes flying may be smashed on.
class PlActMaiFootwork : public PlActFootworkBase
{
public:
    enum class RNO
    {
        INIT,
        BUSY,
        WAIT,
    };

    RNO Rno = RNO::INIT;
    float timer = 0;
    float continue_timeout = 0;

    void Init() override
    {
        PlActFootworkBase::Init();
        // The dance goes on in its held motion, so the watch for an enemy flying past is put up here.
        if (const auto& pool = ActParam->CollisionSequencePool; !pool.empty())
            Unit->CollisionManager->RequestCollisionSequence(pool.front());
        timer = 0;
        continue_timeout = ActParam->Timeout;
        Rno = RNO::INIT;
    }

    void Move() override
    {
        PlActFootworkBase::Move();
        const Ref<CharacterBase> dancer = Character();
        dancer->InstantFlag |= CharacterBase::CANNOT_DAIGOUREI;
        switch (Rno)
        {
        case RNO::INIT:
            Unit->InstantBusy = true;
            Rno = RNO::BUSY;
            break;
        case RNO::BUSY:
            Unit->InstantBusy = true;
            timer += DeltaTime60;
            if (timer >= continue_timeout)
                Rno = RNO::WAIT;
            break;
        case RNO::WAIT: break;
        }
    }

    bool OnPreDamage(HitInfo& mine, HitInfo& other) override
    {
        const Ref<ShlBase> shell = other.Unit.As<ShlBase>();
        const Ref<UnitBase> striker = shell ? shell->ParentUnit : other.Unit;
        const UnitList friends = Unit->FriendUnits();
        if (striker && std::ranges::count(friends, striker) > 0)
            Character()->InstantFlag |= CharacterBase::TEMPORARY_SUPER_ARMOR;
        return PlActFootworkBase::OnPreDamage(mine, other);
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActFootworkBase::OnAttackCheck(mine, other);
        if (CheckSmash(mine, other))
            ToSmash = true;
        return result;
    }
};

/// Sunrise Step's dance: a friend's smash on the dancer becomes the dance's own attack, once in each friend's turn.
class PlActSunRiseFootwork : public PlActMaiFootwork
{
public:
    bool toMaiSmash = false;
    Ref<ShlSkillCtrlSunRiseStep> sunRiseStepCtrl;

    void Init() override
    {
        PlActMaiFootwork::Init();
        sunRiseStepCtrl = nullptr;
        for (const Ref<ShlSkillCtrl>& controller : Player()->ShlSkillCtrlList)
        {
            if (const Ref<ShlSkillCtrlSunRiseStep> sunrise = controller.As<ShlSkillCtrlSunRiseStep>())
                sunRiseStepCtrl = sunrise;
        }
    }

    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMaiFootwork::OnAttackCheck(mine, other);
        ToSmash = false;
        if (sunRiseStepCtrl && !sunRiseStepCtrl->IsSmashDone())
        {
            toMaiSmash = CheckSmash(mine, other);
            if (toMaiSmash)
            {
                sunRiseStepCtrl->SetIsSmashDone(true);
                Fsm->SetParameter("ToAttack", true);
            }
        }
        return result;
    }
};

/// Hands a buff carrier, from the state's first spawn entry, to every living friend of the dancer.
class MaiBuf : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        for (const Ref<UnitBase>& friendUnit : Unit->FriendUnits())
        {
            if (friendUnit && !friendUnit->IsDead)
                Carry(friendUnit);
        }
    }

protected:
    void Carry(Ref<UnitBase> target) const
    {
        if (ActParam->Shl.empty() || !ActParam->Shl.front())
            return;
        const Ref<ShlBase> carrier =
            ShlBase::CreateShl(ActParam->Shl.front()->ShlSetup, Unit->Position, Unit->Rotation, {}, Unit);
        if (carrier)
            carrier->SetTargetUnit(target);
    }
};

/// Sunrise Step's single carrier, for the dancer itself.
class PlActSunRiseStepBuf : public MaiBuf
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Carry(Unit);
    }
};

/// Houjou no Mai's buff.
class PlActHoujouNoMaiBuf : public MaiBuf
{
public:
    /// The dancer's running Houjou no Mai controller, if any.
    /// Not called yet: a dance act that stops a running controller's effect would call this.
    Ref<ShlSkillCtrl> GetShlSkillCtrl() const
    {
        for (const Ref<ShlSkillCtrl>& controller : Player()->ShlSkillCtrlList)
        {
            if (controller && controller->SkillId == SkillInfo::HOUJYOU_NO_MAI)
                return controller;
        }
        return nullptr;
    }
};

/// Sunrise Step's attack: the dancer is flung along the smash's direction while the world slows, and eases back.
class PlActSunRiseStepSmash : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };
    static constexpr float EaseBackFrames = 10;

    RNO Rno = RNO::INIT;
    float SlowRate = 0;
    float SlowRateMin = 0;
    float SlowTimer = 0;
    float SmashDelay = 0;
    Shared<Skill7023AdjustParam> adjustParam;

    void Init() override
    {
        CharacterActBase::Init();
        adjustParam = Player()->GetSkillAdjustParam<Skill7023AdjustParam>();
        if (!adjustParam)
            adjustParam = New<Skill7023AdjustParam>();
        Rno = RNO::INIT;
        SlowTimer = SmashDelay = 0;
        SlowRate = adjustParam->smashParam.SlowRateStart;
        SlowRateMin = adjustParam->smashParam.SlowRateEnd;
    }

    void Move() override
    {
        CharacterActBase::Move();
        const Skill7023AdjustParam::SmashParam& smash = adjustParam->smashParam;
        const float step = GameMain::DeltaTime60();
        switch (Rno)
        {
        case RNO::INIT:
            SmashDelay -= step;
            if (SmashDelay <= 0)
                Launch(smash);
            break;
        case RNO::MOVE:
            SlowTimer += step;
            if (SlowTimer < smash.SlowTimeout)
            {
                const float progress = smash.SlowFrame > 0 ? SlowTimer / smash.SlowFrame : 1;
                SlowRate = engine::Lerp(SlowRate, SlowRateMin, progress);
                SetSlow(SlowRate);
            }
            else
                Rno = RNO::END;
            break;
        case RNO::END:
            SlowTimer += step;
            if (SlowTimer < EaseBackFrames)
            {
                SlowRate = engine::Lerp(SlowRateMin, 1.0f, SlowTimer / EaseBackFrames);
                SetSlow(SlowRate);
            }
            else
            {
                SetSlow(1);
                if (Character()->IsMotionEnd())
                    EndAction();
            }
            break;
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        // The world is never left slowed, also when the attack is cut short.
        SetSlow(1);
        Unit->MotionCtrl->MotionSpeed = 1;
    }

private:
    static void SetSlow(float rate) { MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::SMASH, rate); }

    void Launch(const Skill7023AdjustParam::SmashParam& smash)
    {
        Rno = RNO::MOVE;
        const Ref<PlayerBase> dancer = Player();
        dancer->AttackSpeedRate = 1;
        dancer->InputAttackLevel = PlayerBase::ATTACK_LEVEL::LEVEL3;
        dancer->FlickLevel = 1;
        dancer->Rotation = MathExt::LookAtYZ(Quat::Identity, Vec3::Up, dancer->SmashDir);
        dancer->Velocity = dancer->SmashDir.Normalized() * Velocity0();
        CameraCtrl::Instance()->SetCamera("FocusSmash", dancer, Vec3::Zero, 0.5f, 0.15f, 2.5f,
                                          CameraCtrl::BG_DISP_BORDER::SMALL, CameraCtrl::DISP_AREA::BATTLE,
                                          CameraCtrl::CAMERA_PRIORITY::SMASH, -1);
        SetSlow(SlowRate);
        Unit->MotionCtrl->MotionSpeed = smash.MotionSpeed;
        if (const VfxHandle vfx = VfxSystem::Instance()->Play("efp_smashlight_00", Unit->GetNode()))
            vfx->GetNode()->SetPosition(Unit->GetNode()->Position());
    }

    float Velocity0() const { return ActParam->float0; }
};

class PlActSenjinNoMaiStartDash : public MaiStartDash<skill7014AjustParam>
{
};
class PlActHoujouNoMaiStartDash : public MaiStartDash<skill7015AjustParam>
{
};
class PlActMoonLightStepMove : public MaiStartDash<dance_acts::FixedDash>
{
};
class PlActSunRiseStepMove : public MaiStartDash<dance_acts::FixedDash>
{
};
class PlActSenjinNoMaiFootwork : public PlActMaiFootwork
{
};
class PlActHoujouNoMaiFootwork : public PlActMaiFootwork
{
};
class PlActMoonLightStepFootwork : public PlActMaiFootwork
{
};
class PlActSenjinNoMaiContinue : public PlActSubFsmContinue
{
};
class PlActHoujouNoMaiContinue : public PlActSubFsmContinue
{
};
class PlActMoonLightStepContinue : public PlActSubFsmContinue
{
};
class PlActSunRiseContinue : public PlActSubFsmContinue
{
};
class PlActSenjinNoMaiBuf : public MaiBuf
{
};
class PlActMoonLightStepBuf : public MaiBuf
{
};

REFLECT(PlActMaiFootwork, PlActFootworkBase);
REFLECT(PlActSenjinNoMaiStartDash, PlActCreateSkillCtrl);
REFLECT(PlActHoujouNoMaiStartDash, PlActCreateSkillCtrl);
REFLECT(PlActMoonLightStepMove, PlActCreateSkillCtrl);
REFLECT(PlActSunRiseStepMove, PlActCreateSkillCtrl);
REFLECT(PlActSenjinNoMaiFootwork, PlActMaiFootwork);
REFLECT(PlActHoujouNoMaiFootwork, PlActMaiFootwork);
REFLECT(PlActMoonLightStepFootwork, PlActMaiFootwork);
REFLECT(PlActSunRiseFootwork, PlActMaiFootwork);
REFLECT(PlActSenjinNoMaiContinue, PlActSubFsmContinue);
REFLECT(PlActHoujouNoMaiContinue, PlActSubFsmContinue);
REFLECT(PlActMoonLightStepContinue, PlActSubFsmContinue);
REFLECT(PlActSunRiseContinue, PlActSubFsmContinue);
REFLECT(PlActSenjinNoMaiBuf, CharacterActBase);
REFLECT(PlActHoujouNoMaiBuf, CharacterActBase);
REFLECT(PlActMoonLightStepBuf, CharacterActBase);
REFLECT(PlActSunRiseStepBuf, CharacterActBase);
REFLECT(PlActSunRiseStepSmash, CharacterActBase);
