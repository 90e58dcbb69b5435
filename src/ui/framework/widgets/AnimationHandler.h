#pragma once

#include "core/Core.h"

namespace engine
{
class Animator;
}

/// Tells when its node's animator has played the current clip to the end. A looping clip never ends.
class AnimationHandler : public engine::Component
{
public:
    Ref<engine::Animator> Animator();
    bool IsEnd() const { return _IsEnd; }
    /// False starts the count anew.
    void SetIsEnd(bool isEnd);

protected:
    void OnEnabled() override { SetIsEnd(false); }
    void OnDisabled() override { SetIsEnd(true); }
    void OnFrame() override;

private:
    bool _IsEnd = false;
    Ref<engine::Animator> _Animator;
    float _Timer = 0.0f;
};
