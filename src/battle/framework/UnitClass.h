#pragma once

#include "battle/framework/UnitBase.h"

/// Whether a unit is of the named class or of one derived from it. It lets shared code treat one family specially
/// without depending on that family.
inline bool IsUnitOfClass(Ref<UnitBase> unit, std::string_view className)
{
    const engine::ClassInfo* wanted = engine::FindClass(className);
    return unit && wanted && engine::ClassOf(*unit).IsA(*wanted);
}
