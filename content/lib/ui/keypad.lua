-- The room-number keypad of the multiplayer screens: digits 1 to 9 in three rows, then clear, 0 and join. Each screen
-- names its own handlers and where the keypad stands.
local ui = require('ui.kit')

return function(options)
    local function key(number)
        return ui.button { tostring(number), click = { options.digit, number }, style = 'normal', font = 56, size = { 220, 150 } }
    end
    local rows_of_keys = {}
    for row = 0, 2 do
        rows_of_keys[#rows_of_keys + 1] = ui.row { size = { 720, 150 }, spacing = 30, key(row * 3 + 1), key(row * 3 + 2), key(row * 3 + 3) }
    end
    rows_of_keys[#rows_of_keys + 1] = ui.row {
        size = { 720, 150 }, spacing = 30,
        ui.button { 'クリア', click = options.clear, style = 'quiet', font = 36, size = { 220, 150 } },
        key(0),
        ui.button { '参加', click = options.decide, style = 'primary', font = 40, size = { 220, 150 } },
    }
    return ui.column(merge({ anchor = 'bottom', at = options.at, size = { 720, 690 }, spacing = 30 }, rows_of_keys))
end
