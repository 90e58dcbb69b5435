-- Two presses a frame apart on the quest menu's lists: the list that opens is the one whose category the quests are
-- started under, and a list that has begun to close takes no press. On the event list, an event's banner and then the
-- raid's in the frame in which the list starts to close, and the other way round; on the quest top, アリーナ and then
-- イベント while the arena's list is lost once and asked again. Each time the quest opened from the list shows its
-- name and difficulty, and a single back arrow leads out.
local faults = require('faults')
local home = require('home')
local player = require('player')

local LIMITED_LISTS = { '/api/raid/world_list', '/api/vsraid/world_list', '/api/defence_raid/world_list' }
local RAID_QUEST = '竜の巣 初級'

local function open_event_list()
    player.press('Event')
    player.wait_until('the event list', function() return player.find_button('Banner') end)
    player.wait(1)
end

-- The banners in view, from the top; the raid's comes first, the first event's after the limited events.
local function banners()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Banner' then found[#found + 1] = button end
    end
    table.sort(found, function(a, b) return a.y < b.y end)
    return found
end

local function limited_count()
    local count = 0
    for _, path in ipairs(LIMITED_LISTS) do count = count + select(2, post(path, '{}'):gsub('"quest_closed_at"', '')) end
    return count
end

local function back_arrows()
    local count = 0
    for _, button in ipairs(buttons()) do
        if button.name == 'Back' then count = count + 1 end
    end
    return count
end

local function count_buttons(name)
    local count = 0
    for _, button in ipairs(buttons()) do
        if button.name == name then count = count + 1 end
    end
    return count
end

-- The first quest of the open list, tapped: its confirmation names it, and is closed again.
local function confirm_first_quest(row_name)
    local row = player.wait_button(row_name)
    player.wait(1)
    row = player.find_button(row_name)
    local name = row.text
    tap(row.x, row.y)
    player.wait_button('出撃')
    player.wait(1)
    local first_word = name:match('^(%S+)')
    assert(not first_word or player.sees(first_word),
        ('the confirmation does not name %s\n%s'):format(name, player.describe_screen()))
    player.photo('quest_list_presses_confirmation')
    back()
    player.wait_until('the confirmation to close', function() return not player.find_button('出撃') end)
    player.wait(1)
end

-- Waits until the press has settled: the event quests, or the raid's menu, on show and still.
local function settled()
    player.wait_until('a list to open', function()
        -- The raid's first visit explains the event.
        local close = player.find_button('とじる')
        if close then
            tap(close.x, close.y)
            frames(30)
        end
        return player.find_button('Quest') or player.find_button('RaidQuest')
    end)
    player.wait(2)
end

local function back_to_event_list()
    player.wait_until('the event list again', function()
        if player.find_button('Banner') and back_arrows() == 1 then return true end
        back()
        player.wait(1)
    end)
    player.wait(1)
end

faulty_link()
home.reach()
local limited = limited_count()
player.press('クエスト')
open_event_list()

-- The banner of 重力の巨人, whose quests are asked for again when it is pressed, then the raid's, held down from the
-- next frame and let go in the frame in which the event's quests come, or a frame later.
for _, held in ipairs({ 0, 1 }) do
    local list = banners()
    local raid, event = list[1], list[limited + 2]
    assert(event, 'no second event banner is in view\n' .. player.describe_screen())
    tap(event.x, event.y)
    touch_down(raid.x, raid.y)
    frames(held)
    touch_up(raid.x, raid.y)
    settled()
    player.photo('quest_list_presses_event_then_raid')
    assert(back_arrows() == 1, ('%d back arrows are in reach\n%s'):format(back_arrows(), player.describe_screen()))
    if player.find_button('RaidQuest') then
        assert(count_buttons('Quest') == 0, 'the event quests are on show under the raid menu')
        confirm_first_quest('RaidQuest')
    else
        assert(not player.sees(RAID_QUEST), 'the raid menu is on show over the event quests')
        confirm_first_quest('Quest')
    end
    back_to_event_list()
end

-- The raid's banner, then the event's a frame later: the raid's menu opens alone.
local list = banners()
local raid, event = list[1], list[limited + 2]
tap(raid.x, raid.y)
frames(1)
tap(event.x, event.y)
settled()
player.wait_button('RaidQuest')
player.wait(1)
assert(count_buttons('Quest') == 0, 'the event quests opened under the raid menu')
assert(back_arrows() == 1, ('%d back arrows are in reach behind the raid menu'):format(back_arrows()))
confirm_first_quest('RaidQuest')
back_to_event_list()

-- アリーナ, then イベント while the arena's list is lost once and asked again.
back()
local arena = player.wait_button('Arena')
local events = player.wait_button('Event')
player.wait(1)
faults.arm('/api/vsplayer/world_list', { 'error' })
tap(arena.x, arena.y)
frames(2)
tap(events.x, events.y)
player.wait_until('a list of banners', function() return player.find_button('Banner') end, 120)
player.wait(2)
player.photo('quest_list_presses_arena_then_event')
assert(back_arrows() == 1, ('%d back arrows are in reach'):format(back_arrows()))
local title = player.sees('アリーナ') and 'アリーナ' or 'イベント'
if title == 'アリーナ' then
    -- The arena's banner leads to the arena's own menu.
    player.press('Banner')
    player.wait_until('the arena menu', function() return not player.find_button('Banner') end)
else
    event = banners()[limited + 1]
    tap(event.x, event.y)
    confirm_first_quest('Quest')
end
faults.expect_told_as_stored()
player.expect_no_warnings('is failed')
