-- The flick assist tab of the settings, open once the story has taught manual control: the chosen mode is kept at
-- once, the middle mode's choices grey out what they make moot and reach the record through the back button, and a
-- master mode's lower border pushes the upper one along.
local home = require('home')
local player = require('player')

local function open_settings()
    if not player.find_button('設定') then player.press('OnSubMenu') end
    player.press('設定')
    player.wait_button('SoundBgmVolume')
    player.wait(0.5)
end

local function setting_file()
    local _, text = profile_file('setting.dat')
    return text
end

local function slide_to(name, share)
    local box = assert(boxes(name)[1], 'no slider ' .. name)
    tap(box.left + 4 + (box.right - box.left - 8) * share, (box.top + box.bottom) / 2)
    frames(2)
end

home.reach()
open_settings()
assert(not player.find_button('AssistTab'), 'the assist tab shows before manual control')
player.press('Back')
post('/api/debug/all_quest_clear', '{}')
restart()
home.reach()
open_settings()

player.press('AssistTab')
player.wait_button('OnMiddleAssist')
player.press('OnMiddleAssist')
player.wait_button('MiddleAssist0Off')
player.wait(0.5)
player.photo('flick_assist_middle')
player.expect_chosen_tab('AssistTab')
player.press('MiddleAssist0Off')
player.wait(0.3)
player.photo('flick_assist_middle_greyed')

player.press('OnMasterAssist')
player.wait_button('_ManiacAdjust')
slide_to('_ManiacAdjust', 0.9)
player.wait(0.3)
player.photo('flick_assist_master')
player.press('Back')
player.wait_until('the settings to close', function() return not player.find_button('SoundBgmVolume') end)

local saved = setting_file()
assert(saved:find('"FlickMode":"MASTER"', 1, true) or saved:find('"FlickMode":2', 1, true), 'the mode was not kept: ' .. saved)
local first_middle = saved:match('"FlickParamMiddle":%[(%b{})')
assert(first_middle and first_middle:find('"AngleAssist":false', 1, true), 'the middle choice was not kept: ' .. tostring(first_middle))
local first_master = saved:match('"FlickParamMaster":%[(%b{})')
local lower = tonumber(first_master:match('"FlickLevelAdjust1":([%d%.e%-]+)'))
local upper = tonumber(first_master:match('"FlickLevelAdjust2":([%d%.e%-]+)'))
assert(lower and upper and lower > 0.8 and upper >= lower, ('the borders were not kept in order: %s %s'):format(lower, upper))
player.expect_no_warnings()
