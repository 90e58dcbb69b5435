/*
 * Init() picks the unit and a direction once; CalcCameraPos() then measures from the unit's
 * present position along that fixed direction. The view thus moves with the unit but does not turn
 * with it.
 */
#include "battle/character/PlayerBase.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Frames the arena's centre and a stretch from `float0` behind the active unit to `float1` ahead of it.
class CameraActFocusForward : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        FollowUnit = CameraCtrl()->GetActiveUnit();
        // In its own turn a player is framed along its flick instead of its facing.
        if (const auto player = FollowUnit.As<PlayerBase>(); player && player->IsMyTurn)
            dir = player->FlickDir;
        else if (FollowUnit)
            dir = FollowUnit->Rotation * Vec3::Forward;
    }

protected:
    void CalcCameraPos() override
    {
        if (!FollowUnit)
            return;
        const auto& request = Request();
        // A value of zero or less selects the default. At twice `DefaultScale` the default 15
        // ahead becomes 30, while the distance behind stays 1.
        const float back = request.float0 > 0 ? request.float0 : DefaultBack;
        // A wider zoom looks further ahead.
        const float ahead =
            (request.float1 > 0 ? request.float1 : DefaultAhead) * request.Scale / CameraSequence::DefaultScale;
        const Vec3 position = FollowUnit->Position;
        CameraCtrl()->SetCameraPos(std::vector{position - dir * back, position + dir * ahead, Vec3::Zero}, Vec3::Zero);
    }

private:
    static constexpr float DefaultBack = 1;
    static constexpr float DefaultAhead = 15;

    Ref<UnitBase> FollowUnit;
    Vec3 dir;
};

REFLECT(CameraActFocusForward, CameraActBase);
