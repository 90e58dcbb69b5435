-- The fields and beams of skills that no character has yet, for their tests.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local HEAL = 5000
local heal = obj('AttackParam') { SkillId = HEAL, HitSelf = true }
local push = acts.attack { kind = 'blunt', weight = 's', SkillId = 'JOB001_MOVE_ATTACK', NoCritical = true }

asset('tests/shells/healing_field.asset', shells.setup({
    flow.state('Heal') {
        acts.shell_act('ShlActHealing', { collision = { acts.buff(heal, acts.sphere(2)) }, Busy = false }),
        flow.to('Shrink', 'IsActionEnd'), flow.to('Cleanse', 'IsActionAbort'),
    },
    flow.state('Cleanse') {
        acts.shell_act('ShlActHealState', { collision = { acts.buff(heal, acts.sphere(2)) }, Busy = false }),
        flow.to('Shrink', 'IsActionEnd'),
    },
    flow.state('Shrink') { acts.shell_act('ShlActHealingDie', { float0 = 0.8, Busy = false }) },
    triggers = { 'IsActionAbort' },
}, { ClassName = 'ShlHealing' }))

local function standing() return acts.shell_act('ShlActSanctuaryWait', { collision = { acts.strike(push, acts.sphere(2)) }, Busy = false }) end
asset('tests/shells/sanctuary.asset', shells.setup({
    flow.state('Spread') {
        acts.shell_act('ShlActSanctuaryMove', { collision = { acts.strike(push, acts.sphere(2)) }, Timeout = 20 }),
        flow.to('Stand', 'IsTimeout'), flow.to('Die', 'IsActionEnd'),
    },
    flow.state('Stand') { standing(), flow.to('Die', 'IsActionEnd') },
    shells.die(),
}, { ClassName = 'ShlSanctuary' }))
asset('tests/shells/standing_sanctuary.asset', shells.setup({
    flow.state('Stand') { standing(), flow.to('Die', 'IsActionEnd') },
    shells.die(),
}, { ClassName = 'ShlSanctuary' }))

-- A beam that measures itself to the wall and runs there.
asset('tests/shells/bakuen_laser.asset', shells.setup {
    flow.state('Start') {
        acts.shell_act('ShlActBakuenLaserStart', { physics = { SpeedXZ = 0.1 }, ActionVfx = { acts.vfx('efp_ball_fire') }, Timeout = 2 }),
        flow.to('Run', 'IsTimeout'),
    },
    flow.state('Run') { acts.shell_act('ShlActBakuenLaserMove', {}), flow.to('Die', 'IsActionEnd') },
    shells.die(),
})

-- Balls that bounce off walls: the magic ball ends at its third wall, the bouncing arrow grows at every one.
local bounce = acts.attack { kind = 'pierce', weight = 's', SkillId = 'JOB001_MOVE_ATTACK', NoCritical = true }
asset('tests/shells/magic_ball.asset', shells.setup {
    flow.state('Fly') {
        acts.shell_act('ShlActMagicBall', { physics = { SpeedXZ = 0.4 }, Timeout = 900 }),
        flow.to('Die', 'IsActionEnd'), flow.to('Die', 'IsTimeout'),
    },
    shells.die(),
})
asset('tests/shells/reflect_arrow.asset', shells.setup {
    flow.state('Fly') {
        acts.shell_act('ShlActReflectArrow', { physics = { SpeedXZ = 0.4 }, int0 = 2, float0 = 0.5, Timeout = 900 }),
        flow.to('Die', 'IsLimit'), flow.to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'IsLimit' },
})

-- The fire arrow of the volley, which waits as a stake and, with its passive, raises two storms.
local burn = acts.attack { kind = 'fire', weight = 's', SkillId = 'JOB001_MOVE_ATTACK', NoCritical = true }
local fire_storm = shells.setup {
    flow.state('Circle') {
        acts.shell_act('ShlActFireArrowStorm', { collision = { acts.strike(burn, acts.sphere(0.8)) }, float0 = 60, float1 = 0.01, float2 = 2.5 }),
        flow.to('Die', 'IsActionEnd'),
    },
    shells.die(),
}
asset('tests/shells/fire_arrow.asset', shells.setup({
    flow.state('Fly') {
        acts.shell_act('ShlActFireArrowMove', { collision = { acts.strike(burn, acts.sphere(0.4)) }, Shl = { acts.spawn(fire_storm, { CreateType = 'NEVER' }) } }),
        flow.to('Wait', 'IsActionEnd'),
    },
    flow.state('Wait') { acts.shell_act('ShlActFireArrowWait', { collision = { acts.strike(burn, acts.sphere(0.4)) }, Busy = false }), flow.to('Die', 'IsActionEnd') },
    shells.die(),
    bools = { 'Effect1' },
}, { ClassName = 'ShlFireArrow' }))
