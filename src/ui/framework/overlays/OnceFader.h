#pragma once

#include "core/Core.h"
#include "engine/ui/WidgetsFwd.h"

/// Fades its image in and out once at each activation, and then deactivates its node.
class OnceFader : public engine::Component
{
public:
    /// Seconds each way.
    float FadeTime = 0.5f;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    void _Show(float rate);

    Ref<engine::Image> _Image;
    engine::Color _ImageColor;
    float _Timer = 0.0f;
    bool _IsOut = false;
};
