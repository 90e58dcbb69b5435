#pragma once

#include "core/Core.h"
#include "userdata/persist/PersistSetting.h"

/// Launch thresholds in inches per frame, and the detailed flick settings that a device family starts with.
class FlickCustomValueMasterParam : public engine::Asset
{
public:
    float FlickThresholdFlickCenter = 0.07f;
    float FlickThresholdFlickMax = 0.1f;
    float FlickThresholdFlickMin = 0;
    float FlickThresholdHoldCenter = 0.1f;
    float FlickThresholdHoldMax = 0.2f;
    float FlickThresholdHoldMin = 0;
    /// By button type x 2, plus 1 while a skill is selected.
    std::array<PersistSetting::Setting::FLICK_PARAM_MASTER, 4> FlickParamMaster{};
};

/// The simple flick settings that a player starts with.
class FlickCustomValueMiddleParam : public engine::Asset
{
public:
    std::array<PersistSetting::Setting::FLICK_PARAM_MIDDLE, 4> FlickParamMiddle{};
};

/// The ranges within which the player's flick settings choose, and the timing of flick detection.
class FlickCustomValue : public engine::Asset
{
public:
    Shared<FlickCustomValueMiddleParam> MiddleDefaultParamCommon;
    Shared<FlickCustomValueMasterParam> MasterDefaultParamIPhone;
    Shared<FlickCustomValueMasterParam> MasterDefaultParamAndroid;
    Shared<FlickCustomValueMasterParam> MasterDefaultParamSony;
    Shared<FlickCustomValueMasterParam> MasterDefaultParamSamsung;
    float AngleRangeNarrow = 0.5f;
    float AngleRangeWide = 1;
    float FlickSensitivityLow = 0.25f;
    float FlickSensitivityHigh = 0.5f;
    float AngleRangeCenter = 60;
    float AngleRangeMax = 90;
    float AngleRangeMin = 0;
    float SensitivityCenter = 3.5f;
    float SensitivityMax = 6.5f;
    float SensitivityMin = 0.5f;
    float FlickAcceptFrameFlick = 3; ///< Frames for which the finger is sampled after a launch is detected.
    float FlickAcceptFrameHold = 6;
    float FlickModeChangeFrame = 3; ///< Frames without a flick before a touch counts as held.
    float FlickMaxInchPerFrame = 1;
};
