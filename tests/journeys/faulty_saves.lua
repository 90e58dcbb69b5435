-- Save files that a crash, a full disk or a stray program spoilt: the player is told, the damaged file is kept aside,
-- and the game goes on, with a new game offered when the login itself is lost.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

local LOST_LOGIN = 'この端末に保存されたデータが'
local KEPT_LOGIN = 'auth.dat.damaged'

-- Restarts the game on a login spoilt so, and waits at the title for the player's answer to the loss.
local function start_with_lost_login(damage)
    spoil('auth.dat', damage)
    local spoilt_kind, spoilt = profile_file('auth.dat')
    restart()
    first_start.reach_title()
    player.press('Start')
    player.wait_text(LOST_LOGIN)
    assert(player.sees(KEPT_LOGIN), 'the dialog does not say where the damaged login went')
    local kept_kind, kept = profile_file(KEPT_LOGIN)
    assert(kept_kind == spoilt_kind and kept == spoilt, damage .. ': the damaged login was not kept as it was')
    assert(not player.find_button('Multi'), 'a device without a login may not join a battle')
end

home.reach()
local _, first_login = profile_file('auth.dat')

-- Saying no leaves the title as it was, and the question comes again.
start_with_lost_login('random')
player.wait(0.6)
player.photo('lost_login')
player.press('いいえ')
player.wait_until('the question to close', function() return not player.sees(LOST_LOGIN) end)
player.press('Start')
player.wait_text(LOST_LOGIN)
player.press('はい')

-- A yes is a new game, with every question of a new device. A battle's snapshot that has become a folder holding a
-- file is set aside with the rest.
for _, damage in ipairs { 'truncated', 'empty', 'folder' } do
    player.wait_button('Start')
    if damage == 'folder' then spoil('battle_resume.dat', 'folder') end
    start_with_lost_login(damage)
    player.press('はい')
end
player.wait_button('Start')
assert(profile_file('battle_resume.dat') == nil and profile_file('battle_resume.dat.damaged') == 'folder',
    'the snapshot\'s folder was not set aside')
player.press('Start')
player.wait_text('利用規約')
restart()
home.reach()
local login_kind, new_login = profile_file('auth.dat')
assert(login_kind == 'file' and new_login ~= first_login, 'the new game did not get a login of its own')

-- A settings file that cannot be read is kept aside and the game says so; that the defaults in its place cannot be
-- written either is said next.
spoil('setting.dat', 'random')
spoil('setting.dat.tmp', 'folder')
restart()
player.wait_text('はじめの状態に戻しました', 120)
assert(player.sees('setting.dat'), 'the message does not name the file')
assert(profile_file('setting.dat.damaged') == 'file', 'the damaged settings were not kept')
player.wait(0.6)
player.photo('lost_settings')
player.press('OK')
player.wait_text('保存できませんでした')
assert(player.sees('setting.dat'), 'the message does not name the file')
player.wait(0.6)
player.photo('unwritable_settings')
player.press('OK')
first_start.reach_title()
player.press('Start')
player.wait_scene('home', 120)
player.expect_no_warnings('cannot be read and is kept as', 'read error. Creating new data', 'cannot be written')
