-- Missions by play: a new player's first mission waits in challenge; a story quest clears it, the home's badge lights,
-- and its reward is received once, also when the receipt is sent again. The day's mission follows the same quest, a
-- special mission is cleared by its visit, and the first mission panel is received to its end, whose two effects
-- open the next panel.
local home = require('home')
local mission_lists = require('mission_lists')
local player = require('player')
local story = require('story')

local FIRST_MISSION = 'クエストを1回クリアしよう'
local RECEIVED = 'を受け取りました。'

local function open_missions()
    player.press('OnMission')
    player.wait_text(FIRST_MISSION)
    player.wait_button('NowTab')
    player.wait(0.5)
end

local function leave_missions()
    player.press('Back')
    player.wait_until('the mission menu to close', function() return not player.sees('達成済み') end)
    player.wait_button('OnMission')
end

local function take_dialog(words)
    player.wait_text(words)
    player.press('OK')
    player.wait_until('the dialog to close', function() return not player.sees(words) end)
    player.wait(0.5)
end

home.reach()
assert(mission_lists.state(mission_lists.NORMAL, 1) == 'master_missions', 'the first mission is not in challenge')
assert(not player.find_button('OnMission').text:find('%d'), 'the mission badge is lit before anything was done')
open_missions()
assert(not player.find_button('Receive'), 'a mission can be received before anything was done')
player.photo('missions_now')
leave_missions()

story.open_map()
story.start_newest()
story.fight()
story.await_list()
player.press('ホーム')
home.dismiss_until('OnMission')
-- The normal and the daily mission that the quest cleared.
player.wait_until('the mission badge', function() return player.find_button('OnMission').text:find('2', 1, true) end)
player.photo('missions_badge')

-- The cleared mission comes first, with its receive button.
open_missions()
player.photo('missions_cleared')
-- The reward's count reads with its thousands grouped, as the header writes figures, in its row and in the receipt.
assert(player.sees('×3,000'), 'the reward of 3000 gold is not written ×3,000\n' .. player.describe_screen())
local coins_before = tonumber(user():match('"coin":(%d+)'))
player.press('Receive')
take_dialog('ゴールド×3,000 ' .. RECEIVED)
assert(mission_lists.state(mission_lists.NORMAL, 1) == 'received_missions', 'the server did not keep the receipt')
-- Sent again, the receipt pays nothing more.
local gold = stored():match('"gold":(%d+)')
post('/api/mission/receive', '{"mission_ids":[1]}')
assert(stored():match('"gold":(%d+)') == gold, 'a second receipt paid again')
assert(tonumber(gold) >= 3000, 'the reward did not arrive')

player.press('ReceivedTab')
player.wait_text('達成')
player.wait(0.5)
player.photo('missions_received')

-- Today's quest mission is cleared by the same quest.
player.press('DailyTab')
player.wait_text('今日クエストを1回クリアしよう')
player.wait(0.5)
assert(not player.sees('無期限'), 'a daily mission claims no time limit')
player.photo('missions_daily')
-- The first mission's gold may clear today's gold mission, so the badge need not fall with that receipt: every
-- mission that it counts is on show with its button.
local ready_daily = mission_lists.ready_count(mission_lists.DAILY)
assert(ready_daily >= 1 and player.count_buttons('Receive') == ready_daily,
       ('%d daily missions are ready, %d can be received'):format(ready_daily, player.count_buttons('Receive')))
player.press('Receive')
take_dialog(RECEIVED)
assert(mission_lists.state(mission_lists.DAILY, 1) == 'received_missions', 'the daily receipt was not kept')

-- A special mission is cleared by the visit that its challenge opens.
player.press('SpecialTab')
player.wait_text('公式SNSをフォローしよう')
player.wait(0.5)
player.photo('missions_special')
-- Each special mission's challenge opens its own page, once the player has read where it leads.
for _, special in ipairs { { '公式SNS', 'twitter公式に移動します', 'social.vantorin.invalid' },
                           { '公式動画チャンネル', 'Youtube公式チャンネルに移動します', 'video.vantorin.invalid' } } do
    local title, confirmation, page = table.unpack(special)
    player.press('Challenge')
    player.wait_text(confirmation)
    player.press('はい')
    player.wait_until(title .. "'s cleared mission", function() return player.find_button('Receive') end)
    assert(opened_url():find(page, 1, true), title .. "'s challenge opened no page")
    player.press('Receive')
    take_dialog(RECEIVED)
    player.wait_until(title .. "'s reward", function() return tonumber(user():match('"coin":(%d+)')) > coins_before end)
    coins_before = tonumber(user():match('"coin":(%d+)'))
end
leave_missions()
-- The badge counts exactly the normal and daily rewards that wait.
mission_lists.wait_badge(mission_lists.waiting())
player.photo('missions_badge_after')

-- The first panel: the quest cleared all three of its missions.
player.press('PanelMissionBanner')
player.wait_text('クエストを1回クリア')
player.wait(0.5)
player.photo('panel_missions')
for count = 1, 2 do
    player.press('GetReward')
    take_dialog('を受け取りました。')
    assert(not player.sees('パネルコンプリート'), 'the panel completed early')
end
-- The last receipt's OK starts the two flourishes, one after the other. Their words stay inside the screen from their
-- first frame to their last: none is cut by its edges.
player.press('GetReward')
player.wait_text('を受け取りました。')
player.press('OK')
local flourish_frames, complete_seen, prize_seen = 0, false, false
player.wait_until('the flourishes to end', function()
    local screen, words = boxes('Skip')[1], boxes('Words')[1]
    complete_seen = complete_seen or player.sees('パネルコンプリート') ~= nil
    prize_seen = prize_seen or player.sees('コンプリート報酬獲得') ~= nil
    if screen and words then
        flourish_frames = flourish_frames + 1
        assert(words.left > screen.left and words.right < screen.right,
               ('the words of a flourish are cut at frame %d\n%s'):format(flourish_frames, player.describe_screen()))
    end
    if flourish_frames == 20 then player.photo('panel_complete') end
    frames(1)
    return prize_seen and not screen
end, 20)
assert(complete_seen, 'the panel was never shown complete')
assert(flourish_frames > 40, 'the flourishes showed their words for only a moment')
player.wait_text('クエストを10回クリア', 20)
player.wait(0.5)
player.photo('panel_next')
player.press('Back')
player.wait_button('OnMission')
player.expect_no_warnings()
