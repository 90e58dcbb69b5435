// Counter Arrow: the stand-by arms the counter's controller; when it fires, the archer leaps aside and shoots back.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/act/skill/PlActCounterFootwork.h"
#include "battle/player/act/standby/PlActSkillStandby.h"
#include "battle/player/skill/archer/CounterArrowAdjustParam.h"
#include "battle/shell/framework/ShlManager.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "core/fsm/Fsm.h"

namespace counter_arrow_acts
{
/// How far to each side the leap looks for a wall.
constexpr float WallProbe = 100;

/// Whether the shell is a counter's controller; it learns its skill only once it is registered.
bool IsCounterController(const Ref<ShlSkillCtrl>& controller)
{
    static const engine::ClassInfo* const counter = engine::FindClass("ShlSkillCtrlCounterArrow");
    return controller && counter && engine::ClassOf(*controller).IsA(*counter);
}

/// The counter controllers among a character's shells.
std::vector<Ref<ShlSkillCtrl>> Controllers(const UnitBase& owner)
{
    std::vector<Ref<ShlSkillCtrl>> found;
    if (!owner.ShlManager)
        return found;
    for (const auto& clip : owner.ShlManager->ShlList)
    {
        if (const Ref<ShlSkillCtrl> controller = clip ? clip->ShlBase.As<ShlSkillCtrl>() : nullptr;
            IsCounterController(controller))
        {
            found.push_back(controller);
        }
    }
    return found;
}
} // namespace counter_arrow_acts

/// The stand-by whose timeline creates the counter's controller; giving the skill up removes it again.
class PlActCounterArrowStandby : public PlActSkillStandby
{
public:
    void Init() override
    {
        PlActSkillStandby::Init();
        skill_ctrl_shl = nullptr;
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSkillStandby::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            skill_ctrl_shl = clip->ShlBase.As<ShlSkillCtrl>();
            if (counter_arrow_acts::IsCounterController(skill_ctrl_shl))
            {
                Player()->SetShlSkillCtrl(skill_ctrl_shl, Fsm);
                return;
            }
            skill_ctrl_shl = nullptr;
        }
    }

    void Final() override
    {
        PlActSkillStandby::Final();
        if (Fsm->CurrentState().Name == "Abort" && skill_ctrl_shl)
            skill_ctrl_shl->Kill();
    }

    Ref<ShlSkillCtrl> skill_ctrl_shl;
};

/// Keeps Counter Arrow selected while the counter's states run.
class PlActCounterArrowFootwork : public PlActCounterFootwork<SkillInfo::COUNTER_ARROW>
{
};

/// The counter: a leap sideways, away from the nearer wall or towards the centre, while the motion shoots.
class PlActCounterArrow : public PlActMoveBase
{
public:
    enum class RNO
    {
        AVOID_WAIT,
        AVOID,
        LANDING,
        END,
    };

    static constexpr const char* RightJumpMotionName = "Counterarrow_atk_r";
    static constexpr const char* LeftJumpMotionName = "Counterarrow_atk_l";

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::AVOID_WAIT;
        Param = Player()->GetSkillAdjustParam<CounterArrowAdjustParam>();
        if (!Param)
        {
            // A controller keeps the record of the level at which it was armed.
            for (const Ref<ShlSkillCtrl>& controller : counter_arrow_acts::Controllers(*Unit))
            {
                if (const auto own = Player()->GetSkillAdjustParam<CounterArrowAdjustParam>(controller->SkillId,
                                                                                            controller->SkillLevel))
                    Param = own;
            }
        }
        if (!Param)
            Rno = RNO::END;
        IsEscapeRight = ChooseSide();
        Character()->SetMotion(IsEscapeRight ? RightJumpMotionName : LeftJumpMotionName, 0, -1);
    }

    void Move() override
    {
        PlActMoveBase::Move();
        const float frame = Character()->MotionFrame();
        if (Rno == RNO::AVOID_WAIT && frame >= Param->AvoidStartFrame)
        {
            Push(Param->AvoidVelocity, Param->AvoidFriction);
            Rno = RNO::AVOID;
        }
        else if (Rno == RNO::AVOID && frame >= Param->LandingFrame)
        {
            Push(Param->LandingVelocity, Param->LandingFriction);
            Rno = RNO::LANDING;
        }
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActMoveBase::OnCreateShl(clips);
        for (const Ref<ShlSkillCtrl>& controller : counter_arrow_acts::Controllers(*Unit))
            controller->StopVfxList(false);
    }

    void Final() override
    {
        PlActMoveBase::Final();
        if (const Ref<PlayerBase> player = Player())
            player->IdleSkillCtrl(player->SelectedSkillId);
    }

    // The shot sends whoever it strikes along the archer's facing.
    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        PlActMoveBase::OnAttack(mine, other);
        other.HitNormal = Unit->Rotation * Vec3::Forward;
        return true;
    }

    Shared<CounterArrowAdjustParam> Param;
    RNO Rno = RNO::AVOID_WAIT;
    bool IsEscapeRight = false;

private:
    Vec3 RightAxis() const { return Unit->Rotation * Vec3::Right; }

    bool ChooseSide() const
    {
        using counter_arrow_acts::WallProbe;
        const Vec3 from = Unit->Position;
        const Vec3 right = RightAxis();
        const float radius = Unit->UnitSetup->BgCollisionSize;
        const BgCollision& arena = *BgCollision::Instance();
        BgHitInfo toRight;
        BgHitInfo toLeft;
        const bool rightHits = arena.IsHit(from, from + right * WallProbe, radius, toRight, Unit);
        const bool leftHits = arena.IsHit(from, from - right * WallProbe, radius, toLeft, Unit);
        if (rightHits != leftHits)
            return leftHits;
        if (!rightHits)
            return engine::Dot(Vec3::Zero - from, right) >= 0;
        return engine::Distance(from, toRight.HitPos) >= engine::Distance(from, toLeft.HitPos);
    }

    void Push(float speed, float friction)
    {
        const Vec3 aside = RightAxis() * speed;
        Unit->Velocity += IsEscapeRight ? aside : -aside;
        Unit->Friction = friction;
    }
};

REFLECT(PlActCounterArrowStandby, PlActSkillStandby);
REFLECT(PlActCounterArrowFootwork, CharacterActBase);
REFLECT(PlActCounterArrow, PlActMoveBase);
