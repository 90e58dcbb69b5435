-- The knight's lance dashes and spins: Slaster, Spinning Fang and Lunatic Thrust.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local SLASTER, SPINNING_FANG, LUNATIC_THRUST, JAVELIN_THROW, COLD_RAIN, DEADLY_DIVE = 2000, 2001, 2012, 2011, 2023, 2005
local GIGA_SPIRAL, SHINING_STAGE = 2017, 2016
local WATER = 2

local function by_level(set_of)
    local levels = {}
    for level = 1, 4 do levels['Lv' .. level] = set_of(level) end
    return levels
end

-- Slaster: the knight sets its lance, charges along the flick and throws aside whom it passes; a sweep closes it.
-- A stage object takes the pool's blow, which the legendary lance does not turn into a weakening.
local charge = blow(SLASTER, 'pierce', 'l', 100, { AttackParamPool = { blow(SLASTER, 'pierce', 'l', 100) } })
local charge_reach = acts.strike(charge, acts.capsule(0.8, 0.2, 1.6))
skills.define {
    id = SLASTER, name = 'スラスター', description = '槍を構えて突進し、\nふれた敵を横へはじき飛ばす。', emoji = '🐎', mana = 2, power = 170, range = 14,
    effects = { 'efp_lnc01_01', 'efp_dash_00' },
    adjust = obj('SlasterAdjustParam')(by_level(function(level) return { DamageDownRate = 15 + 5 * level, Turn = 2 } end)),
    flow = {
        state('Start') {
            act('PlActSlasterMove', {
                motions = { motion('dash_s', { charge_reach }), motion('dash_l', { charge_reach }), motion('dash_e', { charge_reach }) },
                physics = { SpeedXZ = 0.45, Friction = 0.001 }, Timeout = 40, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                Camera = { acts.camera('FocusBusy') },
            }),
            to('Close', 'IsActionEnd'),
        },
        state('Close') {
            act('PlActSlasterEnd', {
                motion = motion('slash', { acts.strike(charge, acts.sphere(1.8, 0.8), 8, 16) }, {
                    vfx = { acts.vfx('efp_swing_thrust', 8) }, se = { acts.sound('se_swing_l', 8) },
                }),
                ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Spinning Fang: the knight glides toward a point along the flick, its lance whirling about it; the legendary whirl
-- drinks half of what it deals.
local fang = function(first, last, attack) return acts.strike(attack, acts.sphere(1.7), first, last) end
skills.define {
    id = SPINNING_FANG, name = '回転撃', description = '槍を振り回しながら進み、\nまわりの敵をまとめて斬る。', emoji = '🌀', mana = 2, power = 150, range = 7,
    effects = { 'efp_kaitengeki_00', 'efp_fangdrain_00', 'efp_drain_00' },
    flow = {
        state('Start') {
            act('PlActKaitenGekiStart', {
                motion = motion('fang_spin', {
                    fang(6, 14, jab(SPINNING_FANG, 'slash', 30)), fang(18, 26, jab(SPINNING_FANG, 'slash', 30)),
                    fang(30, 40, blow(SPINNING_FANG, 'slash', 'm', 40, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })),
                }, { vfx = { acts.vfx('efp_kaitengeki_00', 2) }, se = { acts.sound('se_swing_l', 6), acts.sound('se_swing_l', 18), acts.sound('se_swing_l', 30) } }),
                float0 = 5, float1 = 30, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Lunatic Thrust: a lunging thrust that holds its victim where it stands, and then raises an aura; whom the aura touches
-- turns on the knight once it stands again, for the turns of the skill's level.
local AURA_FRAME = 24
local aura = shells.setup({
    state('Wait') {
        acts.shell_act('ShlActLunaticThrustWait', {
            collision = { acts.strike(blow(LUNATIC_THRUST, 'blunt', 's', 20, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(4), 0, 6) },
            ActionVfx = { acts.burst('efp_lunaticaura_00') },
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlLunaticThrustAura' })
skills.define {
    id = LUNATIC_THRUST, name = 'ルナティックスラスト', description = '鋭く突きこみ、\nまわりの敵の注意を自分に引きつける。', emoji = '🌙', mana = 2, power = 190, range = 6,
    effects = { 'efp_lunaticaura_00' },
    -- The taunt's turns; the row lays no effect of its own, since the aura's wait gives the taunt.
    row = function(_, level) return { effect_turn = 1 + level } end,
    flow = {
        state('Start') {
            act('PlActLunaticThrustAttack', {
                motion = motion('lunatic_thrust', { acts.strike(jab(LUNATIC_THRUST, 'pierce', 100), acts.capsule(0.9, 0.2, 2.2), 10, 20) }, {
                    vfx = { acts.vfx('efp_swing_thrust', 10) }, se = { acts.sound('se_swing_l', 10), acts.voice('pl_vo_atk_02', AURA_FRAME) },
                }),
                float0 = AURA_FRAME, physics = { SpeedXZ = 0.3, Friction = 0.012 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                Shl = { acts.spawn(aura, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Javelin Throw: the knight hurls its javelin high, and it falls along a straight line onto the point that the flick's
-- strength sets (or onto the enemy nearest the flick with angle assist). It strikes only as it comes down; its impact
-- reaches wider from level 3, and wider still when legendary.
local JAVELIN_AHEAD, THROW_FRAME = 0.6, 14
local function impact(radius, rate)
    return acts.collision { acts.strike(blow(JAVELIN_THROW, 'pierce', 'l', rate, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(radius), 0, 6) }
end
local javelin = shells.setup({
    state('Init') { acts.shell_act('ShlActJavelinThrowInit', { float3 = JAVELIN_AHEAD, Timeout = 2 }), to('Move', 'IsTimeout') },
    state('Move') {
        acts.shell_act('ShlActJavelinThrowMove', {
            collision = { acts.strike(blow(JAVELIN_THROW, 'pierce', 'm', 60), acts.capsule(0.35, 0, 1.2)) },
            float0 = 0.04, float1 = 0.01, float2 = 2, float3 = JAVELIN_AHEAD, SE = { acts.sound('se_swing_l', 0) },
        }),
        to('Land', 'IsActionEnd'),
    },
    state('Land') {
        acts.shell_act('ShlActJavelinThrowLand', {
            CollisionSequencePool = { impact(1.6, 100), impact(2.4, 120), impact(2.2, 100), impact(3, 120) },
            SE = { acts.sound('hit_pierce_l', 0) }, Timeout = 14,
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'Effect1' }, ints = { EffectId1 = JAVELIN_THROW * 10 + 1 },
}, { ClassName = 'ShlJavelinThrow' })
skills.define {
    id = JAVELIN_THROW, name = 'ジャベリンスロー', description = '槍を高く投げ上げ、\n狙った場所に落として突き刺す。', emoji = '🎯', mana = 2, power = 210, range = 6,
    effects = { 'efp_javelinthrow_02', 'efp_javelinthrow_03', 'efp_javelinthrow_05', 'efp_javelinthrow_06' },
    flow = {
        state('Start') {
            act(nil, {
                motion = motion('throw', nil, { se = { acts.sound('se_swing_l', THROW_FRAME), acts.voice('pl_vo_atk_02', THROW_FRAME) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                Shl = { acts.spawn(javelin, { Delay = THROW_FRAME, Joint = 'R_Weapon' }) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Cold Rain: the knight hurls an ice lance ahead, and a rain of ice falls in front of it, one more row each wave, as far
-- as the wall ahead allows. The more often one cast's drops strike the same enemy, the harder they strike: from the
-- 21st hit the pool's first attack, from the 41st its second.
local by_act = { CreateType = 'NEVER' }
local RELEASE_FRAME = 16
local function ice(rate, weight) return blow(COLD_RAIN, 'water', weight or 's', rate, { Blow = 0, NoSmash = true }) end
local drop = shells.setup({
    -- The rain staggers its drops by the time-out that it gives each; this state keeps it.
    state('Wait') { acts.shell_act(nil, { Timeout = 0 }), to('Fall', 'IsTimeout') },
    state('Fall') {
        acts.shell_act('ShlActColdRainDrop', {
            physics = { SpeedY = 0.12, Acceleration = 0.02 },
            collision = { acts.strike(merge(ice(12), { AttackParamPool = { ice(18, 'm'), ice(26, 'm') } }), acts.sphere(0.55)) },
            ActionVfx = { acts.vfx('efp_coldrain_01', 0, by_act) },
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die { ActionVfx = { acts.burst('efp_coldrain_02') } },
})
local rain = shells.setup({
    state('Rain') {
        acts.shell_act('ShlActColdRainAttack', {
            int0 = 5, int1 = 3, int2 = 6, float1 = 6, float2 = 6, float3 = 0.3, Timeout = 72,
            Shl = { acts.spawn(drop, { CreateType = 'NEVER' }) },
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
})
local lance = shells.setup({
    state('Throw') {
        acts.shell_act('ShlActColdRainThrow', { ActionVfx = { acts.vfx('efp_coldrain_00', 0, by_act) }, float0 = RELEASE_FRAME, float1 = 0.6, Timeout = 40 }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})
skills.define {
    id = COLD_RAIN, name = 'コールドレイン', description = '氷の槍を投げて、\n前方に氷の雨を降らせる。', emoji = '🌧️', element = WATER, mana = 3, power = 120, range = 10,
    record = 'SkillParamColdRain',
    effects = { 'efp_coldrain_00', 'efp_coldrain_01', 'efp_coldrain_02' },
    flow = {
        state('Start') {
            act(nil, {
                motion = motion('throw', nil, { se = { acts.sound('se_swing_l', RELEASE_FRAME), acts.voice('pl_vo_atk_02', RELEASE_FRAME) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK',
                Shl = { acts.spawn(lance), acts.spawn(rain, { Delay = RELEASE_FRAME + 4 }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Dead Dive: the knight leaps onto the point that its flick picks (a tall enemy on its line, or with aim assist the
-- enemy in a narrow cone ahead) and drives its lance down where it lands, stopping at the first blow.
skills.define {
    id = DEADLY_DIVE, name = 'デッドダイブ', description = '高く跳び上がり、\n狙った敵めがけて槍ごと突き落ちる。', emoji = '🦅', mana = 2, power = 230, range = 8,
    effects = { 'efp_deaddive_00' },
    flow = {
        state('Start') {
            act('PlActDeadDive', {
                motions = {
                    motion('dead_dive', { acts.strike(blow(DEADLY_DIVE, 'pierce', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(1.3, 0.5), 40, 54) }, {
                        vfx = { acts.vfx('efp_lnc01_01', 8), acts.burst('efp_deaddive_00', 48) }, se = { acts.sound('se_swing_l', 10), acts.sound('hit_pierce_l', 48) },
                    }),
                    motion('fw'),
                },
                physics = { SpeedXZ = 0, Friction = 0.05 }, Timeout = 70, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Giga Spiral: a drilling charge that sticks to a wall it meets head-on, slows there and strikes harder; then the lance
-- spins a spiral straight ahead, across the arena, that draws every enemy in front onto its line.
local drill = blow(GIGA_SPIRAL, 'pierce', 'm', 40, { AttackParamPool = { blow(GIGA_SPIRAL, 'pierce', 'l', 70) } })
local drill_reach = acts.strike(drill, acts.capsule(0.8, 0.2, 1.6))
local SPIRAL_REACH = 10
local function spiral_tick(first) return acts.strike(jab(GIGA_SPIRAL, 'pierce', 20, { Orientation = 'WIDE' }), acts.capsule(1.2, 0.5, SPIRAL_REACH), first, first + 4) end
skills.define {
    id = GIGA_SPIRAL, name = 'ギガスパイラル', description = '槍を回して突き進み、\n前方の敵を渦に巻きこんで貫く。', emoji = '🌪️', mana = 3, power = 200, range = 10,
    effects = { 'efp_lnc01_01', 'efp_gigaspiral_03' },
    flow = {
        state('Start') {
            act('PlActSkill2017Attack', {
                motions = { motion('dash_s', { drill_reach }, { vfx = { acts.vfx('efp_lnc01_01') } }), motion('dash_l', { drill_reach }) },
                physics = { SpeedXZ = 0.4, Friction = 0.003, Reflection = 1 }, Timeout = 36, float0 = 1.2, float1 = 45, float2 = 0.2, bool0 = true,
                TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('Spiral', 'IsTimeout'),
        },
        state('Spiral') {
            act('PlActSkill2017SpiralLoop', {
                motion = motion('giga_spiral', { spiral_tick(10), spiral_tick(26), spiral_tick(42) }, {
                    vfx = { acts.vfx('efp_gigaspiral_03', 4) }, se = { acts.sound('se_swing_l', 10), acts.sound('se_swing_l', 26), acts.sound('se_swing_l', 42) },
                }),
                physics = { SpeedXZ = 0, Friction = 0.05 }, float0 = 0.15, float1 = 1, float2 = 6, Timeout = 60, ActionType = 'ATTACK',
                Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsTimeout'),
        },
    },
}

-- Shining Stage: the knight sets a stage along its flick (on the enemy it aims at, with flick assist) and slides onto it
-- in thirty frames with a flourish; every enemy on the stage is struck critically until the knight's next turn.
local stage = shells.setup({
    state('Wait') {
        acts.shell_act('ShlActShiningStageWait', { Busy = false, Timeout = 0, ActionVfx = { acts.vfx('efp_shiningstage_00') } }),
        to('Die', 'IsActionEnd'),
    },
    shells.die { Busy = false },
}, { ClassName = 'ShlShiningStage' })
local flourish = acts.strike(blow(SHINING_STAGE, 'slash', 'm', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(1.3))
skills.define {
    id = SHINING_STAGE, name = 'シャイニングステージ', description = '光の舞台を出して飛び乗り、\n舞台の上の敵への攻撃を必ずクリティカルにする。', emoji = '🌟', element = 4, mana = 3, power = 140, range = 8,
    adjust = obj('ShiningStageAdjustParam') { Distance = 7 },
    effects = { 'efp_shiningstage_00', 'efp_shiningstage_03', 'efp_shiningstage_04' },
    flow = {
        state('Start') {
            act('PlActShiningStageShl', {
                motion = motion('raise', nil, { se = { acts.sound('se_cast', 2), acts.sound('se_buff', 12) } }),
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Shl = { acts.spawn(stage) }, Camera = { acts.camera('FocusAll') },
            }),
            to('Dash', 'IsActionEnd'),
        },
        state('Dash') {
            act('PlActShiningStageMove', {
                motions = { motion('dash_s', { flourish }), motion('dash_l', { flourish }), motion('stage_pose', nil, { se = { acts.voice('pl_vo_atk_02', 2) } }) },
                TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}
