#pragma once

#include "userdata/persist/SaveFile.h"

/// The event notices that the player does not want to see again.
class PersistHiddenEventInfo
{
public:
    struct IgnoredEventInfo
    {
        void ResetAllInfo() { *this = IgnoredEventInfo(); }

        std::vector<int> HiddenEventInfo;
    };

    static UnstablePersist<IgnoredEventInfo> info;
};
