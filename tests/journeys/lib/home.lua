-- Getting to the home screen, and past whatever greets the player there.
local first_start = require('first_start')
local player = require('player')
local home = {}

local DISMISSING_BUTTONS = { 'TakeReward', 'SkipConversation', 'OK', 'とじる', 'Close' }
local IDLE_SECONDS = 2

-- Closes every window that comes up until the button named has been in reach, undisturbed, for a while.
function home.dismiss_until(label)
    local calm_since
    player.wait_until('an undisturbed ' .. label, function()
        for _, name in ipairs(DISMISSING_BUTTONS) do
            local button = player.find_button(name)
            if button then
                tap(button.x, button.y)
                calm_since = nil
                return false
            end
        end
        calm_since = player.find_button(label) and (calm_since or now()) or nil
        return calm_since and now() - calm_since > IDLE_SECONDS
    end, 120)
end

function home.settle()
    player.wait_scene('home', 120)
    home.dismiss_until('クエスト')
end

-- From the logos or the title of any profile.
function home.reach()
    first_start.reach_download()
    home.settle()
end

return home
