-- The archer's rains and the skills that wait through the others' turns: Burst Rain's rows, Black Rain's slowed world,
-- Thunder Break's bolt and Counter Arrow's leap.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')
local flows = require('battle.player_flows')

local state, to, act, shell_act = flow.state, flow.to, acts.act, acts.shell_act
local blow, motion = melee.blow, melee.motion

local THUNDER_BREAK, BURST_RAIN, BLACK_RAIN, COUNTER_ARROW = 6010, 6016, 6017, 6018
local LIGHT, DARK = 4, 5
local RELEASE = 13

-- Burst Rain -----------------------------------------------------------------------------------------------------------

-- The rows come in from behind the arena and sweep across it along the flick; each arrow bursts on the first unit
-- on the ground, or flying boss, in its way, and a burning one bursts into flame with it.
local ROW_STEPS, ROWS = 4, 2
local function rain_burst(kind, rate, vfx)
    return shell_act(nil, {
        physics = { SpeedXZ = 0 }, Timeout = 4, ActionVfx = { acts.burst(vfx) }, SE = { acts.sound('hit_arrow_wall_02') },
        collision = { acts.strike(blow(BURST_RAIN, kind, 's', rate, { Range = 'LONG', HitStopTimer = 1, Blow = 20, HitDir = 'BLOW_SPREAD' }), acts.sphere(1.2), 0, 2) },
    })
end
local rain_arrow = shells.setup({
    state('Fly') {
        shell_act('ShlActBurstRainMove', {
            physics = { SpeedXZ = 0.55 }, Timeout = 60,
            collision = { acts.strike(obj('AttackParam') { HitCheck = true, MultiHit = -1, AttackRate = 0, Orientation = 'WIDE' }, acts.sphere(0.4)) },
            ActionVfx = { acts.vfx('efp_flyingarrow_00') },
        }),
        to('BurnBurst', 'ToAttack', 'IsBurningHit'), to('Burst', 'ToAttack'), to('Die', 'IsTimeout'),
    },
    state('Burst') { rain_burst('pierce', 12, 'efp_blast_light'), to('Die', 'IsTimeout') },
    state('BurnBurst') { rain_burst('fire', 18, 'efp_blast_fire'), to('Die', 'IsTimeout') },
    state('Die') { shell_act('ShlActBurstRainDie', { Busy = false }) },
    bools = { 'ToAttack', 'IsBurningHit' },
}, { ClassName = 'ShlBurstRain', BgCollisionSize = 0.4 })
skills.define {
    id = BURST_RAIN, name = 'バーストレイン', description = 'フリックした方向へ\n矢の雨を何列も降らせる。', emoji = '☔', mana = 3, power = 260, range = 20,
    flow = {
        state('Start') {
            act('PlActSkillBurstRain', {
                motion = motion('shoot_up', nil, { se = { acts.sound('se_swing_l', RELEASE), acts.sound('se_arrow', RELEASE) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                int0 = ROW_STEPS, int1 = ROWS, float0 = 0.05, float1 = 0.35, float2 = 1.4,
                Shl = { acts.spawn(rain_arrow, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Finish', 'IsActionEnd'),
        },
        state('Finish') { act(nil, { motion = motion('fw', nil, { keep = true }), Timeout = 40 }), to('End', 'IsTimeout') },
    },
}

-- Black Rain -----------------------------------------------------------------------------------------------------------

-- The dash only marks its target; the archer then leaps, the world slows down, and the rain falls around the target.
local SLOW_FRAMES = 90
-- Each rain shell rises above the archer, circles while it aims at the target, dives onto it and bursts; the burst's
-- blade strikes the target before anyone else.
local function rain_blow(weight, rate) return blow(BLACK_RAIN, 'dark', weight, rate, { Range = 'LONG', HitStopTimer = 1, HitDir = 'BLOW_SPREAD' }) end
local rain_blade = shells.setup({
    state('Strike') {
        shell_act('ShlActBlackRainAttackMove', { collision = { acts.strike(rain_blow('s', 10), acts.sphere(1.2), 0, 4) }, Timeout = 6, TurnTo = 'NONE' }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})
local rain = shells.setup({
    state('Circle') {
        shell_act('ShlActBlackRainInit', { float0 = 0.03, float1 = 0.003, float3 = 0.4, Timeout = 24, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_ball_dark') } }),
        to('Dive', 'IsTimeout'),
    },
    state('Dive') {
        shell_act('ShlActBlackRainMove', { float0 = 0.05, float1 = 0.004, float2 = 2, float3 = 0.4, Timeout = 120, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_ball_dark') } }),
        to('Land', 'IsActionEnd'), to('Land', 'IsTimeout'),
    },
    state('Land') {
        shell_act('ShlActBlackRainLand', {
            physics = { SpeedXZ = 0 }, Timeout = 8, TurnTo = 'NONE', SE = { acts.sound('hit_arrow_wall_02') },
            CollisionSequencePool = map({ rain_blow('s', 12), rain_blow('m', 16), rain_blow('m', 16), rain_blow('l', 20) }, function(attack)
                return acts.collision { acts.strike(attack, acts.sphere(1.1), 0, 3) }
            end),
            Shl = { acts.spawn(rain_blade, { TurnTo = 'NONE' }) },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'Effect1' }, ints = { EffectId1 = BLACK_RAIN * 10 + 1 },
}, { ClassName = 'ShlBlackRain' })
local RAINS = 6
local drops = {}
for index = 1, RAINS do
    local angle = 2 * math.pi * index / RAINS
    drops[index] = acts.spawn(rain, { Delay = 30 + 3 * index, Position = { 1.5 * math.cos(angle), 0, 1.5 * math.sin(angle) }, TurnTo = 'NONE' })
end
local sensor = flows.sensor(acts.capsule(0.6, 0.2, 0.7))
skills.define {
    id = BLACK_RAIN, name = 'ブラックレイン', description = '駆け寄った敵の上へ跳び、\n時をゆがめて黒い矢の雨を降らせる。', emoji = '🌑', element = DARK, mana = 3, power = 280, range = 14,
    -- The rain itself, and the burst of each drop by the skill's level, or in its legendary form.
    effects = { 'efp_blackrain_04', 'efp_javelinthrow_03', 'efp_javelinthrow_05', 'efp_javelinthrow_06' },
    flow = {
        state('Start') {
            act('PlActBlackRain', {
                motions = { motion('dash_s', { sensor }), motion('dash_l', { sensor }) },
                physics = { SpeedXZ = 0.45, Friction = 0.001, Reflection = 2 }, Timeout = 40,
                TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActBlackRainAttack', {
                motion = motion('black_rain', nil, { vfx = { acts.vfx('efp_cast_dark'), acts.burst('efp_em025_pool_dark', 30) }, se = { acts.sound('se_swing_l', 30) } }),
                TurnTo = 'TARGET', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', float0 = 0.25, int0 = SLOW_FRAMES,
                Shl = drops, Camera = { acts.camera('FocusAll') }, BgColor = { { In = 10, Keep = 50, Out = 20 } },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
    },
}

-- Counter Arrow --------------------------------------------------------------------------------------------------------

-- The stance waits through the enemies' turns; a blow of the kinds it counters is dodged with a leap aside, and the
-- arrow answers the attacker.
local controller = shells.setup({ state('Idle') { shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = 'ShlSkillCtrlCounterArrow' })
local counter_shot = shells.setup({
    state('Fly') {
        shell_act('ShlActCounterArrow', {
            physics = { SpeedXZ = 0.8 }, Timeout = 120, int0 = 0,
            collision = { acts.strike(blow(COUNTER_ARROW, 'pierce', 'l', 100, { Range = 'LONG', VfxArrowStick = true }), acts.sphere(0.5)) },
            ActionVfx = { acts.vfx('efp_counterarrow_00'), acts.vfx('efp_hit_25', nil, { CreateType = 'NEVER' }) }, SE = { acts.sound('se_arrow') },
        }),
        to('Die', 'IsHit'), to('Die', 'IsLimit'), to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlCounterArrow', BgCollisionSize = 0.5 })
local function counter_tuning(turns)
    return obj('CounterArrowAdjustParam') {
        AvoidStartFrame = 6, AvoidVelocity = 0.3, AvoidFriction = 0.02, LandingFrame = 26, LandingVelocity = 0.08, LandingFriction = 0.05,
        Turn = turns, IsCounterCloseRange = true, IsCounterLongRange = true, IsCounterMagic = false,
    }
end
local held = motion('aim_l', nil, { keep = true })
skills.define {
    id = COUNTER_ARROW, name = 'カウンターアロー', description = '身構えて敵の攻撃を待ち、\n跳んでかわして矢を射返す。', emoji = '🛡', mana = 2, power = 300, range = 6, defensive = true,
    adjust = counter_tuning(2), effects = { 'efp_counterarrow_00', 'efp_hit_25' },
    flow = {
        standby_class = 'PlActCounterArrowStandby', standby = { Shl = { acts.spawn(controller) } },
        state('Start') {
            act(nil, { motion = motion('charge_s', nil, { se = { acts.sound('se_cast') } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 } }),
            to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = held }) },
        state('Footwork') {
            act('PlActCounterArrowFootwork', { motion = held, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            to('Answer', 'IsActionEnd'),
        },
        state('Answer') {
            act('PlActCounterArrow', {
                motion = motion('Counterarrow_atk_r'), ActionType = 'ATTACK', SuperArmor = true, physics = { SpeedXZ = 0 },
                Shl = { acts.spawn(counter_shot, { Delay = 14, TurnTo = 'NONE', Position = { 0, 0, 0.5 } }) }, Camera = { acts.camera('FocusUnit') },
            }),
            to('SecondEnd', 'IsMotionEnd'),
        },
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
    },
}

-- Thunder Break --------------------------------------------------------------------------------------------------------

-- A bolt lobbed high from the left hand sticks to whoever it comes down on, or stands in the ground, while the others
-- take their turns; when the party's turn ends, a thunder falls on it. With the legendary effect, each ally who
-- strikes the marked enemy calls down a small thunder on it, once a turn.
local THROW_FRAME = 55
local bolt_blow = blow(THUNDER_BREAK, 'light', 'm', 40, { Range = 'LONG', StunValue = 30, HitDir = 'BLOW_SPREAD' })
local mini_thunder = shells.blast {
    attack = blow(THUNDER_BREAK, 'light', 's', 25, { Range = 'LONG', HitDir = 'BLOW_SPREAD' }), radius = 1.2, vfx = 'efp_thunderbreak_01', sound = 'se_thunder',
}
local fall = shells.blast {
    act = 'ShlActThunderBreakDrop', attack = blow(THUNDER_BREAK, 'light', 'l', 100, { Range = 'LONG', StunValue = 40, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }),
    radius = 2.4, vfx = 'efp_groundthunder_00', sound = 'se_thunder', quake = acts.quake(0.2, 16), first = 4, last = 10,
}
local function stuck(name)
    return state(name) {
        shell_act('ShlActThunderBreakStick', { Busy = false, TurnTo = 'NONE', Shl = { acts.spawn(mini_thunder, { CreateType = 'NEVER' }) } }),
        to('Drop', 'IsActionEnd'),
    }
end
local bolt = shells.setup({
    state('Move') {
        shell_act('ShlActThunderBreakMove', {
            float0 = 0.3, Timeout = 240, TurnTo = 'NONE', CollisionSequencePool = { acts.collision { acts.strike(bolt_blow, acts.sphere(0.8)) } },
            SE = { acts.sound('se_cast') },
        }),
        to('Stick', 'IsHit'), to('Ground1', 'IsActionEnd'), to('Ground1', 'IsTimeout'),
    },
    stuck('Stick'), stuck('Ground1'), stuck('Ground2'),
    state('Drop') { shell_act(nil, { physics = { SpeedXZ = 0 }, Shl = { acts.spawn(fall, { TurnTo = 'NONE' }) }, Timeout = 120 }), to('Fade', 'IsActionEnd'), to('Fade', 'IsTimeout') },
    state('Fade') { shell_act('ShlActThunderBreakDie', { Timeout = 2 }), to('Die', 'IsTimeout') },
    shells.die(),
    bools = { 'Effect1' }, ints = { EffectId1 = THUNDER_BREAK * 10 + 1 },
}, { ClassName = 'ShlThunderBreak', BgCollisionSize = 0.4 })
local thunder_controller = shells.setup({ state('Idle') { shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = 'ShlSkillCtrlThunderBreak' })
local waiting = motion('charge_l', nil, { keep = true })
skills.define {
    id = THUNDER_BREAK, name = 'サンダーブレイク', description = '雷の矢を山なりに射こみ、\n味方の番が終わると雷を落とす。', emoji = '🌩️', element = LIGHT, mana = 3, power = 300, range = 8,
    effects = { 'efp_thunderbreak_00', 'efp_thunderbreak_01', 'efp_thunderbreak_02', 'efp_thunderbreak_07', 'efp_thunderbreak_08', 'efp_groundthunder_00' },
    flow = {
        state('Start') {
            act('PlActThunderBreak', {
                motions = { motion('charge_l', nil, { vfx = { acts.vfx('efp_thunderbreak_07') }, se = { acts.sound('se_cast') } }), motion('throw') },
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Timeout = THROW_FRAME + 36,
                Shl = { acts.spawn(bolt, { Delay = THROW_FRAME + 6 }), acts.spawn(thunder_controller, { Delay = THROW_FRAME + 8 }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Arm', 'IsTimeout'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = waiting }) },
        state('Footwork') {
            act('PlActThunderBreakFootwork', { motion = waiting, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            to('Drop', 'IsActionEnd'),
        },
        state('Drop') {
            act('PlActThunderBreakDrop', { motion = motion('raise'), physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusAll') } }),
            to('SecondEnd', 'IsMotionEnd'),
        },
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
    },
}
