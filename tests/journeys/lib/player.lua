-- What a player does, on top of vantorin-drive's own functions:
--   frames(n)  now()  scene()  texts()  buttons() (each: name, text, x, y, its left, top, right and bottom, and the
--   window that it stands in, if any, with its sides)  boxes(name)  warnings()  has_quit()  shot(path [, scale])
--   tap(x, y)  drag(x0, y0, x1, y1, frames)  touch_down(x, y)  touch_move(x, y)  touch_up(x, y)  back()  enter(text [, submit])  erase(n)
--   key(name) (presses and releases a keyboard key: "1", "Keypad 1", "Q", ":", "Space", "F1")
--   boxes(name) (each visible element of that name: left, top, right, bottom, depth, its place in the drawing order,
--   and covered, whether something drawn after it hides the whole screen)
--   battle() (in a battle: the stage's state, whose turn it is (in a shared battle also the turn change's step and what its channels hold) and the busy units, then the enemies on the field, as text; otherwise nil)
--   volumes() (what the audio system plays at: bgm, se, voice)  opened_url() (the last address handed to the desktop)
--   load_scene(name)  pass_time(seconds)  post(path, json)  restart()  restart{ device = name }  kill_server()
--   restart_server()
--   user() (what the server has told the game of the player, as JSON)  stored() (the same, as the server has it)
--   faulty_link() (the game starts again behind a link that spoils answers)  fault(path, kind...)  seen(path)
--   pending(path)  link_paths()  spoil(path, damage)  profile_file(path)  write_profile_file(path, bytes)
local player = {}

local PATIENCE_SECONDS = 60

function player.describe_screen()
    local names = {}
    for _, button in ipairs(buttons()) do names[#names + 1] = button.name .. '[' .. button.text .. ']' end
    local shown = ('scene: %s\ntexts: %s\nbuttons: %s'):format(scene(), table.concat(texts(), ' | '), table.concat(names, ' '))
    local fight = battle()
    return fight and shown .. '\nbattle: ' .. fight or shown
end

-- Saves a picture when the environment variable SHOTS names a folder.
function player.photo(name)
    local folder = os.getenv('SHOTS')
    if folder then shot(folder .. '/' .. name .. '.png') end
end

function player.wait(seconds)
    local deadline = now() + seconds
    while now() < deadline do frames(1) end
end

-- Runs frames until the condition gives a value, and returns that.
function player.wait_until(what, condition, seconds)
    local deadline = now() + (seconds or PATIENCE_SECONDS)
    while true do
        local result = condition()
        if result then return result end
        if now() > deadline then
            player.photo('stuck')
            error('waited in vain for ' .. what .. '\n' .. player.describe_screen(), 2)
        end
        frames(1)
    end
end

-- A whole number as the game writes a balance: its digits grouped by thousands, such as "1,250".
function player.grouped(figure)
    local text, count = tostring(figure), 0
    repeat text, count = text:gsub('^(%d+)(%d%d%d)', '%1,%2') until count == 0
    return text
end

-- The first visible text that contains the piece.
function player.sees(piece)
    for _, text in ipairs(texts()) do
        if text:find(piece, 1, true) then return text end
    end
end

-- Slack for the rounding of a layout's positions, in units of the 1080 width.
local LAYOUT_SLACK = 1

local function overlap(a, b)
    return math.min(a.right, b.right) - math.max(a.left, b.left) > LAYOUT_SLACK
        and math.min(a.bottom, b.bottom) - math.max(a.top, b.top) > LAYOUT_SLACK
end

local function holds(outer, inner)
    return inner.left >= outer.left - LAYOUT_SLACK and inner.right <= outer.right + LAYOUT_SLACK
        and inner.top >= outer.top - LAYOUT_SLACK and inner.bottom <= outer.bottom + LAYOUT_SLACK
end

-- A button that sits on a corner of a window or of a bigger button, as a close button or a card's lock does: its middle
-- inside, and across two sides.
local function on_corner(window, button)
    local x, y = (button.left + button.right) / 2, (button.top + button.bottom) / 2
    local across_x = button.left < window.left - LAYOUT_SLACK or button.right > window.right + LAYOUT_SLACK
    local across_y = button.top < window.top - LAYOUT_SLACK or button.bottom > window.bottom + LAYOUT_SLACK
    return holds(window, { left = x, right = x, top = y, bottom = y }) and across_x and across_y
end

-- What is wrong with the layout of the buttons in reach (or of those given, in the form of `buttons()`): one that
-- stands out of its window, or that lies partly under another (a button wholly inside another, such as a row's own
-- button, or on its corner, is meant so). `framed`: the screen stands in a framed window, so some button must say
-- which window holds it.
function player.layout_faults(shown, framed)
    local faults = {}
    shown = shown or buttons()
    local function name(button) return button.name .. '[' .. button.text .. ']' end
    for index, button in ipairs(shown) do
        if button.window and not holds(button.window, button) and not on_corner(button.window, button) then
            faults[#faults + 1] = name(button) .. ' stands out of its window'
        end
        for other = index + 1, #shown do
            local b = shown[other]
            if overlap(button, b) and not holds(button, b) and not holds(b, button) and not on_corner(button, b)
                and not on_corner(b, button) then
                faults[#faults + 1] = name(button) .. ' and ' .. name(b) .. ' overlap'
            end
        end
    end
    if framed then
        local held = false
        for _, button in ipairs(shown) do held = held or button.window ~= nil end
        if not held then faults[#faults + 1] = 'no button in reach is known to stand in its window' end
    end
    return faults
end

function player.expect_tidy_layout(where, framed)
    local faults = player.layout_faults(nil, framed)
    if #faults > 0 then player.photo('untidy_layout') end
    assert(#faults == 0, ('%s: %s\n%s'):format(where, table.concat(faults, '; '), player.describe_screen()))
end

-- The reachable button with exactly that text or node name.
function player.find_button(label)
    for _, button in ipairs(buttons()) do
        if button.text == label or button.name == label then return button end
    end
end

-- Fails unless the one mark of the chosen tab on show lies under the tab with that label or name.
function player.expect_chosen_tab(label)
    local marks = boxes('TabMark')
    assert(#marks == 1, ('%d tab marks show, not one\n%s'):format(#marks, player.describe_screen()))
    local tab = assert(player.find_button(label), 'no tab ' .. label)
    local centre = (marks[1].left + marks[1].right) / 2
    assert(math.abs(centre - tab.x) < 20 and marks[1].top > tab.y, ('the mark is not under %s\n%s'):format(label, player.describe_screen()))
end

-- How many reachable buttons carry that node name.
function player.count_buttons(name)
    local count = 0
    for _, button in ipairs(buttons()) do
        if button.name == name then count = count + 1 end
    end
    return count
end

-- Whether a visible element of the first name lies over one of the second; a name that shows nothing fails.
function player.overlaps(first, second)
    local firsts, seconds = boxes(first), boxes(second)
    assert(#firsts > 0 and #seconds > 0, ('nothing named %s or %s is shown'):format(first, second))
    for _, a in ipairs(firsts) do
        for _, b in ipairs(seconds) do
            if a.left < b.right and b.left < a.right and a.top < b.bottom and b.top < a.bottom then return true end
        end
    end
    return false
end

-- Whether each visible element of the first name is drawn after every element of the second that it lies over, and
-- so shows over it; a name that shows nothing fails.
function player.drawn_over(first, second)
    local firsts, seconds = boxes(first), boxes(second)
    assert(#firsts > 0 and #seconds > 0, ('nothing named %s or %s is shown'):format(first, second))
    for _, a in ipairs(firsts) do
        for _, b in ipairs(seconds) do
            local meet = a.left < b.right and b.left < a.right and a.top < b.bottom and b.top < a.bottom
            if meet and a.depth < b.depth then return false end
        end
    end
    return true
end

function player.wait_scene(name, seconds)
    player.wait_until('scene ' .. name, function() return scene() == name end, seconds)
end

function player.wait_text(piece, seconds)
    return player.wait_until('the text ' .. piece, function() return player.sees(piece) end, seconds)
end

-- Waits for the button to be reachable and to stand still.
function player.wait_button(label, seconds)
    local last
    return player.wait_until('the button ' .. label, function()
        local previous = last
        last = player.find_button(label)
        return last and previous and math.abs(last.x - previous.x) + math.abs(last.y - previous.y) < 2 and last
    end, seconds)
end

function player.press(label, seconds)
    local button = player.wait_button(label, seconds)
    tap(button.x, button.y)
end

-- The warnings that no journey fails on, and those that a long check's own faults cause, each under the check's name,
-- as tests/support/forgiven-warnings.txt lists them.
local FORGIVEN = (function()
    local here = debug.getinfo(1, 'S').source:gsub('^@', ''):gsub('[^/]*$', '')
    local list = assert(io.open((here ~= '' and here or './') .. '../../support/forgiven-warnings.txt'))
    local forgiven = { [''] = {} }
    for line in list:lines() do
        local check, piece = line:match('^%[(%w+)%] (.+)$')
        if not check and line ~= '' and not line:find('^#') then check, piece = '', line end
        if check then
            forgiven[check] = forgiven[check] or {}
            table.insert(forgiven[check], piece)
        end
    end
    list:close()
    return forgiven
end)()

-- What the long check of that name forgives beyond what every journey does.
function player.forgiven_in(check)
    local pieces = assert(FORGIVEN[check], 'no warnings are listed for ' .. check)
    return table.unpack(pieces)
end

-- Fails on any warning so far, but for those that the list forgives everywhere and those that contain one of the
-- pieces given.
function player.expect_no_warnings(...)
    local pieces = { ... }
    for _, piece in ipairs(FORGIVEN['']) do pieces[#pieces + 1] = piece end
    for _, warning in ipairs(warnings()) do
        local is_expected = false
        for _, piece in ipairs(pieces) do is_expected = is_expected or warning:find(piece, 1, true) end
        assert(is_expected, 'the game warned: ' .. warning)
    end
end

return player
