#pragma once

#include "engine/object/Fault.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine
{
/// The enabled components of one kind, oldest first. Each joins when it is enabled and leaves when it is disabled.
template <class T>
class Roster
{
public:
    static const std::vector<T*>& Members() { return List(); }
    static void Join(T* member) { List().push_back(member); }
    static void Leave(T* member) { std::erase(List(), member); }

    /// Runs a step of the frame for each member. Members may come and go meanwhile.
    template <class Step>
    static void Run(std::string_view name, Step step)
    {
        const std::vector<Ref<T>> members(List().begin(), List().end());
        for (const Ref<T>& member : members)
        {
            if (member && member->IsActiveAndEnabled())
                Guarded(typeid(T), name, [&] { step(*member); });
        }
    }

private:
    static std::vector<T*>& List()
    {
        // Never freed: components may outlive any static list at exit.
        static auto* list = new std::vector<T*>();
        return *list;
    }
};
} // namespace engine
