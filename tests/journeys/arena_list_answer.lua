-- The arena's menu asks for the arena's list each time it opens, with nothing over the screen, and refills the arena's
-- banners from the answer. When that answer is lost once and the player goes back to the quest top and into the event
-- list meanwhile, the event list asks for its own data behind it and fills itself from that later answer: it keeps
-- its own title and banners.
local faults = require('faults')
local home = require('home')
local player = require('player')

local function banner_count()
    local count = 0
    for _, button in ipairs(buttons()) do
        if button.name == 'Banner' then count = count + 1 end
    end
    return count
end

faulty_link()
home.reach()
player.press('クエスト')
player.press('Event')
player.wait_until('the event list', function() return player.find_button('Banner') end)
player.wait(1)
local event_banners = banner_count()
player.press('Back')
player.wait_button('Arena')
player.wait(1)

player.press('Arena')
player.wait_until('the arena banner', function() return player.find_button('Banner') end)
player.wait(1)
-- The first visit's lesson, out of the way.
player.press('Banner')
player.wait_text('対戦相手')
player.press('とじる')
player.wait(1)
back()
player.wait_until('the arena list', function() return player.find_button('Banner') end)
player.wait(1)

local LIST = '/api/vsplayer/world_list'
local asked = seen(LIST)
faults.arm(LIST, { 'never' })
player.press('Banner')
player.wait_text('対戦相手')
assert(seen(LIST) == asked + 1, 'the arena menu did not ask for the arena list')

-- While the list's answer is still out: back to the arena's list, back to the top, and into the events.
player.wait(1)
back()
player.wait_until('the arena list', function() return player.find_button('Banner') end)
player.wait(1)
back()
player.press('Event')
player.wait_until('the event list', function() return player.find_button('Banner') end)
player.wait(2)
player.photo('arena_list_answer_events')
assert(player.sees('イベント') and not player.sees('アリーナ'),
    'the arena list\'s late answer took over the event list\n' .. player.describe_screen())
assert(banner_count() == event_banners,
    ('the event list shows %d banners, not its %d'):format(banner_count(), event_banners))
faults.expect_told_as_stored()
player.expect_no_warnings('is failed')
