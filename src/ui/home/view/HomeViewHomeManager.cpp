#include "ui/home/view/HomeViewHomeManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Tween.h"
#include "ui/home/view/HomeTouch.h"
#include "ui/home/view/set/HomeStageOm.h"

REFLECT(HomeViewHomeManager::CameraTarget, void, FIELDS(Position, Rotation));
REFLECT(HomeViewHomeManager, HomeZoomView, FIELDS(_HomeStageOm, TargetForAll, TargetForMember, TargetForBigMember));

void HomeViewHomeManager::clear_NowIndex()
{
    _NowIndex = 0;
    const Ref<engine::Node> camera = Camera->GetNode();
    engine::Tween::Stop(camera);
    camera->SetLocalPosition(TargetForAll.Position);
    camera->SetLocalEulerAngles(TargetForAll.Rotation);
    _ShowMembersFor(0);
}

void HomeViewHomeManager::InitStage()
{
    _HomeStageOm->Init();
}

void HomeViewHomeManager::SetCharacter(const std::string& modelId, int positionId, int personality, int startupAction,
                                       bool isBig)
{
    AnchorAt(positionId)->SetCharacter(modelId, personality, IsWalk, startupAction, true, false);
    _isBigs.at(positionId - 1) = isBig;
}

void HomeViewHomeManager::OnFrame()
{
    constexpr float SwipeSpeed = 20.0f;
    HomeZoomView::OnFrame();
    const Shared<SorvaneLibrary::TouchInfo> touch = HomeTouch::First();
    if (!touch)
    {
        _IsTouch = false;
        return;
    }

    const float pull = HomeTouch::Pull(*touch).x;
    if (_IsTouch || std::abs(pull) <= SwipeSpeed)
        return;
    _IsTouch = true;
    _NowIndex = (_NowIndex + (pull > 0.0f ? MemberCount : 1)) % (MemberCount + 1);
    _UpdateCamera(_NowIndex);
}

void HomeViewHomeManager::_UpdateCamera(int index)
{
    const engine::TweenOptions glide{.Time = 1.0f, .Easing = engine::Ease::OutExpo};
    const CameraTarget& target = index == 0              ? TargetForAll
                                 : _isBigs.at(index - 1) ? TargetForBigMember.at(index - 1)
                                                         : TargetForMember.at(index - 1);
    engine::Tween::MoveTo(Camera->GetNode(), target.Position, glide);
    engine::Tween::RotateTo(Camera->GetNode(), Quat::Euler(target.Rotation), glide);
    _ShowMembersFor(index);
}

void HomeViewHomeManager::_ShowMembersFor(int index)
{
    // For each focus, the positions that would stand in front of the camera.
    static const std::array<std::vector<int>, MemberCount + 1> InTheWay{{{}, {}, {1, 3}, {1}, {1, 2, 3}}};
    for (int position = 1; position <= std::ssize(Anchors); ++position)
        AnchorAt(position)->GetNode()->SetActive(std::ranges::count(InTheWay.at(index), position) == 0);
}
