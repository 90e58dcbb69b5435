-- The helmet crab's graph: the shared skeleton, and from its think (which writes "ActionType") a dash and a punch, the
-- body press and the jumping press, the roll shown by its arrow a turn ahead, the head strike at the middle of the
-- arena shown by its circle a turn ahead, after which it lies a turn, and the call of its minions.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED, ABORTED, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsTimeout'
-- The actions that its think writes.
local DASH_PUNCH, PUNCH, BODYPRESS, ROLLING, DASH_ATOMICHEAD, ATOMICHEAD = 1001, 1002, 1003, 1004, 1005, 1006
local DASH_CALL_MINIONS, CALL_MINIONS, FLYING_BODYPRESS = 1007, 1008, 1009

local own = {}

-- ENEMY_SKILL01 and on, by what each does.
own.skills = { punch = 'ENEMY_SKILL01', press = 'ENEMY_SKILL02', roll = 'ENEMY_SKILL03', wall = 'ENEMY_SKILL04', head = 'ENEMY_SKILL05' }

local function chosen(action) return ('ActionType == %d'):format(action) end
local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end

-- The mark on which a minion climbs out: it asks for its minion after half a second and goes once the minion stands.
own.minion_mark = shells.setup({
    state('Wait') {
        acts.shell_act('ShlActEm046MinionAppear', { TurnTo = 'NONE', BodyVfx = { acts.burst('efp_em046call_00') }, SE = { acts.sound('se_cast', 0) } }),
        to('Die', ENDED),
    },
    shells.die(),
}, { ClassName = 'ShlEm046Minion' })

-- `body` is the clip of the crab's own shape, which every collision of its states keeps; `radius` its size.
function own.flow(body, radius)
    local reach = radius + 0.9
    -- Entry 0 of the punch's pool lands on the crab's chosen target.
    local punch = acts.attack {
        kind = 'blunt', weight = 'l', SkillId = own.skills.punch, Blow = 80,
        AttackParamPool = { acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.punch, Blow = 110, AttackRate = 120 } },
    }
    local press = acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.press, Blow = 120, BlownReaction = 'BODY_BLOWN' }
    -- The roll strikes harder head-on and against the wall, hardest in its last frames there.
    local roll = acts.attack {
        kind = 'blunt', weight = 'm', SkillId = own.skills.roll, Blow = 60,
        AttackParamPool = {
            acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.roll, Blow = 110 },
            acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.wall, Blow = 160 },
        },
    }
    local head = acts.attack { kind = 'blunt', weight = 'l', SkillId = own.skills.head, Blow = 150, BlownReaction = 'BODY_BLOWN', Range = 'LONG' }

    local function dash(name, next_state)
        return state(name) {
            act('Em046ActDashLoop', { motion = { 'scuttle', se = { acts.sound('se_dash') } }, ActionType = 'MOVE', Timeout = 330 }),
            to(next_state, ENDED), to(next_state, ABORTED), to(next_state, TIMEOUT),
        }
    end
    local function pressing(name, motion, land)
        return state(name) {
            act('Em046ActAtkBodyPress', {
                motion = { motion, collision = { body, strike(press, sphere(radius + 0.6), land, land + 6) }, se = { acts.sound('se_jump', 4), acts.sound('se_land', land) },
                    quake = { acts.quake(0.25, 14, { StartFrame = land }) }, vfx = { acts.burst('efp_down_01', land) } },
                ActionType = 'ATTACK', physics = { Friction = 0.08 },
            }),
            to('ChangeTurn', ENDED),
        }
    end
    local function flinch(name, back_to, motion)
        return state(name) { act('Em046ActShrink', { motions = { 'dm_f', motion }, ActionType = 'SHRINK' }), to(back_to, ENDED) }
    end
    local fall = { 'down', se = { acts.sound('se_down', 16) }, quake = { acts.quake(0.25, 18, { StartFrame = 16 }) } }

    return bosses.flow {
        family = 'Em046',
        classes = {
            Fw = 'Em046Actfw', GetUp = 'Em046ActGetup', ShrinkWithoutSign = 'Em046ActDefault', DamageEnd = 'Em046ActDamageEnd',
        },
        decisions = {},
        ints = { 'ActionType', 'ElementId' },
        bools = { 'IsAnger' },
        -- Dazed by its own head strike, it stays down through the check that its daze still lasts.
        before_getup = { to('getup_check', ENDED) },
        think_exits = {
            to('dash_l', chosen(DASH_PUNCH)), to('atk_punch', chosen(PUNCH)),
            to('atk_bodypress_s', chosen(BODYPRESS)), to('atk_flying_bodypress_t', chosen(FLYING_BODYPRESS)),
            to('atk_rolling_sign_s', chosen(ROLLING)),
            to('atomichead_dash_l', chosen(DASH_ATOMICHEAD)), to('atk_atomichead_sign_s', chosen(ATOMICHEAD)),
            to('call_minions_dash_l', chosen(DASH_CALL_MINIONS)), to('call_minions', chosen(CALL_MINIONS)),
        },

        state('Init') { act('Em046ActInit', { motion = 'fw', Busy = false }), to('fw', ENDED) },

        -- A dash and a punch.
        dash('dash_l', 'atk_punch'),
        state('atk_punch') {
            act('Em046ActAtkPunch', still {
                motions = { { 'punch', collision = { body, strike(punch, sphere(1.6, reach), 34, 42) }, se = { acts.sound('se_swing_l', 32) }, vfx = { acts.vfx('efp_swing_claw', 34) },
                    quake = { acts.quake(0.12, 10, { StartFrame = 36 }) } }, 'fw' },
                ActionType = 'ATTACK',
            }),
            to('ChangeTurn', ENDED),
        },

        -- The presses: a hop onto those who crowd it, and a long jump onto the nearest player.
        pressing('atk_bodypress_s', 'press', 26),
        pressing('atk_flying_bodypress_t', 'jump_press', 40),

        -- The roll, shown by its arrow a turn ahead.
        state('atk_rolling_sign_s') { act('Em046ActAtkRollingSignStart', still { motion = { 'roll_s', se = { acts.sound('se_cast', 0) } } }), to('atk_rolling_sign_l', ENDED) },
        state('atk_rolling_sign_l') { act('Em046ActAtkRollingSignLoop', merge(bosses.waiting, { motion = { 'roll_l', keep = true } })), to('atk_rolling', ENDED) },
        flinch('dm_rolling_sign', 'atk_rolling_sign_l', 'roll_l'),
        state('atk_rolling') {
            act('Em046ActAtkRollingAtkLoop', {
                motion = { 'roll_l', keep = true, collision = { body, strike(roll, sphere(radius + 0.3)) }, se = { acts.sound('sc_crabroll_1') } },
                ActionType = 'ATTACK', float0 = 30, float1 = 3, float2 = 8, Timeout = 300,
                -- The roll itself gathers 1.2 of speed a second; the start of the state leaves the crab's own
                -- acceleration alone.
                ActionPhysicsParam = merge(acts.physics { SpeedXZ = 0.25, Friction = 0 }, { Acceleration = { Toggle = false, Value = 1.2 } }),
            }),
            to('atk_rolling_e', ENDED), to('atk_rolling_e', TIMEOUT),
        },
        state('atk_rolling_e') { act('Em046ActDefault', still { motions = { 'roll_e', 'fw' }, ActionType = 'MOVE' }), to('ChangeTurn', ENDED) },

        -- The head strike at the middle of the arena, shown by its circle a turn ahead; then it lies dazed.
        dash('atomichead_dash_l', 'atk_atomichead_sign_s'),
        state('atk_atomichead_sign_s') { act('Em046ActAtomicHeadSignStart', still { motion = { 'head_s', se = { acts.sound('se_roar', 6) } } }), to('atk_atomichead_sign_l', ENDED) },
        state('atk_atomichead_sign_l') { act('Em046ActAtomicHeadSignLoop', merge(bosses.waiting, { motion = { 'head_l', keep = true } })), to('atk_atomichead', ENDED) },
        flinch('dm_atomichead_sign', 'atk_atomichead_sign_l', 'head_l'),
        state('atk_atomichead') {
            act('Em046ActAtomicHead', still {
                motions = { { 'head', collision = { body, strike(head, sphere(7), 30, 36) }, se = { acts.sound('se_explosion', 30) }, vfx = { acts.burst('efp_em046head_00', 30) },
                    quake = { acts.quake(0.5, 24, { StartFrame = 30 }) } }, fall },
                ActionType = 'ATTACK',
            }),
            to('head_daze', ENDED),
        },
        state('head_daze') { act('ActChangeTurn', merge(bosses.waiting, { motion = { 'down_fw', keep = true } })), to('down_fw', ENDED) },
        state('getup_check') {
            act('Em046ActGetupCheck', merge(bosses.waiting, { motion = { 'down_fw', keep = true } })),
            to('getup', ENDED), to('head_daze', ABORTED),
        },

        -- Its minions, called at the middle.
        dash('call_minions_dash_l', 'call_minions'),
        state('call_minions') {
            act('Em046ActCallMinions', still {
                motions = { { 'call', se = { acts.sound('se_roar', 20) }, quake = { acts.quake(0.15, 20, { StartFrame = 24 }) } }, 'fw' },
                ActionType = 'ATTACK', Shl = { acts.spawn(own.minion_mark, { CreateType = 'NEVER' }) },
            }),
            to('ChangeTurn', ENDED),
        },
    }
end

return own
