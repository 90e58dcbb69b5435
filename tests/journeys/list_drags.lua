-- Drags on the lists of quests and events, in the frames while each list comes in and at rest: a finger that wanders
-- over a row was scrolling the list, whichever way it went, and a press that began while the list was still coming in
-- is no tap, even when the finger lifts after the list has settled. A plain tap still opens each row. The lists: a
-- story area's quests, the events' banners, an event's quests, the raid's and the ranking event's quests, the
-- dungeons' banners, and the co-op worlds' banners and quests.
local home = require('home')
local player = require('player')
local story = require('story')

-- Strokes from a row's middle, in units of the 1080 x 1920 screen: down onto the next row, sideways, slanting, and a
-- short one across.
local STROKES = { { 0, 290 }, { 320, 0 }, { -260, 60 }, { 60, -20 } }
-- Frames after the first rows show, while the list still comes in.
local OPENING_FRAMES = { 0, 3, 6 }
-- Long enough for a stroke begun as the list comes in to end on the settled list, which would take a tap.
local STROKE_FRAMES = 24
-- Where the first area lies on the first world's map.
local FIRST_AREA = { 540, 1080 }

local function rows_in_view(name)
    local found = boxes(name)
    table.sort(found, function(a, b) return a.top < b.top end)
    return found
end

-- The place to press on the second row in view if it shows whole, else on the first, at the screen's middle across,
-- so that a row sliding in from the side is under the finger too.
local function row_point(list)
    local found = rows_in_view(list.row)
    local function height(row) return row and row.bottom - row.top or 0 end
    local row = height(found[2]) > height(found[1]) - 1 and found[2] or found[1]
    return 540, (row.top + row.bottom) / 2
end

-- Whether a row was taken for a tap: its list made way for what the row opens, or a quest's confirmation came up.
local function moved_on(list)
    return player.find_button('出撃') or not player.find_button(list.row)
end

local function expect_stayed(list, how)
    player.wait(2)
    assert(not moved_on(list), ('%s opened a row of %s\n%s'):format(how, list.name, player.describe_screen()))
end

local function stroke(x, y, dx, dy)
    drag(x, y, x + dx, y + dy, STROKE_FRAMES)
end

-- The list opened again from the screen before it, and pressed in the given frame after its first rows showed.
local function open_and_press(list, frame, press)
    list.open()
    player.wait_until(list.name .. ' coming in', function() return #boxes(list.row) > 0 end)
    frames(frame)
    assert(not player.find_button(list.row), list.name .. ' already takes presses; the frames of its coming in are missed')
    press(row_point(list))
end

-- Back, through whatever a tap opened, to the screen that the list was opened from.
local function leave(list)
    player.wait_until('the way back from ' .. list.name, function()
        if player.find_button(list.before) then return true end
        back()
        player.wait(1)
    end)
    player.wait(1)
end

-- Taps the row in view of that place from the top.
local function tap_row(name, place)
    player.wait_button(name)
    local row = rows_in_view(name)[place]
    tap((row.left + row.right) / 2, (row.top + row.bottom) / 2)
end

local function check(list)
    for _, frame in ipairs(list.settled_when_shown and {} or OPENING_FRAMES) do
        for _, move in ipairs({ STROKES[2], STROKES[3] }) do
            open_and_press(list, frame, function(x, y) stroke(x, y, move[1], move[2]) end)
            expect_stayed(list, ('a stroke (%d, %d) begun %d frames into its coming in'):format(move[1], move[2], frame))
            leave(list)
        end
        open_and_press(list, frame, function(x, y)
            touch_down(x, y)
            frames(STROKE_FRAMES)
            touch_up(x, y)
        end)
        expect_stayed(list, ('a press begun %d frames into its coming in'):format(frame))
        leave(list)
    end

    list.open()
    player.wait_button(list.row)
    player.wait(1)
    for _, move in ipairs(STROKES) do
        local x, y = row_point(list)
        stroke(x, y, move[1], move[2])
        expect_stayed(list, ('a stroke (%d, %d) at rest'):format(move[1], move[2]))
    end
    player.photo('list_drags_' .. (list.name:gsub('%W+', '_')))
    local x, y = row_point(list)
    tap(x, y)
    player.wait_until('a tap to open a row of ' .. list.name, function()
        if list.on_first_visit then list.on_first_visit() end
        return moved_on(list)
    end)
    player.wait(1)
    leave(list)
end

-- The raid's first visit explains the event.
local function close_explanation()
    local close = player.find_button('とじる')
    if close then tap(close.x, close.y) end
end

-- A new player's first area, where the leader stands in the middle of the map.
home.reach()
player.press('クエスト')
player.press('Quest')
player.wait_button('Worlds')
player.wait(2)
-- Its window is open before its rows are filled in, so they take presses from the frame they show.
check({
    name = "an area's quests", row = 'Quest', before = 'Worlds', settled_when_shown = true,
    open = function() tap(table.unpack(FIRST_AREA)) end,
})

-- The dungeons open with the fifth world.
post('/api/debug/all_quest_clear', '{}')
restart()
home.reach()
player.press('クエスト')
home.dismiss_until('Dungeon')
player.wait(1)

local event_list = { name = 'the event list', row = 'Banner', before = 'Event', open = function() player.press('Event') end }
check(event_list)

-- The lists behind the event list are opened from it.
event_list.open()
player.wait_button('Banner')
player.wait(1)
check({ name = "an event's quests", row = 'Quest', before = 'Banner', open = function() story.press_event_banner(1) end })
-- The running raid's banner comes first, then the ranking event's. The first visit of each is made by a plain tap,
-- so that the event's explanation is out of the way of the strokes.
for place, row in ipairs({ 'RaidQuest', 'RankingQuest' }) do
    local quests = {
        name = 'the quests of limited event ' .. place, row = row, before = 'Banner', on_first_visit = close_explanation,
        open = function() tap_row('Banner', place) end,
    }
    quests.open()
    player.wait_until(quests.name, function()
        close_explanation()
        return player.find_button(row)
    end)
    leave(quests)
    check(quests)
end
leave(event_list)

check({ name = 'the dungeon list', row = 'Banner', before = 'Dungeon', open = function() player.press('Dungeon') end })

-- The co-op worlds and their quests are built from the same rows.
player.press('マルチ')
home.dismiss_until('部屋を作る')
player.wait(1)
check({ name = 'the co-op worlds', row = 'Banner', before = '部屋を作る', open = function() player.press('部屋を作る') end })
player.press('部屋を作る')
player.wait_button('Banner')
player.wait(1)
check({ name = "a co-op world's quests", row = 'Quest', before = 'Banner', open = function() tap_row('Banner', 1) end })

player.expect_no_warnings()
