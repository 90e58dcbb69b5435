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

-- The states 'Daigourei', 'Daitotsugeki' and 'RedCross' of an ally, which end in its flow's state 'End'.
-- `attack` is the state of the job's own strike, which follows the rally.
function lent.ally_states(ally)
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

        -- Red Cross's partner poses toward the target and waits for the warrior.
        -- TODO(PlActRedCrossMoveSub): the partner's dash through the target and its closing strike
        -- (PlActRedCrossAttackSub) follow the wait, once the warrior's own acts exist.
        state('RedCross') {
            act('PlActRedCrossLoopSub', {
                motions = { { 'charge_s', collision = body }, { 'charge_l', collision = body }, { RUSH_START, collision = body } },
                float3 = 20, TurnTo = 'NONE', physics = { SpeedXZ = 0 },
            }),
            to('End', 'IsActionEnd'),
        },
    }
end

-- A buff shell laid on one ally by the caster's act; its act takes hold of that ally.
function lent.rally_shell(class, skill)
    return shells.setup({
        state('Rally') {
            acts.shell_act(class, {
                collision = { acts.buff(obj('AttackParam') { SkillId = skill, HitSelf = true, Orientation = 'WIDE', NoBuff = true }, acts.sphere(1.5)) },
                Timeout = 4,
            }),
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
