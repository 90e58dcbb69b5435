#pragma once

#include "core/Core.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

/// A flip-book on a sprite, hidden until it is called and again after its last picture unless it loops.
class SubEffectSmashObject : public engine::Component
{
public:
    void Call(Vec3 localPosition);
    void Cancel();

    float Speed = 1; ///< Frames per picture.
    bool Loop = false;
    Ref<engine::SpriteRenderer> Sprite;
    std::vector<Shared<engine::Sprite>> Images;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void _UpdateImage();

    bool _IsSetuped = false;
    float _Timer = 0;
    size_t _Cursor = 0;
};

/// The marks of a flick being aimed: where it began, a ball that stretches after the finger, and the arrow on release.
class SubEffectSmash : public engine::Component
{
public:
    void CallStart(Vec3 point);
    void CallUpdate(Vec3 base, Vec3 current);
    void CallEndTest(Vec3 start, Vec3 end, int level);
    void Cancel();

    /// A pixel position in screen heights from the screen's centre.
    static Vec3 Normalize(Vec2 pixel);

    Ref<SubEffectSmashObject> SmashStart;
    Ref<SubEffectSmashObject> SmashBall;
    Ref<SubEffectSmashObject> SmashBallSplit;
    std::vector<Ref<SubEffectSmashObject>> SmashArrow; ///< By flick level.
    float SmashBallShrinkRate = 0;
    float SmashBallShrinkMin = 0;

protected:
    void OnFrame() override;

private:
    static Vec3 ArenaCenterOnScreen();

    bool _IsActive = false;
    Vec3 _Start;
    Vec3 _OffsetScreen;
};
