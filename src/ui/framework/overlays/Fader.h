#pragma once

#include "ui/framework/menu/HudManagerBase.h"

/// The full-screen cover behind which scenes change.
class Fader : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
    };

    Fader() : HudManagerBase(CanvasType::ROOT) {}

    /// Covers the screen.
    void RequestStart(float time)
    {
        _IsScreenReadyUnder = false;
        _RequestStartAllCanvases(time, 0.0f);
    }
    void RequestStart() { RequestStart(_DefaultStartTime()); }
    /// Uncovers it.
    void RequestEnd(float time) { _RequestEndAllCanvases(time, 0.0f); }
    void RequestEnd() { RequestEnd(_DefaultEndTime()); }
    /// Fades for a flow state that carries a fade; other state data is ignored.
    void Request(const engine::Object* fsmData);

    /// The screen is fully covered.
    bool IsFadeOuted() const { return IsRunning(); }

    /// Says that the screen under the cover takes taps already: the next lift lets touches through from its start,
    /// until a cover is asked for again. Other screens are held back until the cover has gone, since many of them
    /// still make ready what their buttons need while it lifts.
    void LetTouchesThroughItsLift() { _IsScreenReadyUnder = true; }

protected:
    void OnLateFrame() override;

private:
    bool _IsScreenReadyUnder = false;
};

/// The cover that the home screen draws over its own changes of view.
class Transition : public HudManagerBase
{
public:
    using CanvasType = Fader::CanvasType;

    Ref<engine::Image> Fill;

    Transition() : HudManagerBase(CanvasType::ROOT) {}

    void RequestStart() { _RequestStartAllCanvases(); }
    void RequestEnd() { _RequestEndAllCanvases(); }
};
