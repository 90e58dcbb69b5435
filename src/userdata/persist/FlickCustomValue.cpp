/*
 * Lists for reflection the fields of the three flick assets. FlickCustomValue holds shared
 * references to the middle and master assets, and the reset methods of PersistSetting::Setting
 * copy their arrays of four entries into the player's settings.
 */
#include "userdata/persist/FlickCustomValue.h"

#include "engine/assets/Asset.h"

REFLECT(FlickCustomValueMasterParam, engine::Asset,
        FIELDS(FlickThresholdFlickCenter, FlickThresholdFlickMax, FlickThresholdFlickMin, FlickThresholdHoldCenter,
               FlickThresholdHoldMax, FlickThresholdHoldMin, FlickParamMaster));
REFLECT(FlickCustomValueMiddleParam, engine::Asset, FIELDS(FlickParamMiddle));
REFLECT(FlickCustomValue, engine::Asset,
        FIELDS(MiddleDefaultParamCommon, MasterDefaultParamIPhone, MasterDefaultParamAndroid, MasterDefaultParamSony,
               MasterDefaultParamSamsung, AngleRangeNarrow, AngleRangeWide, FlickSensitivityLow, FlickSensitivityHigh,
               AngleRangeCenter, AngleRangeMax, AngleRangeMin, SensitivityCenter, SensitivityMax, SensitivityMin,
               FlickAcceptFrameFlick, FlickAcceptFrameHold, FlickModeChangeFrame, FlickMaxInchPerFrame));
