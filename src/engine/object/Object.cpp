/*
 * Delays the freeing of destroyed objects while handles still need them. Bury records an object
 * and marks it dead; when its last handle goes, its lifeline queues its number, and Sweep frees
 * what is queued and has no handles. Empty frees the rest regardless of handles.
 */
#include "engine/object/Object.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{
namespace object_detail
{
struct Graves
{
    uint64_t NextNumber = 0;
    std::map<uint64_t, Object*> InBurialOrder;
    std::unordered_map<const Object*, uint64_t> Numbers;
    // Burial numbers, not pointers: an object freed meanwhile is simply not found, even if its
    // address is in use again.
    std::vector<uint64_t> Unreached;
};

// Never destroyed: static handles may be released after every other static has gone.
Graves& AllGraves()
{
    static Graves& graves = *new Graves;
    return graves;
}

void Free(std::map<uint64_t, Object*>::iterator grave)
{
    Object* object = grave->second;
    // Both records go first, because the destructor may release handles and come back to these
    // maps.
    AllGraves().Numbers.erase(object);
    AllGraves().InBurialOrder.erase(grave);
    delete object;
}
} // namespace object_detail

void Lifeline::OnLastHandleGone()
{
    if (!Target)
    {
        delete this;
        return;
    }
    auto& graves = object_detail::AllGraves();
    // Not found while Free is deleting the object; ~Object then removes the lifeline.
    if (auto number = graves.Numbers.find(Target); number != graves.Numbers.end())
        graves.Unreached.push_back(number->second);
}

Object::~Object()
{
    if (!_lifeline)
        return;
    _lifeline->Target = nullptr;
    _lifeline->IsAlive = false;
    if (_lifeline->Handles == 0)
        delete _lifeline;
}

Lifeline* Object::CreateLifeline() const
{
    _lifeline = new Lifeline;
    _lifeline->Target = const_cast<Object*>(this);
    return _lifeline;
}

void Graveyard::Bury(Object* object)
{
    auto& graves = object_detail::AllGraves();
    const uint64_t number = graves.NextNumber++;
    graves.InBurialOrder.emplace(number, object);
    graves.Numbers.emplace(object, number);
    // Queued at once, as without handles no release would ever do it.
    graves.Unreached.push_back(number);
    object->GetLifeline()->IsAlive = false;
}

void Graveyard::Sweep()
{
    auto& graves = object_detail::AllGraves();
    while (!graves.Unreached.empty())
    {
        // The queue is swapped out, since freeing one object may release the last handle to
        // another and queue that for the next round.
        for (uint64_t number : std::exchange(graves.Unreached, {}))
        {
            auto grave = graves.InBurialOrder.find(number);
            if (grave != graves.InBurialOrder.end() && grave->second->GetLifeline()->Handles == 0)
                object_detail::Free(grave);
        }
    }
}

void Graveyard::Empty()
{
    auto& graves = object_detail::AllGraves();
    while (!graves.InBurialOrder.empty())
        object_detail::Free(graves.InBurialOrder.begin());
    graves.Unreached.clear();
}

size_t Graveyard::Size()
{
    return object_detail::AllGraves().InBurialOrder.size();
}
} // namespace engine
