-- A new player plays the tutorial to its end, enters a name and arrives at home.
local home = require('home')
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
player.press('TakeReward')
player.wait(1)
assert(not player.overlaps('GetMark', 'Number') and not player.overlaps('GetMark', 'DayText'), 'the GET stamp hides the day or its amount')
home.settle()
assert(player.sees('テストのなまえはとて') and not player.sees('テストのなまえはとても'))
player.expect_no_warnings()
