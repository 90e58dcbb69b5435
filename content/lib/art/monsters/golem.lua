-- The great golem: a stone body round a glowing core, with forearms and legs that are meshes of their own, so that
-- they can fly off as units and the body can hide them. `golem.body` is skinned to the giant rig; `golem.limb` and
-- `golem.pieces` are the loose limbs, and `golem.joints` hangs the limbs, rings and core on the rig.
local colors = require('art.colors')
local features = require('art.monsters.features')
local s = require('art.shapes')

local golem = {}

local function stone_of(tone) return colors.mix(0x9C99AC, tone.main, 0.3) end
local function block(color, size, at, options) return s.box(color, size, at, merge({ round = 0.12 }, options)) end

-- The arm below the elbow and its fist, from the joint down; the leg from the hip down to its foot.
local function forearm(tone)
    local stone = stone_of(tone)
    return {
        block(tone.dark, { 0.4, 0.46, 0.4 }, { 0, -0.08, 0 }),
        block(stone, { 0.7, 0.66, 0.7 }, { 0, -0.5, 0.02 }, { round = 0.18 }),
        s.box(tone.glow, { 0.5, 0.06, 0.5 }, { 0, -0.2, 0 }, { round = 0.03, flat = true }),
    }
end

local function leg(tone)
    local stone = stone_of(tone)
    return {
        block(tone.dark, { 0.42, 0.42, 0.42 }, { 0, -0.14, 0 }),
        block(stone, { 0.6, 0.34, 0.74 }, { 0, -0.44, 0.08 }, { round = 0.14 }),
        s.box(tone.glow, { 0.48, 0.06, 0.48 }, { 0, 0.02, 0 }, { round = 0.03, flat = true }),
    }
end

function golem.body(tone)
    local stone = stone_of(tone)
    return {
        s.on('Chest', {
            block(stone, { 1.25, 1.05, 0.95 }, nil, { round = 0.2, taper = 1.3 }),
            s.ball(colors.darker(stone, 0.35), { 0.5, 0.5, 0.2 }, { 0, -0.02, 0.44 }, { flat = true }),
            block(tone.main, { 1.32, 0.18, 1 }, { 0, 0.44, 0 }),
        }),
        s.on('Hip', block(tone.dark, { 0.95, 0.42, 0.7 })),
        s.on('Head', { block(stone, { 0.62, 0.5, 0.56 }, { 0, 0.24, 0 }), block(tone.main, { 0.72, 0.14, 0.64 }, { 0, 0.48, 0.02 }) }),
        s.on('Eyes', s.both(s.place(features.glow(tone.glow, 0.16), { 0.13, 0, 0.28 }))),
        s.both { s.on('R_Shoulder', { block(tone.main, { 0.62, 0.56, 0.66 }, { 0.1, 0, 0 }), s.cone(tone.light, { 0.28, 0.44 }, { 0.2, 0.42, 0 }, { sides = 5, rot = { 0, 0, -16 } }) }) },
    }
end

-- One loose limb, laid along the prop rig's hip as it flies.
function golem.limb(make)
    return function(tone) return s.place(make(tone), { 0, 0.5, 0 }, { 0, 0, 0 }) end
end

golem.pieces = {
    a = golem.limb(forearm), b = golem.limb(forearm), c = golem.limb(leg), d = golem.limb(leg),
}

-- The limbs on the body (meshes the body can hide), their joint rings, the hip ring and the core.
function golem.joints(element)
    local tone = colors.elements[element]
    local function mesh(name, parts) return asset(('model/enemy/em022_%d_%s.mesh'):format(element, name), s.mesh(parts)) end
    local arm, foot = mesh('arm', forearm(tone)), mesh('leg', leg(tone))
    local hip_ring = mesh('ring', { s.torus(tone.glow, { 0.8, 0.08, 0.8 }, nil, { bare = true }), s.disc(tone.glow, 0.7, nil, { alpha = 0.3, flat = true }) })
    local function renderer(name, model, on) return node(name) { obj('MeshRenderer') { Mesh = model, Enabled = on } } end
    local function joint(name, at) return node(name) { Position = at, node(name .. '_Ring') {} } end
    return {
        Chest = node('Core') { Position = { 0, -0.02, 0.5 } },
        R_Shoulder = joint('R_Elbow', { 0.04, -0.36, 0 }), L_Shoulder = joint('L_Elbow', { -0.04, -0.36, 0 }),
        R_Arm = renderer('em022_02mod', arm, true), L_Arm = renderer('em022_03mod', arm, true),
        R_Leg = renderer('em022_04mod', foot, true), L_Leg = renderer('em022_05mod', foot, true),
        Hip = { joint('R_Knee', { 0.32, -0.12, 0 }), joint('L_Knee', { -0.32, -0.12, 0 }), node('Ring') { Position = { 0, -0.3, 0 }, renderer('em022_06mod', hip_ring, false) } },
    }
end

return golem
