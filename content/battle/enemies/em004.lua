-- The ice dragon: it bites in front and lashes behind, and its element changes its ways: ice armour on a water one, a
-- counter anger on water and wood ones, fire that moves about a fire one, and prisons of darkness from a dark one.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')
local shells = require('battle.em004.shells')

-- The eighteen points of the ice armour, in the order of their slots.
local function ice(joint, offset) return { JointName = joint, Offset = offset or { 0, 0, 0 }, Radius = 0.4 } end
local ICE_POINTS = obj('JointAttach') {
    List = {
        ice('Head', { 0, 0.25, 0.1 }), ice('Chest', { 0, 0.35, 0.25 }), ice('Head', { 0, 0.1, -0.25 }),
        ice('R_Arm'), ice('L_Arm'), ice('R_Ankle'), ice('L_Ankle'),
        ice('Chest', { 0, 0.3, -0.3 }), ice('Waist', { 0, 0.2, -0.2 }), ice('Chest', { 0, 0, 0.4 }),
        ice('R_Shoulder'), ice('L_Shoulder'),
        ice('Tail'), ice('Tail_02'), ice('Tail_03'), ice('Tail_04'),
        ice('R_Leg', { 0, -0.2, 0 }), ice('L_Leg', { 0, -0.2, 0 }),
    },
}

local function fire_at(...)
    local rows = {}
    for _, joint in ipairs { ... } do rows[#rows + 1] = { JointName = joint, Radius = 0.4 } end
    return obj('JointAttach') { List = rows }
end

-- The tail swings while the dragon runs.
local TAIL_CHAIN = obj('ChainAsset') {
    ChainRootList = {
        { BoneDir = 'NZ', Blend = 0, EndLength = 0.5, Gravity = -0.02, NodeList = { { BoneName = 'Tail' }, { BoneName = 'Tail_02' }, { BoneName = 'Tail_03' } } },
    },
}

local family = {
    number = 4, name = 'アイスドラゴン', description = '凍てつく鎧をまとう竜。\n宿した属性で牙も尾も姿を変える。', race = 'DRAGON', species = 'DRAKE',
    is_boss = true, elements = { 1, 2, 3, 4, 5 },
    stats = {
        hp = 7000, atk = 390, defence = 60, speed = 1, weight = 2000, knock_down_max = 50,
        stun_resist = 60, burning_resist = 40, freeze_resist = 100, poison_resist = 40,
    },
    skills = { { power = 120 }, { power = 110 }, { magic = 110 }, { magic = 40 }, { power = 10 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        gallop = { like = 'run', frames = 26 },
        chomp = { like = 'bite', frames = 62 },
        lash = { like = 'spin', frames = 48 },
        roll = { like = 'spin', frames = 54 },
        stamp = { like = 'stamp', frames = 60 },
    }),
    joints = {
        Tail = node('Tail_02') { Position = { 0, -0.22, -0.45 }, node('Tail_03') { Position = { 0.15, 0.02, -0.5 }, node('Tail_04') { Position = { 0.15, 0.3, -0.3 } } } },
        Chest = node('Neck') {},
    },
    body = function(model)
        return acts.body(model.Radius, acts.sphere(model.Radius * 0.45, -model.Radius * 0.85, { Weak = true, WeakId = 'ID01' }))
    end,
    flow = function(enemy) return require('battle.em004.flow')(enemy.body, 'normal') end,
    setup = {
        Blown = 300,
        AdjustParam = obj('Em004AdjustParam') {
            MouthFireVfxAttach = fire_at('Mouth'), TailFireVfxAttach = fire_at('Tail_03', 'Tail_04'), FootFireVfxAttach = fire_at('R_Ankle', 'L_Ankle'),
        },
    },
    model_setup = { IceVfxAttach = ICE_POINTS, ChainAsset = TAIL_CHAIN, FreezeScale3Vec = { 2.2, 2.2, 2.2 }, BigChefScale = 1 },
    effects = {
        'efp_attackrange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_em004ice_00', 'efp_em004rush_00', 'efp_em023_11', 'efp_em023_12',
        'efp_em023_13', 'efp_em023_14',
        'efp_ice_05', 'efp_ice_07', 'efp_firelite_00', 'efp_gravitonsphere_00',
    },
    bundle = { OptionalAssets = { asset('battle/em/em004_prison.asset', shells.prison), asset('battle/em/em004_tail_rock.asset', shells.tail_rock) } },
}

-- The water dragon of the higher grade thinks for itself whom to hunt and puts its armour back on at every get-up.
family.also = {
    { kind = enemies.ELITE, element = 2, flow = function(enemy) return require('battle.em004.flow')(enemy.body, 'wearing') end },
}

enemies.family(family)
