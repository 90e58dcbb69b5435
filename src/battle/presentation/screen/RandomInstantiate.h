#pragma once

#include "core/Core.h"

#include <deque>

/// Scatters copies of a picture over an area of a canvas, at random moments.
class RandomInstantiate : public engine::Component
{
    REFLECTED;

public:
    void StartRandomInstantiate();
    /// Removes every copy and stops.
    void DisplayAllReset();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void ShowCopy();
    Vec3 DrawScale() const;
    engine::Task _DeleteObject(Ref<engine::Node> copy);

    Ref<engine::Node> _InstantiateObject;
    Vec2 _DisplayRange;
    float _DisplayTime = 0;
    int _ObjectAmount = 0;
    float _ObjectLifeSpan = 0; ///< Without one the copies stay.
    float _MinRotation = 0;
    float _MaxRotation = 0;
    bool _AspectRatioFixed = true;
    Vec2 _MinScale;
    Vec2 _MaxScale;
    bool _IsReverseX = false;
    bool _IsReverseY = false;
    bool _IsAutoStart = true;

    /// The moments that are still to come.
    std::deque<float> _InstantiateTiming;
    float _Timer = 0;
    std::vector<Ref<engine::Node>> _DisplayObjectList;
};
