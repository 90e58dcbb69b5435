/*
 * Wraps a new record in a shared owner, noted in its lifeline for `SharedFrom`.
 */
#include "engine/object/Shared.h"

namespace engine
{
std::shared_ptr<void> shared_detail::Adopt(void* record, void (*destroy)(void*), const Object* object)
{
    std::shared_ptr<void> owner(record, destroy);
    if (object)
        object->GetLifeline()->Owner = owner;
    return owner;
}
} // namespace engine
