-- The fencer's June Blade: six blades come down to hover round the fencer. In its later turns they open into a
-- spinning ring whenever it moves or strikes, cutting what they touch up to twenty times an opening. Used again with
-- the blades there, the skill is flicked as a plain move: the fencer dashes at the foe along the flick, the blades
-- trailing, and strikes three times at whoever stands ahead, spending the blades. At level 3 the blades come and are
-- spent in the same turn.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act, shell_act = flow.state, flow.to, acts.act, acts.shell_act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local JUNE_BLADE = 1022
local BLADES = 6

-- The ring's tuning, read by the shell: spin in hundredths of a degree a frame, fold-in frames, open radius and
-- height and folded radius and height in tenths of a metre, and the hits of one opening.
local RING = { 1000, 60, 18, 10, 10, 8, 20 }
local OPEN_REACH = 2.3

local looks = {}
for _ = 1, BLADES do
    looks[#looks + 1] = acts.vfx('efp_juneblade_05', 0, { StopType = 'KEEP' })
    looks[#looks + 1] = acts.vfx('efp_juneblade_04', 0, { StopType = 'KEEP' })
end
local blades = shells.setup({
    state('Appear') { shell_act('ShlActJuneBlade', { Busy = false, TurnTo = 'NONE', ActionVfx = looks, Timeout = 1 }), to('Idle', 'IsTimeout') },
    state('Idle') { shell_act('ShlActJuneBlade', { Busy = false, TurnTo = 'NONE' }), to('Active', 'IsActive') },
    state('Active') {
        shell_act('ShlActJuneBladeActive', {
            TurnTo = 'NONE', SE = { acts.sound('se_swing_m') },
            collision = { acts.strike(jab(JUNE_BLADE, 'slash', 6, { AttackName = 'JuneBladeRing', MultiHit = 10, HitDir = 'BLOW_SPREAD' }), acts.sphere(OPEN_REACH), 0, 9000) },
        }),
        to('Idle', '!IsActive'),
    },
    bools = { 'IsActive' },
}, { ClassName = 'ShlJuneBlade', AttachParam = { IsAttached = true, AttachType = 'JUNE_BLADE' } })

local function summon(name, together)
    return state(name) {
        act('PlActJuneBladeAttach', {
            motion = motion('fw', nil, { keep = true }), bool0 = together, physics = { SpeedXZ = 0 },
            Shl = { acts.spawn(blades, { CreateType = 'NEVER', IntParam = RING }) },
        }),
        to('Move', 'IsActionEnd', 'IsAttachAndAttack'), to('End', 'IsActionEnd'),
    }
end

-- The strikes set off at these speeds, the first scaled by the flick, at frames 0, 16 and 32, and wait from 48.
local STRIKES = { speeds = { 0.35, 0.3, 0.4 }, frames = { 16, 32, 48 } }
local function cut(rate, first, last, reach)
    return acts.strike(jab(JUNE_BLADE, 'slash', rate, { AttackName = 'JuneBladeStrike' }), reach or acts.capsule(1, 0, 1.6), first, last)
end
skills.define {
    id = JUNE_BLADE, name = 'ジューンブレード', description = '六本の剣を呼び寄せて従え、\n放てば三連撃で斬り込む。', emoji = '🗡️', mana = 3, power = 280, range = 12,
    effects = { 'efp_juneblade_04', 'efp_juneblade_05', 'efp_rush_plain' },
    flow = {
        state('Start') { to('Move', 'IsAttached'), to('SummonAndAttack', 'Level >= 3'), to('Summon') },
        state('Summon') {
            act(nil, { motion = motion('raise', nil, { se = { acts.sound('se_cast', 6) } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') } }),
            to('Attach', 'IsMotionEnd'),
        },
        summon('Attach', false), summon('SummonAndAttack', true),
        state('Move') {
            act('PlActJuneBladeMove', {
                motions = { motion('dash_s', nil, { vfx = { acts.vfx('efp_rush_plain') } }), motion('dash_l', nil, { vfx = { acts.vfx('efp_rush_plain') } }) }, int0 = 10,
                physics = { SpeedXZ = 0.5, Friction = 0.01, Reflection = 2 }, Timeout = 40, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60,
                ActionType = 'MOVE', Camera = { acts.camera('FocusBusy') },
            }),
            to('Attack', 'GenerateBlade'), to('Attack', 'IsActionEnd'), to('Attack', 'IsTimeout'),
        },
        state('Attack') {
            act('PlActJuneBladeAttack', {
                motion = motion('june_blade', { cut(30, 0, 12), cut(30, 16, 28), cut(40, 32, 46, acts.sphere(2, 0.8)) }, {
                    vfx = { acts.vfx('efp_swing_slash', 2), acts.vfx('efp_swing_slash', 18), acts.vfx('efp_swing_heavy', 34) },
                    se = { acts.sound('se_swing_m', 2), acts.sound('se_swing_m', 18), acts.sound('se_swing_l', 34) },
                }),
                float0 = STRIKES.speeds[1], float1 = STRIKES.speeds[2], float2 = STRIKES.speeds[3],
                int1 = STRIKES.frames[1], int2 = STRIKES.frames[2], int3 = STRIKES.frames[3],
                physics = { Friction = 0.03, Reflection = 2 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
        standby_class = 'PlActJuneBladeStandby',
        bools = { 'IsAttached' }, triggers = { 'IsAttachAndAttack', 'GenerateBlade' },
    },
}
