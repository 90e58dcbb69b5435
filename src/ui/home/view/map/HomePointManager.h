#pragma once

#include "ui/home/view/map/HomePoint.h"

class HomeDragCamera;

/// Places the points of a world's map and the dotted routes between them, and tells which point is tapped.
class HomePointManager : public engine::Component
{
    REFLECTED;

public:
    static constexpr float LINE_OBJ_INTERVAL = 0.35f;

    Ref<HomeDragCamera> DragCamera;

    void SetupAsQuest(Ref<HomePointHolder> pointHolder) { _PointBaseHolder = pointHolder; }
    void SetCallbackOnTouched(std::function<void()> onTouched) { _OnTouched = std::move(onTouched); }
    void ClearCallback() { _OnTouched = nullptr; }

    Ref<HomePoint> AddPoint(int worldId, int areaId, Vec2 position, int type, float popTime, const std::string& text);
    /// Not called yet: a map that marks one area's point would look it up with this.
    Ref<HomePoint> GetPoint(int worldId, int areaId) const;
    void AddLine(Vec2 pointPosition, Vec2 pointPositionPre);
    /// The same, one dot after another.
    engine::Task AddLineAsync(Vec2 pointPosition, Vec2 pointPositionPre);
    void ClearPoint();

    /// Not called yet: a map step that waits while a finger is down would ask this.
    bool IsTouching() const { return _IsTouching; }
    /// The first point until one has been tapped.
    Ref<HomePoint> TouchedPoint() const { return _Points.at(_TouchedPoint); }

protected:
    void OnFrame() override;

private:
    static std::vector<Vec2> _DotPositions(Vec2 to, Vec2 from);
    Ref<engine::Node> _AddDot(Vec2 position);
    std::optional<size_t> _PointAt(Vec2 screenPoint) const;
    void _SetTouching(bool isTouching);

    Shared<engine::Template> _WorldQuestLineObj;
    Ref<HomePointHolder> _PointBaseHolder;
    std::vector<Ref<HomePoint>> _Points;
    std::vector<Ref<engine::Node>> _WorldQuestLineObjList;
    bool _IsTouching = false;
    size_t _TouchingPoint = 0;
    size_t _TouchedPoint = 0;
    std::function<void()> _OnTouched;
};
