-- The presentation of a gacha draw: a hall with a door at its end, the party, two bat mascots with their dishes, one
-- enemy for each drawn character, and the cuts that play them. The camera looks along -Z; figures face +Z.
local banks, synth = require('audio.banks'), require('audio.synth')
local colors = require('art.colors')
local effects = require('art.effects')
local flow = require('flow')
local layers = require('art.layers')
local models = require('art.models')
local motions = require('art.motions')
local s = require('art.shapes')
local ui = require('ui.kit')
local state, to = flow.state, flow.to
local k, t = effects.kinds, effects.kinds.tones
local hit, run = synth.hit, synth.run

local JOBS = { FENCER = 1, KNIGHT = 2, WARIER = 3, MAGICIAN = 4, MONK = 5, ARCHER = 6, THIEF = 7, JOB008 = 8 }
local WEAPON_KINDS = { 'swd', 'lnc', 'axe', 'wnd', 'mce', 'bow', 'knf', 'swd' }
-- The blow of each job as its character bursts out of the door.
local ATTACKS = { 'slash', 'thrust', 'smash', 'cast', 'punch', 'shoot', 'stab', 'slash' }
local PARTY = { 'pl0001', 'pl0002', 'pl0003', 'pl0004' }
local DOOR_AT, ENEMY_AT = { 0, 0, -4 }, { 0, 0, -1.5 }

-- Sounds -------------------------------------------------------------------------------------------------------------

banks.effects({
    system_gacha_door_open = { hit('rumble', nil, { length = 0.6 }), run('bell', 'c5 g5 c6', 0.08, { at = 0.3 }), echo = 0.2 },
    system_gacha_door_change = { hit('rise', 'c5', { length = 0.5 }), run('chime', 'g6 c7', 0.07, { at = 0.45 }) },
    system_gacha_enemy_hit = { hit('thump', 52), hit('snap') },
    system_gacha_doortap_00 = { hit('knock', 'g4'), hit('knock', 'g4', { at = 0.12 }) },
    system_gacha_doortap_01 = { hit('knock', 'b4'), run('chime', 'e6', 0, { at = 0.1 }) },
    system_gacha_doortap_02 = { hit('knock', 'd5'), run('bell', 'g6 b6', 0.05, { at = 0.1 }) },
    system_gacha_doortap_03 = { hit('knock', 'f5'), run('bell', 'c7 e7 g7', 0.05, { at = 0.1 }), echo = 0.25 },
    system_gacha_appear_r2 = { run('marimba', 'c5 e5 g5', 0.07) },
    system_gacha_appear_r3 = { run('chime', 'd5 f#5 a5 d6', 0.07) },
    system_gacha_appear_r4 = { run('bell', 'e5 g#5 b5 e6 g#6', 0.07), echo = 0.2 },
    system_gacha_appear_r5 = { hit('cymbal'), run('bell', 'c6 e6 g6 c7 e7 g7', 0.07, { at = 0.1 }), echo = 0.3 },
}, { group = 'SeHighPrior', loudness = 0.2 })

-- Effects ------------------------------------------------------------------------------------------------------------

local RAINBOW = { color = 0xFF6BD8, hot = 0xFFFFFF, piece = 'Star' }
effects.define {
    gacha_doorglow_01 = k.raised(1.6, k.sparkle(0xFFE9A8, 1.2, 6)),
    gacha_doorglow_02 = k.raised(1.6, { k.ring(t.steel, 2.4), k.sparkle(0xD5E6FF, 1.6, 12) }),
    gacha_doorglow_03 = k.raised(1.6, { k.ring(t.light, 2.8), k.burst(t.light, 1.6, 16) }),
    gacha_doorglow_04 = k.raised(1.6, { k.ring(RAINBOW, 3.2), k.burst(RAINBOW, 2, 20), k.sparkle(0x9FF5EE, 2, 16) }),
    gacha_doortap_00 = { k.hit(t.plain, 1.2), k.sparkle(0xFFF3D6, 1, 6) },
    gacha_enemyburst_00 = k.raised(1, { k.explosion(t.plain, 1.6), k.smoke(1.2) }),
    gacha_appear_r2 = k.raised(1, k.sparkle(0xFFF3D6, 1.4, 10)),
    gacha_appear_r3 = k.raised(1, { k.ring(t.water, 1.8), k.sparkle(0xC8F0FF, 1.6, 14) }),
    gacha_appear_r4 = k.raised(1, { k.ring(t.light, 2.2), k.burst(t.light, 1.6, 18) }),
    gacha_appear_r5 = k.raised(1, { k.pillar(RAINBOW, 2, 1.4), k.burst(RAINBOW, 2.2, 26), k.ring(t.light, 2.6) }),
    gachanew_00 = effects.following(k.raised(2.4, k.badge('Star', colors.gold, 0.8, 0))),
    gachasuperaura_00 = effects.following(k.aura(RAINBOW, 2.4, 1)),
}

-- Motions ------------------------------------------------------------------------------------------------------------

local function states_of(rig, names)
    return map(names, function(name)
        local stock, loop = name, nil
        if type(name) == 'table' then name, stock, loop = name[1], name[2], name[3] end
        return { Name = name, Clip = motions.clip(rig, stock, nil, loop) }
    end)
end

local function controller(path, rig, names) return asset(path, obj('AnimatorController') { States = states_of(rig, names), WriteDefaults = true }) end

local member_controller = controller('gacha_demo/animator/member.controller', 'humanoid', concat(
    { 'rest', 'walk', 'cheer', 'appear', 'hands_on_hips', 'raise', 'roar', 'jump', 'look_about' }, ATTACKS))
local enemy_controller = controller('gacha_demo/animator/enemy.controller', 'humanoid', { 'fw', 'appear', 'dm_heavy', 'die', 'guard' })
local wonbat_controller = controller('gacha_demo/animator/wonbat.controller', 'winged', { 'fw', 'hop', 'jump', 'appear' })
local dish_controller = controller('gacha_demo/animator/dish.controller', 'prop', { 'fw', 'appear', 'pulse', 'drop' })
local door_controller = asset('gacha_demo/animator/door.controller', obj('AnimatorController') { WriteDefaults = true, States = {
    { Name = 'shut', Clip = obj('AnimationClip') { Length = 1, Loop = true, Tracks = {
        { Node = 'LeafL', Property = 'Rotation', Width = 3, Keys = { 0, 0, 0, 0 } }, { Node = 'LeafR', Property = 'Rotation', Width = 3, Keys = { 0, 0, 0, 0 } },
    } } },
    { Name = 'open', Clip = obj('AnimationClip') { Length = 0.9, Tracks = {
        { Node = 'LeafL', Property = 'Rotation', Width = 3, Keys = { 0, 0, 0, 0, 0.15, 0, -8, 0, 0.9, 0, -105, 0 } },
        { Node = 'LeafR', Property = 'Rotation', Width = 3, Keys = { 0, 0, 0, 0, 0.15, 0, 8, 0, 0.9, 0, 105, 0 } },
    } } },
} })

-- The camera's moves: { time, position, angles } keys of the camera below the pivot.
local function shot(name, length, keys, loop)
    local positions, angles = {}, {}
    for _, key in ipairs(keys) do
        positions = concat(positions, { key[1] }, key[2])
        angles = concat(angles, { key[1] }, key[3])
    end
    return { Name = name, Clip = obj('AnimationClip') { Length = length, Loop = loop, Tracks = {
        { Node = '', Property = 'Position', Width = 3, Keys = positions }, { Node = '', Property = 'Rotation', Width = 3, Keys = angles },
    } } }
end

local camera_controller = asset('gacha_demo/animator/camera.controller', obj('AnimatorController') { WriteDefaults = true, States = {
    shot('wide', 4, { { 0, { 0, 3.6, 15 }, { 9, 180, 0 } }, { 4, { 0, 3.4, 14.4 }, { 8, 180, 0 } } }),
    -- The two mascots stand wholly in view, side by side, while the player chooses.
    shot('wonba', 3, { { 0, { 0, 3.6, 16 }, { 9, 180, 0 } }, { 1.2, { 0, 2.7, 14.9 }, { 10, 180, 0 } }, { 3, { 0, 2.7, 14.7 }, { 10, 180, 0 } } }),
    shot('wonba_eat', 2, { { 0, { 0, 2.7, 14.7 }, { 10, 180, 0 } }, { 2, { 0, 1.9, 11.4 }, { 8, 180, 0 } } }),
    shot('door', 4.4, { { 0, { 0, 3.6, 14 }, { 8, 180, 0 } }, { 2.2, { 0, 4, 11 }, { 12, 180, 0 } }, { 4.4, { 0, 4.2, 9.6 }, { 15, 180, 0 } } }),
    shot('enemy', 1.6, { { 0, { 0.6, 2.2, 6.6 }, { 5, 186, 0 } }, { 1.6, { 0.3, 2, 5.8 }, { 5, 183, 0 } } }),
    shot('appear', 2.6, { { 0, { 0, 1.6, 7.4 }, { 3, 180, 0 } }, { 2.6, { 0, 1.5, 6.4 }, { 3, 180, 0 } } }),
    shot('hold', 4, { { 0, { 0, 1.5, 6.4 }, { 3, 180, 0 } }, { 2, { 0.2, 1.55, 6.3 }, { 3, 182, 0 } }, { 4, { 0, 1.5, 6.4 }, { 3, 180, 0 } } }, true),
    shot('hold_big', 4, { { 0, { 0, 2, 8.4 }, { 4, 180, 0 } }, { 2, { 0.2, 2.05, 8.3 }, { 4, 182, 0 } }, { 4, { 0, 2, 8.4 }, { 4, 180, 0 } } }, true),
} })

-- The cast ------------------------------------------------------------------------------------------------------------

local function figure_node(name, model, controller_asset, extras)
    return node(name) { Id = name, obj('Animator') { Controller = controller_asset }, extras, models.figure(model) }
end

local function mesh(path, parts) return obj('MeshRenderer') { Mesh = asset('gacha_demo/model/' .. path .. '.mesh', s.mesh(parts)) } end

local hall = node('Hall') {
    Id = 'Hall',
    node('Floor') { mesh('floor', {
        s.disc(0x232A5C, 30, nil, { to = 0x141838 }), s.disc(colors.gold, 9.6, { 0, 0.01, 0 }, { taper = 0.94 }),
        s.disc(0x2F3A7A, 9, { 0, 0.02, 0 }, { to = 0x3A4A94 }),
        s.around(12, { s.disc(0x4A5CB0, 1.2, { 0, 0.03, 6.2 }, { sides = 4 }) }),
        s.slab(colors.gold, s.star(8, 2.6, 1.3), 0.02, { 0, 0.035, 0 }, { rot = { 90, 0, 0 }, bare = true, flat = true }),
    }) },
    node('Wall') { mesh('wall', {
        s.around(9, { s.box(0x3B3170, { 2.2, 9, 0.6 }, { 0, 4.5, -11 }, { round = 0.2, to = 0x54469A }) }, -80, 80),
        s.around(9, { s.cylinder(colors.gold, { 0.5, 9.6 }, { 0, 4.8, -10.4 }, { round = 0.1, gloss = true }) }, -90, 90),
        s.around(9, { s.ball(0xFFE9A8, 0.5, { 0, 9.8, -10.4 }, { flat = true }) }, -90, 90),
    }) },
    node('Lanterns') { mesh('lanterns', {
        s.times(6, function(i)
            local x = (i <= 3 and -1 or 1) * 5.5
            return { s.cylinder(colors.dark_wood, { 0.18, 2.4 }, { x, 1.2, 2 - (i - 1) % 3 * 3.4 }),
                s.ball(0xFFD27A, 0.6, { x, 2.6, 2 - (i - 1) % 3 * 3.4 }, { flat = true, to = colors.white }) }
        end),
    }) },
}

local function door_leaf(name, side, tone, trim)
    return node(name) {
        Position = { side * 1.3, 0, 0 },
        mesh('door_leaf_' .. name .. '_' .. string.format('%06x', tone), {
            s.box(tone, { 1.3, 3.6, 0.24 }, { -side * 0.65, 1.8, 0 }, { round = 0.08 }),
            s.box(trim, { 1.12, 0.16, 0.3 }, { -side * 0.65, 0.6, 0 }, { round = 0.05 }),
            s.box(trim, { 1.12, 0.16, 0.3 }, { -side * 0.65, 3, 0 }, { round = 0.05 }),
            s.ball(trim, 0.22, { -side * 1.1, 1.8, 0.16 }, { gloss = true }),
        }),
    }
end

local function door(name, leaf, trim, frame)
    return node(name) {
        Id = name, Active = false,
        -- It is copied to the presentation's own origin, and so stands at its place inside.
        node(name .. '(Clone)') {
            obj('Animator') { Controller = door_controller },
            node('Gate') {
            Position = DOOR_AT,
            node('Root') { Position = { 0, 1.8, 0.3 } },
            mesh(name .. '_frame', {
                s.box(frame, { 0.5, 4.4, 0.6 }, { -1.6, 2.2, 0 }, { round = 0.12 }), s.box(frame, { 0.5, 4.4, 0.6 }, { 1.6, 2.2, 0 }, { round = 0.12 }),
                s.box(frame, { 3.7, 0.6, 0.7 }, { 0, 4.1, 0 }, { round = 0.14 }), s.ball(colors.gold, 0.34, { 0, 4.5, 0.3 }, { gloss = true }),
                s.box(0xFFF8E0, { 2.6, 3.6, 0.1 }, { 0, 1.8, -0.3 }, { flat = true, bare = true }),
            }),
            door_leaf('LeafL', -1, leaf, trim), door_leaf('LeafR', 1, leaf, trim),
            },
        },
    }
end

-- Light woods and creams take the tint of the door's material well.
local door_material = function(color, add)
    return obj('Material') { Shader = 'Toon', Colors = { _Color = color, _AddColor = add or { 0, 0, 0, 0 } } }
end

local function dish(name, prop) return figure_node(name, models.prop(prop), dish_controller) end

local function wonbat(name, id)
    -- Its template is made large: the presentation shrinks every mascot to 0.15 of it.
    return node(name) { Id = name, obj('Animator') { Controller = wonbat_controller }, node('Big') { Scale = { 3, 3, 3 }, models.figure(models.enemy(id)) } }
end

local weapon_holders = { R_Weapon = node('RightHolder') {}, L_Weapon = node('LeftHolder') {} }
local function party_member(index, id, at)
    return node('Member' .. index) {
        Id = 'Member' .. index,
        obj('Animator') { Controller = member_controller },
        node('Place') { Position = at, Rotation = { 0, 180, 0 }, models.figure(models.hero(id), weapon_holders) },
    }
end

-- Tables -------------------------------------------------------------------------------------------------------------

local function rows(list)
    return map(list, function(row)
        local kind, target, motion, start, extra = row[1], row[2], row[3], row[4], row[5]
        return merge({ motionTargetKind = kind, target = target or '', motionName = motion or '', start = start or 0 }, extra)
    end)
end

local function cut(header, list) return obj('GachaDemoCutSceneTable')(merge(header, { List = rows(list) })) end

local function effect_table(list) return obj('GachaDemoEffectTable') { List = list } end
local function se_table(list) return obj('GachaDemoSeTable') { List = list } end

local door_glow = { effectTable = effect_table { { effectName = 'door_glow', start = 0, isLoop = true } }, seTable = se_table { { seName = 'system_gacha_door_change', isLoop = true } } }
local appear_aura = {
    effectTable = effect_table { { effectName = 'appear_aura', start = 0, isLoop = true }, { effectName = 'new_mark', targetTrans = 'Head', start = 0.4 } },
    seTable = se_table { { seName = 'se_appear', isLoop = true } },
}

local party_rows = { { 'Player', '0', 'rest' }, { 'Player', '1', 'rest' }, { 'Player', '2', 'cheer' }, { 'Player', '3', 'rest' } }
local function party_doing(motion, start)
    return map({ 0, 1, 2, 3 }, function(i) return { 'Player', tostring(i), motion, (start or 0) + i * 0.08, { CrossFadeDuration = 0.2 } } end)
end

-- The camera looks along -Z, so the left of the screen is +X.
local BLACK_AT, WHITE_AT = { -0.78, 0, 7.4 }, { 0.78, 0, 7.4 }
local function dish_at(at) return { at[1], 0, at[3] + 0.8 } end
local wonbats = {
    { 'Wonbat', 'black', 'fw', 0, { position = BLACK_AT } }, { 'Wonbat', 'white', 'fw', 0, { position = WHITE_AT } },
    { 'Dish', '1', 'appear', 0.3, { position = dish_at(BLACK_AT) } }, { 'Dish', '2', 'appear', 0.4, { position = dish_at(WHITE_AT) } },
}

local function ending(big)
    return cut({ cutLength = 9999, isLoop = true }, {
        { 'Camera', '', big and 'hold_big' or 'hold' }, { 'Fader', 'fade_in_appear' },
        { 'GachaObj', 'count', 'appear', 0, appear_aura },
    })
end

local demo_flow = asset('gacha_demo/flow/gacha_demo.flow', flow.build {
    ints = { 'Count', 'SelectWonba' },
    bools = { 'IsGorgeousDish', 'isTimeOut', 'isFirstGet', 'isBigChar', 'isHighestRare' },

    state('Cut 0') { cut({ cutLength = 9999 }, concat({ { 'Camera', '', 'wide' } }, party_rows)) },
    state('preDemo') { cut({ cutLength = 9999, isLoop = true }, concat({ { 'Camera', '', 'wide' } }, party_rows)) },
    state('Cut Wonba 0') {
        cut({ cutLength = 9999, isIntaractible = true }, concat({ { 'Camera', '', 'wonba' }, { 'Hud', 'please_flick', '', 3 } }, wonbats)),
        to('Cut Wonba 1', 'SelectWonba != 0'),
    },
    state('Cut Wonba 1') {
        cut({ cutLength = 1.8, isIntro = true, takeOverBeforeScene = true }, {
            { 'Hud', 'please_flick_off' }, { 'Camera', '', 'wonba_eat' }, { 'Wonbat', 'selected', 'hop', 0.05, { position = { 0, 0, 7.8 } } },
            { 'Dish', '1', 'pulse', 0.3, { position = dish_at(BLACK_AT) } }, { 'Dish', '2', 'pulse', 0.3, { position = dish_at(WHITE_AT) } },
        }),
        to('Cut Door 1', 'isTimeOut'),
    },
    state('Cut Door 1') {
        cut({ cutLength = 2.2, isIntro = true }, concat({
            { 'Camera', '', 'door' }, { 'Om', 'door_init' }, { 'Om', 'door', 'shut', 0.01 }, { 'Om', 'door_change', '', 1.2, door_glow },
        }, party_doing('walk'))),
        to('Cut Door 2', 'isTimeOut'),
    },
    state('Cut Door 2') {
        cut({ cutLength = 2.2, isIntro = true, takeOverBeforeScene = true }, {
            { 'Hud', 'door_tap', '', 0.1 }, { 'Om', 'door_change', '', 1, door_glow }, { 'Hud', 'door_tap_off', '', 2.1 },
            { 'Player', '0', 'raise', 0.2, { CrossFadeDuration = 0.2 } }, { 'Player', '3', 'raise', 0.3, { CrossFadeDuration = 0.2 } },
        }),
        to('Cut 4', 'isTimeOut'),
    },
    state('Cut 4') {
        cut({ cutLength = 1.5, isCountDown = true }, concat({
            { 'Camera', '', 'enemy' }, { 'Om', 'door', 'open' },
            { 'Enemy', 'count', 'appear', 0, { position = ENEMY_AT, seTable = se_table { { seName = 'system_gacha_door_open', isLoop = true } } } },
            { 'Enemy', 'count', 'die', 0.75, { position = ENEMY_AT, CrossFadeDuration = 0.1, effectTable = effect_table { { effectName = 'efp_gacha_enemyburst_00', start = 0.2 } },
                seTable = se_table { { seName = 'system_gacha_enemy_hit', start = 0.2 } } } },
            { 'Fader', 'white_out', '', 1.1 },
        })),
        to('Cut Appear', 'isTimeOut'),
    },
    state('Cut Appear') {
        cut({ cutLength = 2.4, callbackToHud = true }, {
            { 'Fader', 'white_in' }, { 'Camera', '', 'appear' }, { 'GachaObj', 'count', 'appear', 0, appear_aura },
            { 'GachaObj', 'count', 'attack', 1.2, { CrossFadeDuration = 0.15 } }, { 'Hud', 'burn_out', '', 0.2 },
        }),
        to('Cut 4', 'isTimeOut', 'Count > 0'),
        to('endBig', 'isTimeOut', 'isBigChar', 'isFirstGet'), to('endNone_b', 'isTimeOut', 'isBigChar'),
        to('endSmall', 'isTimeOut', 'isFirstGet'), to('endNone_s', 'isTimeOut'),
    },
    state('endBig') { ending(true) },
    state('endNone_b') { ending(true) },
    state('endSmall') { ending(false) },
    state('endNone_s') { ending(false) },
})

local motion_rows = {}
for job_name, job in pairs(JOBS) do
    for _, big in ipairs(job == JOBS.WARIER and { false, true } or { false }) do
        motion_rows = concat(motion_rows, {
            { motionType = 'Attack', jobType = job_name, isLoopMotion = false, isBigChara = big, motionName = big and 'roar' or ATTACKS[job] },
            { motionType = 'Appear', jobType = job_name, isLoopMotion = false, isBigChara = big, motionName = 'appear' },
            { motionType = 'Appear', jobType = job_name, isLoopMotion = true, isBigChara = big, motionName = big and 'hands_on_hips' or 'cheer' },
        })
    end
end

local effect_rows = { { category = 'door_tap', effectName = 'efp_gacha_doortap_00' } }
for rarity = 1, 4 do
    effect_rows = concat(effect_rows, {
        { category = 'door_glow', rarity = rarity, effectName = ('efp_gacha_doorglow_%02d'):format(rarity) },
        { category = 'appear_aura', rarity = rarity, effectName = ('efp_gacha_appear_r%d'):format(rarity + 1) },
        { category = 'appear_aura', rarity = rarity, isBigChara = true, effectName = ('efp_gacha_appear_r%d'):format(rarity + 1), scale = { 1.4, 1.4, 1.4 } },
    })
end
effect_rows[#effect_rows + 1] = { category = 'new_mark', effectName = 'efp_gachanew_00' }

local se_rows = map({ 1, 2, 3, 4 }, function(rarity) return { callName = 'se_appear', rarity = rarity, seName = ('system_gacha_appear_r%d'):format(rarity + 1) } end)

-- The template -------------------------------------------------------------------------------------------------------

local ENEMY_LOOKS = { 'em001_00', 'em005_12', 'em012_24' }

local demo = layers.assign('Presentation', node('GachaDemo') {
    obj('GachaDemoCutSceneCtrl') {
        fsmFlow = demo_flow, fader = node_ref('Fader'),
        MotionList = obj('DemoMotionListTable') { List = motion_rows },
        EffectList = obj('DemoEffectListTable') { List = effect_rows },
        SeList = obj('DemoSeListTable') { List = se_rows },
        DoorTapSeCallNames = { 'system_gacha_doortap_00', 'system_gacha_doortap_01', 'system_gacha_doortap_02', 'system_gacha_doortap_03' },
        bgObj = node_ref('Hall'), DoorObj = node_ref('Door'), RainbowDoorObj = node_ref('RainbowDoor'),
        PartyMemberPrefabs = map(PARTY, function(_, i) return node_ref('Member' .. (i - 1)) end),
        WonbatPrefabs = { node_ref('WonbatBlack'), node_ref('WonbatWhite') },
        PlPropPrefabs = { node_ref('Spoon'), node_ref('BonyMeat') },
        WeaponPrefabs = concat({ node_ref('Weapon1') }, map(WEAPON_KINDS, function(_, job) return node_ref('Weapon' .. job) end)),
        CamPivotObj = node_ref('CamPivot'),
        CameraController = camera_controller, MemberController = member_controller, EnemyController = enemy_controller,
        WonbatController = wonbat_controller, DishController = dish_controller,
        RaretyEnemyPrefabs = map(ENEMY_LOOKS, function(_, i) return node_ref('Enemy' .. i) end),
        ComRarityEnemyPrefab = node_ref('EnemyCommon'),
        DishPrefabs = { node_ref('DishNormal'), node_ref('DishGorgeous') },
        DoorMaterials = {
            door_material({ 0.95, 0.72, 0.5, 1 }), door_material({ 0.86, 0.92, 1, 1 }, { 0.12, 0.14, 0.2, 0 }),
            door_material({ 1, 0.82, 0.3, 1 }, { 0.2, 0.14, 0, 0 }),
        },
    },
    node('CamPivot') {
        Id = 'CamPivot',
        node('Camera') {
            Position = { 0, 3.6, 15 }, Rotation = { 9, 180, 0 },
            obj('Camera') { FieldOfView = 40, Depth = 6, BackgroundColor = { 0.05, 0.06, 0.16, 1 }, CullingMask = layers.mask('Presentation', 'Default') },
        },
    },
})
-- The fader is drawn over the cameras, as interface.
attach(demo, ui.screen {
        name = 'Fader', id = 'Fader', order = 150, alpha = 1, touch = false,
        ui.motion.animator {
            { 'idle', [':alpha'] = { 0, 0 } },
            { 'fade_in', trigger = 'doFadeIn', next = 'idle', ['Veil:color'] = { 0, '#0b1030' }, [':alpha'] = { 0, 1, 0.5, 0 } },
            { 'fade_in_appear', trigger = 'doFadeInAppear', next = 'idle', ['Veil:color'] = { 0, '#ffffff' }, [':alpha'] = { 0, 0.8, 0.6, 0 } },
            { 'fade_out', trigger = 'doFadeOut', ['Veil:color'] = { 0, '#0b1030' }, [':alpha'] = { 0, 0, 0.4, 1 } },
            { 'white_out', trigger = 'doWhiteOut', ['Veil:color'] = { 0, '#ffffff' }, [':alpha'] = { 0, 0, 0.35, 1 } },
            { 'white_in', trigger = 'doWhiteIn', next = 'idle', ['Veil:color'] = { 0, '#ffffff' }, [':alpha'] = { 0, 1, 0.5, 0 } },
        },
        ui.block { name = 'Veil', color = '#0b1030', touch = false },
    })
-- What the presentation copies.
attach(demo, layers.assign('Presentation', node('Templates') {
        Active = false,
        hall,
        door('Door', 0xF2E2C8, 0xFFF3D6, 0x6A4FA8),
        door('RainbowDoor', 0xFF9FD8, 0x9FF5EE, 0xB86BF0),
        map(PARTY, function(id, i) return party_member(i - 1, id, { (i - 2.5) * 1.25, 0, 4 + (i % 2) * 0.5 }) end),
        wonbat('WonbatBlack', 'em026_05'), wonbat('WonbatWhite', 'em026_04'),
        node('Spoon') { Id = 'Spoon', mesh('spoon', { s.cylinder(colors.steel, { 0.07, 0.7 }, { 0, 0.2, 0 }, { gloss = true }), s.ball(colors.steel, { 0.26, 0.08, 0.34 }, { 0, 0.6, 0 }, { gloss = true }) }) },
        node('BonyMeat') { Id = 'BonyMeat', mesh('bony_meat', {
            s.cylinder(0xC9622E, { 0.34, 0.42 }, { 0, 0.3, 0 }, { round = 0.14, gloss = true, to = 0xE8913F }), s.cylinder(colors.bone, { 0.08, 0.7 }, { 0, 0.3, 0 }),
            s.ball(colors.bone, 0.13, { 0.05, 0.66, 0 }), s.ball(colors.bone, 0.13, { -0.05, -0.04, 0 }),
        }) },
        map(WEAPON_KINDS, function(kind, job) return node('Weapon' .. job) { Id = 'Weapon' .. job, obj('MeshRenderer') { Mesh = models.weapon(kind .. '0001').Mesh } } end),
        map(ENEMY_LOOKS, function(id, i) return figure_node('Enemy' .. i, models.enemy(id), enemy_controller) end),
        figure_node('EnemyCommon', models.enemy('em010_01'), enemy_controller),
        dish('DishNormal', 'dish_plain'), dish('DishGorgeous', 'dish_feast'),
}))

template('home/prefab/gacha_demo.prefab', demo)
