-- The road through a story quest: from the map to the battle, and through the results back to the map.
local player = require('player')
local story = {}

-- The camera keeps the leader, who stands on the current area, just under the middle of the screen.
local CURRENT_AREA = { 540, 1080 }
local PASSING_BUTTONS = { 'SkipConversation', 'ResultOk', 'ResultTap', 'TakeReward', 'いいえ', 'OK', 'とじる', 'あとで' }

-- Presses one button that only leads on, and says whether there was one.
function story.pass_on()
    for _, name in ipairs(PASSING_BUTTONS) do
        local button = player.find_button(name)
        if button then
            tap(button.x, button.y)
            return true
        end
    end
end

-- Leads on until the button has been in reach, undisturbed, for that long.
function story.settle_on(label, seconds)
    local calm_since
    player.wait_until('an undisturbed ' .. label, function()
        calm_since = not story.pass_on() and player.find_button(label) and (calm_since or now()) or nil
        frames(5)
        return calm_since and now() - calm_since > seconds
    end, 120)
end

-- From the home screen. With a shift, the map is first dragged that far down the screen, and the current area is
-- looked for where it has gone.
function story.open_map(shift)
    player.press('クエスト')
    player.press('Quest')
    player.wait_button('Worlds')
    player.wait(2)
    local x, y = table.unpack(CURRENT_AREA)
    if shift then
        drag(x, y - shift, x, y, 20)
        player.wait(1)
        tap(x, y)
        player.wait(1)
        assert(not player.find_button('Quest'), 'the map did not follow the finger')
        y = y + shift
    end
    tap(x, y)
end

-- With an area's list open: starts its newest quest, and returns the quest's caption.
function story.start_newest()
    local row = player.wait_button('Quest')
    tap(row.x, row.y)
    player.press('出撃')
    player.wait_scene('battle')
    return row.text
end

-- Leaves the flicks to the auto battle.
function story.switch_to_auto()
    story.settle_on('AutoBattle', 8)
    player.press('AutoBattle')
end

-- Plays the battle out, and reads through the results.
function story.fight()
    story.switch_to_auto()
    player.wait_until('the way home', function()
        story.pass_on()
        frames(10)
        return scene() ~= 'battle'
    end, 1200)
    player.wait_scene('home')
end

-- With the event list open: presses the banner of the event world of that number. The running raid and ranking event
-- come first, as many as the server holds.
function story.press_event_banner(number)
    local limited = 0
    for _, path in ipairs({ '/api/raid/world_list', '/api/vsraid/world_list', '/api/defence_raid/world_list' }) do
        limited = limited + select(2, post(path, '{}'):gsub('"quest_closed_at"', ''))
    end
    local banner = player.wait_until('the event world\'s banner', function()
        local found = {}
        for _, button in ipairs(buttons()) do
            if button.name == 'Banner' then found[#found + 1] = button end
        end
        return found[limited + number]
    end)
    tap(banner.x, banner.y)
end

-- Waits out the fanfares on the map until a list of quests stays open.
function story.await_list()
    story.settle_on('Quest', 4)
end

return story
