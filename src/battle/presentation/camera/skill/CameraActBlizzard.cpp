/*
 * Init() copies the active player's place and flick, and CalcCameraPos() moves that copy on by the
 * elapsed frames. The player's later movement therefore has no effect on the view.
 */
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Holds on the caster, then drifts along the flick while the view slowly widens.
class CameraActBlizzard : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        const auto player = GameMain::Instance()->ActivePlayer();
        pos = player ? player->Position : Vec3::Zero;
        flicdir = player ? player->FlickDir : Vec3::Zero;
        scale = Request().Scale;
        counter = 0;
    }

protected:
    void CalcCameraPos() override
    {
        // Past the end no new position is set, which ends both the drift and the widening.
        if (counter > EndFrame)
            return;
        const float frames = GameMain::DeltaTime60();
        // At one frame per call this runs 355 times, so the scale grows by about 2.2 and the
        // position moves by about 8.9 times the flick.
        if (counter > HoldFrames)
        {
            scale += WidenSpeed * frames;
            pos += flicdir * (DriftSpeed * frames);
        }
        counter += frames;
        CameraCtrl()->SetCameraPos(pos, scale, Vec3::Zero);
    }

private:
    static constexpr float HoldFrames = 30;
    static constexpr float EndFrame = 385;
    static constexpr float WidenSpeed = 0.0062f;
    static constexpr float DriftSpeed = 0.025f;

    Vec3 pos;
    Vec3 flicdir;
    float scale = 0;
    float counter = 0;
};

REFLECT(CameraActBlizzard, CameraActBase);
