-- The faces, portraits and equipment icons, under the names by which the icon holders look them up.
local cast = require('art.cast')
local colors = require('art.colors')
local models = require('art.models')
local pictures = require('art.pictures')
local s = require('art.shapes')
local NAMES = require('ui.icons').NAMES

local FACE, BATTLE_FACE, FIGURE, EQUIPMENT = { 224, 224 }, { 320, 320 }, { 896, 896 }, { 192, 192 }

local function holder(file, class, icons)
    template('hud/iconholder/' .. file .. '.prefab', node(file) { obj(class) { Icons = icons } })
end

-- A sheet whose holder finds each sprite by the third piece of its name ('wp0001' of 'icon_equipment_wp0001'), which
-- tables' fields give: it makes the icon `names` of each such key.
local function named_sheet(file, class, sprites, names)
    holder(file, class, sprites)
    for _, sprite in ipairs(sprites) do
        local key = select(3, sprite.Name:match('^([^_]+)_([^_]+)_([^_]+)'))
        if key then made('icon', names:format(key)) end
    end
end

local function nobody(name, size)
    local shade = { flat = true, bare = true, alpha = 0.45 }
    return pictures.parts(name, { s.ball(0x8F9AC0, 0.5, { 0, 0.16, 0 }, shade), s.ball(0x8F9AC0, { 0.8, 0.7 }, { 0, -0.48, 0 }, shade) }, size)
end

-- An awakened hero wears a halo of gold, and stands before a sunburst. Its pictures go by its brave id, the hero's id
-- followed by "b".
local HALO = s.mesh { s.torus(colors.gold, { 0.56, 0.07, 0.56 }, { 0, 1.02, 0 }, { rot = { 80, 0, 0 }, gloss = true }) }
local SUNBURST = s.mesh {
    s.cylinder(0xFFD36A, { 2.3, 0.02 }, { 0, 1.1, -0.55 }, { rot = { 90, 0, 0 }, flat = true, bare = true, alpha = 0.55 }),
    s.cylinder(0xFFF2C0, { 1.5, 0.02 }, { 0, 1.1, -0.5 }, { rot = { 90, 0, 0 }, flat = true, bare = true, alpha = 0.6 }),
}
local function brave(sprite, with_sunburst)
    local pieces = sprite.Texture.Pieces
    pieces[#pieces + 1] = { Mesh = HALO, Joint = 'Head' }
    if with_sunburst then pieces[#pieces + 1] = { Mesh = SUNBURST } end
    return sprite
end

local function faces(size, half_height)
    local icons = map(cast.heroes, function(hero) return pictures.face('icon_chara_' .. hero.id, models.hero(hero.id), size, half_height) end)
    local braves = map(cast.heroes, function(hero)
        return brave(pictures.face('icon_chara_' .. hero.id .. 'b', models.hero(hero.id), size, half_height))
    end)
    return concat({ nobody('icon_chara_pl0000', size) }, icons, braves)
end

local function full_length(model, id, with_halo)
    local figure = pictures.figure(id or model.Id, model, FIGURE)
    if with_halo then brave(figure, true) end
    asset('hud/icon/playercharacter_xl/icon_characterxl_' .. (id or model.Id) .. '.png', figure)
    asset('hud/icon/conversation_character/icon_character_' .. (id or model.Id) .. '.png', figure)
end

named_sheet('character_pl_m', 'IconHolderCharacterPlM', faces(FACE), NAMES.face)
holder('character_pl_l', 'IconHolderCharacterPlL', faces(BATTLE_FACE, 0.86))
for _, hero in ipairs(cast.heroes) do
    full_length(models.hero(hero.id))
    full_length(models.hero(hero.id), hero.id .. 'b', true)
end

local function jewel(color, size, at) return s.ball(color, size, at, { sides = 6, to = colors.lighter(color, 0.6), gloss = true }) end

local ACCESSORIES = {
    acc0001 = { s.torus(colors.gold, { 0.75, 0.14 }, { 0, -0.12, 0 }, { rot = { -62, 0, 0 }, gloss = true }), jewel(0xF2553D, 0.36, { 0, 0.28, 0 }) },
    acc0002 = { s.torus(colors.steel, { 0.8, 0.06, 0.7 }, { 0, 0.18, 0 }, { rot = { -80, 0, 0 } }), jewel(0x3D9BF2, { 0.4, 0.52 }, { 0, -0.26, -0.1 }) },
    acc0003 = { s.torus(colors.bronze, { 1, 0.24 }, nil, { rot = { -35, 0, 0 }, gloss = true }), jewel(0x5FE08A, 0.3, { 0, -0.24, -0.45 }) },
}

local equipment = { pictures.parts('icon_equipment_0000', s.torus(0x8F9AC0, { 0.7, 0.07 }, nil, { rot = { -78, 0, 0 }, flat = true, alpha = 0.45 }), EQUIPMENT) }
for _, weapon in ipairs(cast.weapons) do table.insert(equipment, pictures.weapon('icon_equipment_' .. weapon.id, weapon.id, EQUIPMENT)) end
for id, parts in pairs(ACCESSORIES) do table.insert(equipment, pictures.parts('icon_equipment_' .. id, parts, EQUIPMENT)) end
named_sheet('equipment', 'IconHolderEquipment', equipment, NAMES.equipment)

-- Every enemy model that some content has asked for gets its pictures.
at_end(function()
    local icons = { nobody('icon_chara_em0000', FACE) }
    for id, model in pairs(models.enemies) do
        table.insert(icons, pictures.face('icon_chara_' .. id, model, FACE, 0.85))
        full_length(model)
    end
    holder('character_em_m', 'IconHolderCharacterEmM', icons)
end)
