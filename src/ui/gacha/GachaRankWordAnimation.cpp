/*
 * Animates the rank word: it shrinks to its resting scale, switches on its particles and sends out
 * copies that grow and fade. The copies come from one hidden prototype, made on first use and kept
 * in __DuplicateTransform, and each runs its own _StartHilightAnimation, so several are visible at
 * once. _IsAutoStart triggers a run and is cleared as the run begins.
 */
#include "ui/gacha/GachaRankWordAnimation.h"

#include "core/audio/AudioSystem.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

REFLECT(GachaRankWordAnimation::HilightLook, void, FIELDS(Tint, Additive));
REFLECT(GachaRankWordAnimation, engine::Component,
        FIELDS(_Words, _HilightMaterial, _WaitTime, _IntroScale, _IntroAnimationTime, _HilightAnimationCount,
               _HilightAnimationViewInterval, _HilightAnimationLifeTime, _HilightAnimationEndScale, _IsAutoStart,
               _WordAppearSeName),
        OPTIONAL_FIELDS(_FlashParticle, _FireParticle, _KiraKiraParticle));

void GachaRankWordAnimation::OnFirstFrame()
{
    // Read before anything scales the node, as each later run starts from and returns to this
    // value.
    _DefaultScale = GetNode()->LocalScale();
    _Init();
    if (_IsAutoStart)
        StartTask(_StartAnimation());
}

void GachaRankWordAnimation::OnFrame()
{
    if (!_IsAutoStart)
        return;
    _Init();
    StartTask(_StartAnimation());
}

void GachaRankWordAnimation::_Init()
{
    GetNode()->SetLocalScale(_DefaultScale);
}

// Switches the images between the highlight look and plain white without added light.
void GachaRankWordAnimation::_SetLook(const std::vector<Ref<engine::Image>>& images, bool isHighlight) const
{
    for (const Ref<engine::Image>& image : images)
    {
        image->Additive = isHighlight && _HilightMaterial.Additive;
        image->Color = isHighlight ? _HilightMaterial.Tint : engine::Color::White;
    }
}

engine::Task GachaRankWordAnimation::_StartAnimation()
{
    // Cleared before the first wait, so OnFrame does not start the animation again on the next
    // frame.
    _IsAutoStart = false;
    co_await engine::Seconds(_WaitTime);
    for (float elapsed = 0.0f; elapsed < _IntroAnimationTime;)
    {
        elapsed += engine::Time::Delta();
        GetNode()->SetLocalScale(engine::Lerp(_IntroScale, _DefaultScale, elapsed / _IntroAnimationTime));
        co_await engine::NextFrame();
    }
    for (const Ref<engine::Node>& particle : {_FlashParticle, _FireParticle, _KiraKiraParticle})
        if (particle)
            particle->SetActive(true);
    // The copies are started without waiting for them to finish. With the defaults, six leave 0.02
    // seconds apart and live 0.2 seconds each, so the last starts at about 0.1 and all six overlap
    // for a while.
    for (int copy = 0; copy < _HilightAnimationCount; ++copy)
    {
        StartTask(_StartHilightAnimation(_DuplicateWordObjAndSetMaterial()));
        co_await engine::Seconds(_HilightAnimationViewInterval);
    }
    if (!_WordAppearSeName.empty())
        AudioSystem::Instance()->Play(_WordAppearSeName);
    // Making a copy also puts the word itself in the highlight look; this takes it back once the
    // last copy is out.
    _SetLook(_Words, false);
}

// Makes the prototype once and returns the same node afterwards, so its look is the one
// _HilightMaterial had at the first call.
Ref<engine::Node> GachaRankWordAnimation::_DuplicateTransform()
{
    if (__DuplicateTransform)
        return __DuplicateTransform;
    // A still copy of the word: it keeps the highlight look and never animates itself.
    __DuplicateTransform = engine::Instantiate(GetNode(), GetNode()->Parent());
    __DuplicateTransform->SetActive(false);
    // The clone carries this component too; left in place, it would run the animation and produce
    // copies of its own.
    __DuplicateTransform->GetComponent<GachaRankWordAnimation>()->Destroy();
    __DuplicateTransform->SetLocalPosition(GetNode()->LocalPosition());
    __DuplicateTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
    __DuplicateTransform->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    for (const Ref<engine::Image>& image : __DuplicateTransform->GetComponentsInChildren<engine::Image>(true))
    {
        image->Additive = _HilightMaterial.Additive;
        image->Color = _HilightMaterial.Tint;
    }
    return __DuplicateTransform;
}

// Copies are placed beside the word under the same parent, not inside it, so the word's own scale
// does not multiply theirs.
Ref<engine::Node> GachaRankWordAnimation::_DuplicateWordObjAndSetMaterial()
{
    const Ref<engine::Node> copy = engine::Instantiate(_DuplicateTransform(), GetNode()->Parent());
    copy->SetLocalPosition(GetNode()->LocalPosition());
    copy->SetLocalScale({1.0f, 1.0f, 1.0f});
    copy->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // _StartHilightAnimation fetches this group without testing it, so it has to exist before the
    // copy is handed over.
    copy->GetOrAddComponent<engine::CanvasGroup>();
    _SetLook(_Words, true);
    copy->SetActive(true);
    return copy;
}

// Owns the copy it is given and destroys it at the end. With the defaults, 0.1 seconds in, the
// copy stands at scale 1.5 with alpha 0.5; the group fades all its images together.
engine::Task GachaRankWordAnimation::_StartHilightAnimation(Ref<engine::Node> copy)
{
    const Vec3 start = copy->LocalScale();
    const Ref<engine::CanvasGroup> group = copy->GetComponent<engine::CanvasGroup>();
    for (float elapsed = 0.0f; elapsed < _HilightAnimationLifeTime;)
    {
        elapsed += engine::Time::Delta();
        const float rate = engine::Clamp01(elapsed / _HilightAnimationLifeTime);
        copy->SetLocalScale(engine::Lerp(start, _HilightAnimationEndScale, rate));
        group->Alpha = 1.0f - rate;
        co_await engine::NextFrame();
    }
    copy->Destroy();
}
