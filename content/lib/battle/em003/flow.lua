-- The wyvern's graph: the shared skeleton with its flying wait, and from its think the run and bite (into the spin's
-- warning and the spin once it is hurt), the take-off and the flying dash, and the breath announced a turn ahead, one
-- state per element, after which it may land; its falls from the air.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em003.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED, TIMEOUT, DONE = 'IsActionEnd', 'IsTimeout', 'IsMotionEnd'
local FLAP, FLAP_BREATH, BREATH = 100, 120, 200
local SPIN_AFTER_BITE, BREATH_AFTER_FLAP = -12, 12
local NONE, FIRE, WATER, WOOD, LIGHT, DARK = 0, 1, 2, 3, 4, 5

local function chosen(attack) return ('AttackType == %d'):format(attack) end
local function combo(value) return ('ComboType == %d'):format(value) end
local function element(value) return ('ElementID == %d'):format(value) end
local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end
local function later(setup, fields) return acts.spawn(setup, merge({ CreateType = 'NEVER' }, fields)) end

-- `body` is the clip of the wyvern's own shape, which every collision of its states keeps.
return function(body)
    local function bite(kind) return acts.attack { kind = kind, weight = 'l', SkillId = shells.skills.bite, Blow = 90 } end
    local rush = acts.attack { kind = 'blunt', weight = 'm', SkillId = shells.skills.rush, Blow = 70 }
    local spin = acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.spin, Blow = 130, BlownReaction = 'BODY_BLOWN' }
    -- The bite's shape and look by element, 0 to 5.
    local bites, bite_looks = {}, {}
    for value = 0, 5 do
        bites[value + 1] = acts.collision { body, strike(bite(shells.KINDS[value]), sphere(1.4, 1.8), 14, 22) }
        bite_looks[value + 1] = acts.vfx(('efp_em003bite_%02d'):format(value), 14, { CreateType = 'NEVER' })
    end
    local function flinch(name, back_to, motion)
        return state(name) { act('Em003ActShrink', { motions = { 'dm_f', motion }, ActionType = 'SHRINK' }), to(back_to, ENDED) }
    end
    local function breath(name, class, fields)
        return state(name) {
            act(class, merge(still { motion = { 'breath', se = { acts.sound('se_roar', 20) } }, ActionType = 'ATTACK', float0 = 36 }, fields)),
            to('land', DONE, 'ToLand'), to('ChangeTurn', DONE),
        }
    end
    local airborne = { to('fw_fly', ENDED, 'IsFlying') }
    local fall = { 'down', se = { acts.sound('se_down', 16) }, quake = { acts.quake(0.3, 18, { StartFrame = 16 }) } }

    return bosses.flow {
        family = 'Em003',
        classes = { ShrinkWithoutSign = 'Em003ActStun', DamageEnd = 'Em003ActDamageEnd' },
        decisions = {},
        ints = { 'AttackType', 'ComboType', 'ElementID' },
        bools = { 'ToLand' },
        after_change_turn = airborne,
        after_damage = airborne,
        think_exits = {
            to('dash_bite', 'ToAttack', 'AttackType < 0'),
            to('fly', 'ToAttack', chosen(FLAP), '!IsFlying'),
            to('dash_flap', 'ToAttack', chosen(FLAP)), to('dash_flap', 'ToAttack', chosen(FLAP_BREATH)),
            to('breath_sign_s', 'ToAttack', chosen(BREATH)),
        },

        -- Its wait in the air.
        state('fw_fly') {
            act('Em003ActFw', merge(bosses.waiting, { motion = { 'fw_fly', keep = true } })),
            to('fall_to_die', 'IsDead'),
            -- Struck back into it after its turn had begun, it has had its go.
            to('ChangeTurn', ENDED, 'HasActed'),
            to('think', ENDED),
        },

        -- On the ground: a run and a bite, and once it is hurt the spin's warning and the spin.
        state('dash_bite') {
            act('Em003ActDashLoop', {
                motion = { 'run', se = { acts.sound('se_dash') }, vfx = { acts.vfx('efp_em003rush_00', 0, { CreateType = 'NEVER' }) }, collision = { body, strike(rush, sphere(1.4, 1)) } },
                ActionType = 'MOVE', physics = { SpeedXZ = 0.2 }, float0 = 10, Timeout = 150,
            }),
            to('bite_atk', ENDED),
        },
        state('bite_atk') {
            act('Em003ActBite', still { motion = { 'bite', vfx = bite_looks, se = { acts.sound('se_swing_l', 12) } }, ActionType = 'ATTACK', CollisionSequencePool = bites, int0 = 30, int1 = 2 }),
            to('spin_sign_s', DONE, combo(SPIN_AFTER_BITE)), to('ChangeTurn', DONE),
        },
        state('spin_sign_s') { act('Em003ActSpinSignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('spin_sign_l', ENDED) },
        state('spin_sign_l') { act('Em003ActSpinSignLoop', merge(bosses.waiting, { motion = { 'sign_l', keep = true } })), to('spin_atk', ENDED) },
        flinch('dm_spin', 'spin_sign_l', 'sign_l'),
        state('spin_atk') {
            act('Em003ActDefault', still { motion = { 'spin', collision = { body, strike(spin, sphere(3.2), 10, 26) }, vfx = { acts.burst('efp_em003spin_00', 10) }, se = { acts.sound('se_swing_l', 10) } }, ActionType = 'ATTACK' }),
            to('ChangeTurn', ENDED),
        },

        -- Take-off and landing.
        state('fly') { act('Em003ActFly', still { motions = { { 'take_off', se = { acts.sound('se_jump', 4) } }, 'fw_fly' }, ActionType = 'MOVE' }), to('dash_flap', ENDED) },
        state('land') { act('Em003ActLand', still { motions = { { 'land', quake = { acts.quake(0.2, 12) }, se = { acts.sound('se_land', 16) } }, 'fw' }, ActionType = 'MOVE' }), to('ChangeTurn', ENDED) },

        -- In the air: a flying dash at a player or at the middle, a buffet of its wings, and the breath.
        state('dash_flap') {
            act('Em003ActDashLoopFly', { motion = { 'fw_fly', keep = true, collision = { body, strike(rush, sphere(1.4, 0.8)) } }, ActionType = 'MOVE', physics = { SpeedXZ = 0.22 }, float1 = 1.6, Timeout = 300 }),
            to('flap_atk', ENDED), to('flap_atk', TIMEOUT),
        },
        state('flap_atk') {
            act('Em003ActDefault', still { motions = { { 'flap', collision = { body, strike(rush, sphere(2.2, 0.6), 8, 18) }, se = { acts.sound('se_swing_m', 8) } }, 'fw_fly' }, ActionType = 'ATTACK' }),
            to('breath_sign_s', ENDED, combo(BREATH_AFTER_FLAP)), to('ChangeTurn', ENDED),
        },
        state('breath_sign_s') { act('Em003ActBreathSignStart', still { motion = { 'breath_s', se = { acts.sound('se_cast', 0) } } }), to('breath_sign_l', ENDED) },
        state('breath_sign_l') {
            act('Em003ActBreathSignLoop', merge(bosses.waiting, { motion = { 'fw_fly', keep = true } })),
            to('breath_atk_water', ENDED, element(WATER)), to('breath_atk_wood', ENDED, element(WOOD)),
            to('breath_atk_light', ENDED, element(LIGHT)), to('breath_atk_dark', ENDED, element(DARK)),
            to('breath_atk_fire', ENDED),
        },
        flinch('dm_breath', 'breath_sign_l', 'fw_fly'),
        breath('breath_atk_fire', 'Em003ActBreathAttackFire', { Shl = { acts.spawn(shells.breath('fire', 'efp_em003breathfire_00', { BurningValue = 40 }), { Delay = 36, Position = { 0, 0, 0.5 } }) } }),
        breath('breath_atk_water', 'Em003ActBreathAttack', { float1 = 0.12, Shl = { acts.spawn(shells.breath('water', 'efp_em003breathwater_00'), { Delay = 50, Position = { 0, 0, 0.5 } }) } }),
        breath('breath_atk_dark', 'Em003ActBreathAttackDark', { int0 = 30, int1 = 2, Shl = { acts.spawn(shells.breath('dark', 'efp_em003breathdark_00'), { Delay = 36, Position = { 0, 0, 0.5 } }) } }),
        breath('breath_atk_light', 'Em003ActBreathAttackLight', { Shl = { later(shells.thunder) } }),
        breath('breath_atk_wood', 'Em003ActBreathAttackWood', { Shl = { later(shells.poison) } }),

        -- Knocked flying on the ground.
        state('dm_blow_roll_l') { act('Em003ActBlown', { motion = 'dm_tumble', ActionType = 'BLOWN' }), to('dm_blow_roll_bound', DONE) },

        -- Hit in the air, and brought down from it.
        state('dm_air') { act('Em003ActShrink', { motions = { 'dm_f', 'fw_fly' }, ActionType = 'SHRINK' }), to('DamageEnd', ENDED) },
        state('dm_heavy_air') { act('Em003ActStun', { motions = { 'dm_heavy', 'fw_fly' }, ActionType = 'SHRINK' }), to('DamageEnd', ENDED) },
        state('dm_fall') { act('Em003ActShrinkDown', { motion = fall, ActionType = 'BLOWN' }), to('DamageEnd', ENDED) },
        state('freeze_fall') { act('Em003ActFreeze', { motion = 'freeze', ActionType = 'SHRINK' }), to('DamageEnd', ENDED) },
        state('fall_to_die') { act('Em003ActDefault', { motion = fall, ActionType = 'BLOWN' }), to('dead', ENDED) },
    }
end
