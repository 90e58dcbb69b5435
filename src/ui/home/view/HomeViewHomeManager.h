#pragma once

#include "ui/home/view/HomeModelView.h"

class HomeStageOm;

/// The party on the home stage. A swipe moves the camera from the whole party to one member after another.
class HomeViewHomeManager : public HomeZoomView
{
    REFLECTED;

public:
    static constexpr int MemberCount = 4;

    /// Where the camera goes: a local position and Euler angles.
    struct CameraTarget
    {
        Vec3 Position;
        Vec3 Rotation;
    };

    CameraTarget TargetForAll;
    std::array<CameraTarget, MemberCount> TargetForMember;
    std::array<CameraTarget, MemberCount> TargetForBigMember;

    /// The position in focus, or 0 for the whole party.
    int NowIndex() const { return _NowIndex; }
    /// Shows the whole party at once.
    void clear_NowIndex();
    void InitStage();
    /// `isBig` only chooses the camera's target.
    void SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction, bool isBig);

protected:
    void OnFrame() override;

private:
    void _UpdateCamera(int index);
    void _ShowMembersFor(int index);

    Ref<HomeStageOm> _HomeStageOm;
    /// This touch has moved the focus already.
    bool _IsTouch = false;
    int _NowIndex = 0;
    std::array<bool, MemberCount> _isBigs{};
};
