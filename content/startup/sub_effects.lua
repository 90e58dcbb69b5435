-- What is drawn over everything else: the finger's sparkle and trail, pick-up bursts, and the marks of a flick being aimed.
-- The screen is 20 units tall here.
local colors = require('art.colors')
local common_systems = require('common_systems')
local effects = require('art.effects')
local layers = require('art.layers')
local pic = require('ui.picture')

local p = effects.parts
local SKY, GOLD = 0x9FE8FF, 0xFFD34A

local function declare(name, children)
    return template('sub_effect/' .. name .. '.prefab', layers.assign('SubEffect', node(name)(children)))
end

local function emitters(name, list)
    return declare(name, effects.nodes(map(list, function(emitter) return merge(emitter, { PlayOnEnable = false, WorldSpace = true }) end)))
end

local function burst(name, color)
    return emitters(name, { p.flash('Glow', color, 2.4, 0.25), p.spray('Sparkle', color, 6, 0.6, 7, 0.4) })
end

-- `draw(t)` gives the layers of a picture at the moment t, from 0 to 1.
local function flip_book(name, size, count, fields, draw)
    local images = {}
    for i = 1, count do images[i] = pic.sprite { size = size, resolution = 0.6, draw((i - 1) / math.max(1, count - 1)) } end
    return node(name) {
        Id = name,
        obj('SpriteRenderer') { PixelsPerUnit = 96, Pivot = fields.pivot },
        obj('SubEffectSmashObject') { Sprite = node_ref(name), Images = images, Speed = 3, Loop = fields.loop },
    }
end

local function faded(color, alpha) return color .. ('%02x'):format(math.floor(255 * alpha)) end

local function ball(name, size)
    return flip_book(name, size + 24, 1, { loop = true }, function()
        return { pic.ellipse { size = size, fill = '#ffffff70', fade = '#9fe8ff40' }, pic.ellipse { size = size, stroke = 7, fill = '#ffffffd0' } }
    end)
end

-- One chevron for each level of the flick shoots away from the finger.
local ARROW_COLORS = { '#9fe8ff', '#8dff9a', '#ffd34a', '#ff7a4a' }
local function arrow(color, level)
    return flip_book('Arrow' .. level, { 170, 440 }, 5, { pivot = { 0.5, 0 } }, function(t)
        local chevrons = {}
        for i = 1, level do
            local y = -110 + 290 * math.sqrt(t) - 55 * (i - 1) * math.sqrt(t)
            chevrons[i] = pic.line { points = { { -58, y - 52 }, { 0, y }, { 58, y - 52 } }, radius = 14, fill = faded(color, 1 - 0.7 * t * t) }
        end
        return chevrons
    end)
end

local smash = declare('smash', {
    obj('SubEffectSmash') {
        SmashStart = node_ref('Start'), SmashBall = node_ref('Ball'), SmashBallSplit = node_ref('Finger'),
        SmashArrow = map(ARROW_COLORS, function(_, level) return node_ref('Arrow' .. level) end),
        SmashBallShrinkRate = 0.2, SmashBallShrinkMin = 0.4,
    },
    flip_book('Start', 260, 5, {}, function(t) return pic.ellipse { size = 110 + 130 * t, stroke = 14 - 10 * t, fill = faded('#ffffff', 0.9 - 0.7 * t) } end),
    ball('Ball', 130), ball('Finger', 84),
    map(ARROW_COLORS, arrow),
})

common_systems.add(node('SubEffectSystem') {
    obj('SubEffectSystem') {
        SubEffectCamera = node_ref('SubEffectCamera'),
        TouchEffectObjectPrefab = emitters('touch', { p.flash('Ring', SKY, 1.5, 0.3), p.spray('Sparkle', SKY, 5, 0.45, 4.5, 0.4) }),
        DragEffectObjectPrefab = emitters('drag', { p.flow('Sparkle', colors.lighter(SKY), 45, 0.4, 0.15, { StartSpeed = 0.5, Lifetime = 0.35 }) }),
        CoinGetEffectObjectPrefab = burst('coin_get', GOLD),
        TreasureGetEffectObjectPrefab = burst('treasure_get', 0xFFA8E8),
        SmashEffectObjectPrefab = smash,
    },
    node('SubEffectCamera') {
        Id = 'SubEffectCamera', Position = { 0, 0, -50 },
        obj('Camera') {
            Orthographic = true, OrthographicSize = 10, FarClip = 100, Clear = 'Nothing', IsOverInterface = true,
            CullingMask = layers.mask('SubEffect'),
        },
    },
})
