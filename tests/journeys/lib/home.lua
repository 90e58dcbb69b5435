-- Getting to the home screen, and past whatever greets the player there.
local first_start = require('first_start')
local player = require('player')
local home = {}

local DISMISSING_BUTTONS = { 'TakeReward', 'SkipConversation', 'OK', 'とじる', 'Close' }
local IDLE_SECONDS = 2

local RESUME_OFFER = '中断されたクエスト'

-- Taps the first of the passing buttons in reach until the button named has been in reach, undisturbed, for a while.
-- `first`, if given, is asked each frame before the buttons, and may end the wait (true) or take the frame (false).
local function pass_until(what, label, passing, seconds, first)
    local calm_since
    player.wait_until(what, function()
        local verdict = first and first()
        if verdict ~= nil then
            calm_since = nil
            return verdict
        end
        for _, name in ipairs(passing) do
            local button = player.find_button(name)
            if button then
                tap(button.x, button.y)
                calm_since = nil
                return false
            end
        end
        calm_since = player.find_button(label) and (calm_since or now()) or nil
        return calm_since and now() - calm_since > IDLE_SECONDS
    end, seconds)
end

-- Closes every window that comes up until the button named has been in reach, undisturbed, for a while.
function home.dismiss_until(label) pass_until('an undisturbed ' .. label, label, DISMISSING_BUTTONS, 120) end

function home.settle()
    player.wait_scene('home', 120)
    home.dismiss_until('クエスト')
end

-- From the logos or the title of any profile.
function home.reach()
    first_start.reach_download()
    home.settle()
end

-- Back to the home screen from a menu, the gacha's results or the quest map: closes or leaves what is open, then
-- settles the home screen.
function home.back()
    player.wait_until('the home screen', function()
        if scene() == 'home' and player.find_button('クエスト') and not player.find_button('Worlds') and
            not player.find_button('Back') and not player.find_button('Close') then
            return true
        end
        local button = player.find_button('Close') or player.find_button('OnHome')
        if button then tap(button.x, button.y) else back() end
        frames(30)
    end, 120)
    home.settle()
end

-- The home screen after a start that may offer to take a cut-off quest up again: the offer is taken, `on_offer` first
-- if given, the battle is fought out by `fight`, and the home screen settles after it. `passing` names the buttons
-- that lead on, in place of the usual ones.
function home.settle_resuming(fight, passing, on_offer)
    player.wait_scene('home', 300)
    pass_until('an undisturbed home screen', 'クエスト', passing or DISMISSING_BUTTONS, 300, function()
        if scene() == 'battle' then return true end
        if not player.sees(RESUME_OFFER) then return nil end
        local yes = player.find_button('はい')
        if yes then
            if on_offer then on_offer() end
            tap(yes.x, yes.y)
        end
        return false
    end)
    if scene() == 'battle' then
        fight()
        home.settle()
    end
end

-- Opens the present box from home, receives everything in it, closes the box and settles on the home screen again.
function home.receive_all_presents()
    player.press('OnPresent')
    player.wait_button('ReceiveAll')
    player.wait(0.5)
    player.press('ReceiveAll')
    player.wait_text('を受け取りました。')
    player.press('OK')
    player.wait_until('the result to close', function() return not player.sees('を受け取りました。') end)
    player.press('Back')
    player.wait_until('the box to close', function() return not player.find_button('ReceiveAll') end)
    home.dismiss_until('クエスト')
end

return home
