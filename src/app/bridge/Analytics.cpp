/*
 * Appends each event as one line, with its UTC time, to the "analytics" log.
 */
#include "app/bridge/Analytics.h"

#include "app/kits/KitStorage.h"
#include "engine/object/Log.h"
#include "engine/platform/DateTime.h"

void Analytics::TrackEvent(const std::string& category, const std::string& name)
{
    kit_storage::AppendLog("analytics",
                           engine::Format("[{}] {} {}\n", engine::WallClock::UtcNow().ToString(), category, name));
}

void Analytics::TrackPurchase(const std::string& productId, double price, const std::string& currency)
{
    // Flattened into the event's name, so a purchase reads as product id, price and currency
    // separated by spaces.
    TrackEvent("purchase", engine::Format("{} {} {}", productId, price, currency));
}
