#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/presentation/camera/CameraActBase.h"

/// Holds on the swordsman's draw, then opens the view along the cut.
class CameraActIaikiri : public CameraActBase
{
public:
    void Init() override
    {
        CameraActBase::Init();
        const auto player = GameMain::Instance()->ActivePlayer();
        stpos = player ? player->Position : Vec3::Zero;
        flicdir = player ? player->FlickDir : Vec3::Zero;
        // The screen is narrow, so a sideways cut is followed only half as far.
        flicdir.x /= 2;
        deltatime = 0;
        _OpenFrames = 0;
    }

protected:
    void CalcCameraPos() override
    {
        if (deltatime > EndFrame)
            return;
        if (deltatime > HoldFrames)
            _OpenFrames += GameMain::DeltaTime60();
        deltatime += GameMain::DeltaTime60();
        const auto camera = CameraCtrl();
        FramePoints({camera->PutInArea(stpos + flicdir * (StartReach + _OpenFrames)),
                     camera->PutInArea(stpos + flicdir * (_OpenFrames * TrailingSpeed))});
    }

private:
    static constexpr float HoldFrames = 30;
    static constexpr float EndFrame = 65;
    static constexpr float StartReach = 3;
    static constexpr float TrailingSpeed = 0.1f;

    Vec3 stpos;
    Vec3 flicdir;
    float deltatime = 0;
    float _OpenFrames = 0;
};

REFLECT(CameraActIaikiri, CameraActBase);
