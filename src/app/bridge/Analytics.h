#pragma once

#include <string>

/// The analytics tracker. Its events stay in a log file in the profile.
class Analytics
{
public:
    static void TrackEvent(const std::string& category, const std::string& name);
    static void TrackPurchase(const std::string& productId, double price, const std::string& currency);
};
