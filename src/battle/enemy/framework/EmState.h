#pragma once

#include "core/Core.h"

namespace SorvaneLibrary
{
class Fsm;
}

/// Translates between a family's own enumeration of its states and the states of its flow.
class EmState
{
public:
    struct Param
    {
        int id = -1; ///< In the flow; -1 if it has no such state.
        std::string name;
    };

    EmState() = default;
    /// Takes the names of the enumeration's values, in order. A family whose graphs differ by element, or whose
    /// enumeration names a state that nothing of it ever asks for, allows a state to be absent from the graph it has.
    EmState(const std::vector<std::string>& names, SorvaneLibrary::Fsm& fsm, bool allowsAbsent = false);

    const std::string& ToString(int index) const { return _StateParam.at(index).name; }
    /// Not called yet: a lookup of a state by its name would call this.
    int ToId(int index) const { return _StateParam.at(index).id; }
    /// These answer -1 for a state that the enumeration lacks.
    int ToIndex(const std::string& name) const;
    int ToIndex(int id) const;

private:
    int IndexOf(std::vector<Param>::const_iterator found) const;

    std::vector<Param> _StateParam;
};
