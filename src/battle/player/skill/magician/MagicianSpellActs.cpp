// The magician's casts that add a little to the spell's three motions: balls that seek the enemies ahead, and the
// blizzard that snows over the whole screen while it lasts.
#include "battle/character/PlayerBase.h"
#include "battle/framework/UnitBase.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlClip.h"
#include "battle/shell/magic/GravityShells.h"

namespace magician_spell_acts
{
/// Balls seek the enemies within this many degrees of the caster's facing.
constexpr float BallCone = 60;
} // namespace magician_spell_acts

/// A cast that ends with its motion, and whose balls each seek one of the enemies ahead, in turn.
class SeekingBalls : public PlActSpellBase
{
public:
    void Move() override
    {
        PlActSpellBase::Move();
        if (IsMotionEnd)
            EndAction();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpellBase::OnCreateShl(clips);
        Character()->ShlLockOn(clips, Player()->TargetableEnemyUnits(), magician_spell_acts::BallCone, false);
    }
};

/// MAGIC_BALL: balls that bounce from wall to wall.
class PlActMagicBall : public SeekingBalls
{
};

/// POISON_BALL: balls that home on their enemy.
class PlActPoisonBall : public SeekingBalls
{
};

/// GRAVI_BALL: hands its balls the strength and the reach of their pull.
class PlActGraviBall : public PlActSpellBase
{
public:
    void Move() override
    {
        PlActSpellBase::Move();
        if (IsMotionEnd)
            EndAction();
    }

    void OnCreateShl(const ShlClipList& clips) override
    {
        PlActSpellBase::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            if (const Ref<ShlGraviBall> ball = clip->ShlBase.As<ShlGraviBall>())
            {
                ball->VacuumSpeed = ActParam->float0;
                ball->VacuumRadius = ActParam->float1;
            }
        }
    }
};

/// BLIZZARD: while the whirls blow, snow falls over the camera; the flow leaves the state when the cast is over.
class PlActBlizzardMove : public PlActSpellBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        LOOP,
        EXIT,
    };

    void Init() override
    {
        PlActSpellBase::Init();
        vfx = nullptr;
        if (const Ref<CameraCtrl> camera = CameraCtrl::Instance(); camera && camera->CameraObject)
            vfx = VfxSystem::Instance()->Play(Snow, camera->CameraObject, Unit->DeltaTimeCtrl);
        if (vfx)
            vfx->GetNode()->SetLocalScale(SnowScale);
        Rno = RNO::INIT;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        if (Rno == RNO::INIT)
            Rno = RNO::START;
    }

    void Final() override
    {
        PlActSpellBase::Final();
        if (vfx)
            vfx->Stop();
        vfx = nullptr;
    }

    RNO Rno = RNO::INIT;
    VfxHandle vfx;

private:
    static constexpr const char* Snow = "efp_wnd01_21";
    /// A hair short of the camera's depth, so that the snow never lies exactly on its near plane.
    static constexpr Vec3 SnowScale{1, 1, 0.989f};
};

REFLECT(PlActMagicBall, PlActSpellBase);
REFLECT(PlActPoisonBall, PlActSpellBase);
REFLECT(PlActGraviBall, PlActSpellBase);
REFLECT(PlActBlizzardMove, PlActSpellBase);
