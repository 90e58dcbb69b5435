-- A player who rises to rank 10 in a quest is offered the rank pack of that rank on coming back from the battle, with
-- a countdown to the end of its three days of sale, and its purchase button opens that pack's page in the gacha
-- menu's shop. Offered again once the three days have passed, the pack shows its sale as ended. A help page that the
-- same return to the map asks for shows over the offer, and the back key closes the help and then the offer. Back
-- from a raid battle, the raid's own menu makes the offer, and an event's quests opened after it make it no more.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')

local SALE_SECONDS = 72 * 60 * 60

local function sees_exactly(text)
    for _, shown in ipairs(texts()) do
        if shown == text then return true end
    end
    return false
end

-- Taps the middle of the reachable button, not merely some spot of it that is uncovered.
local function tap_middle(label)
    local button = player.wait_button(label)
    for _, box in ipairs(boxes(button.name)) do
        if box.left <= button.x and button.x <= box.right and box.top <= button.y and button.y <= box.bottom then
            tap((box.left + box.right) / 2, (box.top + box.bottom) / 2)
            return
        end
    end
    error('the button ' .. label .. ' has no box\n' .. player.describe_screen())
end

-- A breath short of rank 10: the first quest's experience passes it.
local function rise_to_rank_ten(quest)
    post('/api/debug/change_rank', '{"rank":9}')
    post('/api/debug/add_player_exp', '{"add_exp":219}')
    if quest then return quest() end
    story.open_map(400)
    story.start_newest()
    story.fight()
    player.wait_text('成長応援パック', 120)
end

home.reach()
rise_to_rank_ten()
assert(player.sees('販売終了まで：'), 'the pack has no countdown\n' .. player.describe_screen())
assert(player.sees('あと2日23時間'), 'the countdown is not three days\n' .. player.describe_screen())
assert(not sees_exactly('販売終了'), 'a pack on sale shows as ended\n' .. player.describe_screen())
assert(player.sees('ランク10達成記念'), 'the pack does not tell why it is offered\n' .. player.describe_screen())
frames(30)
player.photo('rank_up_offer')
player.press('ショップへ')
player.wait_until('the offer to close', function() return not player.sees('期間限定パック') end, 10)
-- The gacha menu opens on its shop, at the pack's own page.
player.wait_text('各属性のオーブ×10', 30)
frames(30)
player.photo('rank_up_offer_shop')

-- Three days on, the sale has ended by the server's clock and by the offer's own countdown.
pass_time(SALE_SECONDS)
restart()
home.reach()
rise_to_rank_ten()
player.wait_until('the ended sale', function() return sees_exactly('販売終了') and not player.sees('販売終了まで') end, 10)
frames(30)
player.photo('rank_up_offer_ended')
tap_middle('とじる')
player.wait_until('the offer to close by its button', function() return not player.sees('期間限定パック') end, 10)

-- The next return clears the first world's boss quest, whose help page comes with the offer: both are seen, and the
-- back key reaches the one on top first.
rise_to_rank_ten()
player.wait_text('スマッシュ', 30)
frames(30)
player.photo('rank_up_offer_with_help')
assert(player.sees('期間限定パック'), 'the offer went away behind the help\n' .. player.describe_screen())
back()
player.wait_until('the help to close', function() return not player.sees('スマッシュ') end, 10)
assert(player.sees('期間限定パック'), 'the back key closed the offer under the help\n' .. player.describe_screen())
frames(30)
back()
player.wait_until('the offer to close by the back key', function() return not player.sees('期間限定パック') end, 10)

-- The raid's first quest, on auto with a party strong enough for it, from the event list.
for id in post('/api/party/list', '{}'):gmatch('"character_player_character_id":"([^"]+)"') do
    post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":20}'):format(id))
end
restart()
home.reach()
rise_to_rank_ten(function()
    player.press('クエスト')
    player.press('Event')
    player.wait_until('the event list', function() return player.find_button('Banner') end)
    player.wait(1)
    -- Running raids come first in the list; the first visit explains the event.
    player.press('Banner')
    player.wait_until('the raid quests', function()
        if player.find_button('とじる') then player.press('とじる') end
        return player.find_button('RaidQuest')
    end)
    player.wait(1)
    player.press('RaidQuest')
    player.press('出撃')
    player.wait_scene('battle')
    story.switch_to_auto()
    loading.home_from_battle('the way back to the raid menu', { '竜の巣' },
        function() return player.find_button('RaidQuest') or player.sees('成長応援パック') end)
    player.wait_text('成長応援パック', 30)
end)
frames(30)
assert(player.sees('竜王討伐戦'), 'the offer came back to no raid menu\n' .. player.describe_screen())
tap_middle('とじる')
player.wait_until('the offer to close', function() return not player.sees('期間限定パック') end, 10)
player.wait(1)
player.press('Back')
player.wait_until('the event list again', function() return player.find_button('Banner') end)
player.wait(1)
-- The last banner is an event's, whose quests open on its own page.
local events = {}
for _, button in ipairs(buttons()) do
    if button.name == 'Banner' then events[#events + 1] = button end
end
table.sort(events, function(a, b) return a.y > b.y end)
tap(events[1].x, events[1].y)
player.wait_until("the event's quests", function() return not player.find_button('Banner') and player.sees('難易度') end)
player.wait(3)
assert(not player.sees('期間限定パック'), 'the rank rise was offered a second time\n' .. player.describe_screen())
player.expect_no_warnings()
