#pragma once

#include "ui/framework/menu/HudManagerBase.h"
#include "ui/framework/widgets/GrowingDots.h"

/// The label with growing dots that shows while a scene waits.
class NowLoading : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    float DotTextUpdateTime = 0.0f;
    Ref<engine::Text> DotText;

    NowLoading() : HudManagerBase(CanvasType::ROOT) {}

    void RequestStart(float time);
    void RequestStart() { RequestStart(_DefaultStartTime()); }
    void RequestEnd(float time) { _RequestEndAllCanvases(time, 0.0f); }
    void RequestEnd() { RequestEnd(_DefaultStartTime()); }
    /// Whether the label is up or on its way up, counting what has been asked of it and not yet begun.
    bool IsRaised() const { return _IsOpenAndStaying(CanvasType::ROOT); }

protected:
    void OnFrame() override;

private:
    GrowingDots _Dots;
};

/// The one way in which screens and the battle's steps raise and lower the shared loading sign. Each is safe to call
/// every frame and before the shared overlays exist.
namespace loading_sign
{
/// Raises the sign unless it is up or on its way up already; a sign on its way down comes back with its dots.
void Raise();
/// Lowers the sign if it is up or on its way up.
void Lower();
/// Whether the sign stands up, neither coming nor going.
bool IsUp();
} // namespace loading_sign
