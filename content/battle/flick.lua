-- The flick settings that a player starts with. Each list is by button (aimed, free), then without and with a skill.
local ASSISTED = { true, true, false, false }

local detailed = obj('FlickCustomValueMasterParam') {
    FlickParamMaster = map({ 1, 2, 3, 4 }, function(slot)
        return {
            AngleAssist = ASSISTED[slot], AngleAssistRange = 0.5, WallAssist = ASSISTED[slot],
            FlickSensitivity = 0.5, FlickThreshold = 0.5, FlickLevelAdjust1 = 1 / 3, FlickLevelAdjust2 = 2 / 3,
        }
    end),
}

asset('battle/common/flick_custom_value.asset', obj('FlickCustomValue') {
    MiddleDefaultParamCommon = obj('FlickCustomValueMiddleParam') {
        FlickParamMiddle = map({ 1, 2, 3, 4 }, function(slot)
            return { AngleAssist = ASSISTED[slot], WallAssist = ASSISTED[slot], FlickSensitivityHigh = true }
        end),
    },
    MasterDefaultParamIPhone = detailed, MasterDefaultParamAndroid = detailed, MasterDefaultParamSony = detailed, MasterDefaultParamSamsung = detailed,
})
