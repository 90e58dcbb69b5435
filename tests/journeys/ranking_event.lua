-- The ranking event: its menu during the day's ranking hours, a battle that puts the player at the top of their group,
-- the group's list and the event's best, the point rewards, and on the next morning the tally: yesterday's list, the
-- promotion and the day's rewards, over the explanation of the tally.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')

local PARTY_LEVEL = 20
local HOUR = 3600

local function train_party()
    for id in post('/api/party/list', '{}'):gmatch('"character_player_character_id":"([^"]+)"') do
        post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":%d}'):format(id, PARTY_LEVEL))
    end
end

local function ranking_world() return post('/api/vsraid/world_list', '{}') end
local function number_in(text, key) return tonumber(text:match('"' .. key .. '":(%-?%d+)')) end

-- On to a morning of the quest period, half an hour after the day's ranking has begun.
local function to_ranking_hours()
    local world = ranking_world()
    if world:find('"is_reward_open":true') then
        pass_time(number_in(world, 'remain_seconds_ranking_closed') + 10.5 * HOUR)
    elseif world:find('"is_ranking":false') then
        pass_time(number_in(world, 'remain_seconds_ranking_start') + HOUR / 2)
    end
    assert(ranking_world():find('"is_ranking":true'), 'the ranking has not begun')
end

local function open_ranking()
    player.press('クエスト')
    player.press('Event')
    player.wait_until('the event banners', function() return player.find_button('Banner') end)
    player.wait(1)
    -- Outside the ranking hours, and after the quest period, the banner marks the tally beside its countdown.
    local tallying = ranking_world():find('"is_ranking":false') ~= nil
    assert((player.sees('集計中') ~= nil) == tallying, tallying and 'the banner hides the tally' or 'the banner shows a tally in the ranking hours')
    -- The running raid comes first, then the ranking event.
    local found = 0
    for _, button in ipairs(buttons()) do
        if button.name == 'Banner' then
            found = found + 1
            if found == 2 then
                tap(button.x, button.y)
                break
            end
        end
    end
    player.wait_until('the ranking menu', function() return player.sees('報酬まで') end)
    player.wait(1)
    if player.find_button('とじる') then player.press('とじる') end
    player.wait(2)
end

local function fight_first_quest()
    player.press('RankingQuest')
    player.press('出撃')
    player.wait_scene('battle')
    story.switch_to_auto()
    local points, tally = 0, nil
    loading.home_from_battle('the way back to the ranking menu', { '報酬まで' }, function() return player.find_button('RankingQuest') end,
        function()
        points = math.max(points, scene() == 'battle' and story.battle_points() or 0)
        if not tally and player.sees('獲得ポイント') then
            player.wait(4)
            player.photo('ranking_result')
            -- The first quest sets two bonus orders, and the breakdown lists those two and no empty row.
            assert(#boxes('OrderRow') == 2, ('the breakdown shows %d rows of bonus orders'):format(#boxes('OrderRow')))
            tally = true
        end
    end)
    player.wait_until('the ranking menu again', function() return player.find_button('RankingQuest') end, 120)
    assert(points > 0, 'the battle showed no points earned')
    player.wait(2)
end

-- The buttons to the day before and after are named, so that the day back is not taken for the page's back button.
local day_buttons_seen = 0
local function check_day_buttons()
    for _, day in ipairs({ { 'RankingRecordPreviousButton', '前日' }, { 'RankingRecordFollowingButton', '翌日' } }) do
        local button = player.find_button(day[1])
        if button then
            day_buttons_seen = day_buttons_seen + 1
            assert(button.text:find(day[2], 1, true), ('the button %s is not named %s'):format(day[1], day[2]))
        end
    end
end

local function look_at(button, name, wait_for)
    player.press(button)
    player.wait_text(wait_for)
    player.wait(1)
    player.photo(name)
end

home.reach()
train_party()
restart()
home.reach()
to_ranking_hours()
open_ranking()
player.wait_text('Cリーグ')
player.photo('ranking_menu')

fight_first_quest()
player.photo('ranking_after_battle')
assert(player.sees('1位'), 'the battle did not put the player first in the group')

look_at('RankingList', 'ranking_group', 'リーグ昇格条件15位以上')
check_day_buttons()
assert(player.sees('順位キープでリーグ昇格！'), 'the own row does not promise the promotion')
player.press('Back')
look_at('TopRankers', 'ranking_top', 'の強者たち')
player.press('Back')

player.press('PointReward')
player.wait_button('ReceiveAll')
player.press('ReceiveAll')
player.wait_text('を受け取りました。')
player.wait(1)
player.photo('ranking_rewards_received')
player.press('OK')
player.press('Back')

-- The next morning, before the ranking hours, the day is being tallied; once they have begun, its results show.
player.press('Back')
local world = ranking_world()
pass_time(number_in(world, 'remain_seconds_ranking_closed') + 9 * HOUR)
open_ranking()
player.wait_text('リーグ戦について')
player.wait_text('開催まであと')
-- Beside the countdown to today's hours, the tally view names those hours, to the minute, as the league's.
local hours = player.sees('開催中')
assert(hours and hours:match('^毎日%d+:%d%d～%d+:%d%d開催中$'), 'the tally view names no daily hours\n' .. player.describe_screen())
player.wait(1)
player.photo('ranking_tally')
player.press('Back')
pass_time(1.5 * HOUR)
open_ranking()
player.wait_text('前日の結果です')
player.wait(1)
check_day_buttons()
player.photo('ranking_yesterday')
player.press('Back')
player.wait_text('リーグ昇格!!')
player.wait(1)
player.photo('ranking_promoted')
assert(player.sees('Bリーグ所属になりました！'), 'the promotion does not name the new league')
player.press('ResultMessageOk')
player.wait_text('の報酬です。')
player.wait(1)
player.photo('ranking_daily_reward')
player.press('DailyRewardOk')
player.wait_text('Bリーグ')

-- Days later the quests end, and the rewards can still be received.
player.press('Back')
world = ranking_world()
local function day_of(key)
    local y, m, d = world:match('"' .. key .. '":"(%d+)-(%d+)-(%d+)')
    return os.time { year = tonumber(y), month = tonumber(m), day = tonumber(d), hour = 12 }
end
local quest_days_left = math.floor((day_of('quest_closed_at') - day_of('vsraid_date')) / (24 * HOUR) + 0.5)
pass_time(number_in(world, 'remain_seconds_ranking_closed') + quest_days_left * 24 * HOUR + 12 * HOUR)
-- A day away asks the player to sign in again.
restart()
home.reach()
open_ranking()
player.wait_text('報酬受け取り期間')
player.wait(1)
player.photo('ranking_reward_period')
-- Days into the event, the list leads back to the days before.
player.press('RankingList')
player.wait(2)
player.photo('ranking_reward_period_list')
check_day_buttons()
assert(day_buttons_seen > 0, 'the ranking list never offered another day')
player.press('Back')
player.wait(1)
player.expect_no_warnings()
