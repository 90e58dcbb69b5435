-- The settings menu from the home's sub menu: a volume moved on its slider is heard at once and kept over a restart,
-- the sound reset brings every volume back, the graphics level is shown as stored, and the menu is left by its back
-- button and by the back key. The battle's pause menu opens the same menu, whose volumes change there at once too.
local home = require('home')
local player = require('player')
local story = require('story')

local function open_settings()
    if not player.find_button('設定') then player.press('OnSubMenu') end
    player.press('設定')
    player.wait_button('SoundBgmVolume')
    player.wait(0.5)
end

local function leave_settings(by_key)
    if by_key then back() else player.press('Back') end
    player.wait_until('the settings to close', function() return not player.find_button('SoundBgmVolume') end)
    player.wait_button('設定')
end

-- Taps the slider at a share of its track and gives back the share of its handle.
local function slide_to(name, share)
    local box = assert(boxes(name)[1], 'no slider ' .. name)
    tap(box.left + 4 + (box.right - box.left - 8) * share, (box.top + box.bottom) / 2)
    frames(2)
end

local function handle_share(name)
    local track = boxes(name)[1]
    local handle = boxes(name .. '/Track/Group/Handle')[1] or boxes('Handle')[1]
    return ((handle.left + handle.right) / 2 - track.left) / (track.right - track.left)
end

local function stored_volume(key)
    local _, text = profile_file('setting.dat')
    return tonumber(text:match('"' .. key .. '":([%d%.e%-]+)'))
end

local function heard_volume(key) return volumes()[key] end

home.reach()
open_settings()
player.photo('settings_sound')
player.expect_chosen_tab('SoundTab')

slide_to('SoundBgmVolume', 0.3)
slide_to('SoundSeVolume', 0.6)
assert(math.abs(heard_volume('bgm') - 0.3) < 0.01, 'the music volume was not applied at once: ' .. heard_volume('bgm'))
assert(math.abs(heard_volume('se') - 0.6) < 0.01, 'the effect volume was not applied at once')

-- The graphics tab shows the stored level; the tab switch writes the record.
player.press('ImageQualityTab')
player.wait_button('OnGraphicsLevelChangeHigh')
player.wait(0.5)
player.photo('settings_image_quality')
player.expect_chosen_tab('ImageQualityTab')
assert(math.abs(stored_volume('BgmVolume') - 0.3) < 0.01, 'switching tabs did not write the settings')
player.press('MultiTab')
player.wait_button('FlashOn')
player.press('FlashOn')
player.wait(0.5)
player.photo('settings_multi')
player.expect_chosen_tab('MultiTab')
leave_settings(false)

-- A new start keeps the volumes and the option the back button took over.
restart()
home.reach()
assert(math.abs(heard_volume('bgm') - 0.3) < 0.01, 'the music volume was lost over a restart')
open_settings()
assert(math.abs(handle_share('SoundBgmVolume') - 0.3) < 0.08, 'the slider does not show the kept volume')
player.press('SoundReset')
player.wait(0.2)
assert(heard_volume('bgm') == 1 and heard_volume('se') == 1 and heard_volume('voice') == 1, 'the reset left a volume')
player.press('MultiTab')
player.wait_text('大きな攻撃で画面が光ります')
-- The help speaks of every tab that the menu has, the first one too.
player.press('Help')
for _, tab in ipairs({ '操作：', 'サウンド：', '画質：', 'マルチ：' }) do player.wait_text(tab) end
-- The first tab shows only once the second world's last area is cleared, and the help names that area to a player who
-- lacks the tab; a new player, who has flicked by hand from the first battle, would look for it in vain otherwise.
player.wait_text('「砂竜の神殿」をクリアすると現れるタブです')
player.wait(0.5)
player.photo('settings_help')
back()
player.wait_until('the help to close', function() return not player.sees('サウンド：') end)
player.wait_button('FlashOn')
leave_settings(true)
assert(stored_volume('BgmVolume') == 1, 'the reset was not written on closing')

player.press('Close')
player.wait_button('クエスト')
story.open_map()
story.start_newest()
story.settle_on('AutoBattle', 4)
player.press('MenuButton')
player.press('設定')
player.wait_button('SoundBgmVolume')
player.wait(0.5)
slide_to('SoundVoiceVolume', 0.5)
assert(math.abs(heard_volume('voice') - 0.5) < 0.01, 'the voice volume was not applied in the battle')
player.photo('settings_in_battle')
player.press('Back')
player.wait_until('the settings to close', function() return not player.find_button('SoundBgmVolume') end)
player.press('リタイア')
player.press('はい')
player.wait_scene('home')
assert(math.abs(stored_volume('VoiceVolume') - 0.5) < 0.01, 'the battle\'s settings were not written')
player.expect_no_warnings()
