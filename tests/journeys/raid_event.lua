-- The raid: its menu from the event list; battles that raise the points and the fever gauge, with a tally that counts
-- up (and one that is skipped to the same total); the stamina that runs out; a charged stock of the gauge spent on
-- unlimited mode, whose quests start without stamina; stamina bought back; and the point rewards received at once.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')

local PARTY_LEVEL = 20
local FIRST, SECOND = 1, 2

local function train_party()
    for id in post('/api/party/list', '{}'):gmatch('"character_player_character_id":"([^"]+)"') do
        post('/api/debug/level_up', ('{"character_player_character_id":"%s","level":%d}'):format(id, PARTY_LEVEL))
    end
end

local function open_raid()
    player.press('クエスト')
    player.press('Event')
    player.wait_until('the raid banner', function() return player.find_button('Banner') end)
    player.wait(1)
    -- Running raids come first in the list.
    player.press('Banner')
    player.wait_until('the raid menu', function() return player.sees('竜の巣 初級') end)
    player.wait(1)
    -- The first visit explains the event.
    if player.find_button('とじる') then player.press('とじる') end
    player.wait_until('the raid quests', function() return player.find_button('RaidQuest') end)
    player.wait(2)
end

-- What the server holds of the player's raid.
local function raid_points()
    return tonumber(post('/api/raid/world_list', '{}'):match('"raid_player":{.-"point":(%d+)'))
end

local function stamina_left()
    return tonumber(post('/api/raid/world_list', '{}'):match('"raid_stamina":(%d+)'))
end

local function quest_button(number)
    local found = 0
    for _, button in ipairs(buttons()) do
        if button.name == 'RaidQuest' then
            found = found + 1
            if found == number then return button end
        end
    end
    error('there is no raid quest ' .. number .. '\n' .. player.describe_screen())
end

local function tap_quest(number)
    local button = quest_button(number)
    tap(button.x, button.y)
end

local function shown_total()
    local all = texts()
    for index, text in ipairs(all) do
        if text == '獲得ポイント' then return tonumber((all[index + 1] or ''):gsub(',', ''), 10) end
    end
end

-- Every figure shown has its thousands grouped, as the header writes gold and sapphires, but for those given in `plain`.
local function expect_grouped_figures(where, plain)
    for _, text in ipairs(texts()) do
        assert((plain and plain[text]) or not text:match('^[+×]?%d%d%d%d+$'),
            ('%s writes %s without its thousands grouped\n'):format(where, text) .. player.describe_screen())
    end
end

-- From the raid's menu: a quest on auto and through its results, back to the menu. `tally` photographs the tally as it
-- counts; `skip` taps through it at once. Gives the total that the result showed.
local function fight(number, p)
    p = p or {}
    tap_quest(number)
    player.press('出撃')
    player.wait_scene('battle')
    story.switch_to_auto()
    local total, counting
    local points = 0
    -- While the tally counts, nothing is passed on, so that it can be watched.
    loading.home_from_battle('the way back to the raid menu', { '竜の巣' }, function() return player.find_button('RaidQuest') end, function()
        points = math.max(points, scene() == 'battle' and story.battle_points() or 0)
        if not total and player.sees('イベントポイント') then
            if p.skip then
                player.press('ResultTap')
                frames(5)
                total = shown_total()
                expect_grouped_figures('the tally')
            else
                if not counting then
                    player.wait(0.6)
                    counting = shown_total()
                    if p.tally then player.photo(p.tally .. '_counting') end
                end
                if player.sees('+150%') then
                    player.wait(3)
                    total = shown_total()
                    expect_grouped_figures('the tally')
                    if p.tally then player.photo(p.tally) end
                end
                frames(5)
                return true
            end
        end
    end)
    player.wait_until('the raid menu again', function() return player.find_button('RaidQuest') end, 120)
    -- The battle's box counts the points of the foes beaten as they fall.
    assert(points > 0, 'the battle showed no points earned')
    return total, counting
end

home.reach()
train_party()
restart()
home.reach()
open_raid()
player.photo('raid_menu')
-- A quest's button gives the points it is expected to earn in plain digits, beside its difficulty.
assert(player.sees('1400'), 'the quest of 1400 expected points does not give them as plain digits\n' .. player.describe_screen())
expect_grouped_figures('the raid menu', { ['1400'] = true })
assert(player.find_button('UP アルト Lv ' .. PARTY_LEVEL) and player.find_button('UP ミルテ Lv ' .. PARTY_LEVEL),
    'the bonus characters are not marked')

-- A battle: the tally counts up, the bonus characters add their +150%, the points rise and the gauge fills from empty.
local before = raid_points()
local total, counting = fight(FIRST, { tally = 'raid_tally' })
assert(total and counting and counting < total, ('the tally did not count up (%s then %s)'):format(counting, total))
assert(raid_points() == before + total, ('the server holds %d points, the tally showed %d more than %d'):format(raid_points(), total, before))
player.wait(0.5)
player.photo('raid_gauge_rising')
player.wait(3)
player.photo('raid_after_battle')

-- A skipped tally shows the same total as the server counts.
before = raid_points()
total = fight(SECOND, { skip = true })
assert(raid_points() == before + total, ('the skipped tally showed %s, the server added %d'):format(total, raid_points() - before))
fight(SECOND)
assert(stamina_left() == 0, 'the raid stamina is not spent: ' .. stamina_left())

-- Unlimited mode: a stock charged for premium currency, and spent.
player.press('ChargeUnlimited')
player.wait_text('サファイアx20を消費して')
player.press('はい')
player.wait_text('満タンにしました')
player.press('OK')
player.wait_until('the start of unlimited mode', function() return player.find_button('StartUnlimited') end)
player.wait(2)
player.photo('raid_gauge_full')
player.press('StartUnlimited')
player.wait_text('アンリミテッドモードはクエスト3回まで継続')
player.press('発動！')
player.wait_text('3/3')
player.wait(1)
player.photo('raid_unlimited')

-- Its quests cost no stamina.
for left = 2, 0, -1 do
    fight(FIRST)
    assert(stamina_left() == 0, 'a quest of unlimited mode spent stamina')
    if left > 0 then player.wait_text(left .. '/3') end
end

-- Without stamina and unlimited mode, the quest offers a recovery for premium currency.
tap_quest(FIRST)
player.wait_text('サファイア×10を消費して')
player.press('はい')
player.wait_text('回復しました。')
player.wait(1)
player.photo('raid_recovered')
player.press('OK')
assert(stamina_left() == 5, 'the recovery did not fill the stamina')

-- Every reward reached is received at once, and the badge goes.
player.press('PointReward')
player.wait_button('ReceiveAll')
player.wait(1)
player.photo('raid_rewards')
player.press('ReceiveAll')
-- The reward of 3,000 points first tells its story.
local told
player.wait_until('the rewards received', function()
    if player.find_button('SkipConversation') then
        told = true
        player.press('SkipConversation')
    end
    return player.sees('を受け取りました。')
end)
assert(told, 'the reward\'s conversation did not play')
player.wait(1)
player.photo('raid_received')
assert(player.sees('ゴールド×'), 'the message does not list the gold')
player.press('OK')
player.wait(1)
-- The points of every player may have reached a reward of everyone's as well, which its own tab receives.
player.press('みんなの報酬')
player.wait(1)
if player.find_button('ReceiveAll') then
    player.press('ReceiveAll')
    player.wait_until('the rewards of everyone received', function()
        if player.find_button('SkipConversation') then player.press('SkipConversation') end
        return player.sees('を受け取りました。')
    end)
    player.wait(1)
    player.press('OK')
    player.wait(1)
end
player.press('Back')
player.wait_until('the badge to go', function()
    local reward = player.find_button('PointReward')
    return reward and reward.text == '報酬'
end)
player.expect_no_warnings()
