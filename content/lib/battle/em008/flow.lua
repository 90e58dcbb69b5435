-- The crab's graph: the shared skeleton with its punches, its roll announced a turn ahead, its missiles and the
-- barrage of the editions that always rain them, the water crab's bubbles, splash and water balls, the wood crab's
-- poison, the dark crab's drag punch and black hole, and the huge crab's volley.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em008.shells')

local state, to, act, sphere, strike = flow.state, flow.to, acts.act, acts.sphere, acts.strike
local ENDED, TIMEOUT, DONE = 'IsActionEnd', 'IsTimeout', 'IsMotionEnd'
local WATER, WOOD, DARK = 'ElementId == 2', 'ElementId == 3', 'ElementId == 5'
-- The attacks that the thinks issue, and the follow-ups of the combos.
local PUNCH, PUNCH_COMBO, ROLLING_COMBO, PUNCH_ROLLING_MISSILE_COMBO, MISSILE_COMBO = 100, 110, 120, 123, 130
local ROLLING, ROLLING_TWICE, MISSILE, MISSILE_IMMEDIATE, ROLLING_IMMEDIATE = 200, 220, 300, 400, 500
local BUBBLE_ATTACK, BUBBLE_ROLLING, SPLASH, SPLASH_ROLLING, WATER_BALL, DOUBLE_WATER_BALL = 600, 620, 700, 702, 800, 880
local REMOTE_BUBBLE, POISON_MIST = 900, 1000
local HUGE_PUNCH, HUGE_MISSILE = 100, 200
local PUNCH_PUNCH, PUNCH_ROLLING, PUNCH_MISSILE = 'ComboType == 11', 'ComboType == 12', 'ComboType == 13'
local ROLLING_PUNCH, ROLLING_ROLLING, ROLLING_MISSILE, ROLLING_MISSILE_IM = 'ComboType == 21', 'ComboType == 22', 'ComboType == 23', 'ComboType == 24'
local MISSILE_PUNCH, MISSILE_ROLLING = 'ComboType == 41', 'ComboType == 42'
local BUBBLE_THEN_ROLL, SPLASH_THEN_ROLL, TWO_BALLS = 'ComboType == 62', 'ComboType == 72', 'ComboType == 88'
local SIGN_FRAMES = 240 -- a wait for the game to get busy gives up after this

local function chosen(attack) return ('AttackType == %d'):format(attack) end
local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end
local function later(setup, fields) return acts.spawn(setup, merge({ CreateType = 'NEVER' }, fields)) end

-- `body` is the clip of the crab's own shape, which every collision of its states keeps; `radius` its size.
return function(body, radius)
    local reach = radius + 0.9
    -- Entry 0 of the punch's pool is the hard crab's, entry 2 the water crab's.
    local punch = acts.attack {
        kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 90,
        AttackParamPool = {
            acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 120, AttackRate = 130 },
            acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 90 },
            acts.attack { kind = 'water', weight = 'l', SkillId = shells.skills.punch, Blow = 90, FreezeValue = 10 },
        },
    }
    -- The roll strikes harder head-on and against the wall, hardest in its last frames there.
    local roll = acts.attack {
        kind = 'blunt', weight = 'm', SkillId = shells.skills.roll, Blow = 60,
        AttackParamPool = {
            acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.roll, Blow = 110 },
            acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.wall, Blow = 160 },
        },
    }
    local stomp = acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 140, AttackRate = 150 }
    local touch = acts.attack { kind = 'wood', weight = 's', SkillId = shells.skills.poison, PoisonValue = 20, Blow = 10 }
    local mist = acts.attack { kind = 'wood', weight = 'm', SkillId = shells.skills.poison, PoisonValue = 50, Blow = 60, Range = 'LONG' }

    local function blow(attack, size, first, last) return { body, strike(attack, sphere(size, reach), first, last) } end
    local punching = {
        'punch', collision = blow(punch, 1.6, 18, 26), se = { acts.sound('se_swing_l', 16) }, vfx = { acts.vfx('efp_swing_claw', 18) },
        quake = { acts.quake(0.12, 10, { StartFrame = 20 }) },
    }
    local function dash(name, next_state)
        return state(name) {
            act('Em008ActMoveTo', { motion = { 'scuttle', se = { acts.sound('se_dash') } }, ActionType = 'MOVE', physics = { SpeedXZ = 8 }, float1 = reach, Timeout = 150 }),
            to(next_state, ENDED), to(next_state, TIMEOUT),
        }
    end
    -- After a punch the combo goes on: a second punch, the roll or the missiles; else the turn ends.
    local function after_punch(again, escape, missiles)
        return {
            to(again, ENDED, PUNCH_PUNCH, 'ComboCount < 2'), to(escape, ENDED, PUNCH_ROLLING),
            to('poison_breath', ENDED, PUNCH_MISSILE, WOOD), to(missiles, ENDED, PUNCH_MISSILE), to('wait2', ENDED),
        }
    end
    local function flinch(name, back_to) return state(name) { act('Em008ActShrink', { motion = 'dm_f', ActionType = 'SHRINK' }), to(back_to, ENDED) } end
    local function sign_wait(name, class, next_state, motion, fields)
        return state(name) { act(class, merge(bosses.waiting, { motion = { motion, keep = true } }, fields)), to(next_state, ENDED) }
    end
    local function rolling(name, next_state)
        return state(name) {
            act('Em008ActRollAtkLoop', {
                motion = { 'roll_l', collision = { body, strike(roll, sphere(radius + 0.3)) }, se = { acts.sound('sc_crabroll_1') } },
                ActionType = 'ATTACK', physics = { SpeedXZ = 0.25, Acceleration = 0.02, Friction = 0 }, int0 = 2, float0 = 30, float1 = 3, float2 = 8,
                Timeout = 300,
            }),
            to(next_state, ENDED), to(next_state, TIMEOUT),
        }
    end
    -- The barrage's charge: a wind-up, a held glow and the throw that lays the signs.
    local function barrage(class, fields)
        return act(class, merge({
            motions = { 'missile_s', { 'missile_l', vfx = { acts.vfx('efp_attackrangered_00', 0) } }, { 'missile_e', se = { acts.sound('se_swing_l', 14) } } },
            Shl = { acts.spawn(shells.missile_ctrl, { Delay = 110 }) }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        }, fields))
    end
    local function think_exits(exits)
        local list = {}
        for _, exit in ipairs(exits) do list[#list + 1] = to(exit[2], 'ToAttack', chosen(exit[1])) end
        return list
    end

    return bosses.flow {
        family = 'Em008',
        classes = { ShrinkWithoutSign = 'Em008ActStun' },
        decisions = {},
        ints = { 'AttackType', 'ComboType', 'ComboCount', 'ElementId' },
        bools = { 'IsHuge', 'NoBubble' },
        -- Each edition thinks in a state of its own.
        before_think = { to('huge_think', ENDED, 'IsHuge'), to('dark_think', ENDED, DARK), to('water_think', ENDED, WATER), to('wood_think', ENDED, WOOD) },
        think_exits = think_exits {
            { PUNCH, 'dash' }, { PUNCH_COMBO, 'dash' }, { ROLLING_COMBO, 'dash' }, { PUNCH_ROLLING_MISSILE_COMBO, 'dash' }, { MISSILE_COMBO, 'dash' },
            { ROLLING, 'escape' }, { ROLLING_TWICE, 'roll_twice_s' }, { MISSILE, 'movetocenter' }, { MISSILE_IMMEDIATE, 'missile_immediate' },
            { ROLLING_IMMEDIATE, 'roll_immediate_s' },
        },

        state('BossDemoStart') {
            act('Em008ActBossDemoStart', { motion = { 'roar', se = { acts.sound('se_roar', 22) }, quake = { acts.quake(0.2, 30, { StartFrame = 24 }) } } }),
            to('fw', DONE),
        },
        -- The stage-start barrage of the editions that always rain missiles.
        state('InitMissile') { barrage('Em008ActInitMissile'), to('fw', ENDED) },

        -- Punches.
        dash('dash', 'punch'),
        state('punch') { act('Em008ActAttack', still { motion = punching, ActionType = 'ATTACK', TurnTo = 'TARGET' }), after_punch('dash', 'escape', 'movetocenter') },

        state('wait2') { act('Em008ActWaitBusyEnd'), to('ChangeTurn', ENDED) },

        -- The roll: a run to a free quarter, the arrow held over the players' turns, then the roll on its next turn.
        state('escape') {
            act('Em008ActEscape', still { motions = { { 'fw', keep = true }, 'scuttle' }, physics = { SpeedXZ = 8 }, float1 = 0.5, Timeout = 300 }),
            to('roll_sign_s', ENDED), to('roll_sign_s', TIMEOUT),
        },
        state('roll_sign_s') { act('Em008ActRollSignStart', still { motion = { 'roll_s', se = { acts.sound('se_cast', 0) } } }), to('wood_roll_sign_l', ENDED, WOOD), to('roll_sign_l', ENDED) },
        sign_wait('roll_sign_l', 'Em008ActRollSignLoop', 'roll_atk_s', 'sign_l'),
        sign_wait('wood_roll_sign_l', 'Em008ActRollSignLoop', 'roll_atk_s', 'sign_l'),
        flinch('dm_roll_sign', 'roll_sign_l'),
        flinch('wood_dm_roll_sign', 'wood_roll_sign_l'),
        state('roll_atk_s') { act('Em008ActDefault', still { motions = { 'roll_s', 'roll_l' } }), to('roll_atk_l', ENDED) },
        rolling('roll_atk_l', 'roll_atk_e'),
        state('roll_atk_e') {
            act('Em008ActDefault', still { motions = { { 'roll_e', se = { acts.sound('se_down', 6) } }, 'fw' } }),
            to('roll_twice_s', ENDED, ROLLING_ROLLING), to('dash', ENDED, ROLLING_PUNCH), to('movetocenter', ENDED, ROLLING_MISSILE),
            to('missile_immediate', ENDED, ROLLING_MISSILE_IM), to('ChangeTurn', ENDED),
        },
        -- A roll straight away, without the arrow: the hard crab's, and after the water crab's splash.
        state('roll_immediate_s') { act('Em008ActRollSignStart', still { motion = { 'roll_s', se = { acts.sound('se_cast', 0) } } }), to('roll_atk_l', ENDED) },
        -- The second of two rolls in a row, which no third follows.
        state('roll_twice_s') { act('Em008ActRollSignStart', still { motion = 'roll_s' }), to('roll_twice_l', ENDED) },
        rolling('roll_twice_l', 'roll_twice_e'),
        state('roll_twice_e') {
            act('Em008ActDefault', still { motions = { { 'roll_e', se = { acts.sound('se_down', 6) } }, 'fw' } }),
            to('dash', ENDED, ROLLING_PUNCH), to('movetocenter', ENDED, ROLLING_MISSILE), to('missile_immediate', ENDED, ROLLING_MISSILE_IM), to('ChangeTurn', ENDED),
        },

        -- The missiles: from the middle, a volley built over the players' turns and fired on its next.
        state('movetocenter') {
            act('Em008ActMoveToCenter', { motion = 'scuttle', ActionType = 'MOVE', physics = { SpeedXZ = 6 }, float1 = 0.5, Timeout = 200 }),
            to('missile_sign_s', ENDED), to('missile_sign_s', TIMEOUT),
        },
        state('missile_sign_s') { act('Em008ActDefault', still { motions = { { 'missile_s', se = { acts.sound('se_cast', 0) } }, 'missile_l' } }), to('missile_sign_l', ENDED) },
        sign_wait('missile_sign_l', 'Em008AcMissileSignLoop', 'missile_atk_s', 'missile_l', { Shl = { later(shells.volley) } }),
        flinch('dm_missile_sign', 'missile_sign_l'),
        state('missile_atk_s') { act('Em008ActDefault', still { motions = { 'missile_s', 'missile_e' } }), to('missile_atk_l', ENDED) },
        state('missile_atk_l') { act('Em008ActMissileAtkEnd', still { motion = { 'missile_e', se = { acts.sound('se_swing_l', 30) } }, ActionType = 'ATTACK' }), to('missile_atk_e', DONE) },
        state('missile_atk_e') { act('Em008ActDefault', still { motions = { 'roll_e', 'fw' } }), to('ChangeTurn', ENDED) },
        -- A barrage of signs now, with a punch or a roll after it.
        state('missile_immediate') {
            barrage('Em008ActImmediateMissile'),
            to('dash', ENDED, MISSILE_PUNCH), to('escape', ENDED, MISSILE_ROLLING), to('ChangeTurn', ENDED),
        },

        -- The wood crab: its think, its poison breath after a punch and its mist for who stands close.
        state('wood_think') {
            act('Em008WoodActThink'),
            think_exits {
                { PUNCH, 'dash' }, { PUNCH_COMBO, 'dash' }, { ROLLING_COMBO, 'dash' }, { PUNCH_ROLLING_MISSILE_COMBO, 'dash' }, { MISSILE_COMBO, 'dash' },
                { ROLLING, 'escape' }, { MISSILE, 'poison_breath' }, { MISSILE_IMMEDIATE, 'missile_immediate' }, { POISON_MIST, 'poison_mist' },
            },
        },
        state('poison_breath') {
            act('Em008ActPoisonBreath', still {
                motion = { 'mist', se = { acts.sound('se_bubble', 46) } }, ActionType = 'ATTACK', Shl = { acts.spawn(shells.poison_breath, { Delay = 46 }) },
            }),
            to('ChangeTurn', ENDED),
        },
        state('poison_mist') {
            act('Em008ActPoisonMist', still {
                motions = {
                    { 'missile_s', se = { acts.sound('se_cast', 0) } },
                    { 'missile_l', collision = { body, strike(touch, sphere(radius + 0.6)) }, vfx = { acts.vfx('efp_em008poisoncharge_00', 0) } },
                    { 'mist', collision = { body, strike(mist, sphere(4.2), 20, 30) }, vfx = { acts.burst('efp_em008poisonmist_00', 20) }, se = { acts.sound('se_explosion', 20) } },
                },
                ActionType = 'ATTACK', float0 = 4.2,
            }),
            to('ChangeTurn', ENDED),
        },

        -- The dark crab: its drag punches, its run and a black hole at its target before the roll.
        state('dark_think') {
            act('Em008DarkActThink'),
            think_exits {
                { PUNCH, 'dark_dash' }, { PUNCH_COMBO, 'dark_dash' }, { ROLLING_COMBO, 'dark_dash' }, { PUNCH_ROLLING_MISSILE_COMBO, 'dark_dash' },
                { MISSILE_COMBO, 'dark_dash' }, { ROLLING, 'dark_escape' }, { MISSILE, 'movetocenter' },
            },
        },
        dash('dark_dash', 'dark_punch'),
        state('dark_punch') {
            act('Em008DarkActAttack', still { motion = punching, ActionType = 'ATTACK', TurnTo = 'TARGET', float0 = 14, Shl = { later(shells.dark_punch) } }),
            after_punch('dark_dash', 'dark_escape', 'movetocenter'),
        },
        state('dark_escape') {
            act('Em008ActEscape', still { motions = { { 'fw', keep = true }, 'scuttle' }, physics = { SpeedXZ = 8 }, float1 = 0.5, Timeout = 300 }),
            to('dark_roll_sign_s', ENDED), to('dark_roll_sign_s', TIMEOUT),
        },
        state('dark_roll_sign_s') {
            act('Em008DarkActRollSignStart', still { motion = { 'roll_s', se = { acts.sound('se_cast', 0) } }, Shl = { acts.spawn(shells.black_hole, { Delay = 8 }) } }),
            to('roll_sign_l', DONE),
        },

        -- The water crab: bubbles, the dash to the wall and the splash, water balls and the bubbles sent to the players.
        state('water_think') {
            act('Em008WaterActThink'),
            think_exits {
                { PUNCH, 'dash' }, { PUNCH_COMBO, 'dash' }, { ROLLING, 'escape' }, { BUBBLE_ATTACK, 'bubble_atk' }, { BUBBLE_ROLLING, 'bubble_atk' },
                { SPLASH, 'dash_splash' }, { SPLASH_ROLLING, 'dash_splash' }, { WATER_BALL, 'water_ball_atk' }, { DOUBLE_WATER_BALL, 'water_ball_atk' },
                { REMOTE_BUBBLE, 'remote_bubble' },
            },
        },
        state('bubble_atk') {
            act('Em008WaterActBubbleAttack', still {
                motions = { { 'blow_bubbles', se = { acts.sound('se_bubble', 30) } }, 'fw' }, ActionType = 'ATTACK', Shl = { later(shells.bubble) }, Timeout = SIGN_FRAMES,
            }),
            to('roll_sign_s', ENDED, BUBBLE_THEN_ROLL), to('roll_immediate_s', ENDED, SPLASH_THEN_ROLL), to('ChangeTurn', ENDED), to('ChangeTurn', TIMEOUT),
        },
        state('InitBubble') {
            act('Em008WaterActBubbleAttack', still { motions = { { 'blow_bubbles', se = { acts.sound('se_bubble', 30) } }, 'fw' }, Shl = { later(shells.bubble) }, Timeout = SIGN_FRAMES }),
            to('fw', ENDED), to('fw', TIMEOUT),
        },
        state('dash_splash') {
            act('Em008WaterActDashSplash', { motions = { { 'fw', keep = true }, 'scuttle' }, ActionType = 'MOVE', physics = { SpeedXZ = 8 }, float1 = 0.3, Timeout = 200 }),
            to('splash_atk', ENDED), to('splash_atk', TIMEOUT),
        },
        state('splash_atk') {
            act('Em008WaterActSplashPress', still {
                motions = { { 'splash', se = { acts.sound('se_roar', 10) } }, 'fw' }, ActionType = 'ATTACK', float0 = 110,
                Shl = { acts.spawn(shells.splash, { Delay = 24 }) },
            }),
            to('water_turn', ENDED),
        },
        state('water_turn') {
            act('Em008ActDefault', still { motions = { 'turn_round', 'fw' } }),
            to('roll_immediate_s', ENDED, 'NoBubble', SPLASH_THEN_ROLL), to('ChangeTurn', ENDED, 'NoBubble'), to('bubble_atk', ENDED),
        },
        state('water_ball_atk') {
            act('Em008WaterActWaterBall', still { motion = { 'spit', se = { acts.sound('se_bubble', 14) } }, ActionType = 'ATTACK', TurnTo = 'TARGET', Shl = { acts.spawn(shells.water_ball, { Delay = 16 }) } }),
            to('water_wait3', DONE, TWO_BALLS, 'ComboCount < 2'), to('ChangeTurn', DONE),
        },
        state('water_wait3') { act('Em008ActDefault', still { motions = { 'turn_round', 'fw' } }), to('water_ball_atk', ENDED) },
        state('remote_bubble') {
            act('Em008WaterActRemoteBubble', still { motions = { { 'blow_bubbles', se = { acts.sound('se_bubble', 20) } }, 'fw' }, ActionType = 'ATTACK', float0 = 30 }),
            to('ChangeTurn', ENDED),
        },

        -- The huge crab: a stamp at whatever touched it while it thought, else a volley on the densest group.
        state('huge_think') {
            act('Em008HugeActThink', { motion = { 'fw', keep = true, collision = { body, acts.clip(acts.shape('kantsu_check', sphere(radius + 1.2))) } } }),
            to('huge_attack', 'ToAttack', chosen(HUGE_PUNCH)), to('huge_missile_sign_s', 'ToAttack', chosen(HUGE_MISSILE)),
        },
        state('huge_attack') {
            act('Em008HugeActAttack', still {
                motion = { 'punch', collision = { body, strike(stomp, sphere(2.4, reach), 18, 26) }, se = { acts.sound('se_swing_l', 16) }, quake = { acts.quake(0.3, 16, { StartFrame = 20 }) } },
                ActionType = 'ATTACK', TurnTo = 'TARGET',
            }),
            to('ChangeTurn', ENDED),
        },
        state('huge_missile_sign_s') { act('Em008HugeActMissileSignStart', still { motion = { 'missile_s', se = { acts.sound('se_cast', 0) } } }), to('huge_missile_sign_l', DONE) },
        sign_wait('huge_missile_sign_l', 'Em008HugeActMissileSignLoop', 'huge_missile_atk_s', 'missile_l', { Shl = { later(shells.volley) } }),
        flinch('dm_huge_missile_sign', 'huge_missile_sign_l'),
        state('huge_missile_atk_s') { act('Em008ActDefault', still { motions = { 'missile_s', 'missile_e' } }), to('huge_missile_atk_l', ENDED) },
        state('huge_missile_atk_l') { act('Em008HugeActMissileAttack', still { motion = { 'missile_e', se = { acts.sound('se_swing_l', 30) } }, ActionType = 'ATTACK' }), to('huge_missile_atk_e', DONE) },
        state('huge_missile_atk_e') { act('Em008ActDefault', still { motions = { 'roll_e', 'fw' } }), to('ChangeTurn', ENDED) },

        -- Knocked over mid-roll, it loses its volley.
        state('dm_blow_roll_s') { act('Em008ActBlowRolling', { motion = 'dm_blow_s', ActionType = 'SHRINK' }), to('dm_blow_roll_l', ENDED) },
    }
end
