#pragma once

#include <vector>

namespace engine
{
/// The enabled components of one kind, oldest first.
template <class T>
class Roster
{
public:
    static const std::vector<T*>& Members() { return List(); }
    static void Join(T* member) { List().push_back(member); }
    static void Leave(T* member) { std::erase(List(), member); }

private:
    static std::vector<T*>& List()
    {
        // Never freed: components may outlive any static list at exit.
        static auto* list = new std::vector<T*>();
        return *list;
    }
};
} // namespace engine
