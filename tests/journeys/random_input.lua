-- Random taps, drags and back presses from home on: nothing may go wrong, and no screen may be a dead end.
-- Arguments: the number of frames, and a seed. The long form is: vantorin-drive tests/journeys/random_input.lua 1000000
local home = require('home')
local player = require('player')

local frames_left = tonumber(select(1, ...) or 6000)
math.randomseed(tonumber(select(2, ...) or 1))

local STALL_SECONDS = 120
local random = math.random

local function act()
    local roll, reachable = random(100), buttons()
    if roll <= 55 and #reachable > 0 then
        local button = reachable[random(#reachable)]
        tap(button.x, button.y)
    elseif roll <= 70 then
        tap(random(1080), random(1920))
    elseif roll <= 94 then
        drag(random(1080), random(1920), random(1080), random(1920), random(2, 12))
    else
        back()
    end
end

home.reach()
local last_texts, changed_at = '', now()
while frames_left > 0 do
    act()
    local pause = random(0, 3) == 0 and random(40) or random(3)
    frames(pause)
    frames_left = frames_left - pause - 3
    if has_quit() then restart() end

    local shown = table.concat(texts())
    if shown ~= last_texts then last_texts, changed_at = shown, now() end
    if now() - changed_at > STALL_SECONDS then
        player.photo('dead_end')
        error('a screen cannot be left\n' .. player.describe_screen())
    end
end
player.expect_no_warnings()
