-- The event list: a quest that names its conditions, a timed one that opens and locks again, and one that is played.
local home = require('home')
local loading = require('loading')
local player = require('player')
local story = require('story')

local OPEN_MINUTES = 30

local function locks()
    local found = {}
    for _, button in ipairs(buttons()) do
        if button.name == 'Unlock' then found[#found + 1] = button end
    end
    return found
end

local function await_locks(count)
    player.wait_until(count .. ' locked quests', function() return player.find_button('Quest') and #locks() == count end)
    player.wait(1)
    return locks()
end

home.reach()
player.press('クエスト')
player.press('Event')
player.wait_until('the time left', function() return #boxes('RestTime') > 0 end)
assert(player.overlaps('RestTime', 'Foot'), 'the time left sits straight on the picture')
story.press_event_banner(1)
player.wait_until('the event banner', function() return #boxes('EventBanner') > 0 end)
player.wait(1)
assert(not player.overlaps('Back', 'EventBanner'), 'the back button lies over the event banner')

local by_rank, by_time = table.unpack(await_locks(2))
tap(by_rank.x, by_rank.y)
player.wait_text('プレイヤーランクが8以上')
player.press('とじる')

await_locks(2)
tap(by_time.x, by_time.y)
player.wait_text('解放時間：' .. OPEN_MINUTES .. '分間')
player.press('OK')
home.dismiss_until('Quest')
await_locks(1)
player.photo('event_opened')

pass_time(OPEN_MINUTES * 60)
await_locks(2)

story.start_newest()
story.switch_to_auto()
loading.home_from_battle('the way back to the event list', { '難易度' },
    function() return scene() == 'home' and player.find_button('Quest') end)
story.await_list()
assert(player.sees('CLEAR'))
player.expect_no_warnings()
