#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/SmashCtrl.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "core/fsm/Fsm.h"

/// Opens a smash, and tells its flow the character's job.
class PlActSmashStart : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Fsm->SetParameter("JobType", static_cast<int>(Unit->UnitParam->Job));
    }
};
REFLECT(PlActSmashStart, CharacterActBase);

/// Bats the target on with a swing on the spot: the first motion, or the second when the target comes from the left.
class PlActSmash : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        _Smash = {};
        _Smash.Player = Player();
        _Smash.InitSmash();
        if (IsTargetOnTheLeft())
            Character()->SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1, ActParam->Motion0.CollisionSequence);
    }

    void Move() override
    {
        CharacterActBase::Move();
        _Smash.MoveSmash();
    }

    void Final() override
    {
        CharacterActBase::Final();
        _Smash.FinalSmash();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool hits = CharacterActBase::OnAttack(mine, other);
        _Smash.OnAttackSmash(mine, other);
        return hits;
    }

    bool OnAttackResult(HitInfo& mine, HitInfo& other) override
    {
        const bool result = CharacterActBase::OnAttackResult(mine, other);
        _Smash.OnAttackResultSmash(mine, other);
        return result;
    }

private:
    bool IsTargetOnTheLeft() const
    {
        const PlayerBase& player = *Player();
        return player.SmashTarget && engine::Dot(engine::Cross(Vec3::Up, player.SmashDir),
                                                 player.SmashTarget->Position - player.Position) < 0;
    }

    SmashCtrl _Smash;
};
REFLECT(PlActSmash, CharacterActBase);

/// Closes a smash, and lets the camera go if it is still held on the character.
class PlActSmashEnd : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        CameraCtrl& camera = *CameraCtrl::Instance();
        if (camera.CameraSrcUnit == Unit && camera.Fsm->CurrentState().Name == "FocusUnit")
            camera.SetCamera("FocusAll", Unit);
        EndAction();
    }
};
REFLECT(PlActSmashEnd, CharacterActBase);
