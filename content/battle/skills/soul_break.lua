-- The fencer's Soul Break: a slow soul thrown along the flick marks the first character it touches; the fencer lunges
-- at the marked one, which only it can then strike, and waits while the others act. Each blow the marked one takes
-- leaves a small mark on it, and when the side's turns end the marks burst, once for each blow, up to twenty. With the
-- legendary effect every burst strikes harder.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act, shell_act = flow.state, flow.to, acts.act, acts.shell_act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local SOUL_BREAK = 1017
local DARK = 5
local LEGEND = { bools = { 'Effect1' }, ints = { EffectId1 = SOUL_BREAK * 10 + 1 } }

local function burst(name, hit_rate, finish_rate)
    return state(name) {
        shell_act('ShlActSoulBreakAttack', {
            CollisionSequencePool = {
                acts.collision { acts.strike(jab(SOUL_BREAK, 'dark', hit_rate, { AttackName = 'SoulBreakHit' }), acts.sphere(1.5), 0, 2) },
                acts.collision { acts.strike(blow(SOUL_BREAK, 'dark', 'l', finish_rate, { AttackName = 'SoulBreakHitFinish', HitDir = 'BLOW_SPREAD' }), acts.sphere(1.8), 0, 2) },
            },
        }),
        to('Die', 'IsActionEnd'),
    }
end

local mark = shells.setup(merge({
    state('Wait') { shell_act('ShlActSoulBreakWait', { Busy = false }), to('Burst_lege', 'IsActionEnd', 'Effect1'), to('Burst', 'IsActionEnd') },
    burst('Burst', 12, 60), burst('Burst_lege', 18, 90),
    shells.die(),
}, LEGEND), { ClassName = 'ShlSoulBreak' })

local CHECK_FRAMES = 120
-- The soul flies a metre above the ground, and touches what stands under it.
local check = shells.setup({
    state('Fly') {
        shell_act('ShlActSoulBreakCheckMove', {
            Timeout = CHECK_FRAMES, TurnTo = 'NONE',
            collision = { acts.strike(jab(SOUL_BREAK, 'dark', 10, { AttackName = 'SoulBreakCheck', Range = 'LONG' }), acts.sphere(0.8, { 0, -1, 0 })) },
            ActionVfx = { acts.vfx('efp_soulbreak_07') },
        }),
        to('Die', 'IsTimeout'), to('Die', 'IsHitScr'),
    },
    shells.die { physics = { SpeedXZ = 0 } },
}, { ClassName = 'ShlSoulBreakCheck', BgCollisionSize = 0.4 })

local controller = shells.setup({ state('Idle') { shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = 'ShlSkillCtrlSoulBreak' })
local waiting = motion('charge_l', nil, { keep = true })

-- The lunge covers what the slow soul can reach in the throw's frames.
local LUNGE_SPEED = 0.6
skills.define {
    id = SOUL_BREAK, name = 'ソウルブレイク', description = '魂を投げて敵に印を刻み、\n受けた攻撃の数だけ炸裂させる。', emoji = '👻', element = DARK, mana = 3, power = 260, range = 10,
    effects = { 'efp_soulbreak_01', 'efp_soulbreak_02', 'efp_soulbreak_04', 'efp_soulbreak_07', 'efp_soulbreak_08', 'efp_soulbreak_09' },
    flow = {
        state('Start') {
            act('PlActSoulBreakShl', {
                motion = motion('throw', nil, { se = { acts.sound('se_cast') } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                Shl = { acts.spawn(mark, { CreateType = 'NEVER' }), acts.spawn(check, { CreateType = 'NEVER' }), acts.spawn(controller, { CreateType = 'NEVER' }) },
                Camera = { acts.camera('FocusAll') },
            }),
            to('Strike', 'IsActionEnd'), to('End', 'IsActionAbort'),
        },
        state('Strike') {
            act('PlActSoulBreakAttack', {
                motion = motion('thrust', { acts.strike(blow(SOUL_BREAK, 'dark', 'm', 40, { AttackName = 'SoulBreakAttack', HitDir = 'BLOW_FORWARD' }), acts.capsule(1, 0, 1.4), 4, 22) },
                    { vfx = { acts.vfx('efp_rush_dark', 2) }, se = { acts.sound('se_swing_l', 4) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = LUNGE_SPEED, Friction = 0.02, Reflection = 2 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('Arm', 'IsActionEnd'), to('End', 'IsActionAbort'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = waiting }) },
        state('Footwork') {
            act('PlActSoulBreakFootwork', { motion = waiting, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            to('Execute', 'IsActionEnd'), to('SecondEnd', 'IsActionAbort'),
        },
        state('Execute') {
            act('PlActSoulBreakExecute', {
                motion = motion('raise', nil, { vfx = { acts.vfx('efp_soulbreak_02', 6) }, se = { acts.sound('se_thunder', 30) } }),
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusAll') },
            }),
            to('SecondEnd', 'IsActionEnd'),
        },
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
        standby_class = 'PlActSkillStandbySkill1017',
    },
}
