-- A new player plays the tutorial to its end, enters a name and arrives at home.
local home = require('home')
local mission_lists = require('mission_lists')
local player = require('player')
local tutorial = require('tutorial')

-- The name typed is longer than a name may be; the field keeps its first ten characters.
tutorial.play('テストのなまえはとても長い', {
    at_arrow = function()
        tutorial.flick(0, -1)
        player.wait(2)
        assert(not player.sees('HIT') and not player.sees('マナがたまる'), 'a flick away from the arrow was accepted')
    end,
})

-- The day's reward shows over the login bonus board, which stays in sight around it.
player.wait_scene('home', 120)
player.press('OK', 120)
player.wait_button('TakeReward', 60)
local board, reward = boxes('LoginBonusBoard')[1], boxes('RewardWindow')[1]
assert(board and reward, 'the login bonus is not shown')
assert(reward.left > board.left and reward.right < board.right and reward.top > board.top, 'the reward hides the board')
-- The reward waits in the present box, and the dialog says so: the purse does not change yet.
assert(player.sees('ゴールド') and player.sees('今日のボーナスをプレゼントボックスに送りました。'),
    'the reward dialog does not say where the reward went\n' .. player.describe_screen())
player.press('TakeReward')
player.wait(1)
assert(not player.overlaps('GetMark', 'Number') and not player.overlaps('GetMark', 'DayText'), 'the GET stamp hides the day or its amount')
home.settle()
assert(player.sees('テストのなまえはとて') and not player.sees('テストのなまえはとても'))

-- The first home's presents, the welcome gift and the day's bonus, are received there; with enough gold among them to
-- clear today's gold mission, the mission badge counts it as soon as the box has closed.
local GOLD, GOLD_MISSION = 4, 4
mission_lists.wait_badge(mission_lists.waiting())
post('/api/debug/add_present', ('{"material_type":%d,"material_id":0,"count":5000}'):format(GOLD))
home.receive_all_presents()
assert(mission_lists.state(mission_lists.DAILY, GOLD_MISSION) == 'unreceived_missions',
       "the first home's presents did not clear today's gold mission")
mission_lists.wait_badge(mission_lists.waiting())
player.photo('first_home_mission_badge')
player.expect_no_warnings()
