-- The eight jobs: their bodies, their flick attacks and their smashes. The graphs are in battle.player_flows.
local acts = require('battle.acts')
local flows = require('battle.player_flows')
local melee = require('battle.melee_skills')
local motions = require('art.motions')
local smash_flow = require('battle.smash_flow')

local BOOTS, BLOWN, SMASH_BASE = 50, 51, 700
local BOOSTED = 1 -- The boosted smash is the job's second.
-- The body that strikes and is struck.
local RADIUS = 0.55

-- `power` and `magic` are the shares of those statistics, in per cent, that a flick attack uses. `reach` is how far the
-- drawn body of the job's broadest bearer stretches from the feet, whichever way it faces, standing or sliding with the
-- longest of the job's weapons in hand: the job keeps that much from the arena's wall, so that a hero rebounds where its
-- body meets the wall and none of it is drawn across. A blade's sweep in mid-swing, and a body blown or lying down, which
-- stretch further, may pass over it: a circle that held those would turn every flick short of the wall.
local jobs = {
    { name = 'fencer', weight = 100, power = 100, knock_down = 10, reach = 1.15 },
    { name = 'knight', weight = 130, power = 95, knock_down = 12, reach = 1.35 },
    { name = 'warrior', weight = 130, power = 120, knock_down = 16, reach = 1.4 },
    { name = 'magician', weight = 80, power = 60, magic = 50, knock_down = 6, reach = 1.3 },
    { name = 'monk', weight = 90, power = 70, magic = 35, knock_down = 8, reach = 1.2 },
    { name = 'archer', weight = 85, power = 90, knock_down = 7, reach = 1.05 },
    { name = 'thief', weight = 80, power = 70, knock_down = 6, reach = 0.95 },
    { name = 'hero', weight = 100, power = 105, knock_down = 10, reach = 1.15 },
}

-- A weapon's element power is magic, so even a job without magic of its own keeps a magic share.
declare_master('skill/normal_skill', {
    model_id = { 'whole', min = 1 }, power_rate = { 'whole', min = 0 }, magic_rate = { 'whole', min = 0 },
    magic_zero = { 'whole', values = { 0, 1 } }, use_wep_element = { 'whole', values = { 0, 1 } }, knock_down_value = { 'whole', min = 0 },
})
local function declare_row(skill, job)
    master_rows('skill/normal_skill', { {
        id = skill, model_id = skill, power_rate = 100 * job.power, magic_rate = 100 * (job.magic or 100),
        magic_zero = job.magic and 0 or 1, use_wep_element = 1, knock_down_value = job.knock_down,
    } })
end

for number, job in ipairs(jobs) do
    local body = { acts.body(RADIUS) }
    local smash = SMASH_BASE + 10 * number
    local own, swing = flows.of(number, body), smash_flow(number, body)
    local set = motions.set('humanoid', merge({ fw = { CollisionSequence = acts.collision(body) } }, swing.motions, own.motions, melee.motions))

    asset(('battle/job/job%03d_01_job_bundle.asset'):format(number), obj('JobBundle') {
        JobSetup = obj('JobSetup', merge({
            ClassName = ('Job%03d'):format(number), FsmFlow = own.main, AnimatorController = set.Controller, MotionBank = { set.List },
            FreezeCollisionSequence = acts.collision(body), PushWeight = job.weight,
            BgCollisionSize = job.reach, BgCollisionOfsZ = 0, UIOffset = 2.1, UIOffsetDown = 1.1,
        }, own.setup)),
    })
    asset(('battle/skill/skill%04d_skill_bundle.asset'):format(number), obj('SkillBundle') {
        SkillInfo = obj('SkillInfo', merge({ Fsm = own.attack }, own.skill)),
    })
    asset(('battle/smash/smash%04d_smash_bundle.asset'):format(smash), obj('SmashBundle') {
        SmashInfo = obj('SmashInfo') { Fsm = swing.flow },
    })
    asset(('battle/smash/smash%04d_smash_bundle.asset'):format(smash + BOOSTED), obj('SmashBundle') {
        SmashInfo = obj('SmashInfo') { Fsm = swing.boosted },
    })
    declare_row(number, job)
    declare_row(smash, job)
    declare_row(smash + BOOSTED, job)
end

declare_row(BOOTS, { power = 100, knock_down = 5 })
declare_row(BLOWN, { power = 100, knock_down = 5 })
