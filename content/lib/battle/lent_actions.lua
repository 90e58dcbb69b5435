-- An action lent to allies: a skill whose caster sends each ally into a sub action of the ally's own flick flow.
--
-- The ally's side is a few states that every job's flick flow carries, whoever can lend them:
--   require('battle.lent_actions').ally_states { body = body, attack = 'Attack' }
-- The caster's side is a state that places one rally shell on each ally:
--   lent.command('PlActDaigourei', { motion = ..., shell = lent.rally_shell('ShlActDaigourei', 2007) })
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, acts.act

local lent = {}

-- The most allies a caster has: a party of four.
lent.ALLIES = 3
local RUSH_START, RUSH_LOOP = 'dash_s', 'dash_l'
local SONIC_ASSAULT = 3010
local RUSH_EFFECT = 'efp_goreirush_00' -- played by the rushes' code
local RED_CROSS = 3018

-- Red Cross's pieces, which the warrior's states and its partner's share.
local cross = {
    SPEED = 0.5, FRICTION = 0.012, EFFECT = 'efp_redcross_00',
    -- The partner is called a few frames into the warrior's wait, which is 40 frames longer than the partner's.
    PARTNER_WAIT = 56,
}
lent.red_cross = cross
local function cross_blow(rate, weight, name)
    return acts.attack { kind = 'slash', weight = weight, SkillId = RED_CROSS, AttackRate = rate, AttackName = name, HitDir = 'BLOW_SPREAD' }
end
-- The blow on the target, and the one on whatever else stands in the way; the dashes' code tells them by name.
local target_blow, way_blow = cross_blow(100, 'l', 'skill3018_target1'), cross_blow(40, 'm', 'skill3018_nottarget')
local function on_the_way() return acts.strike(way_blow, acts.sphere(0.9, 0.3)) end
-- The approach reports the target to the dash, which then takes up its pool's first entry.
cross.approach = {
    acts.strike(obj('AttackParam') { HitCheck = true, MultiHit = -1, AttackRate = 0 }, acts.capsule(0.6, 0.2, 0.9)), on_the_way(),
}
-- The shapes after meeting the target, and after striking it.
function cross.pool(body)
    return {
        acts.collision(concat(body, { acts.strike(target_blow, acts.sphere(1.1, 0.3)), on_the_way() })),
        acts.collision(concat(body, { on_the_way() })),
    }
end
function cross.waiting(body)
    return { { 'charge_s', collision = body }, { 'charge_l', collision = body }, { RUSH_START, collision = body } }
end
-- A cut, a spin that runs on until the character rests, and a finish.
function cross.closing(body)
    local cut = cross_blow(30, 'm')
    return {
        { 'slash', collision = concat(body, { acts.strike(cut, acts.sphere(1.5, 0.6), 6, 14) }), se = { acts.sound('se_swing_m', 6) } },
        { 'spin_l', collision = body }, { 'dash_e', collision = body },
    }
end
-- A cut that lands on the target once, a spin and a finishing smash.
function cross.strike(body)
    return {
        { 'slash', collision = concat(body, { acts.strike(target_blow, acts.sphere(1.6, 0.6), 6, 14) }), vfx = { acts.vfx('efp_swing_slash', 6) }, se = { acts.sound('se_swing_l', 6) } },
        { 'spin_l', collision = body }, { 'smash', collision = body },
    }
end

-- The states 'Daigourei', 'Daitotsugeki' and 'RedCross' of an ally, which end in its flow's state 'End'.
-- `attack` is the state of the job's own strike, which follows the rally.
local ALLY = require('fields').optional { body = { 'list', optional = false }, attack = { 'text', optional = false } }
function lent.ally_states(ally)
    need('the lent states of an ally', ally, ALLY, 'lent.ally_states')
    local body = ally.body
    local thrust = acts.attack { kind = 'pierce', weight = 'm', SkillId = SONIC_ASSAULT, AttackRate = 100, HitDir = 'BLOW_FORWARD' }
    -- Reports the target that the rush meets, which hands over to the thrust; blows alone never report it.
    local meeting = acts.strike(obj('AttackParam') { HitCheck = true, MultiHit = -1, AttackRate = 0, Orientation = 'WIDE' }, acts.sphere(0.9, 0.5))
    return {
        -- The rally: a rush to the point beside the caster, then the job's strike toward it.
        state('Daigourei') {
            act('PlActDaigoureiDash', {
                motions = { { RUSH_START, collision = body }, { RUSH_LOOP, collision = body }, { 'fw', collision = body } },
                TurnTo = 'NONE', ActionType = 'ATTACK', VfxPool = { RUSH_EFFECT },
            }),
            to(ally.attack, 'ToAttack'), to('End', 'IsActionEnd'),
        },

        -- The great charge: a rush at the caster's target, and a thrust with the caster's skill.
        state('Daitotsugeki') {
            act('PlActDaitotsugekiDash', {
                motions = { { RUSH_START, collision = concat(body, { acts.strike(thrust, acts.sphere(0.9, 0.5)), meeting }) }, { RUSH_LOOP } },
                TurnTo = 'VELOCITY', ActionType = 'ATTACK', VfxPool = { RUSH_EFFECT },
            }),
            to('DaitotsugekiAttack', 'ToAttack'), to('End', 'IsActionEnd'),
        },
        state('DaitotsugekiAttack') {
            act('PlActDaitotsugekiAttackSub', {
                motion = { 'thrust', collision = concat(body, { acts.strike(thrust, acts.capsule(0.8, 0.3, 1.8), 8, 18) }) },
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
            }),
            to('End', 'IsMotionEnd'),
        },

        -- Red Cross's partner poses toward the target and waits for the warrior, then runs through the target across
        -- the warrior's line and closes with a strike of its own.
        state('RedCross') {
            act('PlActRedCrossLoopSub', { motions = cross.waiting(body), float3 = cross.PARTNER_WAIT, TurnTo = 'NONE', physics = { SpeedXZ = 0 } }),
            to('RedCrossMove', 'IsActionEnd'),
        },
        state('RedCrossMove') {
            act('PlActRedCrossMoveSub', {
                motion = { RUSH_LOOP, collision = concat(body, cross.approach), vfx = { acts.vfx(cross.EFFECT) } },
                CollisionSequencePool = cross.pool(body), physics = { SpeedXZ = cross.SPEED, Friction = cross.FRICTION },
                TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK',
            }),
            to('RedCrossAttack', 'IsActionEnd'),
        },
        state('RedCrossAttack') {
            act('PlActRedCrossAttackSub', { motions = cross.closing(body), physics = { Friction = 0.04 }, ActionType = 'ATTACK' }),
            to('End', 'IsActionEnd'), to('End', 'IsActionAbort'),
        },
    }
end

-- A buff shell laid on one ally by the caster's act; its act takes hold of that ally. `fields` go to the act's record.
function lent.rally_shell(class, skill, fields)
    return shells.setup({
        state('Rally') {
            acts.shell_act(class, merge({
                collision = { acts.buff(obj('AttackParam') { SkillId = skill, HitSelf = true, Orientation = 'WIDE', NoBuff = true }, acts.sphere(1.5)) },
                Timeout = 4,
            }, fields)),
            to('Die', 'IsHit'), to('Die', 'IsTimeout'),
        },
        shells.die(),
    })
end

-- The spawns of one rally shell for each ally; the first int of each is the ally's place in the caster's list.
function lent.rally(shell, delay)
    local spawns = {}
    for index = 0, lent.ALLIES - 1 do
        table.insert(spawns, acts.spawn(shell, { Delay = delay, IntParam = { index }, TurnTo = 'NONE' }))
    end
    return spawns
end

return lent
