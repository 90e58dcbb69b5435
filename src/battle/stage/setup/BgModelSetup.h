#pragma once

#include "battle/framework/records/UnitSetup.h"

class BgCollisionAsset;

/// An arena's background: its model, the direction that it is seen from and its boundary.
class BgModelSetup : public UnitModelSetup
{
public:
    Vec3 CameraPos{0, 2600, -4400};
    Vec3 CameraInterest;
    float PrerenderBgSize = 20;
    float OrthographicWidthInMaya = 3136; ///< The background's width in hundredths of a unit.
    float Scale = 1;
    float Darkness = 1; ///< The grey that it dims to while a player aims.
    Shared<::BgCollisionAsset> BgCollisionAsset;
};

/// The asset at the root of a background's bundle.
class BgBundle : public UnitBundle
{
public:
    Shared<::BgModelSetup> BgModelSetup;
};
