-- The small pictures of the game. The lists here become the icon holders (ui/icon_holders.lua), so a table row
-- registers its picture and takes the id: icon_id = icons.skill('🔥', 1).
local fields = require('fields')
local theme = require('ui.theme')
local pic = require('ui.picture')
local icons = {}

-- A table's field that gives an id into one of these sheets names the icon '<sheet> <id>', which the sheet makes as it
-- takes the sprite: { 'whole', names = 'icon', as = icons.NAMES.item }.
icons.NAMES = {
    skill = 'skill %d', ability = 'ability %d', item = 'item %d', sphere = 'sphere %d', secret_note = 'secret note %d',
    promote = 'promote banner %d', conquest = 'conquest banner %d', floor = 'dungeon floor %d', newer_floor = 'newer dungeon floor %d',
    -- Sheets of named icons (content/models/portraits.lua).
    equipment = 'equipment %s', face = 'face %s',
}

local function shared(name, p) return pic.asset('hud/symbol/' .. name .. '.png', merge({ size = 128, mipmaps = true }, p)) end

local function medallion(color, rim)
    return {
        pic.ellipse { size = 118, fill = rim or theme.bright_gold, fade = theme.darker(rim or theme.gold, 0.35), outline = 4 },
        pic.ellipse { size = 104, fill = theme.lighter(color, 0.25), fade = theme.darker(color, 0.35) },
    }
end

local function plaque(color)
    return {
        pic.box { size = 120, radius = 28, fill = theme.bright_gold, fade = theme.bronze, outline = 3 },
        pic.box { size = 108, radius = 23, fill = theme.lighter(color, 0.3), fade = theme.darker(color, 0.5), gradient = 'Radial' },
    }
end

local function emblem(character, size) return pic.emoji { character, size = size, outline = 4 } end

-- Currencies and treasure --------------------------------------------------------------------------------------------

icons.coin = shared('coin', {
    medallion('#ffc62e'), pic.ellipse { size = 84, stroke = 5, fill = '#b87a12' },
    pic.star { size = 56, radius = 2, fill = theme.bright_gold, outline = 3, outline_color = '#b87a12' },
})

local function gem(color)
    return {
        pic.polygon {
            points = { { -30, 42 }, { 30, 42 }, { 54, 12 }, { 0, -52 }, { -54, 12 } }, radius = 2,
            fill = theme.lighter(color, 0.35), fade = theme.darker(color, 0.3), outline = 5,
        },
        pic.polygon { points = { { -30, 42 }, { 30, 42 }, { 54, 12 }, { -54, 12 } }, fill = '#ffffff55' },
        pic.polygon { points = { { 0, 42 }, { 24, 12 }, { 0, -52 }, { -24, 12 } }, fill = '#ffffff55' },
        pic.star { at = { -28, 26 }, size = 30, tips = 4, inner = 0.25 },
    }
end

icons.sapphire = shared('sapphire', { gem('#2f8bff') })

-- What a character drawn twice turns into, in three sizes: a round pearly orb, of no element and never cut like a gem.
local function pearl(size)
    return {
        pic.ellipse { size = size + 10, fill = '#ffffff30' },
        pic.ellipse { size = size, fill = '#fbf6ff', fade = '#8d7ad8', gradient = 'Radial', outline = 5 },
        pic.ellipse { at = { -size * 0.18, size * 0.24 }, size = { size * 0.36, size * 0.2 }, angle = 30, fill = '#ffffffd0' },
    }
end
icons.orbs = { small = shared('orb_small', pearl(92)), middle = shared('orb_middle', pearl(104)), big = shared('orb_big', pearl(116)) }

-- A cluster of pointed prisms grown from one bed: an element's crystal, which must never pass for a cut sapphire.
local function crystal(color)
    local function spike(at, angle, width, height)
        local shoulder = height / 2 - width * 0.9
        return {
            pic.polygon {
                at = at, angle = angle, radius = 2, outline = 5,
                points = { { -width, -height / 2 }, { width, -height / 2 }, { width, shoulder }, { 0, height / 2 }, { -width, shoulder } },
                fill = theme.lighter(color, 0.45), fade = theme.darker(color, 0.35),
            },
            pic.polygon { at = at, angle = angle, points = { { 0, -height / 2 }, { width, -height / 2 }, { width, shoulder }, { 0, height / 2 } }, fill = '#ffffff40' },
        }
    end
    return {
        spike({ -30, -10 }, 28, 15, 70),
        spike({ 30, -12 }, -26, 14, 64),
        spike({ 0, 4 }, 0, 19, 104),
        pic.ellipse { at = { 0, -50 }, size = { 96, 22 }, fill = theme.darker(color, 0.5), outline = 4 },
        pic.star { at = { -10, 26 }, size = 26, tips = 4, inner = 0.25 },
    }
end

icons.mana = shared('mana', {
    size = 48, pic.star { size = 36, tips = 4, inner = 0.72, radius = 1, fill = '#e6fbff', fade = '#1f9bff', outline = 4 },
})

icons.grades = { 'copper', 'silver', 'gold', 'rainbow' }
local grade_colors = {
    copper = { '#e09a5c', '#8f4f22' }, silver = { '#f2f6ff', '#8793b3' }, gold = { '#ffe978', '#dd9414' }, rainbow = { '#ff7ad9', '#3fd4ff' },
}

-- By grade name. A secret note's icon id is its grade's place in `grades`.
icons.chests, icons.open_chests, icons.notes = {}, {}, {}
for id in ipairs(icons.grades) do made('icon', icons.NAMES.secret_note:format(id)) end
for grade, colors in pairs(grade_colors) do
    icons.chests[grade] = shared('chest_' .. grade, {
        pic.box { at = { 0, 14 }, size = { 104, 64 }, radius = 28, fill = colors[1], fade = colors[2], outline = 5 },
        pic.box { at = { 0, -21 }, size = { 104, 50 }, radius = 8, fill = colors[1], fade = colors[2], outline = 5 },
        map({ -32, 32 }, function(x) return pic.box { at = { x, 0 }, size = { 13, 88 }, fill = '#00000045', blend = 'Inside' } end),
        pic.box { size = { 24, 32 }, radius = 8, fill = theme.cream, outline = 4 },
        pic.box { size = { 6, 13 }, radius = 3, fill = theme.ink },
    })
    icons.open_chests[grade] = shared('open_chest_' .. grade, {
        pic.box { at = { 0, 28 }, size = { 100, 56 }, radius = 22, fill = theme.darker(colors[2], 0.4), outline = 5 },
        pic.ellipse { at = { 0, 8 }, size = { 76, 40 }, blur = 16, fill = theme.bright_gold },
        pic.box { at = { 0, -21 }, size = { 104, 50 }, radius = 8, fill = colors[1], fade = colors[2], outline = 5 },
    })
    icons.notes[grade] = shared('note_' .. grade, {
        pic.box { at = { 4, -5 }, size = { 82, 98 }, radius = 10, fill = theme.cream, outline = 5 },
        pic.box { at = { -2, 4 }, size = { 82, 98 }, radius = 10, fill = colors[1], fade = colors[2], outline = 5 },
        pic.box { at = { -32, 4 }, size = { 12, 98 }, fill = '#00000045' },
        pic.star { at = { 6, 8 }, size = 44, tips = 4, inner = 0.4, fill = theme.cream, outline = 3 },
    })
end

-- Elements, jobs, races and ailments, by their ids -------------------------------------------------------------------

local function by_id(name, characters, layers)
    local sprites = {}
    for id, character in pairs(characters) do sprites[id] = shared(name .. '_' .. id, layers(character, id)) end
    return sprites
end

icons.elements = by_id('element', { [0] = '⚪', '🔥', '💧', '🍃', '⭐', '🌙' }, function(character, id)
    return { medallion(theme.elements[id]), pic.emoji { character, size = 70, silhouette = true, outline = 4, outline_color = theme.darker(theme.elements[id], 0.65) } }
end)

-- The magician's staff is drawn upright with its orb: the wand's glyph, a thin diagonal stick, reads as the fencer's
-- sword at the size of a card's corner.
local function staff()
    return {
        pic.line { points = { { -20, -44 }, { 6, 20 } }, radius = 7, fill = '#b0743a', outline = 4 },
        pic.ellipse { at = { 10, 30 }, size = 50, blur = 12, fill = '#9ad8ff90' },
        pic.ellipse { at = { 10, 30 }, size = 34, fill = '#e4f5ff', fade = '#3a78e0', gradient = 'Radial', outline = 4 },
        pic.star { at = { -22, 30 }, size = 26, tips = 4, inner = 0.35, fill = theme.bright_gold, outline = 2 },
    }
end

icons.jobs = by_id('job', { '🗡', '🛡', '🪓', staff, '📿', '🏹', '🔪', '🎺' }, function(character)
    return { medallion(theme.slate), type(character) == 'function' and character() or emblem(character, 76) }
end)

icons.races = by_id('race', { '🧑', '🧝', '🧔' }, function(character) return { medallion(theme.slate, theme.mist), emblem(character, 76) } end)

icons.ailments = by_id('ailment', { '💫', '🔥', '🧊', '🧪', '❄', '❄', '🪤', '🍳', '🕸', '☠', '🌑' }, function(character)
    return { medallion('#5a2a78', theme.mist), emblem(character, 76) }
end)

icons.nothing = shared('nothing', { size = 8, mipmaps = false })

-- A list from id 0 on, as sprite lists of components want it; `empty` fills the gaps.
function icons.as_list(sprites, empty)
    local list, last = {}, 0
    for id in pairs(sprites) do last = math.max(last, id) end
    for id = 0, last do list[id + 1] = sprites[id] or empty or icons.nothing end
    return list
end

-- Registered pictures ------------------------------------------------------------------------------------------------

-- Sprites by id, for each list of the holders.
icons.registered = { skill = {}, ability = {}, item = {}, sphere = {} }

-- Gives the id of a look, which is added at its first use.
local function registry(kind, layers)
    local ids, sprites = {}, icons.registered[kind]
    return function(character, element)
        local key = character .. (element or 0)
        if not ids[key] then
            table.insert(sprites, pic.sprite { size = 128, mipmaps = true, layers(character, theme.elements[element or 0], element) })
            ids[key] = #sprites
            made('icon', icons.NAMES[kind]:format(#sprites))
        end
        return ids[key]
    end
end

local neutral = '#4a66c8'

-- Each takes an emoji and an optional element id for the colour.
icons.skill = registry('skill', function(character, color, element)
    return { medallion((element or 0) > 0 and color or neutral), emblem(character, 80) }
end)
icons.ability = registry('ability', function(character, color, element)
    return { plaque((element or 0) > 0 and color or neutral), emblem(character, 82) }
end)
icons.sphere = registry('sphere', function(character, color)
    return { medallion(color, theme.white), emblem(character, 68) }
end)

-- The key's glyph is forged in iron, but the one key of the game is the golden key: it is cast in gold, with a
-- little of the glyph's own shading left over it.
local function golden(character)
    return {
        pic.emoji { character, size = 108, silhouette = true, fill = '#ffe066', fade = theme.bronze, outline = 4, outline_color = '#5a2300' },
        pic.emoji { character, size = 108, fill = '#ffffff48' },
    }
end
local golden_items = { ['🗝'] = true }

-- For an item also 'orb' or 'crystal', drawn in the element's colour.
icons.item = registry('item', function(character, color)
    if character == 'crystal' then return crystal(color) end
    if golden_items[character] then return golden(character) end
    if character ~= 'orb' then return emblem(character, 108) end
    return {
        pic.ellipse { size = 104, fill = theme.lighter(color, 0.55), fade = theme.darker(color, 0.25), gradient = 'Radial', outline = 5 },
        pic.ellipse { at = { -18, 26 }, size = { 38, 22 }, angle = 30, fill = '#ffffffc0' },
    }
end)

-- The first ids are fixed, for rows that give a number.
-- Skills and abilities: 1-5 the elements, 6 blade, 7 shield, 8 heal, 9 power, 10 speed, 11 arrow, 12 blast.
for _, register in ipairs { icons.skill, icons.ability, icons.sphere } do
    for element, character in ipairs { '🔥', '💧', '🍃', '✨', '🌙' } do register(character, element) end
    for _, character in ipairs { '⚔', '🛡', '💖', '💪', '👟', '🏹', '💥' } do register(character) end
end
-- Items: 1-5 orbs and 6-10 crystals of the elements, 11 medal, 12 ticket, 13 key, 14 potion, 15 crown, 16 gift.
for _, shape in ipairs { 'orb', 'crystal' } do
    for element = 1, 5 do icons.item(shape, element) end
end
for _, character in ipairs { '🏅', '🎫', '🗝', '🧪', '👑', '🎁' } do icons.item(character) end

-- Banners ------------------------------------------------------------------------------------------------------------

-- The description of a banner for pic.sprite or pic.asset: { 'title', note =, emoji =, color =, size = }; `tint`
-- recolours the emoji, whose own colours then show only faintly through.
local BANNER = fields.optional {
    { 'text', empty = true }, emoji = 'text', color = theme.COLOR, tint = theme.COLOR, name = 'text',
    note = { 'any', say = 'a text, or false for none', check = function(note)
        return note ~= false and (type(note) ~= 'string' or note == '') and 'it is neither' or nil
    end },
    size = { 'list', of = { 'number', above = 0 }, say = 'a pair of numbers above 0',
        check = function(size) return #size ~= 2 and 'it is no pair' or nil end },
}

function icons.banner_picture(p)
    need('a banner', p, BANNER, 'the banner')
    local width, height = table.unpack(p.size or { 900, 240 })
    local color, art = p.color or neutral, math.min(height, width / 3)
    local art_at, words_x, words_width = { width / 2 - art * 0.62, 0 }, -art * 0.5, width - art * 1.45
    local shade = theme.darker(color, 0.75)
    return {
        size = { width, height }, resolution = 0.7, name = p.name,
        pic.box { size = { width - 10, height - 10 }, radius = 30, fill = theme.darker(color, 0.45), fade = color, gradient = 'Horizontal' },
        pic.star { at = art_at, size = art * 2.4, tips = 10, inner = 0.35, fill = '#ffffff80', fade = '#ffffff00', gradient = 'Radial', blend = 'Inside' },
        p.tint and pic.emoji { p.emoji, at = art_at, size = art * 0.72, outline = 6, silhouette = true, fill = p.tint, outline_color = shade } or false,
        pic.emoji { p.emoji or '✨', at = art_at, size = art * 0.72, outline = p.tint and 0 or 6, fill = p.tint and '#ffffff38' or nil },
        pic.text {
            p[1], at = { words_x, p.note and art * 0.12 or 0 }, size = art * 0.32, width = words_width, align = 'left',
            fill = theme.white, fade = theme.bright_gold, outline = 7, outline_color = shade,
        },
        p.note and pic.text { p.note, at = { words_x, -art * 0.21 }, size = art * 0.15, width = words_width, align = 'left', fill = theme.cream, outline = 5, outline_color = shade } or false,
        pic.box { size = { width - 8, height - 8 }, radius = 30, stroke = 7, fill = theme.bright_gold, fade = theme.bronze, outline = 2 },
    }
end

-- Sprites by id, for each numbered banner list.
icons.banners = { event = {}, dungeon = {}, closed_dungeon = {}, promote = {}, conquest = {} }

-- Declares the banner that rows name by `id`, and returns that id. An event also gets its large banner, and a
-- dungeon its closed one.
function icons.banner(kind, id, p)
    if not rawget(icons.banners, kind) then
        fail(("a banner's kind is %s, which must be one of 'event', 'dungeon', 'promote', 'conquest'%s")
            :format(type(kind) == 'string' and ("'" .. kind .. "'") or tostring(kind), fields.suggestion(kind, icons.banners)))
    end
    icons.banners[kind][id] = pic.sprite(icons.banner_picture(p))
    if icons.NAMES[kind] then made('icon', icons.NAMES[kind]:format(id)) end
    if kind == 'event' then
        pic.asset(string.format('hud/icon/eventbanner_xl/icon_eventbannerxl_%04d.png', id), icons.banner_picture(merge(p, { size = { 1000, 400 } })))
    elseif kind == 'dungeon' then
        icons.banners.closed_dungeon[id] = pic.sprite(icons.banner_picture(merge(p, { emoji = '🔒', color = '#555c78' })))
    end
    return id
end

-- Declares the banner that a login bonus names, and returns that name.
function icons.login_bonus_banner(name, p)
    pic.asset('hud/icon/login_bonus_banner/icon_loginbonusbanner_' .. name .. '.png', icons.banner_picture(p))
    return name
end

return fields.closed(icons, 'ui.icons')
