-- The graphs of a party member.
local acts = require('battle.acts')
local flow = require('flow')
local player_life = require('battle.player_life')

local flows = {}

-- Gives the job's `main`, `attack` and `smash` flows; optionally also its own `motions` (for art.motions.set), further
-- fields of its `setup` (JobSetup) and `skill` (SkillInfo), and its `smash_check`. `body` is the clips of its body.
function flows.of(job, body)
    local life = player_life { body = body }
    local function idle() return acts.flow { flow.state('Root') {}, flow.state('Standby') {}, triggers = { 'IsMotionEnd', 'IsMotionLoopEnd' }, floats = { 'MotionFrame' }, ints = { 'SkillPhase' } } end
    return {
        main = acts.flow {
            life.states,
            flow.state('Footwork') { acts.act(nil, { motion = 'fw', Busy = false }), life.footwork_exits },
            bools = concat(life.bools, { 'ToSkillFootwork' }), ints = { 'JobType' }, floats = { 'MotionFrame' },
            triggers = concat(life.triggers, { 'IsMotionEnd', 'IsMotionLoopEnd' }),
        },
        attack = idle(), smash = idle(),
    }
end

return flows
