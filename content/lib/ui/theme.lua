-- The interface's colours, text sizes and drawing orders. Colours are '#rrggbb' or '#rrggbbaa' throughout.
local theme = {
    ink = '#0b1030', night = '#111a44', navy = '#1b2a63', slate = '#31468c', mist = '#9fb2e6',
    gold = '#f4c659', bright_gold = '#fff0b0', bronze = '#a86f25', cream = '#fff6df', white = '#ffffff',
    accent = '#ff9d2e', good = '#6fe07a', bad = '#ff5d5d', mana = '#5ccfff',

    small = 28, body = 36, heading = 44, large = 64,

    -- By element id: none, fire, water, wood, light, dark.
    elements = { [0] = '#9aa3b8', '#ff5a3c', '#3aa2ff', '#4fcb52', '#ffd940', '#a761f0' },

    -- Canvas orders, back to front. A menu that opens over another of its kind adds a little.
    order = {
        scene = 0, hud = 100, menu = 200, popup = 300, transition = 400, conversation = 450, fader = 500,
        loading = 550, notice = 600, web = 650, blocker = 700, dialog = 800, spinner = 900,
    },
}

local function is_color(color)
    if type(color) == 'string' then return color:match('^#%x+$') and (#color == 7 or #color == 9) end
    if type(color) ~= 'table' or (#color ~= 3 and #color ~= 4) then return false end
    for key, channel in next, color do
        if math.type(key) ~= 'integer' or type(channel) ~= 'number' then return false end
    end
    return true
end

-- The rule of a builder's colour option.
theme.COLOR = { 'any', say = "a colour '#rrggbb' or '#rrggbbaa', or { r, g, b, a } from 0 to 1",
    check = function(color) return not is_color(color) and 'it is none of them' or nil end }

-- {r, g, b, a} from a colour in either form, with its opacity times `alpha`.
function theme.rgba(color, alpha)
    if not is_color(color) then
        fail(("%s is no colour: %s"):format(type(color) == 'string' and ("'" .. color .. "'") or tostring(color), theme.COLOR.say))
    end
    local channels = type(color) == 'table' and concat(color) or {}
    if type(color) == 'string' then
        for pair in color:gmatch('%x%x') do channels[#channels + 1] = tonumber(pair, 16) / 255 end
    end
    channels[4] = (channels[4] or 1) * (alpha or 1)
    return channels
end

function theme.mix(from, to, share)
    local goal = theme.rgba(to)
    return map(theme.rgba(from), function(value, i) return value + (goal[i] - value) * share end)
end

-- The theme's own colours are held to a builder's rule as it loads, and told here rather than where one is first used.
local colours, rules = {}, {}
for name, value in pairs(theme) do
    if type(value) == 'string' then colours[name] = value end
end
for element, value in pairs(theme.elements) do colours[('elements[%d]'):format(element)] = value end
for name in pairs(colours) do rules[name] = theme.COLOR end
need('the theme', colours, rules, 'the theme')

function theme.lighter(color, share) return theme.mix(color, theme.white, share) end
function theme.darker(color, share) return theme.mix(color, theme.ink, share) end

return require('fields').closed(theme, 'the theme')
