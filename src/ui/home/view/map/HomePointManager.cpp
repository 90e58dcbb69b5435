/*
 * Builds a world's map from copied points and dots, and turns touches into taps on points. Each
 * frame first advances the points' delays, then casts a ray from the finger into the stage layer
 * and looks for the hit node in the point list. A press on a point pauses the camera drag, and
 * lifting the finger on that same point records it and runs the callback. Taps are kept as list
 * indices, so the recorded one is reset when the points are cleared.
 */
#include "ui/home/view/map/HomePointManager.h"

#include "core/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider.h"
#include "engine/ui/Tween.h"
#include "ui/framework/rendering/RenderTargetSystem.h"
#include "ui/home/view/HomeTouch.h"
#include "ui/home/view/map/HomeDragCamera.h"

REFLECT(HomePointManager, engine::Component, FIELDS(DragCamera, _WorldQuestLineObj));

Ref<HomePoint> HomePointManager::AddPoint(int worldId, int areaId, Vec2 position, int type, float popTime,
                                          const std::string& text)
{
    // SetupAsQuest must have supplied the holder before this, and `type` must be an index into its
    // list.
    const Ref<HomePoint> point = engine::Instantiate(_PointBaseHolder->PointBases.at(type), GetNode());
    point->GetNode()->SetLocalPosition(Vec3(position, -1.0f));
    point->Setup(worldId, areaId, popTime, text);
    _Points.push_back(point);
    return point;
}

Ref<HomePoint> HomePointManager::GetPoint(int worldId, int areaId) const
{
    for (const Ref<HomePoint>& point : _Points)
    {
        if (point->WorldId() == worldId && point->AreaId() == areaId)
            return point;
    }
    return nullptr;
}

std::vector<Vec2> HomePointManager::_DotPositions(Vec2 to, Vec2 from)
{
    // The steps nearest the two points are left free.
    constexpr int Margin = 2;
    // A distance of 3.5 gives 10 steps and dots at steps 2 to 7, which is 20% to 70% of the way
    // from `from` to `to`. With 4 steps or fewer the loop never runs, so close points get no dots,
    // and equal points never reach the division.
    const int steps = engine::RoundToInt(engine::Distance(to, from) / LINE_OBJ_INTERVAL);
    std::vector<Vec2> positions;
    for (int step = Margin; step < steps - Margin; ++step)
        positions.push_back(engine::Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    return positions;
}

Ref<engine::Node> HomePointManager::_AddDot(Vec2 position)
{
    const Ref<engine::Node> dot = engine::Instantiate(_WorldQuestLineObj, GetNode());
    dot->SetLocalPosition(Vec3(position));
    dot->SetActive(true);
    _WorldQuestLineObjList.push_back(dot);
    return dot;
}

void HomePointManager::AddLine(Vec2 pointPosition, Vec2 pointPositionPre)
{
    for (Vec2 position : _DotPositions(pointPosition, pointPositionPre))
        _AddDot(position);
}

engine::Task HomePointManager::AddLineAsync(Vec2 pointPosition, Vec2 pointPositionPre)
{
    constexpr float StartSize = 0.1f;
    constexpr float GrowSeconds = 0.15f;
    constexpr float SecondsBetweenDots = 0.05f;
    const std::vector<Vec2> positions = _DotPositions(pointPosition, pointPositionPre);
    for (Vec2 position : positions)
    {
        const Ref<engine::Node> dot = _AddDot(position);
        // The full size has to be read before the dot is shrunk, since it is what the tween grows
        // back to.
        const Vec3 size = dot->LocalScale();
        dot->SetLocalScale(size * StartSize);
        engine::Tween::ScaleTo(dot, size, {.Time = GrowSeconds});
        co_await engine::Seconds(SecondsBetweenDots);
    }
}

void HomePointManager::ClearPoint()
{
    for (const Ref<HomePoint>& point : std::exchange(_Points, {}))
        point->GetNode()->Destroy();
    for (const Ref<engine::Node>& dot : std::exchange(_WorldQuestLineObjList, {}))
        dot->Destroy();
    _TouchedPoint = 0;
}

std::optional<size_t> HomePointManager::_PointAt(Vec2 screenPoint) const
{
    const engine::Ray ray =
        DragCamera->GetComponent<engine::Camera>()->ScreenPointToRay(screenPoint * RenderTargetSystem::SizeRate());
    const auto hit = engine::Raycast(ray, engine::Layers::Mask(engine::Layers::FromName("HomeStage")));
    // Without a hit the loop ends at once, and a hit on a collider that is no listed point's gives
    // nothing either.
    for (size_t i = 0; hit && i < _Points.size(); ++i)
    {
        if (_Points[i]->GetNode() == hit->Collider->GetNode())
            return i;
    }
    return std::nullopt;
}

void HomePointManager::_SetTouching(bool isTouching)
{
    _IsTouching = isTouching;
    DragCamera->SetPause(isTouching);
}

void HomePointManager::OnFrame()
{
    for (const Ref<HomePoint>& point : _Points)
        point->UpdateTime();

    const Shared<SorvaneLibrary::TouchInfo> touch = HomeTouch::First();
    // A touch can disappear while it is off every point, where the code below returns early.
    // Without this check the camera would then stay paused.
    if (!touch && _IsTouching)
        _SetTouching(false);
    const std::optional<size_t> point = touch ? _PointAt(touch->position()) : std::nullopt;
    if (!point)
        return;

    if (touch->phase() == engine::TouchPhase::Began)
    {
        _SetTouching(true);
        _TouchingPoint = *point;
    }
    else if (touch->phase() == engine::TouchPhase::Ended && _IsTouching)
    {
        // Done before the callback, which therefore finds the camera drag already resumed.
        _SetTouching(false);
        AudioSystem::Instance()->Play("system_decide_01");
        // Pressing one point and letting go on another leaves the recorded tap as it was and calls
        // nothing.
        if (*point != _TouchingPoint)
            return;
        _TouchedPoint = *point;
        // The callback may replace itself.
        if (const std::function<void()> onTouched = _OnTouched)
            onTouched();
    }
}
