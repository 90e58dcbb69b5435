-- The player information from the home's sub menu: its records, and a rename whose field takes no more than the ten
-- characters it promises, kept by the server and shown again after a restart. The menu is left by its back button and by the
-- back key.
local home = require('home')
local player = require('player')

local TYPED = 'あいうえおかきくけこさし'
local KEPT = 'あいうえおかきくけこ'

local function open_info()
    if not player.find_button('プレイヤー') then player.press('OnSubMenu') end
    player.press('プレイヤー')
    player.wait_text('プレイヤーID')
    player.wait_button('Rename')
    player.wait(0.5)
end

local function leave_info(by_key)
    player.wait(0.5)
    if by_key then back() else player.press('Back') end
    player.wait_until('the information to close', function() return not player.sees('プレイヤーID') end)
    player.wait_button('プレイヤー')
end

home.reach()
open_info()
player.photo('player_info')

player.press('Rename')
player.wait_text('現在の名前')
assert(not player.find_button('Decide') or player.find_button('Decide').text == '決定', 'no confirm button')
player.press('NameInput')
-- Still in edit, the field has stopped at ten.
enter(TYPED, false)
assert(player.sees(KEPT) and not player.sees(TYPED), 'the field took more than ten characters')
enter('')
player.press('Decide')
player.wait_until('the rename to end', function() return not player.sees('現在の名前') and player.sees(KEPT) end)
assert(not player.sees(TYPED), 'the name was not cut to ten characters')
player.wait(0.5)
player.photo('player_info_renamed')
assert(post('/api/player/real_time_info', '{}'):find('"name":"' .. KEPT .. '"', 1, true), 'the server does not keep the new name')
leave_info(false)

restart()
home.reach()
open_info()
assert(player.sees(KEPT), 'the new name was lost over a restart')

-- Confirming the current name sends nothing and goes straight back.
player.press('Rename')
player.wait_text('現在の名前')
player.press('NameInput')
enter(KEPT)
player.press('Decide')
player.wait_until('the entry to close', function() return not player.sees('現在の名前') end)
leave_info(true)
player.expect_no_warnings()
