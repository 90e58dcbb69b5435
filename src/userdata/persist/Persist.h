#pragma once

#include "userdata/persist/SaveFile.h"

/// The records that identify this installation to the servers.
class Persist
{
public:
    /// The device's credentials. They are secrets: only the owner may read their file, and none is ever logged.
    struct Auth
    {
        Auth() { setDefault(); }

        /// Fills whatever is empty.
        void setDefault();
        void ResetAllAuthInfo();
        bool IsNeedAuthRegister() const { return DeviceID.empty(); }

        std::string UUID;
        std::string SecretKey;
        std::string DeviceID; ///< Issued by the server on registration.
    };

    struct DLC
    {
        void ResetAllInfo() { Version.clear(); }

        std::string Version; ///< Of the content that was last downloaded.
    };

    static SaveFile<Auth> auth;
    static SaveFile<Auth> auth_alias;
    static UnstablePersist<DLC> dlc;
};
