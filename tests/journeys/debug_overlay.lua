-- The debug overlay: a game started without --debug has none, and F1 does nothing there; with --debug, F1 steps from
-- hidden to the frame-rate line to the panel picker and back, and the Home panel adds bought sapphires on the server.
local home = require('home')
local player = require('player')

local function sapphires() return tonumber(user():match('"coin":(%d+)')) end
local function shows_frame_rate() return player.sees('FPS : ') end

home.reach()
debug_key()
frames(5)
assert(not shows_frame_rate() and not player.find_button('Home'), 'F1 opened something\n' .. player.describe_screen())

restart { debug = true }
home.reach()
assert(not shows_frame_rate(), 'the overlay shows before F1\n' .. player.describe_screen())

-- The line shows 0 until a whole second has been measured, and then the rate.
debug_key()
assert(player.sees('FPS : 0000 (00.000 ms)'), 'the first frame is not unmeasured\n' .. player.describe_screen())
player.wait(1.5)
local line = shows_frame_rate()
assert(line and not line:find('FPS : 0000', 1, true), 'no rate was measured: ' .. tostring(line))
player.photo('debug_frame_rate')

debug_key()
assert(not shows_frame_rate(), 'the frame-rate line stays with the picker')
for _, panel in ipairs { 'Info', 'Home', 'Audio', 'Log', 'AssetBundleDebug', 'Packet', 'Stress Test' } do
    assert(player.find_button(panel), 'the picker lacks ' .. panel .. '\n' .. player.describe_screen())
end
player.photo('debug_picker')

-- The information panel: the screen and this process's memory, rewritten while it shows; the rate once measured.
player.press('Info')
player.wait_text('Resolution : 1080 x 1920')
assert(player.sees('Allocated : ') and player.sees('OS : '), 'the information rows are missing\n' .. player.describe_screen())
player.wait(1.2)
local rate = player.sees('FPS : ')
assert(rate and not rate:find('FPS : 0 ', 1, true), 'the panel measured no rate: ' .. tostring(rate))
player.photo('debug_info_panel')

-- The stress test keeps its number of effects playing and reports their particles.
player.press('Stress Test')
player.wait_text('VfxNumber')
player.press('RunVfxTest')
player.wait_until('the effects to play', function()
    local info = player.sees('vfx : ')
    return info and info:find('vfx : 1, particle : ', 1, true) and not info:find('particle : 0', 1, true)
end, 5)
player.photo('debug_stress_test')
player.press('RunVfxTest')
player.wait_text('vfx : 0, particle : 0', 5)

-- The Home panel sends what its field holds, and the total follows once the player's data has been read again.
local before = sapphires()
player.press('Home')
player.wait_text('有償サファイア付与')
player.photo('debug_home_panel')
player.press('SappireCount')
erase(1)
enter('250')
player.press('AddPaidSappire')
player.wait_until('the sapphires to arrive', function() return sapphires() == before + 250 end, 20)
frames(30)
player.photo('debug_home_added')

-- The smith's enhancement scene comes from the bottom of the panel, and plays from its own start button.
for _ = 1, 6 do
    drag(400, 1000, 400, 300, 10)
    frames(10)
end
player.press('SmithDemo')
player.wait_button('DebugStart', 10)
assert(not player.find_button('AddPaidSappire'), 'the overlay stays over the smith')
player.press('DebugStart')
player.wait(1.6)
player.photo('debug_smith_blow')
player.wait_button('DebugStart', 8)
-- Pressed again, it is put away and the home screen comes back.
debug_key()
debug_key()
player.press('SmithDemo')
player.wait_button('クエスト', 5)
assert(not player.find_button('DebugStart'), 'the smith stays')

-- The log panel shows what the game logged, newest first, a warning marked in yellow; its button empties it.
-- Defence raids have no boss to call up, and the server refuses the command: the game warns of the failed request.
local REFUSED = 'appear_defence_raid_boss is failed'
player.press('AppearBoss')
frames(30)
player.press('Log')
local newest = player.wait_text(REFUSED, 10)
assert(player.sees('PacketObjectDebugAddPaidCoin succeeded.'), 'older lines are missing\n' .. player.describe_screen())
player.photo('debug_log_panel')
player.press('ClearLogButton')
frames(2)
assert(not player.sees(newest), 'the log was not cleared\n' .. player.describe_screen())
player.press('Home')
player.wait_text('鍛冶屋の強化演出')

-- Picking the open panel again closes it; the key then hides everything.
player.press('Home')
frames(2)
assert(not player.sees('有償サファイア付与'), 'the Home panel stays open\n' .. player.describe_screen())
debug_key()
assert(not player.find_button('Home') and not shows_frame_rate(), 'the overlay is not hidden\n' .. player.describe_screen())

-- The API tester, from the Scenes panel: the player is signed in already, so it offers the quest calls at once.
debug_key()
debug_key()
player.press('Scenes')
player.press('ApiTester')
player.wait_scene('apitester')
player.wait_button('Clear Quest')
assert(not player.find_button('Sign'), 'the signed-in tester still offers Sign\n' .. player.describe_screen())
local slider = player.find_button('QuestSlider')
tap(slider.x - 270 + 540 * 2.5 // 14, slider.y)
frames(2)
player.wait_text('Quest 1～3', 2)
player.photo('debug_api_tester')
local function clears() return tonumber(user():match('"quest_clears":(%d+)')) end
local cleared = clears()
player.press('Clear Quest')
player.wait_text('Quest 1 ～ 3 Cleared.', 20)
assert(clears() == cleared + 3, ('the server counts %d clears, not %d'):format(clears(), cleared + 3))
player.photo('debug_api_tester_cleared')

-- The coin burst: while coins fall, bounce and gather the button is away; it comes back with the next count.
debug_key()
debug_key()
player.press('CoinEfcTest')
player.wait_scene('coinefctest')
player.press('COIN100')
frames(2)
assert(not player.find_button('CoinButton'), 'the button stays while the coins move')
player.wait(1.0)
player.photo('debug_coin_burst')
local next_burst = player.wait_until('the coins to gather', function()
    local button = player.find_button('CoinButton')
    return button and button.text ~= 'COIN100' and button
end, 30)
assert(next_burst.text:match('^COIN%d+$'), 'the next burst reads ' .. next_burst.text)

-- The turntable shows one hero at a time and carries it round; the buttons step through them.
debug_key()
debug_key()
player.press('VfxViewer')
player.wait_scene('vfxviewer')
player.press('NextCharacter')
player.wait(0.5)
player.photo('debug_vfx_viewer')
player.press('PreviousCharacter')
player.press('TurnToggle')
frames(10)
player.photo('debug_vfx_viewer_still')

-- The Scenes panel is still the open one.
debug_key()
debug_key()
player.press('ReturnHome')
player.wait_scene('home', 20)
player.expect_no_warnings(REFUSED)
