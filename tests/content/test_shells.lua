-- Shells without effects or sounds, for the tests of the shell framework.
local acts = require('battle.acts')
local flow = require('flow')
local shells = require('battle.shells')

local sting = acts.attack { kind = 'pierce', weight = 's', SkillId = 'JOB001_MOVE_ATTACK', NoCritical = true }

asset('tests/shells/shot.asset', shells.shot { attack = sting, speed = 0.3 })
asset('tests/shells/arrow.asset', shells.arrow { attack = sting, rebounds = 2, frames = 600 })
asset('tests/shells/mover.asset', shells.setup {
    flow.state('Move') { acts.shell_act('ShlActMoveTo', { physics = { SpeedXZ = 0.2 } }), flow.to('Die', 'IsActionEnd') },
    shells.die(),
})

-- A burning-rush fire that lights where it is spawned, for the tests of the trail's limit.
asset('tests/shells/fire.asset', shells.setup({
    flow.state('Wait') { acts.shell_act(nil, { Busy = false }) },
    flow.state('Activate') { acts.shell_act(nil, { Busy = false }) },
    flow.state('Burn') { acts.shell_act(nil, { Busy = false }) },
}, { ClassName = 'ShlBurningRush' }))

-- A shell that stands where it is put.
asset('tests/shells/still.asset', shells.setup { flow.state('Stand') { acts.shell_act(nil, { Busy = false }) } })

-- A fire hydra that washes away shells within 2 and puts out the burns of the allies within 1.5. It keeps the battle
-- busy, for shapes touch only while something is.
asset('tests/shells/hydra.asset', shells.setup {
    flow.state('Stand') {
        acts.shell_act('ShlActFireHydra', {
            float0 = 2, float1 = 0.05, float2 = 5,
            collision = { acts.buff(obj('AttackParam') { SkillId = 'JOB001_MOVE_ATTACK', AttackRate = 0, HitSelf = true, Orientation = 'WIDE' }, acts.sphere(1.5)) },
        }),
    },
})

-- The frame of a thief's plain attack.
asset('tests/shells/thief_frame.asset', shells.setup({ flow.state('Frame') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlSkillCtrlNormalAttackThief' }))

-- The flame of a burn strike, at one and a half times its size.
asset('tests/shells/burn_strike.asset', shells.setup({
    flow.state('Strike') { acts.shell_act(nil, { Busy = false }) },
    bools = { 'IsEffectEnd', 'IsMoveStart' },
}, { ClassName = 'ShlBurnStrike' }))

-- A burn strike's flame that rushes 12 at 0.4, brakes and fades for 10 frames, and lingers 10 more.
asset('tests/shells/burn_rush.asset', shells.setup({
    flow.state('Rush') {
        acts.shell_act('ShlActBurnStrikeMove', { Busy = false, float0 = 12, float1 = 10, physics = { SpeedXZ = 0.4, Friction = 0.05 } }),
        flow.to('Linger', 'IsActionEnd'),
    },
    flow.state('Linger') { acts.shell_act('ShlActBurnStrikeWait', { Busy = false, Timeout = 10 }), flow.to('Die', 'IsActionEnd') },
    shells.die(),
    bools = { 'IsEffectEnd', 'IsMoveStart' },
}, { ClassName = 'ShlBurnStrike' }))

-- A plain enemy shot, and one that dies as it is born.
asset('tests/shells/enemy_shot.asset', shells.enemy_shot { attack = sting, speed = 0.3, end_vfx = 'efp_blast_fire' })
asset('tests/shells/enemy_shot_stillborn.asset', shells.enemy_setup {
    flow.state('Die') { acts.shell_act('ShlActEmCommon', { Busy = false, BodyVfx = { acts.burst('efp_blast_fire', 0, { CreateType = 'NEVER' }) } }) },
})
asset('tests/shells/em016_fire.asset', shells.setup {
    flow.state('Burst') { acts.shell_act('ShlActEm016Fire', { Busy = false }), flow.to('Die', 'IsActionEnd') },
    shells.die(),
})

-- A thunder ball that stands where it is put, for the tests of its chaining.
asset('tests/shells/thunderball_still.asset', shells.enemy_setup({ flow.state('Stand') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlEm012Thunderball' }))

-- A caster's poison cloud, unarmed, for the tests of its cap.
asset('tests/shells/poison_cloud.asset', shells.setup({
    flow.state('Lie') { acts.shell_act('ShlActEm012PoisonMistRetention', { Busy = false, Timeout = 0 }), flow.to('Die', 'IsActionEnd') },
    shells.die(),
}, { ClassName = 'ShlEm012PoisonMistRetention' }))

-- A soul-break mark without its skill around it: it waits for the check's hit and then holds the mark.
asset('tests/shells/soul_break_mark.asset', shells.setup({ flow.state('Mark') { acts.shell_act(nil, { Busy = false }) } }, { ClassName = 'ShlSoulBreak' }))

-- The same mark with its flow: it waits counting hits, then strikes once for each, the last blow its own.
local soul_hit = acts.attack { kind = 'slash', weight = 's', SkillId = 'SOUL_BREAK', AttackName = 'SoulBreakHit' }
local soul_finish = acts.attack { kind = 'slash', weight = 'm', SkillId = 'SOUL_BREAK', AttackName = 'SoulBreakHitFinish' }
asset('tests/shells/soul_break.asset', shells.setup({
    flow.state('Wait') { acts.shell_act('ShlActSoulBreakWait', { Busy = false }), flow.to('Attack', 'IsActionEnd') },
    flow.state('Attack') {
        acts.shell_act('ShlActSoulBreakAttack', {
            CollisionSequencePool = {
                acts.collision { acts.strike(soul_hit, acts.sphere(1.5), 0, 2) },
                acts.collision { acts.strike(soul_finish, acts.sphere(1.5), 0, 2) },
            },
        }),
    },
}, { ClassName = 'ShlSoulBreak' }))

-- The soul break's thrown check, which touches what it meets.
local soul_check = acts.attack { kind = 'slash', weight = 's', SkillId = 'SOUL_BREAK', AttackName = 'SoulBreakCheck' }
asset('tests/shells/soul_break_check.asset', shells.setup({
    flow.state('Fly') { acts.shell_act('ShlActSoulBreakCheckMove', { Busy = false, collision = { acts.strike(soul_check, acts.sphere(1)) } }) },
}, { ClassName = 'ShlSoulBreakCheck' }))

-- A thief's bomb without fuse or blast, that stays stuck where it is attached.
asset('tests/shells/bomb.asset', shells.setup({
    flow.state('Wait') { acts.shell_act(nil, { Busy = false }) },
}, { ClassName = 'ShlBomb', AttachParam = { IsAttached = false, AttachType = 'BOMB' } }))

-- A player's poison cloud that stands still, a shell that water washes away.
asset('tests/shells/splashable_mist.asset', shells.setup({
    flow.state('Lie') { acts.shell_act(nil, { Busy = false }) },
    shells.die(),
}, { ClassName = 'ShlPoisonMist' }))
