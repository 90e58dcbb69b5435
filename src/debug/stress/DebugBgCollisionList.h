#pragma once

#include "core/Core.h"

#include <vector>

class BgCollisionAsset;

/// A list of arena-boundary shapes kept for looking them over side by side.
class DebugBgCollisionList : public engine::Asset
{
public:
    std::vector<Shared<BgCollisionAsset>> BgCollision;
};
