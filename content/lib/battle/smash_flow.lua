-- The smashes of a job: smash_flow(job, body) gives the `flow` of its plain smash, the `boosted` flow and the
-- `motions` that they need. Every plain smash is a swing on the spot; boosted, the fencer dashes, the knight charges,
-- the warrior leaps and the archer shoots, and the other jobs swing.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, acts.act

local KINDS = { 'slash', 'pierce', 'slash', 'blunt', 'blunt', 'blunt', 'slash', 'slash' }
local SWING_FRAMES = 26
local LATE_SWING = 5 -- The warrior's swing after its leap starts here, a frame before its blade strikes.

-- By job: the states that bat the target on instead of the swing, the first of them entered, and their motions.
-- Each is given the smash's attack, the character's body and a swing state that starts late.
local job_smashes = {
    -- The fencer dashes straight along the bat direction and cuts through whatever stands in the way.
    [1] = function(attack, body)
        return 'Dash', { smash_dash = { like = 'slash', frames = 24 } }, {
            state('Dash') {
                act('PlActSmash0711', {
                    motion = {
                        'smash_dash', collision = concat(body, { acts.strike(attack, acts.sphere(1.4, 0.4)) }),
                        vfx = { acts.vfx('efp_dash_00'), acts.burst('efp_swing_heavy', 2) },
                        se = { acts.sound('se_smash', 1), acts.voice('pl_vo_atk_02', 1) },
                    },
                    physics = { SpeedXZ = 0.45, Friction = 0.02 }, ActionType = 'ATTACK', SuperArmor = true, Timeout = 24,
                }),
                to('SmashEnd', 'IsTimeout'),
            },
        }
    end,

    -- The knight braces, charges at the target and ends with a lunge.
    [2] = function(attack, body)
        local lance = concat(body, { acts.strike(attack, acts.capsule(0.8, 0.3, 1.8)) })
        return 'Charge', {
            smash_brace = { like = 'dash_s', frames = 8 },
            smash_charge = { like = 'dash_l', frames = 20, loop = true },
            smash_lunge = { like = 'thrust', frames = 28 },
        }, {
            state('Charge') {
                act('PlActSmash0721', {
                    motions = {
                        { 'smash_brace', collision = lance, se = { acts.sound('se_swing_l', 0) } },
                        { 'smash_charge', collision = lance, vfx = { acts.vfx('efp_swing_thrust') } },
                        {
                            'smash_lunge', collision = concat(body, { acts.strike(attack, acts.capsule(1, 0.4, 2.6), 4, 14) }),
                            vfx = { acts.burst('efp_swing_heavy', 4) }, se = { acts.sound('se_smash', 4), acts.voice('pl_vo_atk_02', 4) },
                        },
                    },
                    physics = { SpeedXZ = 0.4 }, ActionType = 'ATTACK', SuperArmor = true, Timeout = 20,
                }),
                to('SmashEnd', 'IsActionEnd'),
            },
        }
    end,

    -- The warrior leaps to where the target stood and swings as soon as it touches it.
    [3] = function(_, body, swing)
        return 'Leap', { smash_leap = { like = 'jump', frames = 30 } }, {
            state('Leap') {
                act('PlActSmash0731', {
                    motion = {
                        'smash_leap', collision = concat(body, { flows.sensor(acts.sphere(0.9, 0.5)) }),
                        vfx = { acts.vfx('efp_dash_00', 9) }, se = { acts.sound('se_swing_l', 9) },
                    },
                    physics = { SpeedXZ = 0.5 }, ActionType = 'ATTACK', SuperArmor = true, Timeout = 18,
                }),
                to('Swing', 'ToAttack'), to('SmashEnd', 'IsActionEnd'),
            },
            swing,
        }
    end,

    -- The archer looses an arrow at where the target will be; the arrow runs the smash.
    [6] = function(attack, body)
        local arrow = shells.arrow {
            class = 'ShlSmashArrow', act = 'ShlActSmashShot', attack = attack, speed = 0.75, radius = 0.45, rebounds = 1, frames = 90,
        }
        return 'Shot', { smash_shot = { like = 'shoot' } }, {
            state('Shot') {
                act('PlActSmash0761', {
                    motion = { 'smash_shot', frame = 11, collision = body, se = { acts.sound('se_swing_s', 11), acts.voice('pl_vo_atk_02', 11) } },
                    physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Shl = { acts.spawn(arrow, { CreateType = 'NEVER' }) },
                }),
                to('SmashEnd', 'IsMotionEnd'),
            },
        }
    end,
}

return function(job, body)
    local function blow(number, reaction, speed, frames)
        return acts.attack {
            kind = KINDS[job], weight = 'l', SkillId = ('JOB%03d_SMASH_%02d'):format(job, number), AttackRate = 120, NoSpin = true,
            AttackName = 'smash', Blow = 1000, BossBlow = 100, BlownReaction = reaction, CustomBlow = { Speed = speed, Time = frames },
        }
    end
    -- A body's second smash sends it faster, and its third into the wall.
    local function attack(number)
        return merge(blow(number, 'BODY_BLOWN', 0.42, 42), {
            AttackParamPool = { blow(number, 'ROLLING_BLOWN', 0.5, 46), blow(number, 'WALL_BLOWN', 0.7, 56) },
        })
    end
    -- A swing; one that follows another move may start at a later `frame`, with its blade already out.
    local function swing(number, frame)
        local motion = {
            'smash01', frame = frame,
            collision = concat(body, { acts.strike(attack(number), acts.sphere(1.5, 0.5), 6, 17) }),
            vfx = { acts.burst('efp_swing_heavy', 7) },
            se = { acts.sound('se_smash', 4), acts.voice('pl_vo_atk_02', 4) },
        }
        return state('Swing') {
            act('PlActSmash', { motions = { motion, 'smash02' }, physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', SuperArmor = true }),
            to('SmashEnd', 'IsMotionEnd'),
        }
    end

    local function graph(first, states)
        return acts.flow {
            triggers = { 'IsMotionEnd', 'IsMotionLoopEnd', 'IsFsmEnd', 'IsFsmAbort', 'ToAttack' }, floats = { 'MotionFrame' }, ints = { 'JobType' },
            state('Root') {},
            state('SubAction') { act('PlActSmashStart'), to(first) },
            states,
            state('SmashEnd') { act('PlActSmashEnd', { motion = { 'fw', collision = body } }), to('End', 'IsActionEnd') },
            state('End') { act('PlActSubFsmEnd') },
        }
    end

    local BOOSTED = 2
    local first, own_motions, own_states = 'Swing', {}, { swing(BOOSTED) }
    if job_smashes[job] then first, own_motions, own_states = job_smashes[job](attack(BOOSTED), body, swing(BOOSTED, LATE_SWING)) end

    return {
        motions = merge({ smash01 = { like = 'slash', frames = SWING_FRAMES }, smash02 = { like = 'slash_back', frames = SWING_FRAMES } }, own_motions),
        flow = graph('Swing', { swing(1) }),
        boosted = graph(first, own_states),
    }
end
