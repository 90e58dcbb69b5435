#include "core/Core.h"
#include "engine/render/LineRenderer.h"

/// Wipes its node's trail once, so that the jump to the node's first place leaves no streak.
class TrailRendererClearer : public engine::Component
{
protected:
    void OnLateFrame() override
    {
        if (_Trail)
            return;
        _Trail = GetComponent<engine::TrailRenderer>();
        if (_Trail)
            _Trail->Clear();
    }

private:
    Ref<engine::TrailRenderer> _Trail;
};

REFLECT(TrailRendererClearer, engine::Component);
