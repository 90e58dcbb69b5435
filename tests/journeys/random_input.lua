-- Random taps, drags and back presses from home on: nothing may go wrong, and no screen may be a dead end.
-- Arguments: the number of frames, a seed, and "grown" to play a player who has cleared the story, owns every
-- character, has sapphires to spend and a rank that opens the events, the dungeons, the arena and the multiplayer
-- lobby. The long form is: vantorin-drive tests/journeys/random_input.lua 1000000
local home = require('home')
local player = require('player')

local frames_left = tonumber(select(1, ...) or 6000)
math.randomseed(tonumber(select(2, ...) or 1))
local is_grown = select(3, ...) == 'grown'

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
if is_grown then
    post('/api/debug/all_quest_clear', '{}')
    post('/api/debug/add_all_character', '{}')
    post('/api/debug/money', '{"quantity":100000}')
    post('/api/debug/change_gold', '{"amount":10000000}')
    post('/api/debug/change_rank', '{"rank":50}')
    restart()
    home.reach()
end
-- What the taps reached, for the long form's summary: the scenes, and every button that was in reach.
local scenes_seen, buttons_seen = {}, {}
local function count(set)
    local counted = 0
    for _ in pairs(set) do counted = counted + 1 end
    return counted
end
local last_texts, changed_at = '', now()
while frames_left > 0 do
    act()
    local pause = random(0, 3) == 0 and random(40) or random(3)
    frames(pause)
    frames_left = frames_left - pause - 3
    if has_quit() then restart() end

    scenes_seen[scene()] = true
    for _, button in ipairs(buttons()) do buttons_seen[button.name] = true end
    local shown = table.concat(texts())
    if shown ~= last_texts then last_texts, changed_at = shown, now() end
    if now() - changed_at > STALL_SECONDS then
        player.photo('dead_end')
        error('a screen cannot be left\n' .. player.describe_screen())
    end
end
local names = {}
for name in pairs(scenes_seen) do names[#names + 1] = name end
table.sort(names)
print(('reached %d scenes (%s) and %d different buttons'):format(#names, table.concat(names, ' '), count(buttons_seen)))
-- Taps that open the membership link ask the server for a link that a fresh player has not made, which it refuses.
player.expect_no_warnings('/api/velmarmembers/status is failed. Code : VME022')
