#pragma once

#include "core/fsm/Fsm.h"

/// The first data record of this class in the machine's current state, or none.
template <class T>
Shared<T> FindStateData(SorvaneLibrary::Fsm& fsm)
{
    const auto state = fsm.CurrentState();
    for (const auto& data : state.Datas)
    {
        if (const Shared<T> found = data.template As<T>())
        {
            return found;
        }
    }
    return nullptr;
}
