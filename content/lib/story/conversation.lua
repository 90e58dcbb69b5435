-- A conversation between the cast: conversation { id =, background =, info =, { 'pl0001', 'left', 'text' }, ... }.
-- Each side shows one speaker, who slides out when another takes the side. `info` says when it plays.
local cast = require('art.cast')

local CHARA, MESSAGE, BG = 1, 2, 3
local MOVE, SET_IMAGE, CHANGE_BG, EASE_OUT, CONVERSATION_CHARA = 1, 4, 2, 3, 2
local SLOT_LETTERS = { 'A', 'B', 'C', 'D' }
local SIDES = { right = { place = 1, outside = 4, balloon = 3, x = 90 }, left = { place = 2, outside = 5, balloon = 4, x = -90 } }

return function(script)
    local commands, slots, speakers, on_side = {}, {}, 0, {}
    local function add(timing, command)
        table.insert(commands, merge(command, { id = #commands + 1, group_id = script.id, timing_id = timing }))
    end
    local function portrait(timing, who, command)
        add(timing, merge(command, { target_type = CHARA, chara_target_id = slots[who], chara_icon_id = who, chara_icon_type = CONVERSATION_CHARA }))
    end
    local function slide(timing, who, side, from, to)
        portrait(timing, who, { chara_action_type = MOVE, chara_ease_type = EASE_OUT, chara_from_type = from, chara_to_type = to, chara_x_offset = side.x })
    end

    add(0, { target_type = BG, bg_type = CHANGE_BG, bg_icon_id = script.background })
    for timing, line in ipairs(script) do
        local who, side, text = line[1], SIDES[line[2]], line[3]
        if not slots[who] then
            speakers = speakers + 1
            slots[who] = assert(SLOT_LETTERS[speakers] and speakers, 'a conversation has at most four speakers')
            portrait(0, who, { chara_action_type = SET_IMAGE })
        end
        if on_side[side] ~= who then
            if on_side[side] then slide(timing, on_side[side], side, side.place, side.outside) end
            slide(timing, who, side, side.outside, side.place)
            on_side[side] = who
        end
        add(timing, {
            target_type = MESSAGE, message = text, message_type = side.balloon,
            message_chara_name = cast.by_id[who].name, message_highlight_target = SLOT_LETTERS[slots[who]],
        })
    end

    server_rows('conversations', { { id = script.id, commands = commands } })
    master_rows('conversation/conversation_info', { merge(script.info, { id = script.id }) })
end
