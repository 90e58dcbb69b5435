-- Random taps, drags and back presses from home on: nothing may go wrong, and no screen may be a dead end.
-- Arguments: the number of frames, a seed, and the player's kind, with commas between: "grown" for one who has
-- cleared the story, owns every character, has sapphires to spend and a rank that opens the events, the dungeons,
-- the arena and the multiplayer lobby; "faulty" for one whose game meets spoilt, lost and late answers to any of its
-- requests, and damaged save files at times. The long form is: vantorin-drive tests/journeys/random_input.lua 1000000
local home = require('home')
local player = require('player')

local frames_left = tonumber(select(1, ...) or 6000)
math.randomseed(tonumber(select(2, ...) or 1))
local kinds = {}
for kind in (select(3, ...) or ''):gmatch('[^,]+') do kinds[kind] = true end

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

-- On a faulty player, now and then a request that the game has made meets a fault, and now and then a save file is
-- damaged before the game starts again; each must end in a recovery, a clear error or a retry.
local FAULTS = { 'cut', 'garble', 'types', 'missing', 'lack', 'error', 'page', 'drop', 'late', 'stale', 'banned' }
local SAVES = { 'auth.dat', 'setting.dat', 'game.dat', 'progress.dat', 'flag.dat', 'new_info.dat', 'battle_resume.dat',
    'conversation_info.dat', 'sortdatas.dat' }
local DAMAGES = { 'truncated', 'random', 'empty', 'folder' }
local FAULT_FRAMES, SPOIL_FRAMES = 600, 30000
local until_fault, until_spoil = FAULT_FRAMES, SPOIL_FRAMES
local faults_armed, saves_spoilt = 0, 0

local function break_something(spent)
    if not kinds.faulty then return end
    until_fault, until_spoil = until_fault - spent, until_spoil - spent
    if until_fault <= 0 then
        until_fault = FAULT_FRAMES
        local paths = link_paths()
        if #paths > 0 then
            fault(paths[random(#paths)], FAULTS[random(#FAULTS)])
            faults_armed = faults_armed + 1
        end
    end
    if until_spoil <= 0 then
        until_spoil = SPOIL_FRAMES
        -- The download cache is a folder: a file takes its place.
        local save = random(#SAVES + 1)
        if save > #SAVES then
            spoil('bundle_cache', 'file')
        else
            spoil(SAVES[save], DAMAGES[random(#DAMAGES)])
        end
        saves_spoilt = saves_spoilt + 1
        restart()
    end
end

if kinds.faulty then faulty_link() end
home.reach()
if kinds.grown then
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
-- The ban notice, or the support page reached from it, whose close button a banned player does not get.
local function is_banned()
    local shown = table.concat(texts(), '\n')
    if not (shown:find('このアカウントは利用を停止されています', 1, true) or
            shown:find('お問い合わせの種類を選ぶと', 1, true)) then
        return false
    end
    for _, button in ipairs(buttons()) do
        if button.name == 'Close' then return false end
    end
    return true
end

local last_texts, changed_at = '', now()
while frames_left > 0 do
    act()
    local pause = random(0, 3) == 0 and random(40) or random(3)
    frames(pause)
    frames_left = frames_left - pause - 3
    break_something(pause + 3)
    if has_quit() then restart() end

    scenes_seen[scene()] = true
    for _, button in ipairs(buttons()) do buttons_seen[button.name] = true end
    local shown = table.concat(texts())
    if shown ~= last_texts then last_texts, changed_at = shown, now() end
    if now() - changed_at > STALL_SECONDS and kinds.faulty and is_banned() then
        -- A ban holds while the game runs, and the notice cannot be left; the player starts the game again.
        restart()
        changed_at = now()
    elseif now() - changed_at > STALL_SECONDS then
        player.photo('dead_end')
        error('a screen cannot be left\n' .. player.describe_screen())
    end
end
local names = {}
for name in pairs(scenes_seen) do names[#names + 1] = name end
table.sort(names)
print(('reached %d scenes (%s) and %d different buttons; %d faults met, %d saves damaged'):format(#names,
    table.concat(names, ' '), count(buttons_seen), faults_armed, saves_spoilt))
-- What the random input and the faults that it meets may cause the game to warn of are listed with the warnings
-- that every journey forgives; a panel's list that comes with its missions left out reads as a finished panel, which
-- the game logs as an error of its own.
if kinds.faulty then
    player.expect_no_warnings(player.forgiven_in('faults'))
    local left = forgive_errors('Finished panel data received!!!')
    assert(#left == 0, 'the game logged an error: ' .. (left[1] or ''))
else
    player.expect_no_warnings(player.forgiven_in('input'))
end
