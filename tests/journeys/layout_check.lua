-- The layout check that the menu tour runs on every screen, held against small screens of its own: a tidy one passes,
-- and each kind of fault that it exists for is named.
local player = require('player')

local WINDOW = { left = 40, top = 200, right = 1040, bottom = 1700 }

local function button(name, left, top, right, bottom, window)
    return { name = name, text = '', left = left, top = top, right = right, bottom = bottom, window = window }
end

-- A window with two buttons side by side, a close button on its corner, cards with their locks on their corners, and
-- rows with their own buttons inside them.
local function tidy()
    return {
        button('Left', 100, 1500, 500, 1620, WINDOW),
        button('Right', 580, 1500, 980, 1620, WINDOW),
        button('Close', 990, 150, 1090, 250, WINDOW),
        button('Card', 100, 300, 400, 700, WINDOW),
        button('Lock', 360, 260, 440, 340, WINDOW),
        -- The same with the lock listed before its card.
        button('OtherLock', 760, 260, 840, 340, WINDOW),
        button('OtherCard', 500, 300, 800, 700, WINDOW),
        button('Row', 100, 800, 980, 1000, WINDOW),
        button('Receive', 760, 840, 960, 960, WINDOW),
        -- The same with the inner button listed first.
        button('Play', 760, 1140, 960, 1260, WINDOW),
        button('Banner', 100, 1100, 980, 1300, WINDOW),
    }
end

local function with(changes)
    local shown = tidy()
    for _, change in ipairs(changes) do change(shown) end
    return shown
end

local function move(name, left, top, right, bottom)
    return function(shown)
        for _, b in ipairs(shown) do
            if b.name == name then b.left, b.top, b.right, b.bottom = left, top, right, bottom end
        end
    end
end

local function unframed(shown)
    for _, b in ipairs(shown) do b.window = nil end
end

local cases = {
    { 'a tidy window', tidy(), false, {} },
    { 'a button past the window\'s side', with { move('Right', 580, 1500, 1100, 1620) }, false,
      { 'Right[] stands out of its window' } },
    { 'a button below the window', with { move('Left', 100, 1650, 500, 1770) }, false,
      { 'Left[] stands out of its window' } },
    { 'two buttons partly over each other', with { move('Right', 450, 1500, 850, 1620) }, false,
      { 'Left[] and Right[] overlap' } },
    { 'a lock over the card\'s edge, not its corner', with { move('Lock', 360, 460, 440, 540) }, false,
      { 'Card[] and Lock[] overlap' } },
    { 'a framed screen whose buttons name no window', with { unframed }, true,
      { 'no button in reach is known to stand in its window' } },
    { 'an unframed screen without windows', with { unframed }, false, {} },
}

for _, case in ipairs(cases) do
    local what, shown, framed, expected = table.unpack(case)
    local faults = player.layout_faults(shown, framed)
    assert(table.concat(faults, '; ') == table.concat(expected, '; '),
           ('%s: found "%s", not "%s"'):format(what, table.concat(faults, '; '), table.concat(expected, '; ')))
end
player.expect_no_warnings()
