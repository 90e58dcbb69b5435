-- Every request of a story quest, from the map through the battle to its results, and of a retreat from the next,
-- meets spoilt, lost and late answers; the player's quest is paid once, and the game knows what the server stored.
local faults = require('faults')
local home = require('home')
local player = require('player')
local story = require('story')

local F, B, P = faults.FAILING, faults.BROKEN, faults.PASSING

faulty_link()
home.reach()
local tried = {}
for _, path in ipairs(link_paths()) do tried[#tried + 1] = path end

local function arm(rows)
    for _, row in ipairs(rows) do
        faults.arm(row[1], row[2], row[3] or {})
        tried[#tried + 1] = row[1]
    end
end

arm({
    { '/api/friend/list', B },
    { '/api/quest/list', B, { 'stale' } },
    { '/api/quest/recommend', B },
    { '/api/quest/start', F, { 'late' } },
    { '/api/conversation/list', B },
    { '/api/quest/finish', F, { 'late' } },
    { '/api/friend/follow', F, { 'late' } },
    { '/api/equipment/sell', F, { 'late' } },
    { '/api/home/each_time_home', B },
    { '/api/home/home', B, { 'stale' } },
    { '/api/quest/world_list', B },
    { '/api/quest/area_list', B },
})
-- Plays the battle out, and in its results sells every equipment found and follows the helper.
local LEADING_ON = { 'SkipConversation', 'ResultTap', 'TakeReward', 'OK', 'とじる' }
local SELL_HINT = '選んだ装備をもう一度タップすると売却に加えます'
local function fight_then_sell_and_follow()
    story.switch_to_auto()
    local has_selected = false
    player.wait_until('the way home', function()
        local choice = not has_selected and player.find_button('すべて選択')
        assert(not choice or player.sees(SELL_HINT), 'the results do not say how equipment is marked for sale')
        has_selected = has_selected or choice
        choice = choice or player.find_button('売却する') or player.find_button('はい') or player.find_button('ResultOk')
        for _, name in ipairs(LEADING_ON) do choice = choice or player.find_button(name) end
        if choice then tap(choice.x, choice.y) end
        frames(10)
        return scene() ~= 'battle'
    end, 1200)
    player.wait_scene('home')
end

-- The helper at the head of the list, whom a new player does not follow yet, takes the last place.
local function start_newest_with_helper()
    player.press('Quest')
    player.wait_button('出撃')
    tap(540, 960)
    player.press('交代する')
    player.wait_button('助っ人を外す')
    player.press('出撃')
    player.wait_scene('battle')
end

local function follows()
    local ids = {}
    for id in post('/api/friend/list', '{}'):gmatch('"player_id":"([^"]+)"') do ids[#ids + 1] = id end
    return ids
end

story.open_map()
assert(#follows() == 0, 'a new player follows somebody')
start_newest_with_helper()
fight_then_sell_and_follow()
story.await_list()
faults.expect_spent()
assert(#follows() == 1, ('the player follows %d players after following the helper'):format(#follows()))

story.start_newest()
story.settle_on('AutoBattle', 8)
player.press('MenuButton')
player.press('リタイア')
player.press('はい')
player.wait_scene('home')
faults.expect_told_as_stored()
faults.expect_every_path_tried(tried)
print(('%d lost connections were retried'):format(faults.dialogs))
player.expect_no_warnings('is failed')
