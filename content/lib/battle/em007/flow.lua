-- The shield knight's graph: the shared skeleton with its stance with and without its shield, its dashes and strikes,
-- the back jump into its specials, the break and the fetching of its shield, and the light knight's thunder.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em007.shells')

local state, to, act, sphere, strike, is = flow.state, flow.to, acts.act, acts.sphere, acts.strike, bosses.is

local IDLE, MOVE, ATTACK, BACKJUMP, SKILL1, SKILL2, ATTACK_DASH, PICKUP, SKILL3, SKILL3_MOVE =
    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009
local ENDED = 'IsActionEnd'
local LIGHT, AS_LIGHT = 'ElementId == 4', 'AppearType == 702'

-- `body` is the clip of the knight's own shape, which every collision of its states keeps.
return function(body)
    local function with_body(...) return acts.collision { body, ... } end
    local function later(setup) return acts.spawn(setup, { CreateType = 'NEVER' }) end
    local function ends_turn(name, data) return state(name) { data, to('rotate', ENDED) } end
    local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end
    local blade = acts.attack { kind = 'slash', weight = 'l', SkillId = shells.skills.strike }
    local charged_blade = shells.thunder('strike', 'l', { SkillId = shells.skills.strike })
    local thrust = shells.thunder('thrust', 'l', {
        AttackParamPool = { acts.attack { kind = 'pierce', weight = 'l', SkillId = shells.skills.thrust } },
    })
    local function swing(attack, reach) return strike(attack, sphere(reach, 1.6), 18, 30) end
    -- An effect that the light acts play themselves, by its place in the motion's list.
    local sword_thunder = acts.vfx('efp_em007swordthunder_00', 0, { CreateType = 'NEVER' })
    local waiting = function(motion) return merge(bosses.waiting, { motion = { motion, keep = true } }) end

    -- The stance between turns, with or without the shield; the light knight charges before it thinks.
    local stance = {
        state('fw_noshield') {
            act('Em007Actfw', waiting('fw_noshield')),
            to('dead', 'IsDead'),
            -- Struck back into it after its turn had begun, it has had its go.
            to('ChangeTurn', ENDED, 'HasActed'),
            to('charge_noshield', ENDED, LIGHT), to('charge_noshield', ENDED, AS_LIGHT),
            to('think', ENDED),
        },
        state('getup_noshield') { act('Em007ActGetup', { motions = { 'getup', 'fw_noshield' } }), to('rotate', ENDED) },
        state('getup_to_die_noshield') { act('Em007ActDefault', { motion = 'getup' }), to('dead', ENDED) },
        state('entry') {
            act('Em007ActInit', { motion = { 'fw', keep = true }, Busy = false, Shl = { later(shells.dropped_shield), later(shells.dropped_shield) } }),
            to('fw', ENDED),
        },
        state('rotate') {
            act('Em007ActRotate', { motions = { { 'turn', keep = true }, 'fw' }, physics = { SpeedXZ = 0 }, Timeout = 120 }),
            to('ChangeTurn', ENDED),
            to('ChangeTurn', 'IsTimeout'),
        },
    }

    local function dash(name, motion, next_state, class, fields)
        return state(name) {
            act(class or 'Em007ActDashLoop', merge({ motion = { motion, se = { acts.sound('se_dash') } }, ActionType = 'MOVE', physics = { SpeedXZ = 0 } }, fields)),
            to(next_state, is(ATTACK)),
            to(next_state, ENDED, is(ATTACK_DASH)),
            to('rotate', ENDED),
        }
    end
    local function by_stance(kind, plain, angry, bare)
        return { to(bare, is(kind), '!IsShield'), to(angry, is(kind), 'IsAnger'), to(plain, is(kind)) }
    end

    -- The dash at the target and the strike, and the long dash that slides on into it.
    local melee = {
        dash('dash_l', 'dash_run', 'atk'), dash('dash_l_anger', 'dash_run', 'atk'), dash('dash_l_noshield', 'dash_run', 'atk'),
        ends_turn('atk', act('Em007ActAtk', {
            motions = { { 'sword_slash', collision = { body, swing(blade, 2.2) }, se = { acts.sound('se_swing_l', 16) } }, 'fw' },
            ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        })),
        dash('atk_dash_l', 'dash_run', 'atk_dash_e'),
        ends_turn('atk_dash_e', act('Em007ActAtk', {
            motions = { { 'sword_slash', collision = { body, swing(blade, 2.6) }, se = { acts.sound('se_swing_l', 16) } }, 'fw' },
            ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        })),
    }

    -- The back jump, which always ends in a special.
    local function jump(prefix, end_class)
        return {
            state(prefix .. 'jump_s') { act('Em007ActJumpStart', still { motion = 'hop_s' }), to(prefix .. 'jump_l', ENDED) },
            state(prefix .. 'jump_l') { act('Em007ActJumpLoop', still { motion = 'hop_l', ActionType = 'MOVE' }), to(prefix .. 'jump_e', ENDED) },
            state(prefix .. 'jump_e') {
                act(end_class, still {
                    motion = { 'hop_e', quake = { acts.quake(0.12, 10) } },
                    CollisionSequencePool = { with_body(strike(shells.thunder('circle', 'm'), sphere(3), 0, 8)), with_body(strike(shells.thunder('circle', 'm'), sphere(4), 0, 8)) },
                }),
                flow.immediately('sp01_sign_s', is(SKILL1)),
                flow.immediately('sp02_rotate', is(SKILL2)),
                to('rotate', ENDED),
            },
        }
    end

    -- Special 1: marks the strip ahead, waits a turn, then throws the sword along it.
    local skill1 = {
        state('sp01_sign_s') { act('Em007ActSp01SignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('sp01_sign_l', ENDED) },
        state('sp01_sign_l') { act('Em007ActSp01SignLoop', merge(bosses.waiting, { motion = { 'guard_hold', keep = true } })), to('sp01_atk_s', ENDED) },
        state('sp01_dmg') { act('Em007ActShrink', { motions = { 'dm_f', 'guard_hold' }, ActionType = 'SHRINK' }), to('sp01_sign_l', ENDED) },
        state('sp01_guard') { act('Em007ActGuard', { motions = { 'guard', 'guard_hold' } }), to('sp01_sign_l', ENDED) },
        state('sp01_atk_s') { act('Em007ActSp01AtkStart', still { motion = { 'wind_up', se = { acts.sound('se_roar', 4) } } }), to('sp01_atk_l', ENDED) },
        state('sp01_atk_l') {
            act('Em007ActSp01AtkLoop', still {
                motion = { 'throw_hold', keep = true }, ActionType = 'ATTACK', Shl = { later(shells.sword) }, Camera = { acts.camera('FocusStage') },
            }),
            to('sp01_atk_e', ENDED),
            to('sp01_atk_e', 'IsTimeout'),
        },
        ends_turn('sp01_atk_e', act('Em007ActSp01AtkEnd', still { motions = { 'catch', 'fw' } })),
    }

    -- Special 2: turns to its target, marks the throw, waits a turn, then throws the shield round the walls.
    local skill2 = {
        state('sp02_rotate') { act('Em007ActSp02Rotate', still { motion = { 'turn', keep = true } }), to('sp02_sign_s', ENDED) },
        state('sp02_sign_s') { act('Em007ActSp02SignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('sp02_sign_l', ENDED) },
        state('sp02_sign_l') { act('Em007ActSp02SignLoop', merge(bosses.waiting, { motion = { 'sign_l', keep = true } })), to('sp02_atk_s', ENDED) },
        state('sp02_dmg') { act('Em007ActShrink', { motions = { 'dm_f', 'sign_l' }, ActionType = 'SHRINK' }), to('sp02_sign_l', ENDED) },
        state('sp02_atk_s') { act('Em007ActSp02AtkStart', still { motion = { 'wind_up', se = { acts.sound('se_roar', 4) } } }), to('sp02_atk_l', ENDED) },
        state('sp02_atk_l') {
            act('Em007ActSp02AtkLoop', still {
                motion = { 'throw_hold', keep = true }, ActionType = 'ATTACK', Shl = { later(shells.thrown_shield) },
                Camera = { acts.camera('FocusStage') }, Timeout = 900,
            }),
            to('sp02_atk_e', ENDED),
            to('sp02_atk_e', 'IsTimeout'),
        },
        ends_turn('sp02_atk_e', act('Em007ActSp02AtkEnd', still { motions = { 'catch', 'fw' } })),
    }

    -- The shield breaks under the blows it has guarded, flies off, and is fetched and thrown.
    local shield = {
        state('dm_guard') {
            act('Em007ActGuard', {
                motions = { { 'guard', se = { acts.sound('se_guard', 0) } }, 'fw' }, ActionType = 'SHRINK',
                CollisionSequencePool = { with_body(strike(shells.thunder('guard', 's', { AttackName = 'guard_thunder' }), sphere(3.2), 0, 10)) },
            }),
            to('DamageEnd', ENDED),
        },
        state('dm_shield') {
            act('Em007ActShieldBreak', {
                motions = { { 'dm_heavy', se = { acts.sound('se_break', 0) }, vfx = { acts.burst('efp_em007shieldbreak_00', 0) } }, 'fw_noshield' },
                ActionType = 'SHRINK', Shl = { later(shells.dropped_shield) },
            }),
            to('DamageEnd', ENDED),
        },
        state('pickup_dash') {
            act('Em007ActPickupDash', { motion = { 'dash_run', se = { acts.sound('se_dash') } }, ActionType = 'MOVE', physics = { SpeedXZ = 0 } }),
            to('rotate', ENDED, is(IDLE)),
            to('pickup', ENDED),
        },
        state('pickup') {
            act('Em007ActPickup', still { motions = { { 'take_up', se = { acts.sound('se_buff', 20) } }, 'fw' } }),
            flow.immediately('sp02_rotate', is(SKILL2)),
            to('rotate', ENDED),
        },
    }

    local function shrink(name, motion, back)
        return state(name) { act('Em007ActShrink', { motions = { motion, back }, ActionType = 'SHRINK' }), to('DamageEnd', ENDED) }
    end
    local flinches = {
        shrink('dm_f_noshield', 'dm_f', 'fw_noshield'),
        shrink('dm_heavy_noshield', 'dm_heavy', 'fw_noshield'),
    }

    -- The light knight: its charge at the start of its turn, its think, and the light dash and strike.
    local light = {
        state('charge') {
            act('Em007ActCharge', still { motions = { { 'charge_up', vfx = { acts.vfx('efp_em007charge_00', 0, { CreateType = 'NEVER' }) } }, 'fw' } }),
            to('charge_fork', ENDED),
        },
        state('charge_noshield') {
            act('Em007ActChargeFw', still { motion = { 'fw_noshield', keep = true, vfx = { acts.vfx('efp_em007charge_00', 0, { CreateType = 'NEVER' }) } } }),
            to('charge_fork', ENDED),
        },
        state('charge_fork') { act('Em007ActChargeFork', { Busy = true }), to('sp_charge', ENDED, 'ToSpCharge'), to('light_think', ENDED) },
        state('sp_charge') {
            act('Em007ActSpCharge', still { motions = { { 'great_charge', se = { acts.sound('se_buff', 60) }, vfx = { acts.burst('efp_em007break_00', 70) } }, 'fw' } }),
            to('light_think', ENDED),
        },
        state('light_think') {
            act('Em007ActLightThink'),
            by_stance(MOVE, 'light_dash_l', 'light_dash_l_anger', 'light_dash_l_noshield'),
            flow.immediately('light_atk_dash_l', is(ATTACK_DASH)),
            flow.immediately('light_jump_s', is(BACKJUMP)),
            flow.immediately('sp01_sign_s', is(SKILL1)),
            flow.immediately('sp02_rotate', is(SKILL2)),
            flow.immediately('pickup_dash', is(PICKUP)),
            flow.immediately('sp03_sign_s', is(SKILL3)),
            flow.immediately('sp03_move', is(SKILL3_MOVE)),
        },
        dash('light_dash_l', 'dash_run', 'light_atk'), dash('light_dash_l_anger', 'dash_run', 'light_atk'),
        dash('light_dash_l_noshield', 'dash_run', 'light_atk'),
        ends_turn('light_atk', act('Em007ActLightAtk', {
            motions = { { 'sword_slash', se = { acts.sound('se_swing_l', 16) }, vfx = { sword_thunder, sword_thunder, sword_thunder } }, 'fw' },
            ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
            CollisionSequencePool = { with_body(swing(blade, 2.2)), with_body(swing(charged_blade, 2.8)) },
            Shl = { acts.spawn(shells.wave, { CreateType = 'NEVER', Position = { 0, 0, 1.5 } }) },
        })),
        state('light_atk_dash_l') {
            act('Em007ActLightDashLoop', {
                motion = { 'dash_run', se = { acts.sound('se_dash') }, vfx = { sword_thunder, sword_thunder } },
                ActionType = 'MOVE', physics = { SpeedXZ = 0 }, Shl = { later(shells.trail) },
            }),
            to('light_atk_dash_e', ENDED),
        },
        ends_turn('light_atk_dash_e', act('Em007ActLightDashAtk', {
            motions = { { 'sword_slash', collision = { body, swing(thrust, 2.6) }, se = { acts.sound('se_swing_l', 16) }, vfx = { sword_thunder, sword_thunder } }, 'fw' },
            ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        })),
        jump('light_', 'Em007ActLightJumpEnd'),
    }

    -- Special 3: a circle of thunder round the knight, laid from the middle of the arena.
    local function circle(radius) return strike(shells.thunder('circle', 'l'), sphere(radius), 60, 72) end
    local skill3 = {
        state('sp03_sign_s') { act('Em007ActSp03SignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('sp03_sign_l', ENDED) },
        state('sp03_sign_l') { act('Em007ActSp03SignLoop', merge(bosses.waiting, { motion = { 'sign_l', keep = true } })), to('sp03_move', ENDED) },
        state('sp03_dmg') { act('Em007ActShrink', { motions = { 'dm_f', 'sign_l' }, ActionType = 'SHRINK' }), to('sp03_sign_l', ENDED) },
        state('sp03_move') {
            act('Em007ActSp03Move', { motion = { 'dash_run', keep = true }, ActionType = 'MOVE', physics = { SpeedXZ = 0 } }),
            to('sp03_sign_s', ENDED, is(SKILL3_MOVE)),
            to('sp03_atk', ENDED),
        },
        ends_turn('sp03_atk', act('Em007ActSp03Atk', {
            motions = { { 'discharge', collision = { body, circle(7) }, se = { acts.sound('se_thunder', 58) }, quake = { acts.quake(0.3, 24, { StartFrame = 60 }) } }, 'fw' },
            ActionType = 'ATTACK', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusStage') },
            CollisionSequencePool = { with_body(circle(8)) },
        })),
    }

    return bosses.flow {
        family = 'Em007',
        classes = { Fw = 'Em007Actfw', GetUp = 'Em007ActGetup', ShrinkWithoutSign = 'Em007ActShrink', DamageEnd = 'Em007ActDamageEnd' },
        first = 'entry',
        before_think = { to('charge', ENDED, LIGHT), to('charge', ENDED, AS_LIGHT) },
        before_getup = { to('getup_noshield', ENDED, '!IsShield') },
        before_standing = { to('fw_noshield', ENDED, '!IsShield') },
        decisions = {
            { MOVE, 'dash_l_noshield', '!IsShield' }, { MOVE, 'dash_l_anger', 'IsAnger' }, { MOVE, 'dash_l' },
            { ATTACK_DASH, 'atk_dash_l' }, { BACKJUMP, 'jump_s' }, { SKILL1, 'sp01_sign_s' }, { SKILL2, 'sp02_rotate' },
            { PICKUP, 'pickup_dash' },
        },
        after_getup = { to('rotate', ENDED) },
        bools = { 'IsAnger', 'ToSpCharge', IsShield = true },
        ints = { 'ElementId', ThunderLevel = 1 },
        stance, melee, jump('', 'Em007ActJumpEnd'), skill1, skill2, shield, flinches, light, skill3,
    }
end
