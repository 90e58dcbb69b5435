-- The defence raid of the player who answers a rescue request: the other player's boss on the rescue page, a fight
-- against it that starts from the hit points its finder left, and the boss's reward once it is beaten.
local defence_raid = require('defence_raid')
local home = require('home')
local player = require('player')

local EQUIPMENT_LIMIT = 500
local ORNAMENT = 901

home.reach()
defence_raid.train_party()
restart()
home.reach()
-- The rescuer waits in the raid's menu, its rescue page looked at before the call; the call shows on the page's next
-- opening, without leaving the menu.
defence_raid.open()
player.press('RescueList')
player.wait_text('救援を求めているボスはいません')
player.press('Back')
player.wait_until('the raid\'s map', function() return not player.sees('救援を求めているボスはいません') end)
defence_raid.hand_over('waiting')
local boss_id = tonumber(defence_raid.take_over('rescue'):match('%d+'))
player.press('RescueList')
player.wait_button('RescueFight')
player.photo('defence_raid_rescue_list')
assert(player.sees('救援中'), 'the rescue row does not show that rescue was asked')

-- A rescuer whose equipment box has overflowed behind the game's back is told so, not that the boss is gone or full;
-- once the box has room, the rescue starts.
player.press('RescueFight')
player.wait_button('出撃')
for _ = 1, EQUIPMENT_LIMIT do post('/api/debug/add_equipment', ('{"equipment_id":%d}'):format(ORNAMENT)) end
player.press('出撃')
player.wait_text('装備の所持数が上限を超えています。')
assert(not player.sees('ボスが既にいなくなっているか'), player.describe_screen())
player.wait(0.5)
player.photo('defence_raid_rescue_box_full')
player.press('OK')
post('/api/debug/large_box', '{"characters":0,"equipments":0}')
defence_raid.await_menu()
player.press('RescueList')
player.press('RescueFight')
player.wait_button('出撃')
defence_raid.fight()
local entries = post('/api/defence_raid/boss_entry_list', ('{"defence_raid_id":1,"defence_raid_boss_id":%d}'):format(boss_id))
local _, fighters = entries:gsub('"player_name"', '')
assert(fighters == 2, 'the boss does not list both fighters: ' .. entries)
defence_raid.hand_over('helped')

-- Once the finder has beaten it, the rescuer is paid too.
defence_raid.take_over('done')
player.press('Back')
player.wait_button('Banner')
defence_raid.open()
local points = defence_raid.points()
player.press('Reward')
player.press('ReceiveBossReward')
player.wait_text('報酬を1件受け取りました。')
player.press('OK')
assert(defence_raid.points() > points, 'the rescuer was not paid')
player.expect_no_warnings('/api/defence_raid/boss_start')
