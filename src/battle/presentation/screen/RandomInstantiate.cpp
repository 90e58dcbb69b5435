/*
 * Draws a queue of random moments up front, then lets OnFrame compare a running timer with the
 * front of the queue and show a copy when its moment has passed. Emptying the queue is what stops
 * the show. Each copy may carry its own task that removes it after its life span.
 */
#include "battle/presentation/screen/RandomInstantiate.h"

void RandomInstantiate::OnEnabled()
{
    DisplayAllReset();
    // The template is a node that would show itself, so it is hidden and ShowCopy switches each
    // copy on.
    _InstantiateObject->SetActive(false);
    if (_IsAutoStart)
        StartRandomInstantiate();
}

void RandomInstantiate::OnDisabled()
{
    DisplayAllReset();
}

void RandomInstantiate::DisplayAllReset()
{
    for (const auto& copy : std::exchange(_DisplayObjectList, {}))
    {
        if (copy)
            copy->Destroy();
    }
    _InstantiateTiming.clear();
}

void RandomInstantiate::StartRandomInstantiate()
{
    // One moment in each of as many equal slots, so that the copies neither bunch nor leave gaps.
    _InstantiateTiming.clear();
    _Timer = 0;
    // With 4 copies over 2 seconds, slot 1 falls between 0.5 and 1.0. Slots ascend, so the front
    // is always the earliest. An amount of 0 skips the loop and its division.
    for (int slot = 0; slot < _ObjectAmount; ++slot)
        _InstantiateTiming.push_back((static_cast<float>(slot) + engine::Random::Range(0.0f, 1.0f)) * _DisplayTime /
                                     static_cast<float>(_ObjectAmount));
}

void RandomInstantiate::OnFrame()
{
    _Timer += engine::Time::Delta();
    // At most one copy appears per frame; overdue ones follow on the next frames.
    if (_InstantiateTiming.empty() || _InstantiateTiming.front() >= _Timer)
        return;
    _InstantiateTiming.pop_front();
    ShowCopy();
}

void RandomInstantiate::ShowCopy()
{
    namespace Random = engine::Random;
    const auto copy = engine::Instantiate(_InstantiateObject, GetNode());
    const Vec2 half = _DisplayRange * 0.5f;
    copy->SetLocalPosition({Random::Range(-half.x, half.x), Random::Range(-half.y, half.y), 0});
    copy->SetLocalScale(DrawScale());
    copy->SetLocalRotation(copy->LocalRotation() *
                           Quat::AngleAxis(Random::Range(_MinRotation, _MaxRotation), Vec3::Forward));
    copy->SetActive(true);
    _DisplayObjectList.push_back(copy);
    if (_ObjectLifeSpan > 0)
        StartTask(_DeleteObject(copy));
}

Vec3 RandomInstantiate::DrawScale() const
{
    namespace Random = engine::Random;
    const auto mirror = [](bool isAllowed) { return isAllowed && Random::Range(0.0f, 1.0f) > 0.5f ? -1.0f : 1.0f; };
    const float width = Random::Range(_MinScale.x, _MaxScale.x);
    // With a fixed ratio the height range is ignored, though each axis still draws its own
    // mirroring.
    const float height = _AspectRatioFixed ? width : Random::Range(_MinScale.y, _MaxScale.y);
    return {width * mirror(_IsReverseX), height * mirror(_IsReverseY), 1};
}

engine::Task RandomInstantiate::_DeleteObject(Ref<engine::Node> copy)
{
    co_await engine::Seconds(_ObjectLifeSpan);
    // DisplayAllReset may have destroyed the copy during the wait, hence the check before Destroy.
    std::erase(_DisplayObjectList, copy);
    if (copy)
        copy->Destroy();
}

REFLECT(RandomInstantiate, engine::Component,
        FIELDS(_InstantiateObject, _DisplayRange, _DisplayTime, _ObjectAmount, _ObjectLifeSpan, _MinRotation,
               _MaxRotation, _AspectRatioFixed, _MinScale, _MaxScale, _IsReverseX, _IsReverseY, _IsAutoStart));
