/*
 * Sends objects across the stage by switching their nodes on and off. A new one starts when the
 * stage is empty, or when the only one there is nearly across.
 */
#include "ui/home/view/set/HomeStageOm.h"

#include "engine/animation/Animator.h"

REFLECT(HomeOm, engine::Component, FIELDS(anim));
REFLECT(HomeStageOm, engine::Component, FIELDS(GroundOms));

bool HomeOm::IsAnimation() const
{
    return anim->CurrentState().NormalizedTime < 1.0f;
}

bool HomeOm::IsNext()
{
    constexpr float NearlyAcross = -54.0f;
    // The position is tested first, so the flag is used up only past the mark; SetTrue arms it
    // again for the next crossing.
    return GetNode()->LocalPosition().z < NearlyAcross && std::exchange(_IsNext, false);
}

void HomeStageOm::Init()
{
    for (const Ref<HomeOm>& object : GroundOms)
        object->GetNode()->SetActive(false);
}

void HomeStageOm::OnFrame()
{
    const auto isActive = [](const Ref<HomeOm>& object) { return object->GetNode()->IsActiveSelf(); };
    const auto callsForNext = [](const Ref<HomeOm>& object) { return object->IsNext(); };
    const auto activeCount = std::ranges::count_if(GroundOms, isActive);
    if (!GroundOms.empty() && (activeCount == 0 || (activeCount == 1 && std::ranges::any_of(GroundOms, callsForNext))))
        _StartNext();

    for (const Ref<HomeOm>& object : GroundOms)
    {
        if (isActive(object) && !object->IsAnimation())
            object->GetNode()->SetActive(false);
    }
}

void HomeStageOm::_StartNext()
{
    const int count = static_cast<int>(GroundOms.size());
    // The step is at least 1, so another object follows: with four objects, index 3 and step 2
    // give (3 + 2) % 4 = 1.
    _ground_om_index = (_ground_om_index + engine::Random::Range(1, count)) % count;
    GroundOms[_ground_om_index]->GetNode()->SetActive(true);
    GroundOms[_ground_om_index]->SetTrue();
}
