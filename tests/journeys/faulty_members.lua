-- The tour of every menu behind a link that leaves members out of the answers that each menu's opening brings: one
-- member, at any depth and chosen by the dice, in one answer of `every` (1 for each answer), each path's at most once
-- an opening, so that a request sent again gets through. Arguments: the dice's seed and `every`. Each screen must
-- show its error or do without the member, stay usable and be left; the answers on the way back are whole, so that
-- the next menu's way in is there. Afterwards the game must know the player as the server stored them.
local faults = require('faults')
local home = require('home')
local player = require('player')
local tour = require('tour')

local seed = tonumber(select(1, ...) or 1)
local every = tonumber(select(2, ...) or 1)

faulty_link()
home.reach()
-- What the link left out, so far: the answers, and the paths that they came on.
local function report()
    local log, paths, distinct = link_log(), {}, 0
    for _, line in ipairs(log) do
        local path = line:match('^(%S+)')
        if not paths[path] then distinct = distinct + 1 end
        paths[path] = true
        print(line)
    end
    print(('%d answers lacked a member, on %d paths; %d lost connections retried'):format(#log, distinct,
        faults.dialogs))
end

scatter('lack', 0, seed)
-- A menu may show less when its answer lacks a member, as one of its lists empty or a tab gone; it is open once its
-- own way back is in reach and the screen it was opened from is not. Left, it may go back to a screen that shows less
-- for the same reason, as long as that has a way back of its own.
local opened_without, left_for, notices = {}, {}, {}
-- The single button of a notice that the game shows in place of a menu: the player takes it, and is back on the
-- screen of the last tap or the one before.
local NOTICE_BUTTONS = { 'OkCenterButton', 'OkButton' }
local NOTICE_SECONDS = 5
local noticed_at
local ok, problem = xpcall(tour.run, debug.traceback, {
    opening = function()
        noticed_at = nil
        scatter('lack', every)
    end,
    opened = function() scatter('lack', 0) end,
    open_otherwise = function(menu)
        for _, name in ipairs(NOTICE_BUTTONS) do
            local button = player.find_button(name)
            if button then
                local shown = texts()
                notices[menu[1]] = table.concat(shown, ' ', math.max(1, #shown - 2))
                noticed_at = now()
                player.photo('notice_' .. menu[1]:gsub('%W', '_'))
                tap(button.x, button.y)
                player.wait(1)
                return nil
            end
        end
        -- After its notice, the menu may still open once its answer comes again; or the player stays where they were.
        if noticed_at and now() - noticed_at > NOTICE_SECONDS and
            (player.find_button(menu.from) or player.find_button('Back') or player.find_button('Close')) then
            noticed_at = nil
            return 'declined'
        end
        if menu.leave ~= 'OnHome' and player.find_button(menu.leave) and not player.find_button(menu.from) then
            opened_without[menu[1]] = menu.shown
            return 'open'
        end
    end,
    left_otherwise = function(menu)
        for _, way in ipairs({ 'Back', 'Close', 'OnHome' }) do
            if player.find_button(way) then
                left_for[menu[1]] = way
                return true
            end
        end
    end,
})
scatter('lack', 0)
report()
for name, shown in pairs(opened_without) do print(('%s opened without %s'):format(name, shown)) end
for name, text in pairs(notices) do print(('%s declined with a notice: %s'):format(name, text)) end
for name, way in pairs(left_for) do print(('%s left for a screen with only %s'):format(name, way)) end
assert(ok, problem)
faults.expect_told_as_stored()
-- A list's element without its id names nothing in the master data, which the game logs as it leaves it out; an
-- answer without a member that it cannot do without is a failed request.
player.expect_no_warnings(player.forgiven_in('members'))
local left = forgive_errors()
assert(#left == 0, 'the game logged an error: ' .. (left[1] or ''))
