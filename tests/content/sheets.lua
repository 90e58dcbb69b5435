-- Contact sheets of the art, which vantorin-sheets draws into docs/pictures/.
local arenas = require('art.places.arenas')
local bestiary = require('art.bestiary')
local cast = require('art.cast')
local colors = require('art.colors')
local effects = require('art.effects')
local maps = require('art.places.maps')
local models = require('art.models')
local motions = require('art.motions')
local pictures = require('art.pictures')
local props = require('art.props')
local s = require('art.shapes')
local vistas = require('art.places.vistas')
local worlds = require('art.places.worlds')

local ASPECT = 9 / 16
local PAPER, NIGHT = 0xDCE8D0, 0x5A6A8F
local BATTLE_ELEVATION = 30.58

-- Where something must stand to be seen at (x, y) from that elevation.
local function ground(x, y, elevation) return { x, 0, y / s.sin(elevation) } end

local function sheet(name, half_height, elevation, background, contents)
    template('sheets/' .. name, node(name) {
        node('Camera') {
            Position = { 0, 100 * s.sin(elevation), -100 * s.cos(elevation) }, Rotation = { elevation, 0, 0 },
            obj('Camera') { Orthographic = true, OrthographicSize = half_height, BackgroundColor = colors.rgba(background) },
        },
        contents,
    })
end

-- A sheet of equal cells, each `cell` units wide. The items stand a little below the middle of theirs.
local function grid(name, columns, cell, elevation, background, items)
    local height = columns * cell / ASPECT
    local row_height = height / math.ceil(#items / columns)
    sheet(name, height / 2, elevation, background, map(items, function(item, index)
        local column, row = (index - 1) % columns, (index - 1) // columns
        return node('Cell') { Position = ground((column + 0.5 - columns / 2) * cell, height / 2 - (row + 0.8) * row_height, elevation), item }
    end))
end

-- A model held `fraction` of the way through a motion.
local function figure(model, motion, fraction, turn, scale)
    local hero = cast.by_id[model.Id]
    local hands = hero and { [hero.weapon:find('bow') and 'L_Weapon' or 'R_Weapon'] = node('Weapon') { obj('MeshRenderer') { Mesh = models.weapon(hero.weapon).Mesh } } }
    local SHOT_FRAME, FRAMES = 10, 60
    local state = { Name = motion, Clip = motions.clip(model.Rig, motion, FRAMES, false), Speed = fraction * FRAMES / SHOT_FRAME }
    scale = scale or 1
    return node(model.Id) {
        Rotation = { 0, turn or 195, 0 }, Scale = { scale, scale, scale },
        obj('Animator') { Controller = obj('AnimatorController') { States = { state } } }, models.figure(model, hands),
    }
end

local function picture(sprite, width)
    return node('Picture') { obj('SpriteRenderer') { Sprite = sprite, PixelsPerUnit = sprite.Size[1] / width, Pivot = { 0.5, 0.12 }, FacesCamera = true } }
end

grid('cast', 3, 2.9, 14, PAPER, map(cast.heroes, function(hero) return figure(models.hero(hero.id), 'fw', 0) end))

local enemies = {}
for number in pairs(bestiary) do
    local model = models.enemy(('em%03d_0%d'):format(number, #enemies % 5 + 1))
    enemies[#enemies + 1] = figure(model, 'fw', 0.1, 205, math.min(1, 2.3 / model.Height))
end
grid('enemies', 4, 2.6, 22, PAPER, enemies)

local strips = {}
for _, strip in ipairs { { 1, 'slash' }, { 3, 'thrust' }, { 5, 'smash' }, { 7, 'cast' }, { 11, 'shoot' }, { 13, 'dash_e' }, { 9, 'die' }, { 2, 'win_s_job001' } } do
    for _, fraction in ipairs { 0, 0.25, 0.42, 0.7, 1 } do strips[#strips + 1] = figure(models.hero(cast.heroes[strip[1]].id), strip[2], fraction, 130) end
end
grid('motions', 5, 2.8, 18, PAPER, strips)

local things = {}
for name in pairs(props) do things[#things + 1] = figure(models.prop(name), 'fw', 0, 0) end
grid('props', 5, 2.4, BATTLE_ELEVATION, PAPER, things)

local portraits = map(cast.heroes, function(hero) return picture(pictures.face(hero.id, models.hero(hero.id), { 256, 256 }), 0.95) end)
for _, weapon in ipairs(cast.weapons) do
    if not weapon.id:find('9999') then portraits[#portraits + 1] = picture(pictures.weapon(weapon.id, weapon.id, { 192, 192 }), 0.95) end
end
for _, model in ipairs { models.hero('pl0002'), models.hero('pl0007'), models.enemy('em023_01'), models.enemy('em013_32') } do
    portraits[#portraits + 1] = picture(pictures.figure(model.Id, model, { 256, 256 }), 1)
end
grid('portraits', 5, 1, 30, NIGHT, portraits)

local SHOWN_EFFECTS = {
    'hit_21', 'hit_23', 'skillhit02', 'skillhit03', 'skillhit04', 'skillhit06', 'swing_slash', 'swing_thrust', 'dash_01', 'dead_00',
    'blast_fire', 'blast_water', 'ball_dark', 'cast_light', 'attackup_00', 'defdown_00', 'mce01_02', 'mce01_07', 'ice_00', 'stun_00',
    'firelite_00', 'poisonpool_00', 'markercircle_01', 'attackrange_00', 'battlesquarepod_00', 'crossrevolver_00', 'spidersthread_04', 'woodenbox_00',
}
grid('effects', 4, 4.2, BATTLE_ELEVATION, 0x96D168, map(SHOWN_EFFECTS, function(name) return effects.nodes(effects.defined['efp_' .. name]) end))

local function backdrop(world, shape, width)
    return obj('SpriteRenderer') {
        Sprite = obj('Sprite') { Size = { 100, 100 }, Texture = merge(arenas.picture(world, shape), { Mipmaps = true }) }, PixelsPerUnit = 100 / width, FacesCamera = true,
        SharedMaterial = obj('Material') { Shader = 'Unlit', Queue = 'Backdrop' },
    }
end

sheet('arenas', 1 / ASPECT, 30, colors.ink, s.times(6, function(i)
    local at = ground(((i - 1) % 2 - 0.5), 1.1 - 1.1 * ((i - 1) // 2), 30)
    return node('Arena') { Position = at, backdrop(worlds[(i - 1) % 5 + 1], i % 2 == 0 and 'round' or 'square', 0.98) }
end))

local function on_arena(model, x, y, turn)
    return node('Unit') { Position = ground(x, y, BATTLE_ELEVATION), figure(model, 'fw', 0, turn), effects.nodes(effects.defined.efp_shadowfix_00) }
end

sheet('battle', 14.2, BATTLE_ELEVATION, colors.ink, {
    node('Arena') { backdrop(worlds[1], 'square', 2 * arenas.HALF_SIZE) },
    map({ 1, 3, 7, 11 }, function(number, index) return on_arena(models.hero(cast.heroes[number].id), 3 * index - 7.5, -5.5 + index % 2, 30 * index) end),
    on_arena(models.enemy('em023_01'), 0, 4, 190), on_arena(models.enemy('em001_03'), -4, 1, 160), on_arena(models.enemy('em025_02'), 4, 0.5, 200),
    on_arena(models.enemy('em006_05'), -4.5, 5, 150), on_arena(models.enemy('em026_04'), 4.8, 5, 200), on_arena(models.prop('barrel_powder'), 0, -1, 0),
})

template('sheets/home', node('home') {
    node('Camera') { Position = { 0, 4, -13 }, Rotation = { 8, 0, 0 }, obj('Camera') { FieldOfView = 45 } }, vistas.stage(1),
    map({ 1, 4, 7, 13 }, function(number, index)
        local place = { 1.35 * index - 3.4, 0, index % 3 == 1 and 0.6 or -0.8 }
        return node('Member') { Position = place, figure(models.hero(cast.heroes[number].id), 'rest', 0, 155 + 10 * index), vistas.shadow(1.4) }
    end),
})

sheet('map', 7.4, 0, colors.ink, maps.node(maps.picture(1)))

grid('worlds', 3, 1, 30, colors.ink, s.times(9, function(i)
    local texture = i <= 5 and obj('ModelPicture', merge(vistas.view(i), { Width = 270, Height = 480, OutlineWidth = 1 })) or merge(maps.picture(i - 4), { Mipmaps = true })
    return picture(obj('Sprite') { Size = { texture.Width, texture.Height }, Texture = texture }, 0.98)
end))
