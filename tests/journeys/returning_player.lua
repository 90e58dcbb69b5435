-- What a second and a third start remember, and what a cleared cache costs.
local first_start = require('first_start')
local home = require('home')
local player = require('player')

local DAY = 24 * 60 * 60
local NOTICE_BOX = 'この通知はもう表示しない'

-- During the ranking event's hours, each arrival shows its best players; that is neither a bonus nor a notice.
local function pass_ranking()
    if player.sees('総合ランキング') then
        player.wait(0.5)
        assert(player.sees('pt'), 'the ranking shows its scores without a unit')
        player.photo('login_ranking')
        player.press('とじる')
        player.wait(1)
    end
end

-- The title's frames from when its words are first drawn, still under the lifting cover, to when it is plainly in
-- sight; how long a finger rests on a tap; and the frames after it in which the title, covered again, still stands.
local TITLE_IN_SIGHT_FRAMES = 4
local TAP_FRAMES = 5
local TITLE_LEAVING_FRAMES = 10

-- `at_once`: the player taps the title the moment it comes into sight, as one who knows it is coming does, and taps
-- only once.
local function return_home_unasked(at_once)
    restart()
    if at_once then
        player.wait_text('TAP TO START', 60)
        frames(TITLE_IN_SIGHT_FRAMES)
        touch_down(540, 960)
        frames(TAP_FRAMES)
        touch_up(540, 960)
        -- The tap is taken, and the title leaves under the cover that it asked for, behind the last of the fade that
        -- brought it: a second tap must not start its checks again. (In the one frame between the lift's end and the cover's
        -- coming, the cover is not yet there, but a press begun then ends on it and is no tap.)
        local inReach = 0
        for _ = 1, TITLE_LEAVING_FRAMES do
            frames(1)
            inReach = (scene() == 'launch' and player.find_button('Start')) and inReach + 1 or 0
            assert(inReach < 2, 'the title still takes taps after its first: that was lost, or it starts again')
        end
    else
        first_start.reach_title()
        player.press('Start')
    end
    player.wait_until('home', function()
        for _, question in ipairs { '利用規約', 'データのダウンロード', 'データチェック', 'プレイヤー名' } do
            assert(not player.sees(question), 'a returning player is asked again: ' .. question)
        end
        return scene() == 'home'
    end)
end

local function take_login_bonus(name)
    player.wait_button('TakeReward')
    player.press('TakeReward')
    player.wait_button('LoginBonusCloseButton')
    player.photo(name)
    local stamps = 0
    for _, text in ipairs(texts()) do stamps = stamps + (text == 'GET' and 1 or 0) end
    player.press('LoginBonusCloseButton')
    player.wait_until('the notice', function()
        pass_ranking()
        return player.sees('冒険者のみなさんへ')
    end)
    back()
    return stamps
end

home.reach()

-- The same day: no bonus, no notice.
return_home_unasked(true)
player.wait(2)
pass_ranking()
player.wait_button('クエスト')
player.wait(3)
assert(not player.sees('ログインボーナス') and not player.sees('お知らせ'))

-- The next day stamps the second cell, and a ticked notice stays away on the day after.
pass_time(DAY)
return_home_unasked()
assert(take_login_bonus('second_day') == 2)
player.press(NOTICE_BOX)
player.wait(0.3)
player.photo('notice')
player.press('Close')
home.settle()

pass_time(DAY)
return_home_unasked()
assert(take_login_bonus('third_day') == 3)
player.wait_until('home without the notice', function()
    assert(not player.sees(NOTICE_BOX), 'a ticked notice is back')
    return player.find_button('クエスト')
end)

-- Without its cache the game asks, and downloads everything again.
restart()
first_start.reach_title()
player.press('ClearCache')
player.press('削除する')
player.wait_text('キャッシュをクリアしました。')
player.press('OK')
player.press('Start')
player.press('ダウンロード')
player.wait_text('データチェック完了')
player.wait(0.9)
player.photo('download')
player.wait_text('100.00 %')
home.settle()
assert(player.sees('テスト'), 'the player is lost')
player.expect_no_warnings()
