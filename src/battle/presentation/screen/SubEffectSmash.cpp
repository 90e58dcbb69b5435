/*
 * Shows the marks of a smash gesture as flip-books played by SubEffectSmashObject. CallStart
 * places the marks, CallUpdate moves and shrinks the ball, and CallEndTest swaps both balls for an
 * arrow, which OnFrame then shifts along with the arena's centre on screen.
 */
#include "battle/presentation/screen/SubEffectSmash.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/rendering/RenderTargetSystem.h"

namespace sub_effect_smash
{
constexpr float SecondsPerFrame = 0.01666f;
constexpr float UnitsPerScreenHeight = 20;
} // namespace sub_effect_smash

void SubEffectSmashObject::OnCreated()
{
    // If Call ran first the flag is already set, and the mark it has just shown is not hidden
    // again.
    if (!std::exchange(_IsSetuped, true))
        GetNode()->SetActive(false);
}

void SubEffectSmashObject::Call(Vec3 localPosition)
{
    _IsSetuped = true;
    _Cursor = 0;
    _UpdateImage();
    GetNode()->SetLocalPosition(localPosition);
    GetNode()->SetActive(true);
}

void SubEffectSmashObject::Cancel()
{
    GetNode()->SetActive(false);
}

void SubEffectSmashObject::OnFrame()
{
    // Speed is the number of 60 Hz frames per picture, so a higher value plays slower: 3 gives
    // about 0.05 seconds each.
    const float pictureTime = Speed * sub_effect_smash::SecondsPerFrame;
    _Timer += engine::Time::Delta();
    // Catches up on several pictures after a long frame. The check for a positive time keeps a
    // Speed of 0 from looping forever.
    while (pictureTime > 0 && _Timer > pictureTime)
    {
        _Timer -= pictureTime;
        _Cursor = (_Cursor + 1) % Images.size();
        if (_Cursor == 0 && !Loop)
        {
            Cancel();
            return;
        }
    }
    _UpdateImage();
}

void SubEffectSmashObject::_UpdateImage()
{
    Sprite->Sprite = Images.at(_Cursor);
}

Vec3 SubEffectSmash::Normalize(Vec2 pixel)
{
    const auto width = static_cast<float>(engine::Screen::Width);
    const auto height = static_cast<float>(engine::Screen::Height);
    // Both axes are divided by the height, so they share one scale with the origin at the centre.
    // On a 1080 by 1920 screen the pixel (1080, 1920) becomes (0.28125, 0.5).
    return {(pixel.x - width / 2) / height, pixel.y / height - 0.5f, 0};
}

Vec3 SubEffectSmash::ArenaCenterOnScreen()
{
    const auto camera = engine::Camera::Main();
    const Vec3 pixel = camera ? camera->WorldToScreenPoint(Vec3::Zero) / RenderTargetSystem::SizeRate() : Vec3::Zero;
    return Normalize({pixel.x, pixel.y});
}

void SubEffectSmash::CallStart(Vec3 point)
{
    _IsActive = true;
    for (const auto& mark : {SmashStart, SmashBall, SmashBallSplit})
        mark->Call(point);
}

void SubEffectSmash::CallUpdate(Vec3 base, Vec3 current)
{
    // With a rate of 0.1 and a minimum of 0.3, a distance of 5 gives 0.5 and a distance of 9 stops
    // at 0.3.
    const float scale =
        engine::Clamp(1 - engine::Distance(base, current) * SmashBallShrinkRate, SmashBallShrinkMin, 1.0f);
    SmashBallSplit->GetNode()->SetLocalPosition(current);
    SmashBall->GetNode()->SetLocalPosition(base);
    SmashBall->GetNode()->SetLocalScale(Vec3::One * scale);
}

void SubEffectSmash::CallEndTest(Vec3 start, Vec3 end, int level)
{
    // An end without a CallStart is ignored, and so is a second end, because Cancel clears the
    // flag.
    if (!_IsActive)
        return;
    Cancel();
    // The start point and the arena's present screen position are the baseline for OnFrame.
    _Start = start;
    _OffsetScreen = ArenaCenterOnScreen();

    const float angle = engine::Angle(Vec3::Up, end - start);
    const auto arrow = SmashArrow.at(level);
    // The angle is negated when the end lies to the right, so mirrored gestures turn the arrow
    // opposite ways.
    arrow->GetNode()->SetLocalRotation(Quat::AngleAxis(start.x < end.x ? -angle : angle, Vec3::Forward));
    arrow->Call(start);
}

void SubEffectSmash::Cancel()
{
    // SmashStart and the arrows are left to their own playback.
    SmashBall->Cancel();
    SmashBallSplit->Cancel();
    _IsActive = false;
}

void SubEffectSmash::OnFrame()
{
    // The arrow stays over the same spot of the arena while the battle camera moves.
    for (const auto& arrow : SmashArrow)
    {
        // The shift is in screen heights: a move of 0.1 shifts the arrow by 2 units.
        if (arrow->GetNode()->IsActiveSelf())
            arrow->GetNode()->SetLocalPosition(_Start + (ArenaCenterOnScreen() - _OffsetScreen) *
                                                            sub_effect_smash::UnitsPerScreenHeight);
    }
}

REFLECT(SubEffectSmashObject, engine::Component, FIELDS(Speed, Loop, Sprite, Images));
REFLECT(SubEffectSmash, engine::Component,
        FIELDS(SmashStart, SmashBall, SmashBallSplit, SmashArrow, SmashBallShrinkRate, SmashBallShrinkMin));
