#pragma once

#include "ui/home/view/HomeModelView.h"

class HomeStageOm;

/// The party on the home stage. A swipe moves the camera from the whole party to one member after another.
class HomeViewHomeManager : public HomeZoomView
{
    REFLECTED;

public:
    static constexpr int MemberCount = 4;

    // Where the camera goes: a local position and Euler angles in degrees, for the whole party and for each position
    // with an ordinary or a big character on it.
    Vec3 PositionForAll;
    Vec3 RotationForAll;
    Vec3 PositionFor1;
    Vec3 RotationFor1;
    Vec3 PositionForBig1;
    Vec3 RotationForBig1;
    Vec3 PositionFor2;
    Vec3 RotationFor2;
    Vec3 PositionForBig2;
    Vec3 RotationForBig2;
    Vec3 PositionFor3;
    Vec3 RotationFor3;
    Vec3 PositionForBig3;
    Vec3 RotationForBig3;
    Vec3 PositionFor4;
    Vec3 RotationFor4;
    Vec3 PositionForBig4;
    Vec3 RotationForBig4;

    /// The position in focus, or 0 for the whole party.
    int NowIndex() const { return _NowIndex; }
    /// Shows the whole party at once.
    void clear_NowIndex();
    void InitStage();
    /// `is_big` only chooses the camera's target: the model stands as an ordinary one.
    void SetCharacter(const std::string& character_id, int position_id, int personality, int startup_action,
                      bool is_big);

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
