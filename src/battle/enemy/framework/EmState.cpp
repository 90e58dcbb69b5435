/*
 * Keeps each state at the position of its enumeration value, so that a value indexes the table
 * directly while a name or an id is searched for.
 */
#include "battle/enemy/framework/EmState.h"

#include "core/fsm/Fsm.h"

EmState::EmState(const std::vector<std::string>& names, SorvaneLibrary::Fsm& fsm, bool allowsAbsent)
{
    // An absent state still gets an entry, with id -1, so that the states after it keep their
    // positions.
    for (const std::string& name : names)
        _StateParam.push_back({allowsAbsent && !fsm.IsStateExist(name) ? -1 : fsm.GetStateId(name), name});
}

int EmState::ToIndex(const std::string& name) const
{
    return IndexOf(std::ranges::find(_StateParam, name, &Param::name));
}

int EmState::ToIndex(int id) const
{
    return IndexOf(std::ranges::find(_StateParam, id, &Param::id));
}

int EmState::IndexOf(std::vector<Param>::const_iterator found) const
{
    return found == _StateParam.end() ? -1 : static_cast<int>(found - _StateParam.begin());
}
