-- The smash of a job: smash_flow(job, body) gives its `flow` and the `motions` that it needs.
local acts = require('battle.acts')
local flow = require('flow')

local state, to, act = flow.state, flow.to, acts.act

local KINDS = { 'slash', 'pierce', 'slash', 'blunt', 'blunt', 'blunt', 'slash', 'slash' }
local SWING_FRAMES = 26

return function(job, body)
    local function blow(reaction, speed, frames)
        return acts.attack {
            kind = KINDS[job], weight = 'l', SkillId = ('JOB%03d_SMASH_01'):format(job), AttackRate = 120, NoSpin = true,
            AttackName = 'smash', Blow = 1000, BossBlow = 100, BlownReaction = reaction, CustomBlow = { Speed = speed, Time = frames },
        }
    end
    -- A body's second smash sends it faster, and its third into the wall.
    local attack = merge(blow('BODY_BLOWN', 0.42, 42), {
        AttackParamPool = { blow('ROLLING_BLOWN', 0.5, 46), blow('WALL_BLOWN', 0.7, 56) },
    })
    local swing = {
        'smash01',
        collision = concat(body, { acts.strike(attack, acts.sphere(1.5, 0.5), 6, 17) }),
        vfx = { acts.burst('efp_swing_heavy', 7) },
        se = { acts.sound('se_smash', 4), acts.voice('pl_vo_atk_02', 4) },
    }

    return {
        motions = { smash01 = { like = 'slash', frames = SWING_FRAMES }, smash02 = { like = 'slash_back', frames = SWING_FRAMES } },
        flow = acts.flow {
            triggers = { 'IsMotionEnd', 'IsMotionLoopEnd', 'IsFsmEnd', 'IsFsmAbort' }, floats = { 'MotionFrame' }, ints = { 'JobType' },
            state('Root') {},
            state('SubAction') { act('PlActSmashStart'), to('Swing') },
            state('Swing') {
                act('PlActSmash', { motions = { swing, 'smash02' }, physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', SuperArmor = true }),
                to('SmashEnd', 'IsMotionEnd'),
            },
            state('SmashEnd') { act('PlActSmashEnd', { motion = { 'fw', collision = body } }), to('End', 'IsActionEnd') },
            state('End') { act('PlActSubFsmEnd') },
        },
    }
end
