#pragma once

#include "userdata/persist/SaveFile.h"

/// What the player has agreed to, and which versions of the game have run here.
class PersistFlag
{
public:
    class Flag
    {
    public:
        /// LVersion as it was when this run began.
        const std::string& LVersionOnLaunch();
        bool IsLVersionOld() const;
        /// True during the whole first run after an update.
        /// Not called yet: a launch that warns of an old version would ask this.
        bool IsLVersionOnLaunchOld();
        void UpdateVersion();
        void ResetAllInfo();

        std::string EulaAgreedVersion;
        bool GamekitAutoSignupTried = false;
        std::string SVersion; ///< Of the first run.
        std::string LVersion; ///< Of the latest run.

    private:
        void _UpdateLVersionOnLaunch();

        std::optional<std::string> _LVersionOnLaunch;
    };

    static UnstablePersist<Flag> info;
};
