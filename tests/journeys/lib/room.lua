-- Two players in one multiplayer room, each in a process of their own: the host hands the room number to the guest
-- through a file that the runner names.
local first_start = require('first_start')
local home = require('home')
local player = require('player')
local story = require('story')
local room = {}

local NUMBER_FILE = os.getenv('VANTORIN_ROOM_FILE')
local WAIT_SECONDS = 300
local BATTLE_SECONDS = 480

function room.open_tab()
    home.reach()
    player.press('マルチ')
    home.dismiss_until('部屋を作る')
end

-- The five digits of the room on the screen.
function room.number()
    for _, text in ipairs(texts()) do
        if text:match('^%d%d%d%d%d$') then return text end
    end
end

-- Waits until the room that is being made shows its number, and answers it.
function room.await_number()
    local number
    player.wait_until('a room number', function()
        number = room.number()
        return number
    end, WAIT_SECONDS)
    return number
end

function room.hand_over(number)
    local file = assert(io.open(NUMBER_FILE .. '.part', 'w'))
    file:write(number)
    file:close()
    os.rename(NUMBER_FILE .. '.part', NUMBER_FILE)
end

-- On a quest's confirmation: the host recruits by number, hands the number to the guest and waits until the guest is
-- seated and ready. `formed`, if given, runs while the room is still alone, and `joined` once the number is handed
-- over, before the wait.
function room.recruit_by_number(formed, joined)
    player.press('番号で募集')
    local number = room.await_number()
    if formed then formed() end
    room.hand_over(number)
    if joined then joined() end
    player.wait_until('the guest to be ready', function() return #boxes('ReadyMark') == 2 end, WAIT_SECONDS)
    player.wait(1)
end

-- From the multiplayer tab: opens the confirmation of the first banner's quest of that name, or of its first quest.
function room.choose_quest(name)
    player.press('部屋を作る')
    player.press('Banner')
    player.wait_text('クエストを選ぶ')
    if not name then return player.press('Quest') end
    local row = player.wait_until('the quest ' .. name, function() return story.quest_named(name) end)
    tap(row.x, row.y)
end

-- From the multiplayer tab: the host makes a room of the first quest of the first banner and recruits by number.
function room.host_by_number()
    room.choose_quest()
    room.recruit_by_number()
end

-- The room's cards of members whom the quest turns away.
function room.turned_away_marks()
    local count = 0
    for _, text in ipairs(texts()) do
        if text == '出撃不可' then count = count + 1 end
    end
    return count
end

-- From the multiplayer tab: a guest joins the host's room by its number, and is answered.
function room.join_by_number()
    player.press('部屋に参加する')
    player.press('部屋番号で参加')
    room.type(room.take_over())
    player.press('参加')
end

-- The host may still be on its way to the room: the wait is in real time, since a game without a window runs its
-- own clock far faster than the other process moves.
function room.take_over()
    local deadline = os.time() + WAIT_SECONDS
    while true do
        local file = io.open(NUMBER_FILE, 'r')
        if file then
            local number = file:read('a')
            file:close()
            if number and #number == 5 then return number end
        end
        if os.time() > deadline then
            player.photo('stuck')
            error('waited in vain for the host\'s room number\n' .. player.describe_screen())
        end
        frames(10)
    end
end

-- A word from one side to the other, through a file beside the room number's, with what it says, if anything.
function room.tell(word, text)
    local file = assert(io.open(NUMBER_FILE .. '.' .. word .. '.part', 'w'))
    file:write(text or '')
    file:close()
    os.rename(NUMBER_FILE .. '.' .. word .. '.part', NUMBER_FILE .. '.' .. word)
end

-- Runs frames until the condition holds, in real time, as the other process moves at its own pace.
function room.wait_for(what, condition)
    local deadline = os.time() + WAIT_SECONDS
    while not condition() do
        if os.time() > deadline then
            player.photo('stuck')
            error('waited in vain for ' .. what .. '\n' .. player.describe_screen())
        end
        frames(10)
    end
end

-- Waits for the other side's word, and answers what it says.
function room.await(word)
    local text
    room.wait_for('the other side\'s ' .. word, function()
        local file = io.open(NUMBER_FILE .. '.' .. word, 'r')
        if file then
            text = file:read('a')
            file:close()
        end
        return file ~= nil
    end)
    return text
end

function room.type(number)
    for digit in number:gmatch('%d') do player.press(digit) end
end

-- Reads on through the shared battle's windows and its results until the battle is left. A shared battle keeps to
-- real time, at the pace of its slower device, so the wait counts real seconds and gives up well inside the runner's
-- limit. `look`, if given, runs at every look first; while it answers true, nothing is passed on.
function room.leave_battle(look)
    local deadline = os.time() + BATTLE_SECONDS
    while scene() == 'battle' do
        if not (look and look()) then story.pass_on() end
        frames(10)
        if os.time() > deadline then
            player.photo('stuck')
            error('waited in vain for the way out of the battle\n' .. player.describe_screen())
        end
    end
end

-- Plays the shared battle out and reads through the results, which show the partner's follow row; says whether a
-- follow was offered. `watch`, if given, looks at every screen on the way.
function room.fight(watch)
    player.wait_scene('battle', WAIT_SECONDS)
    story.switch_to_auto()
    frames(60)
    player.photo('multi_battle')
    local saw_follow, saw_strip
    room.leave_battle(function()
        if watch then watch() end
        -- The stamps that the battle offers by itself after a partner's chain smash keep clear of the turn's total.
        if #boxes('StripFace') > 0 and #boxes('TotalDamageBand') > 0 then
            assert(not player.overlaps('StripFace', 'TotalDamageBand'),
                'the offered stamps cover the total damage\n' .. player.describe_screen())
            if not saw_strip then
                saw_strip = true
                player.photo('multi_stamp_strip')
            end
        end
        if not saw_follow and player.find_button('MultiFollowButton') then
            saw_follow = true
            player.photo('multi_follow')
        end
    end)
    player.wait_scene('home')
    return saw_follow
end

-- The title's road for a player whom a friend invited to a sudden room.
room.INVITED_ROAD = '友達に招待された人はこちらから'

-- From the multiplayer tab: opens the sudden room's explanation, before a room is made.
function room.open_sudden_info()
    player.press('SuddenMulti')
    player.wait_text('友達を招待して', WAIT_SECONDS)
    player.wait(1)
end

-- From the sudden room's explanation: makes the room and answers its number.
function room.make_sudden()
    player.press('部屋を作る')
    return room.await_number()
end

-- In a sudden room: waits until both the host and the guest are listed as joined.
function room.await_sudden_guest(what)
    player.wait_until(what or 'the guest to join', function()
        local joined = 0
        for _, text in ipairs(texts()) do
            if text == '参加しました' then joined = joined + 1 end
        end
        return joined == 2
    end, WAIT_SECONDS)
    player.wait(1)
end

-- From the title, once its invited road is shown: takes the road to the sudden room's entry and closes its hint.
function room.take_invited_road()
    first_start.leave_title(room.INVITED_ROAD)
    player.wait_scene('suddenmultientry', WAIT_SECONDS)
    player.wait_text('友達から届いた部屋番号', WAIT_SECONDS)
    player.press('OK')
end

-- On the sudden room's entry: joins the host's room by the number it handed over and waits there for its start.
function room.join_sudden()
    room.type(room.take_over())
    player.press('参加')
    player.wait_text('ホストの出発を待っています', WAIT_SECONDS)
end

room.WAIT_SECONDS = WAIT_SECONDS
return room
