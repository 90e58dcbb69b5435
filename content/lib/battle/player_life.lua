-- The states of a party member's main flow outside its own turn: entrance, buffs, reactions, death and victory.
--
--   local life = require('battle.player_life') { body = { acts.body(0.5) } }
--   acts.flow({ life.states, state('Footwork') { ..., life.footwork_exits }, ..., triggers = life.triggers, bools = life.bools })
--
-- `life.states` comes first, since it holds the initial state. Any other state may leave by `life.win`.
-- Further options go to battle.reactions.
local acts = require('battle.acts')
local flow = require('flow')
local reactions = require('battle.reactions')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, acts.act

-- The leader's buff is in force already; this only shows it passing to an ally.
local buff_ball = shells.setup {
    state('Fly') { acts.shell_act('ShlActBuffFlicMove', { ActionVfx = { acts.vfx('efp_leaderbuff_01') }, TurnTo = 'NONE' }), to('Die', 'IsActionEnd') },
    shells.die { ActionVfx = { acts.burst('efp_leaderbuff_02') } },
}

return function(options)
    local function pose(motion, fields) return merge({ motion, collision = options.body }, fields) end
    local win = to('Win', 'ToWin')
    local lying = { motion = { 'dead', keep = true, collision = {} }, physics = { Friction = 0.03 }, Busy = false, DamageCollisionOff = true, SyncChangeTurn = 'SYNC_CHANGE_TURN' }

    return {
        win = win,
        resume = options.resume,
        footwork_exits = { win, to('StartBuff', 'ToStartBuff'), to('RaidBuff', 'ToRaidBuff'), to('HealBuff', 'ToHealBuff') },
        bools = reactions.bools,
        triggers = { 'ToWin', 'ToResurrect', 'ToStartBuff', 'ToRaidBuff', 'ToHealBuff' },
        states = {
            state('Init') { act('PlActInit', { physics = { SpeedXZ = 0 }, Busy = false }), to('Die', 'IsDead'), to('Footwork') },

            state('StartBuff') {
                act('PlActStartBuff', {
                    motion = pose('raise', { vfx = { acts.vfx('efp_leaderbuff_00') } }),
                    Shl = { acts.spawn(buff_ball, { CreateType = 'NEVER' }) }, float0 = 30,
                }),
                to('Footwork', 'IsActionEnd'),
            },
            state('RaidBuff') { act('PlActRaidBuff', { motion = pose('raise'), float0 = 20, float1 = 25 }), to('Footwork', 'IsActionEnd') },
            state('HealBuff') { act('PlActHealBuff', { motion = pose('fw', { keep = true }), float0 = 10, float1 = 20 }), to('Footwork', 'IsActionEnd') },

            reactions.states(merge(options, { damage_end = 'PlActDamageEnd', get_up = 'PlActGetUp' })),

            state('Die') { act('PlActDie', lying), win, to('Resurrect', 'ToResurrect'), to('DeadChangeTurn', 'IsActionEnd') },
            state('DeadChangeTurn') { act('ActChangeTurn', lying), to('Die', 'IsActionEnd') },
            state('Resurrect') {
                act('PlActResurrect', { motions = { pose('getup'), pose('fw') }, Busy = false }),
                to('Footwork', 'IsActionEnd'), to('Footwork', 'IsActionAbort'),
            },

            state('Win') { act('PlActWin', { physics = { SpeedXZ = 0 }, Busy = false }) },
        },
    }
end
