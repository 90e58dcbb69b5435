-- A conversation between the cast: conversation { id =, background =, info =, { 'pl0001', 'left', 'text' }, ... }.
-- Each side shows one speaker, who slides out when another takes the side. `info` says when it plays.
local cast = require('art.cast')

local CHARA, MESSAGE, BG = 1, 2, 3
local MOVE, SET_IMAGE, CHANGE_BG, EASE_OUT, CONVERSATION_CHARA = 1, 4, 2, 3, 2
local SLOT_LETTERS = { 'A', 'B', 'C', 'D' }
local SIDES = { right = { place = 1, outside = 4, balloon = 3, x = 90 }, left = { place = 2, outside = 5, balloon = 4, x = -90 } }

-- When a conversation plays: at which call of which scene, how often, and for which quest, event or boss.
local OPTIONAL = { 'whole', min = 0, optional = true }
declare_master('conversation/conversation_info', {
    call_id = { 'whole', min = 1 }, view_count = { 'whole', min = 0 }, scene_id = OPTIONAL, battle_quest_category = OPTIONAL,
    battle_quest_target_id = OPTIONAL, raid_world_id = OPTIONAL, raid_reward_point = OPTIONAL, defenseraid_world_id = OPTIONAL,
    defenseraid_boss_level = OPTIONAL,
})
local TEXT = { 'text', optional = true }
-- A portrait is the hero's large picture or a conversation's own, by its icon type; a background one of the views.
local PORTRAITS = { 'hud/icon/playercharacter_xl/icon_characterxl_%s.png', 'hud/icon/conversation_character/icon_character_%s.png' }
local PORTRAIT = { 'text', optional = true, names = 'picture', as = function(id, command)
    local pattern = PORTRAITS[command.chara_icon_type]
    return pattern and pattern:format(id)
end }
local BACKGROUND = { 'whole', min = 0, optional = true, names = 'picture', none = 0, as = 'hud/icon/conversation_bg/icon_background_%04d.png' }
declare_server('conversations', {
    id = { 'whole', min = 1 },
    commands = { 'list', of = { 'record', fields = {
        id = { 'whole', min = 1 }, group_id = { 'whole', min = 1 }, timing_id = { 'whole', min = 0 }, target_type = { 'whole', values = { CHARA, MESSAGE, BG } },
        bg_type = OPTIONAL, bg_icon_id = BACKGROUND, chara_action_type = OPTIONAL, chara_ease_type = OPTIONAL, chara_from_type = OPTIONAL,
        chara_to_type = OPTIONAL, chara_x_offset = { 'whole', optional = true }, chara_target_id = OPTIONAL, chara_icon_id = PORTRAIT,
        chara_icon_type = OPTIONAL, message = TEXT, message_type = OPTIONAL, message_chara_name = TEXT, message_highlight_target = TEXT,
    } } },
}, 'id')

-- A line of the conversation: the speaker's model, its side and its words.
local LINE = { 'list', say = "a line { a hero's model such as 'pl0001', 'left' or 'right', its words }", check = function(line)
    if not cast.by_id[line[1]] then return ('%s is no hero of the cast'):format(tostring(line[1])) end
    if not SIDES[line[2]] then return ("its side %s is neither 'left' nor 'right'"):format(tostring(line[2])) end
    if type(line[3]) ~= 'string' or line[3] == '' then return 'it has no words' end
end }

return function(script)
    need(('conversation %s'):format(script.id), script, {
        id = { 'whole', min = 1 }, background = { 'whole', min = 1 }, info = 'table', LINE,
    }, 'conversation')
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
            if not SLOT_LETTERS[speakers] then
                fail(('conversation %s has %s as its speaker %d, but a conversation has at most %d speakers'):format(script.id, who,
                    speakers, #SLOT_LETTERS))
            end
            slots[who] = speakers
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
