/*
 * Holds the angle of a four-sided turntable as a share of a turn in `_NowFrame`, and shows it by
 * setting an animation to that share. A touch turns the table; otherwise _TrySnap looks for a face
 * to rest on, and if it finds none the table turns on in its last direction. Faces run against the
 * order of the members, so indices are converted between the two.
 */
#include "ui/home/view/HomeViewPartyManager.h"

#include "engine/animation/Animator.h"
#include "engine/ui/UiRect.h"
#include "ui/home/view/HomeTouch.h"

REFLECT(HomeViewPartyManager, HomeModelView, FIELDS(MoveSpeed, AutoMoveSpeed, CubeAnimator),
        OPTIONAL_FIELDS(PartyAnchor));

namespace home_view_party_manager
{
// All as shares of a whole turn.
constexpr float TimeUnit = 1.0f / 120.0f;
// For the face at 0.25, the catch range is about 0.167 to 0.333 and the snap range about 0.208 to
// 0.292.
constexpr float CatchRange = 10 * TimeUnit;
constexpr float SnapRange = 5 * TimeUnit;
constexpr float FaceSpacing = 0.25f;
} // namespace home_view_party_manager

void HomeViewPartyManager::SetCharacter(const std::string& modelId, int positionId, int personality,
                                        int partyPersonality, int startupAction, bool isBig)
{
    AnchorAt(positionId)->SetCharacter(modelId, personality, partyPersonality, IsWalk, startupAction, true, isBig);
}

bool HomeViewPartyManager::TapJudge() const
{
    return static_cast<bool>(HomeTouch::First());
}

void HomeViewPartyManager::_OnEquipChangeCharacter(int index)
{
    // Member 1 is on face 3, so the share becomes 0.75. The next frame without a touch settles
    // there, and because both indices are set already it strikes no pose.
    _NowFrame = static_cast<float>(_SetSelectCharacterIndex(index)) * home_view_party_manager::FaceSpacing;
    SelectCharacterIndex = _SelectCharacterIndex = index;
}

void HomeViewPartyManager::_SetPartyTopMotion(int member)
{
    // A resting table comes through here in every untouched frame, so the pose must depend on a
    // change of member.
    if (std::exchange(_SelectCharacterIndex, member) != member)
        Anchors.at(member)->SetPartyTopMotion();
}

void HomeViewPartyManager::OnFirstFrame()
{
    // At speed 0 the animation doesn't advance by itself, which leaves the angle to _ShowAt.
    CubeAnimator->Speed = 0.0f;
}

void HomeViewPartyManager::OnFrame()
{
    HomeModelView::OnFrame();
    if (const Shared<SorvaneLibrary::TouchInfo> touch = HomeTouch::First())
    {
        const float pull = HomeTouch::Pull(*touch).x;
        // A finger held still keeps the earlier direction for the turning that follows.
        if (pull != 0.0f)
            _DirictRotate = engine::Sign(pull);
        _TurnBy(MoveSpeed * pull);
        IsMoved = false;
    }
    else if (!_TrySnap())
    {
        _TurnBy(_DirictRotate * AutoMoveSpeed);
    }
}

bool HomeViewPartyManager::_TrySnap()
{
    using namespace home_view_party_manager;
    for (int face = 0; face < FaceCount; ++face)
    {
        const float rest = static_cast<float>(face) * FaceSpacing;
        const float past = _NowFrame - rest;
        if (past < -CatchRange || past >= CatchRange)
            continue;
        // At 0.30 the table is 0.05 past the face at 0.25: the direction becomes -1, and the false
        // below lets OnFrame turn it back until it is in the snap range.
        _DirictRotate = -engine::Sign(past);
        if (past < -SnapRange || past >= SnapRange)
            return false;

        _ShowAt(rest);
        SelectCharacterIndex = _SetSelectCharacterIndex(face);
        _SetPartyTopMotion(SelectCharacterIndex);
        IsMoved = true;
        return true;
    }
    return false;
}

void HomeViewPartyManager::_TurnBy(float timeUnits)
{
    // Turning back past the start wraps round: -0.01 becomes 0.99.
    _NowFrame = engine::Repeat(_NowFrame + home_view_party_manager::TimeUnit * timeUnits, 1.0f);
    _ShowAt(_NowFrame);
}

void HomeViewPartyManager::_ShowAt(float turn)
{
    if (CubeAnimator->GetNode()->IsActive())
        CubeAnimator->CrossFade("anim_cube_rotation", 0.0f, turn);
}
