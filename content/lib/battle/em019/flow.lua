-- The spider's graph: the shared skeleton, and from its think the punch (twice when angry), the catch and the breath
-- announced a turn ahead from a free corner, the bomb throw, the bomb's regrowth, the eggs and the dodges.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em019.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED, ABORTED, TIMEOUT, DONE = 'IsActionEnd', 'IsActionAbort', 'IsTimeout', 'IsMotionEnd'
local PUNCH, PUNCH_PUNCH, SPIDER_CATCH, BREATH, BOMB_ATTACK, GROW_BOMB, BIRTH_ATTACK = 100, 101, 200, 300, 400, 500, 600

local function chosen(attack) return ('AttackType == %d'):format(attack) end
local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end
local function later(setup, fields) return acts.spawn(setup, merge({ CreateType = 'NEVER' }, fields)) end

-- `body` is the clip of the spider's own shape, which every collision of its states keeps.
return function(body)
    local punch = acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 90 }
    local grab = acts.attack { kind = 'slash', weight = 'l', SkillId = shells.skills.catch, Blow = 120 }
    local blow = function(attack, reach, first, last) return { body, strike(attack, sphere(reach, 1.7), first, last) } end

    local function dash(name, next_state)
        return state(name) {
            act('Em019ActDashLoop', { motion = { 'run', se = { acts.sound('se_dash') } }, ActionType = 'MOVE', physics = { SpeedXZ = 9 }, float1 = 2.4, Timeout = 150 }),
            to(next_state, ENDED), to(next_state, TIMEOUT), to('ChangeTurn', ABORTED),
        }
    end
    local function punching(name, ...)
        return state(name) {
            act('Em019ActAttack', still {
                motion = { 'punch', collision = blow(punch, 1.5, 16, 24), se = { acts.sound('se_swing_l', 12) }, vfx = { acts.vfx('efp_swing_claw', 14) } },
                ActionType = 'ATTACK',
            }),
            ...,
        }
    end
    -- A leap to a free corner, the act's second motion.
    local function escape(name, ...)
        return state(name) {
            act('Em019ActEscape', still { motions = { { 'fw', keep = true }, { 'leap', se = { acts.sound('se_dash', 10) } } }, Timeout = 300 }),
            to('ChangeTurn', TIMEOUT), ...,
        }
    end
    local function sign_wait(name, class, next_state, motion)
        return state(name) { act(class, merge(bosses.waiting, { motion = { motion, keep = true } })), to(next_state, ENDED) }
    end
    local function dodge(name, back_to)
        return state(name) { act('Em019ActAvoid', { motion = 'avoid', ActionType = 'MOVE', physics = { SpeedXZ = 0.34, Friction = 0.03 } }), to(back_to, ENDED) }
    end
    local function flinch(name, back_to)
        return state(name) { act('Em019ActShrink', { motions = { 'dm_f', 'sign_l' }, ActionType = 'SHRINK' }), to(back_to, ENDED) }
    end

    return bosses.flow {
        family = 'Em019',
        classes = { ShrinkWithoutSign = 'Em019ActStun' },
        decisions = {},
        ints = { 'AttackType' },
        bools = { 'NoSign' },
        think_exits = {
            to('dash_l', 'ToAttack', chosen(PUNCH)), to('dash_l', 'ToAttack', chosen(PUNCH_PUNCH)),
            to('escape_catch', 'ToAttack', chosen(SPIDER_CATCH)), to('escape_breath', 'ToAttack', chosen(BREATH)),
            to('escape_bomb', 'ToAttack', chosen(BOMB_ATTACK)), to('grow_bomb', 'ToAttack', chosen(GROW_BOMB)),
            to('birth_atk', 'ToAttack', chosen(BIRTH_ATTACK)),
        },
        -- Punches: the second of an angry pair goes for whoever the first missed.
        dash('dash_l', 'atk'),
        punching('atk', to('move_atk_combo', DONE, chosen(PUNCH_PUNCH)), to('ChangeTurn', DONE)),
        dash('move_atk_combo', 'atk2'),
        punching('atk2', to('ChangeTurn', DONE)),

        -- The catch: a leap, the sign, a turn's wait, then the thread and the children's row.
        escape('escape_catch', to('catch_atk_s', ENDED, 'NoSign'), to('catch_sign_s', ENDED)),
        state('catch_sign_s') { act('Em019ActCatchSignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('catch_sign_l', ENDED) },
        sign_wait('catch_sign_l', 'Em019ActCatchSignLoop', 'catch_atk_s', 'sign_l'),
        flinch('dm_catch_sign', 'catch_sign_l'),
        dodge('avoid_catch', 'catch_sign_l'),
        state('catch_atk_s') {
            act('Em019ActCatchAttackStart', still {
                motion = { 'shoot_thread', se = { acts.sound('se_cast', 8) } }, ActionType = 'ATTACK', float0 = 0.6,
                Shl = { acts.spawn(shells.thread, { Delay = 12, Joint = 'Mouth' }) }, Timeout = 240,
            }),
            to('catch_atk_l', ENDED), to('catch_atk_l', TIMEOUT),
        },
        state('catch_atk_l') {
            act('Em019ActCatchAttackLoop', still {
                motions = { { 'reel', keep = true, collision = { body, acts.clip(acts.shape('kantsu_check', sphere(2, 1.6))) } }, { 'snap', collision = blow(grab, 1.7, 6, 14), se = { acts.sound('se_swing_l', 4) }, vfx = { acts.vfx('efp_swing_claw', 6) } } },
                ActionType = 'ATTACK', Timeout = 300,
            }),
            to('ChangeTurn', ENDED), to('ChangeTurn', TIMEOUT),
        },
        state('birth_atk_catch') {
            act('Em019ActBirthAttack', still { motion = 'lay_eggs', ActionType = 'ATTACK', Shl = { later(shells.egg) } }),
            to('catch_sign_l', ENDED),
        },

        -- The breath: the same leap and wait, then a fan of webbing.
        escape('escape_breath', to('breath_atk', ENDED, 'NoSign'), to('breath_sign_s', ENDED)),
        state('breath_sign_s') { act('Em019ActBreathSignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('breath_sign_l', ENDED) },
        sign_wait('breath_sign_l', 'Em019ActBreathSignLoop', 'breath_atk', 'sign_l'),
        flinch('dm_breath_sign', 'breath_sign_l'),
        dodge('avoid_breath', 'breath_sign_l'),
        state('breath_atk') {
            act('Em019ActBreathAttack', still {
                motion = { 'spit', se = { acts.sound('se_bubble', 14) } }, ActionType = 'ATTACK',
                Shl = map({ -28, 0, 28 }, function(yaw) return acts.spawn(shells.breath, { Delay = 18, Joint = 'Mouth', Rotation = { 0, yaw, 0 } }) end),
            }),
            to('ChangeTurn', DONE),
        },

        -- The bomb: thrown from a free corner onto the middle, with the web hidden under it; later it grows back.
        escape('escape_bomb', to('bomb_atk', ENDED)),
        state('bomb_atk') {
            act('Em019ActBombAtk', still { motion = { 'throw_bomb', se = { acts.sound('se_swing_l', 36), acts.sound('se_down', 100) } }, ActionType = 'ATTACK', float0 = 0.8, Shl = { acts.spawn(shells.web, { Delay = 100 }) } }),
            to('ChangeTurn', ENDED),
        },
        state('grow_bomb') { act('Em019ActGrowBomb', still { motion = { 'grow', se = { acts.sound('se_buff', 2) } }, ActionType = 'ATTACK' }), to('ChangeTurn', DONE) },

        -- Eggs, laid before the players' turn when it has no child left.
        state('birth_atk') { act('Em019ActBirthAttack', still { motion = 'lay_eggs', ActionType = 'ATTACK', Shl = { later(shells.egg) } }), to('birth_atk_2', ENDED) },
        state('birth_atk_2') { act('Em019ActDefault', still { motion = 'settle' }), to('fw', ENDED) },

        -- A dodge between turns.
        dodge('avoid', 'fw'),

        -- Knocked flying: it tumbles on its blow until it lands.
        state('dm_blow_roll_l') { act('Em019ActBlown', { motion = 'dm_tumble', ActionType = 'BLOWN' }), to('dm_blow_roll_bound', DONE) },
    }
end
