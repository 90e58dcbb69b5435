#pragma once

#include "core/Core.h"
#include "engine/ui/UiRect.h"

/// Slides its window in rolled up, and unrolls it, whenever it is enabled.
class ScrollWindowOpenAnimation : public engine::UiComponent
{
public:
    using OnAnimationComplete = engine::Event<>;

    OnAnimationComplete onComplete;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void _Init();
    engine::Task ScrollWindowOpenAnimationAsync();
    engine::Task _Glide(Vec2 engine::UiRect::* property, Vec2 goal);

    Vec2 defaultSizeDelta;
    Vec2 defaultAnchoredPosition;
    bool _IsInit = false;
};
