#pragma once

#include "core/Core.h"

#include <optional>

namespace orsk
{

/// The game's access to the advertising-id library.
struct AdSupport
{
    static bool isAdvertisingTrackingEnabled();
    static std::optional<std::string> getAdvertisingIdentifier();
    static std::optional<std::string> getIdentifierForVender();
};

} // namespace orsk

/// Writes the advertising ids to the debug log at start-up.
class AdSupportKitComponent : public engine::Component
{
protected:
    void OnFirstFrame() override;
};
