-- Rows of spoilt answers for the game's requests, served by vantorin-drive's faulty link. Every fault must end in a
-- recovery or in the dialog of a lost connection, whose retry the player takes; afterwards the game must know the
-- player as the server stored them, so that nothing answered is lost or doubled.
local player = require('player')
local faults = {}

-- Each of these is a lost answer to the game, and the fourth in a row asks the player what to do.
faults.FAILING = { 'cut', 'garble', 'types', 'error', 'page', 'drop', 'never' }
-- The same, where waiting out a time-out would add nothing that the other paths have not shown.
faults.BROKEN = { 'cut', 'garble', 'types', 'error', 'page', 'drop' }
-- These reach the game as answers: it must take them or refuse them without harm.
faults.PASSING = { 'late', 'missing', 'stale' }

local LOST_TITLE = '通信に失敗しました'
local LOST_MESSAGE = '通信環境のよいところで'
local PATIENCE_SECONDS = 120

local rows = {}
faults.dialogs = 0
-- False while the player means to answer a lost connection otherwise.
faults.takes_retry = true

-- A screen that stays stuck also tells which faults are still waiting.
local describe_screen = player.describe_screen
function player.describe_screen()
    local waiting = {}
    for _, row in ipairs(rows) do
        if pending(row.path) > 0 then waiting[#waiting + 1] = ('%s (%d of %d left, %d sent)'):format(row.path,
                pending(row.path), row.count, seen(row.path)) end
    end
    return describe_screen() .. '\nfaults waiting: ' .. table.concat(waiting, ', ')
end

-- Every frame that the script runs also takes the retry of a lost connection, as a patient player does.
local run_frames = frames
function frames(count)
    run_frames(count)
    if player.sees(LOST_TITLE) then
        assert(player.sees(LOST_MESSAGE), 'the lost connection does not say what to do\n' .. player.describe_screen())
        local retry = player.find_button('リトライ')
        if faults.takes_retry and retry and player.find_button('タイトルへ') then
            faults.dialogs = faults.dialogs + 1
            tap(retry.x, retry.y)
        end
    end
end

local is_failing = {}
for _, kind in ipairs(faults.FAILING) do is_failing[kind] = true end

-- The next requests of that path meet these faults in turn; lists are joined. A request whose last fault loses its
-- answer must be sent once more.
function faults.arm(path, ...)
    local all = {}
    for _, list in ipairs({ ... }) do
        for _, fault in ipairs(list) do all[#all + 1] = fault end
    end
    fault(path, table.unpack(all))
    rows[#rows + 1] = { path = path, count = #all, seen = seen(path), resent = is_failing[all[#all]] }
end

-- The same for a request that the game makes once and goes on without.
function faults.arm_once(path, ...)
    faults.arm(path, ...)
    rows[#rows].resent = false
end

-- What the answers that lacked a member met, one line each: the path, the member left out, and whether the game asked
-- again.
faults.lacked = {}

-- Plays on with the next answer of that path lacking one member, chosen by the link's dice, and notes what it met.
function faults.lack(path, play)
    local sent, logged = seen(path), #link_log()
    faults.arm(path, { 'lack' })
    play()
    local line = path .. ' lack (not sent)'
    local log = link_log()
    for index = #log, logged + 1, -1 do
        if log[index]:find(path .. ' ', 1, true) == 1 then line = log[index] end
    end
    faults.lacked[#faults.lacked + 1] = ('%s, %s'):format(line, seen(path) > sent + 1 and 'refused and sent again' or 'taken')
end

-- Waits until every armed fault has met its request, and the game knows what the server stored.
function faults.expect_spent()
    for _, row in ipairs(rows) do
        player.wait_until(('%d faults of %s to be spent'):format(row.count, row.path),
            function() return pending(row.path) == 0 end, PATIENCE_SECONDS)
        if row.resent then
            player.wait_until(row.path .. ' to be sent again after its faults',
                function() return seen(row.path) > row.seen + row.count end, PATIENCE_SECONDS)
        end
    end
    rows = {}
    faults.expect_told_as_stored()
end

function faults.expect_told_as_stored()
    local told = player.wait_until('what the game was told', user)
    local stored_state = stored()
    assert(told == stored_state, ('the game was told %s, but the server stored %s'):format(told, stored_state))
end

-- Every request that the road sent has a row, so that none goes untried.
function faults.expect_every_path_tried(tried)
    local known = {}
    for _, path in ipairs(tried) do known[path] = true end
    for _, path in ipairs(link_paths()) do assert(known[path], 'no row tries ' .. path) end
end

-- The player who gives up: the path's next four requests fail, `act`, if given, sends one, and the lost connection's
-- dialog is photographed under `photo`, checked by `check`, if given, and answered by going back to the title.
function faults.give_up_to_title(path, photo, act, check)
    faults.takes_retry = false
    fault(path, 'error', 'error', 'error', 'error')
    if act then act() end
    player.wait_text(LOST_TITLE, require('room').WAIT_SECONDS)
    player.wait(1)
    player.photo(photo)
    if check then check() end
    player.press('タイトルへ')
    faults.takes_retry = true
end

return faults
