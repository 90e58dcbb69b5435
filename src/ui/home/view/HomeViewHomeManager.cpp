#include "ui/home/view/HomeViewHomeManager.h"

#include "engine/render/Camera.h"
#include "engine/ui/Tween.h"
#include "ui/home/view/HomeTouch.h"
#include "ui/home/view/set/HomeStageOm.h"

REFLECT(HomeViewHomeManager, HomeZoomView,
        FIELDS(_HomeStageOm, PositionForAll, RotationForAll, PositionFor1, RotationFor1, PositionForBig1,
               RotationForBig1, PositionFor2, RotationFor2, PositionForBig2, RotationForBig2, PositionFor3,
               RotationFor3, PositionForBig3, RotationForBig3, PositionFor4, RotationFor4, PositionForBig4,
               RotationForBig4));

void HomeViewHomeManager::clear_NowIndex()
{
    _NowIndex = 0;
    const Ref<engine::Node> camera = Camera->GetNode();
    engine::Tween::Stop(camera);
    camera->SetLocalPosition(PositionForAll);
    camera->SetLocalEulerAngles(RotationForAll);
    _ShowMembersFor(0);
}

void HomeViewHomeManager::InitStage()
{
    _HomeStageOm->Init();
}

void HomeViewHomeManager::SetCharacter(const std::string& character_id, int position_id, int personality,
                                       int startup_action, bool is_big)
{
    AnchorAt(position_id)->SetCharacter(character_id, personality, IsWalk, startup_action, true, false);
    _isBigs.at(position_id - 1) = is_big;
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

    // One touch moves the focus one step at most, however long it lasts.
    const float pull = HomeTouch::Pull(*touch).x;
    if (!_IsTouch && std::abs(pull) > SwipeSpeed)
    {
        _IsTouch = true;
        _NowIndex = (_NowIndex + (pull > 0.0f ? MemberCount : 1)) % (MemberCount + 1);
    }
    // Sent again in every frame of the touch, so that a finger held on the screen brings the camera, and the members
    // that it hides, back to the focus after anything else has moved them.
    _UpdateCamera(_NowIndex);
}

void HomeViewHomeManager::_UpdateCamera(int index)
{
    struct Target
    {
        const Vec3& Position;
        const Vec3& Rotation;
    };
    const std::array<Target, MemberCount + 1> ordinary{{{PositionForAll, RotationForAll},
                                                        {PositionFor1, RotationFor1},
                                                        {PositionFor2, RotationFor2},
                                                        {PositionFor3, RotationFor3},
                                                        {PositionFor4, RotationFor4}}};
    const std::array<Target, MemberCount + 1> big{{{PositionForAll, RotationForAll},
                                                   {PositionForBig1, RotationForBig1},
                                                   {PositionForBig2, RotationForBig2},
                                                   {PositionForBig3, RotationForBig3},
                                                   {PositionForBig4, RotationForBig4}}};
    if (index < 0 || index > MemberCount)
        return;
    const Target& target = index > 0 && _isBigs.at(index - 1) ? big.at(index) : ordinary.at(index);

    // The move is to a local position; the turn is to a rotation in the world, given in the parent's terms.
    const Ref<engine::Node> camera = Camera->GetNode();
    const Ref<engine::Node> parent = camera->Parent();
    const Quat world = Quat::Euler(target.Rotation);
    engine::Tween::MoveTo(camera, target.Position, {.Time = 1.0f, .Easing = engine::Ease::OutExpo});
    engine::Tween::RotateTo(camera, parent ? parent->Rotation().Inverse() * world : world,
                            {.Time = 1.0f, .Easing = engine::Ease::OutExpo});
    _ShowMembersFor(index);
}

void HomeViewHomeManager::_ShowMembersFor(int index)
{
    // For each focus, the positions that would stand in front of the camera.
    static const std::array<std::vector<int>, MemberCount + 1> InTheWay{{{}, {}, {1, 3}, {1}, {1, 2, 3}}};
    for (int position = 1; position <= std::ssize(Anchors); ++position)
        AnchorAt(position)->GetNode()->SetActive(std::ranges::count(InTheWay.at(index), position) == 0);
}
