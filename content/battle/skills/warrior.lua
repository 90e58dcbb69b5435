-- The warrior's skills: cries and rages with tuning by level, and strikes timed by their motion.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local BACK_SLASH, WAR_CRY, BERSERKER, BLOOD_SUCKER, FULL_METAL_IMPACT, CROSS_REVOLVER = 3001, 3002, 3011, 3012, 3014, 3015
local FULL_SWING, BLAZE_RUSH, FULL_METAL_BLOW = 3017, 3019, 3021
local SHARED_PAIN, HOT_SWING, CYCLONE = 3006, 3007, 3005
local HELL_IMPACT, DEMOLITION, EXECUTION, BURN_STRIKE = 3000, 3003, 3009, 3013
local RUSH_LAUNCHER, TWISTER, RAGING_HEAT = 3004, 3008, 3016
local WAVE_RIDER = 3020
local WATER = 2
local FIRE = 1
local HATE_PLUS = 62

-- An effect row that the act plays itself, when its code decides.
local by_act = { CreateType = 'NEVER' }

local function swing(effect, frame, sound) return { vfx = { acts.vfx(effect, frame) }, se = { acts.sound(sound or 'se_swing_l', frame) } } end

-- One set of a per-level record for each of the four levels.
local function by_level(set_of)
    local levels = {}
    for level = 1, 4 do levels['lv' .. level] = set_of(level) end
    return levels
end

-- Cries and rages ------------------------------------------------------------------------------------------------------

-- Back Slash: a turning cut at what stands behind and beside; the legendary one lowers their defence.
skills.define {
    id = BACK_SLASH, name = 'バックスラッシュ', description = '振り向きざまに周りを斬り払う。', emoji = '🪓', mana = 2, power = 190, range = 2.5,
    effects = { 'efp_footstamp_03' },
    adjust = obj('BackSlashAdjustParam')(by_level(function(level) return { DefDownRate = 15 + 5 * level, Trun = 2 } end)),
    flow = {
        state('Start') {
            act('PlActBackSlash', {
                motion = motion('back_slash', { acts.strike(blow(BACK_SLASH, 'slash', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(2.2), 12, 22) },
                    swing('efp_swing_heavy', 12)),
                physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- War Cry: the enemies turn on the warrior, which gains a damage-up; the legendary cry also stuns them.
local cry_reach = acts.clip(acts.shape('debuff', acts.sphere(7)), obj('AttackParam') { SkillId = WAR_CRY, Orientation = 'WIDE' }, 18, 24)
skills.define {
    id = WAR_CRY, name = 'ウォークライ', description = '雄叫びで敵を引きつけ、\n自分の攻撃力を上げる。', emoji = '📢', mana = 2, power = 100, range = 30,
    effects = { 'efp_warcry_00', 'efp_warcry_01' },
    adjust = obj('WarCryAdjustParam')(by_level(function(level) return { PowerUpRate = 10 + 2.5 * level, Turn = 2, StunValue = 1500 + 500 * level } end)),
    ai = { Command = 'DEFENCE' },
    row = function() return { effect_id = HATE_PLUS, effect_value = 1, effect_turn = 2 } end,
    flow = {
        state('Start') {
            act('PlActWarCry', {
                motion = motion('roar', { cry_reach }, {
                    vfx = { acts.vfx('efp_warcry_00', 0, by_act), acts.vfx('efp_warcry_01', 0, by_act) },
                    se = { acts.sound('se_thunder', 18), acts.voice('pl_vo_atk_02', 18) },
                }),
                physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Berserker: for each turn in which the warrior keeps landing blows, it strikes harder and guards worse.
-- The controller holds the rage and shows its stage; the roar only casts it.
local rage = shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = 'ShlSkillCtrlBerserker' })
-- Each stage is stronger; a higher level starts higher. The berserker also takes more harm.
local function rage_steps(boost)
    return map({ { 1.25, 1.1 }, { 1.45, 1.15 }, { 1.7, 1.2 } }, function(rates)
        return { AtkDamageUpRate = rates[1] + boost, DefDamageUpRate = rates[2] }
    end)
end
skills.define {
    id = BERSERKER, name = 'バーサーカー', description = '攻撃を当て続けるかぎり、\nターンごとに攻撃力が上がる。', emoji = '😡', mana = 3, power = 0, range = 30,
    effects = { 'efp_berserker_00', 'efp_berserker_01', 'efp_berserker_02' },
    adjust = obj('BerserkerAdjustParam') { TurnNum = 3, Level1 = rage_steps(0), Level2 = rage_steps(0.1), Level3 = rage_steps(0.2), Level4 = rage_steps(0.3) },
    ai = { Purpose = 'BUFF', Command = 'OFFENCE', AIAction = 'AIActBerserker' },
    flow = {
        state('Start') {
            act('PlActBerserker', {
                motion = motion('roar', nil, { vfx = { acts.burst('efp_blast_fire', 4) }, se = { acts.sound('se_roar', 6) } }),
                physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', Shl = { acts.spawn(rage, { Delay = 10 }) }, Camera = { acts.camera('FocusUnit') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Blood Sucker: a lunging bite of the axe that heals from its damage, and gives a damage-up after a kill.
local lunge_clip = function(attack, first, last) return acts.strike(attack, acts.capsule(1, 0.2, 1.8), first, last) end
skills.define {
    id = BLOOD_SUCKER, name = 'ブラッドサッカー', description = '斧で深く斬りつけて体力を吸い、\n倒せば攻撃力が上がる。', emoji = '🩸', mana = 2, power = 240, range = 8,
    effects = { 'efp_bloodsucker_00' },
    adjust = obj('BloodSuckerAdjustParam')(by_level(function(level) return { DamageUpRate = 1500 + 500 * level, Trun = 2 } end)),
    flow = {
        state('Start') {
            act('PlActBloodSuckerAttack', {
                motion = motion('blood_sucker', { lunge_clip(blow(BLOOD_SUCKER, 'slash', 'l', 100), 46, 58) }, swing('efp_swing_heavy', 46)),
                physics = { SpeedXZ = 0.5 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('Buff', 'IsActionEnd'), to('End', 'IsActionAbort'),
        },
        state('Buff') {
            act('PlActBloodSuckerBuff', { motion = motion('fw', nil, { vfx = { acts.vfx('efp_bloodsucker_00') } }), physics = { SpeedXZ = 0 }, Timeout = 30 }),
            to('End', 'IsTimeout'),
        },
    },
}

-- Full Metal Blow: a dash and a blow that halts it; the legendary one lets little damage through until the turn ends.
skills.define {
    id = FULL_METAL_BLOW, name = 'フルメタルブロー', description = '突進して渾身の一撃。\n当てた勢いでその場に踏みとどまる。', emoji = '🔨', mana = 3, power = 320, range = 14,
    adjust = obj('FullMetalBlowAdjustParam') { DefDamageCutRatio = 0.3 },
    record = 'SkillParamFullMetalBlow',
    flow = {
        state('Start') {
            melee.dash('PlActFullMetalBlowMove', { speed = 0.42, frames = 42, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) } }),
            to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActTekken', {
                motion = motion('smash', { acts.strike(blow(FULL_METAL_BLOW, 'blunt', 'l', 100, { HitDir = 'BLOW_FORWARD' }), acts.sphere(1.6, 0.8), 12, 20) },
                    swing('efp_swing_heavy', 12)),
                physics = { SpeedXZ = 0.2, Friction = 0.01 }, ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusUnit') },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
    },
}

-- Strikes timed by their motion -----------------------------------------------------------------------------------------

-- Cross Revolver: a lunge that sets its victims spinning, and a follow-up that finds backs and weak points.
local cross_follow_up = blow(CROSS_REVOLVER, 'slash', 'l', 60, {
    HitDir = 'BLOW_SPREAD', AttackParamPool = { blow(CROSS_REVOLVER, 'slash', 'l', 90, { HitDir = 'BLOW_SPREAD' }), blow(CROSS_REVOLVER, 'slash', 'l', 120, { HitDir = 'BLOW_SPREAD' }) },
})
skills.define {
    id = CROSS_REVOLVER, name = 'クロスリボルバー', description = '踏み込んで敵を回転させ、\n追い打ちで背中を斬る。', emoji = '🌪', mana = 3, power = 260, range = 8,
    effects = { 'efp_crossrevolver_00' },
    flow = {
        state('Start') {
            act('PlActCrossRevolverFirstAttack', {
                motion = motion('cross_revolver', { acts.strike(jab(CROSS_REVOLVER, 'slash', 40), acts.sphere(1.7, 0.5), 46, 58) }, swing('efp_swing_slash', 46)),
                physics = { SpeedXZ = 0.45 }, float0 = 30, int0 = 720, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('Second', 'IsActionEnd'),
        },
        state('Second') {
            act('PlActCrossRevolverSecondAttack', {
                motion = motion('slash_back', { acts.strike(cross_follow_up, acts.sphere(1.9, 0.6), 8, 16) }, swing('efp_swing_heavy', 8)),
                physics = { SpeedXZ = 0.1, Friction = 0.02 }, ActionType = 'ATTACK',
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Full Swing: a wide swing carried forward by the flick.
skills.define {
    id = FULL_SWING, name = 'フルスイング', description = '斧を大きく振りかぶり、\n踏み込みながら薙ぎ払う。', emoji = '🌀', mana = 2, power = 230, range = 8,
    effects = { 'efp_fullswing_00' },
    flow = {
        state('Start') {
            act('PlActFullSwing', {
                motion = motion('full_swing', { acts.strike(blow(FULL_SWING, 'blunt', 'l', 100, { HitDir = 'BLOW_SPREAD' }), acts.sphere(2, 0.6), 48, 64) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 48), acts.vfx('efp_fullswing_00', 50, by_act) }, se = { acts.sound('se_swing_l', 48) },
                }),
                physics = { SpeedXZ = 0.4, Friction = 0.02 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Blaze Rush: a first blow, a slow burning rush, a charge, and a leaping finish.
skills.define {
    id = BLAZE_RUSH, name = 'ブレイズラッシュ', description = '炎をまとって連続で斬りつけ、\n最後に飛びかかって叩き斬る。', emoji = '🔥', element = FIRE, mana = 4, power = 380, range = 8,
    effects = { 'efp_blazerush_00' },
    flow = {
        state('Start') {
            act('PlActBlazeRushAttack', {
                motion = motion('blaze_rush', {
                    acts.strike(jab(BLAZE_RUSH, 'fire', 20), acts.sphere(1.6, 0.5), 10, 20),
                    acts.strike(jab(BLAZE_RUSH, 'fire', 10, { MultiHit = 6 }), acts.sphere(1.8, 0.5), 42, 100, { UID = 1 }),
                    acts.strike(blow(BLAZE_RUSH, 'fire', 'l', 50, { HitDir = 'BLOW_SPREAD', BurningValue = 40 }), acts.sphere(2.2, 0.8), 141, 150, { UID = 2 }),
                }, {
                    vfx = { acts.vfx('efp_blazerush_00', 0), acts.burst('efp_blast_fire', 141) }, se = { acts.sound('se_fire', 10), acts.sound('se_thunder', 141) },
                }),
                physics = { Friction = 0.01 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Full Metal Impact: a spinning strike that strikes afresh in every loop, while the warrior takes half damage.
local impact = acts.strike(jab(FULL_METAL_IMPACT, 'blunt', 25, { HitDir = 'BLOW_SPREAD' }), acts.sphere(2))
skills.define {
    id = FULL_METAL_IMPACT, name = 'フルメタルインパクト', description = '鋼の守りで回転し、\n周りの敵を何度も打つ。', emoji = '⚙', mana = 3, power = 280, range = 2.5,
    effects = { 'efp_fullmetal_00' },
    flow = {
        state('Start') {
            act('PlActFullMetalImpact', {
                motions = {
                    motion('charge_s', nil, { vfx = { acts.vfx('efp_fullmetal_00') }, se = { acts.sound('se_cast') } }),
                    motion('spin_l', { impact }, { se = { acts.sound('se_swing_m') } }),
                    motion('smash', { acts.strike(blow(FULL_METAL_IMPACT, 'blunt', 'l', 60, { HitDir = 'BLOW_SPREAD' }), acts.sphere(2.2), 12, 20) }, swing('efp_swing_heavy', 12)),
                },
                float3 = 60, physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Shared Pain: the warrior pays a share of its HP for a heavy blow, and no lesser harm can fell it meanwhile; the
-- legendary one spends all but one point, and strikes the harder the more it had.
local pain_blow = acts.strike(blow(SHARED_PAIN, 'blunt', 'l', 100, { HitDir = 'BLOW_FORWARD' }), acts.sphere(1.8, 0.8), 26, 36)
local function pain(class)
    return act(class, {
        motion = motion('shared_pain', { pain_blow }, {
            vfx = { acts.vfx('efp_sharedpain_00', 0), acts.vfx('efp_swing_heavy', 26) }, se = { acts.sound('se_roar', 4), acts.sound('se_swing_l', 26) },
        }),
        float0 = 10, float1 = 5, physics = { SpeedXZ = 0.32, Friction = 0.012 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
        Camera = { acts.camera('FocusBusy') },
    })
end
skills.define {
    id = SHARED_PAIN, name = 'シェアードペイン', description = '自分の体力を削って\n渾身の一撃を放つ。', emoji = '💢', mana = 2, power = 360, range = 6,
    effects = { 'efp_sharedpain_00' },
    adjust = obj('SharedPainAdjustParam')(by_level(function(level) return { Mag = 0.6 + 0.2 * level } end)),
    ai = { AIAction = 'AIActSharedPain' },
    flow = {
        state('Start') { to('Lege', 'Effect1'), to('Plain') },
        state('Plain') { pain('PlActSharedPain'), to('End', 'IsMotionEnd') },
        state('Lege') { pain('PlActSharedPainLege1'), to('End', 'IsMotionEnd') },
        standby_class = 'PlActSharedPainStandby',
    },
}

-- Hot Swing: a swing that lifts and a blow that knocks down, each leaving its first victim weighed down by
-- gravity; the legendary one first draws strength from every man of the party, whose sparks fly to the warrior.
local spark = shells.setup({
    state('Fly') { acts.shell_act('ShlActHotSwingLegeMove', { BodyVfx = { acts.vfx('efp_hotswing_00') } }), to('Die', 'IsActionEnd') },
    state('Die') { acts.shell_act('ShlActHotSwingLegeDie', { Busy = false }) },
})
local function hot_swing(class)
    return act(class, {
        motion = motion('hot_swing', {
            acts.strike(jab(HOT_SWING, 'fire', 40, { AttackName = 'HotSwingLift', BlownReaction = 'ROLLING_BLOWN' }), acts.sphere(1.9, 0.7), 14, 22),
            acts.strike(blow(HOT_SWING, 'fire', 'l', 60, { AttackName = 'HotSwingBlow', HitDir = 'BLOW_SPREAD' }), acts.sphere(2.1, 0.7), 34, 42, { UID = 1 }),
        }, {
            vfx = { acts.vfx('efp_swing_heavy', 14), acts.vfx('efp_swing_heavy', 34) }, se = { acts.sound('se_swing_m', 14), acts.sound('se_swing_l', 34) },
        }),
        physics = { SpeedXZ = 0.25, Friction = 0.015 }, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
    })
end
local sparks = {}
for index = 1, 4 do table.insert(sparks, acts.spawn(spark, { Delay = 4, TurnTo = 'NONE' })) end
skills.define {
    id = HOT_SWING, name = 'ホットスイング', description = '斧で敵をかち上げてから叩き伏せ、\n重力で押さえつける。', emoji = '🔥', element = FIRE, mana = 2, power = 250, range = 4,
    effects = { 'efp_hitgravity_00', 'efp_hotswing_00' },
    flow = {
        state('Start') { to('Gather', 'Effect1'), to('Plain') },
        state('Plain') { hot_swing('PlActHotSwing'), to('End', 'IsMotionEnd') },
        state('Gather') {
            act('PlActHotSwingWaitLege', {
                motion = motion('roar', nil, { vfx = { acts.burst('efp_blast_fire', 6) }, se = { acts.sound('se_roar', 6) } }),
                float0 = 0.15, physics = { SpeedXZ = 0 }, Shl = sparks, Camera = { acts.camera('FocusAll') },
            }),
            to('Lege', 'IsMotionEnd'), to('Lege', 'IsActionEnd'),
        },
        state('Lege') { hot_swing('PlActHotSwingLege'), to('End', 'IsMotionEnd') },
    },
}

-- Cyclone: the warrior spins, drawing in every enemy within reach while nothing can shove it, then strikes all round;
-- the legendary spin ends in a barrage of wind blades that sweeps across the front.
local PULL_SPEED, PULL_REACH, SPIN_FRAMES = 0.12, 7, 40
local wind_blade = shells.shot {
    attack = acts.attack { kind = 'slash', weight = 's', SkillId = CYCLONE, AttackRate = 20, HitDir = 'BLOW_FORWARD' },
    speed = 0.35, radius = 0.6, frames = 40, vfx = 'efp_cyclone_01', sound = 'se_swing_m',
}
skills.define {
    id = CYCLONE, name = 'サイクロン', description = '回転して周りの敵を引き寄せ、\nまとめて斬り払う。', emoji = '🌀', mana = 3, power = 260, range = 6,
    effects = { 'efp_cyclone_00', 'efp_cyclone_01' },
    flow = {
        state('Start') {
            act('PlActSkill3005VacuumMove', {
                motion = motion('spin_l', { acts.strike(jab(CYCLONE, 'slash', 10, { HitDir = 'BLOW_SPREAD', MultiHit = 4 }), acts.sphere(2.2)) }, {
                    vfx = { acts.vfx('efp_cyclone_00') }, se = { acts.sound('se_swing_m') },
                }),
                float0 = PULL_SPEED, float1 = PULL_REACH, Timeout = SPIN_FRAMES, physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            to('Attack', 'IsTimeout'),
        },
        state('Attack') {
            act('PlActSkill3005VacuumAttack', {
                motion = motion('smash', { acts.strike(blow(CYCLONE, 'slash', 'l', 80, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(2.6), 10, 18) },
                    swing('efp_swing_heavy', 10)),
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('Barrage', 'IsMotionEnd', 'Effect1'), to('End', 'IsMotionEnd'),
        },
        state('Barrage') {
            act('PlActSkillBarrage', {
                motions = { motion('charge_s'), motion('spin_l'), motion('slash') },
                float0 = 0.8, float1 = 0.1, int0 = 1, int1 = 90, int2 = 0, float3 = 40, Timeout = 80, physics = { SpeedXZ = 0 }, TurnTo = 'INPUT_DIR',
                Shl = { acts.spawn(wind_blade, { CreateType = 'NEVER' }) }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsTimeout'),
        },
    },
}

-- Rushes with a rule of their own ----------------------------------------------------------------------------------------

-- Hell Impact: a rush that a guard thrown straight back slows, and a strike that rebounds from its first victim.
skills.define {
    id = HELL_IMPACT, name = 'ヘルインパクト', description = '突進して斧を叩きつけ、\nその反動で跳ね返る。', emoji = '💥', mana = 2, power = 250, range = 14,
    effects = { 'efp_hellimpact_00' },
    flow = {
        state('Start') {
            melee.dash('PlActHellImpactMove', {
                speed = 0.45, frames = 44, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) }, vfx = { acts.vfx('efp_hellimpact_00') },
                fields = { float0 = 0.5 },
            }),
            to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActHellImpactAttack', {
                motion = motion('smash', { acts.strike(blow(HELL_IMPACT, 'blunt', 'l', 100, { HitDir = 'BLOW_FORWARD' }), acts.sphere(1.7, 0.8), 8, 18) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 8), acts.burst('efp_blast_fire', 10) }, se = { acts.sound('se_swing_l', 8) },
                    quake = { acts.quake(0.2, 14) },
                }),
                physics = { SpeedXZ = 0.3, Friction = 0.015, Reflection = 2 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
    },
}

-- Demolition: the warrior gathers itself, then bulldozes along the flick until it reaches the enemy there, and
-- brings its axe down on the spot.
local tackle = acts.strike(blow(DEMOLITION, 'blunt', 'm', 40, { HitDir = 'BLOW_SPREAD', MultiHit = 2 }), acts.sphere(1.2, 0.6), 9, 52)
skills.define {
    id = DEMOLITION, name = 'デモリッション', description = '力をためて体当たりし、\n狙った敵の前で斧を振り下ろす。', emoji = '🏗', mana = 3, power = 280, range = 16,
    effects = { 'efp_demolition_00' },
    flow = {
        state('Start') {
            act('PlActDemolitionMove', {
                motion = motion('demolition', { tackle, flows.sensor(acts.capsule(0.6, 0.2, 0.9)) }, {
                    vfx = { acts.vfx('efp_demolition_00', 9) }, se = { acts.sound('se_cast', 0), acts.sound('se_swing_l', 9) },
                }),
                physics = { SpeedXZ = 0.5, Friction = 0.004, Reflection = 2 }, Timeout = 70, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60,
                ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusBusy') },
            }),
            to('Slam', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Slam') {
            act(nil, {
                motion = motion('smash', { acts.strike(blow(DEMOLITION, 'blunt', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(2.4, 0.6), 10, 18) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 10), acts.burst('efp_blast_fire', 12) }, se = { acts.sound('se_thunder', 12) }, quake = { acts.quake(0.25, 16) },
                }),
                physics = { SpeedXZ = 0, Friction = 0.05 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
    },
}

-- Execution: the warrior raises its axe and charges it through the turns of the others, glowing brighter each turn,
-- then brings it down, the heavier for each turn charged; the legendary one lunges at the foe before it raises it.
local charge_axe = shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = 'ShlSkillCtrlChargeAxe' })
local raised = melee.motion('charge_l', nil, { keep = true })
local function axe_blow(rate, radius)
    return acts.collision(concat(melee.body, {
        acts.strike(blow(EXECUTION, 'slash', 'l', rate, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(radius, 0.8), 26, 36),
    }))
end
skills.define {
    id = EXECUTION, name = 'エクスキューション', description = '斧を掲げて力をため、\nためたターンの数だけ重い一撃を放つ。', emoji = '🪓', mana = 3, power = 240, range = 5,
    effects = { 'efp_excution_02', 'efp_excution_03', 'efp_excution_04', 'efp_excution_05' },
    flow = {
        state('Start') {
            act(nil, { motion = melee.motion('charge_s', nil, { se = { acts.sound('se_cast') } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 } }),
            to('Trip', 'IsMotionEnd', 'Effect1'), to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act('PlActChargeAxeContinue', { motion = raised, Timeout = 2, Shl = { acts.spawn(charge_axe) } }) },
        state('Trip') {
            act('PlActChargeAxeTrip', {
                motion = motion('execution_trip', { acts.strike(jab(EXECUTION, 'slash', 40), acts.sphere(1.4, 0.6), 25, 35) }, swing('efp_swing_slash', 25)),
                float0 = 0.3, float1 = 0.01, ActionType = 'ATTACK', Shl = { acts.spawn(charge_axe, { Delay = 2 }) }, Camera = { acts.camera('FocusBusy') },
            }),
            to('ArmLege', 'IsMotionEnd'),
        },
        state('ArmLege') { act('PlActSubFsmContinue', { motion = raised }) },
        state('Footwork') {
            act('PlActChargeAxeFootwork', { motion = raised, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            to('Attack', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActChargeAxeAttack', {
                motion = motion('execution', { acts.strike(blow(EXECUTION, 'slash', 'l', 60, { HitDir = 'BLOW_SPREAD' }), acts.sphere(1.6, 0.8), 26, 36) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 26), acts.burst('efp_blast_fire', 28) }, se = { acts.sound('se_swing_l', 26), acts.sound('se_thunder', 28) },
                    quake = { acts.quake(0.25, 16) },
                }),
                CollisionSequencePool = { axe_blow(100, 1.8), axe_blow(150, 2.2), axe_blow(220, 2.8) },
                physics = { SpeedXZ = 0.2, Friction = 0.02 }, ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusBusy') },
            }),
            to('SecondEnd', 'IsMotionEnd'),
        },
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = melee.motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
        ints = { ChargeTurn = 0 },
    },
}

-- Burn Strike: the warrior dashes wrapped in flame, untouchable, and strikes; the flame of the strike hangs where it
-- struck, and its burn bites whatever reels within it. Cut short, the strike takes its burn back.
local BURN_FRAMES = 90
local burn = shells.setup({
    state('Burn') {
        acts.shell_act(nil, {
            collision = { acts.strike(acts.attack { kind = 'fire', weight = 's', SkillId = BURN_STRIKE, AttackRate = 15, MultiHit = -1, BurningValue = 30 }, acts.sphere(2)) },
            Busy = false, Timeout = BURN_FRAMES,
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlBurn' })
-- The flame rushes on a little from the blow, brakes and fades, and lingers as long as the burn.
local FLAME_RUSH, FLAME_SPEED, FLAME_FADE = 1.2, 0.1, 60
local flame = shells.setup({
    state('Rush') {
        acts.shell_act('ShlActBurnStrikeMove', { Busy = false, float0 = FLAME_RUSH, float1 = FLAME_FADE, physics = { SpeedXZ = FLAME_SPEED, Friction = 0.01 } }),
        to('Linger', 'IsActionEnd'),
    },
    state('Linger') {
        acts.shell_act('ShlActBurnStrikeWait', { Busy = false, Timeout = BURN_FRAMES - FLAME_RUSH / FLAME_SPEED - FLAME_FADE, physics = { SpeedXZ = 0 } }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
    bools = { 'IsEffectEnd', 'IsMoveStart' },
}, { ClassName = 'ShlBurnStrike' })
skills.define {
    id = BURN_STRIKE, name = 'バーンストライク', description = '炎をまとって突撃し、\n斬りつけた場所を燃え上がらせる。', emoji = '🔥', element = FIRE, mana = 3, power = 270, range = 12,
    effects = { 'efp_burnstrike_00', 'efp_burnstrike_01', 'efp_burnstrike_02' },
    flow = {
        state('Start') {
            melee.dash('PlActBurnStrikeStart', { speed = 0.42, frames = 40, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) } }),
            to('Attack', 'ToAttack'), to('Attack', 'IsActionEnd'),
        },
        state('Attack') {
            act('PlActBurnStrikeLoop', {
                motion = motion('slash', { acts.strike(blow(BURN_STRIKE, 'fire', 'l', 100, { HitDir = 'BLOW_SPREAD', BurningValue = 40 }), acts.sphere(1.8, 0.7), 8, 16) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 8) }, se = { acts.sound('se_fire', 8) },
                }),
                Shl = { acts.spawn(burn, { Delay = 8, Position = { 0, 0, 1.2 } }), acts.spawn(flame, { Delay = 8, Position = { 0, 0, 1.2 }, IntParam = { 150 } }) },
                physics = { SpeedXZ = 0.1, Friction = 0.02 }, Timeout = 40, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsTimeout'),
        },
    },
}

-- Wave Rider: the warrior calls up a wave behind it and rides its crest ahead of it; the wave carries off whom it
-- strikes and washes away the players' fires and water-quenched shells. With the angle assist or on auto the ride
-- turns to the enemy nearest the flick. The legendary wave strikes harder.
local RIDE_HALF = 13
-- Only whom the wave strikes stops for the hit: the wave rolls on, and strikes whoever stands just behind.
local function ride_wave(rate)
    local hit = shells.setup({
        state('Hit') {
            acts.shell_act('ShlActWaveRiderHit', {
                collision = { acts.strike(blow(WAVE_RIDER, 'water', 'm', rate, { Blow = 30, HitDir = 'BLOW_FORWARD', Orientation = 'WIDE', Range = 'LONG', HitStopDeltaType = 'OTHER' }), acts.capsule(1.2, { -RIDE_HALF, 0, 0 }, { RIDE_HALF, 0, 0 })) },
                Timeout = 210,
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { BgCollisionSize = 0.1 })
    return shells.setup({
        state('Go') {
            acts.shell_act('ShlActWaveRiderGo', { Shl = { acts.spawn(hit) }, SE = { acts.sound('se_bubble'), acts.sound('hit_water_03', 20) }, Quake = { acts.quake(0.08, 30) } }),
            to('Die', 'IsActionEnd'),
        },
        shells.die(),
    }, { ClassName = 'ShlWaveRider', BgCollisionSize = 0.1 })
end
local RIDE_CALL = 20
local function calling(name, rate)
    return state(name) {
        act('PlActWaveRiderStart', {
            motions = {
                motion('raise', nil, { se = { acts.sound('se_cast') } }),
                motion('charge_l', nil, { keep = true }),
                motion('dash_s', nil, { vfx = { acts.vfx('efp_waverider01') } }),
            },
            float0 = RIDE_CALL, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 },
            Shl = { acts.spawn(ride_wave(rate), { Position = { 0, 0, 0 } }) }, Camera = { acts.camera('FocusAll') },
        }),
        to('Ride', 'IsActionEnd'),
    }
end
skills.define {
    id = WAVE_RIDER, name = 'ウェーブライダー', description = '大波を呼んでその上を駆け、\n波にのまれた敵を押し流す。', emoji = '🏄', element = WATER, mana = 3, power = 270, range = 16,
    effects = { 'efp_waverider01', 'efp_waverider02', 'efp_waverider03', 'efp_wnd01_24' },
    flow = {
        state('Start') { to('Surge', 'Effect1'), to('Call') },
        calling('Call', 60), calling('Surge', 80),
        state('Ride') {
            act('PlActWaveRiderMove', {
                motion = motion('dash_l', { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) }),
                physics = { SpeedXZ = 0.45, Friction = 0.004, Reflection = 2 }, Timeout = 50, TurnTo = 'VELOCITY', DispRotationInterSpeed = 60,
                ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('Attack', 'ToAttack'), to('RunOut', 'IsHitScr'), to('RunOut', 'IsTimeout'),
        },
        state('Attack') {
            act(nil, {
                motion = motion('smash', { acts.strike(blow(WAVE_RIDER, 'water', 'l', 100, { HitDir = 'BLOW_FORWARD' }), acts.sphere(1.8, 0.8), 8, 18) }, {
                    vfx = { acts.vfx('efp_swing_heavy', 8), acts.burst('efp_wnd01_24', 10) }, se = { acts.sound('se_swing_l', 8), acts.sound('hit_water_03', 10) },
                }),
                physics = { SpeedXZ = 0.2, Friction = 0.02 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
        bools = { 'IsHitScr' },
    },
}

-- Dashes over the shared acts ------------------------------------------------------------------------------------------

-- Rush Launcher: a dash that stops at the first enemy ahead and hurls it high with an upswing of the axe.
skills.define {
    id = RUSH_LAUNCHER, name = 'ラッシュランチャー', description = '突進して敵に迫り、\n斧で高く打ち上げる。', emoji = '🚀', mana = 2, power = 230, range = 14,
    effects = { 'efp_rushlauncher_00' },
    flow = {
        state('Start') {
            melee.dash('PlActMove', { speed = 0.46, frames = 42, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.8)) }, vfx = { acts.vfx('efp_rushlauncher_00') } }),
            to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        state('Attack') {
            act(nil, {
                motion = motion('hot_swing', { acts.strike(blow(RUSH_LAUNCHER, 'blunt', 'l', 100, { BlownReaction = 'ROLLING_BLOWN', HitDir = 'BLOW_FORWARD' }), acts.sphere(1.7, 0.8), 14, 22) },
                    swing('efp_swing_heavy', 14)),
                physics = { SpeedXZ = 0.15, Friction = 0.02 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsMotionEnd'),
        },
        melee.run_out(),
    },
}

-- Twister: a spinning dash that cuts everything it passes, again and again.
skills.define {
    id = TWISTER, name = 'ツイスター', description = '回転しながら突き進み、\n触れた敵を何度も斬りつける。', emoji = '🌪', mana = 2, power = 210, range = 14,
    effects = { 'efp_twister_00' },
    flow = {
        state('Start') {
            melee.dash('PlActMove', {
                speed = 0.4, frames = 48, motion = 'spin_l', vfx = { acts.vfx('efp_twister_00') },
                clips = { acts.strike(jab(TWISTER, 'slash', 25, { HitDir = 'BLOW_SPREAD', MultiHit = 4 }), acts.sphere(1.6)) },
            }),
            to('RunOut', 'IsActionEnd'),
        },
        melee.run_out(),
    },
}

-- Raging Heat: a charge in flames that strikes all in its path again and again and leaves fire on the ground, then a
-- recoil, and the warrior is left burning. Its effects are played by its code, when it decides.
local function heat(index, fields) return acts.vfx('efp_ragingheat_0' .. index, 0, merge(by_act, fields)) end
local rh_move = acts.strike(acts.attack { kind = 'fire', weight = 's', SkillId = RAGING_HEAT, AttackRate = 20, AttackName = 'RH_Move' }, acts.sphere(0.8, 0.3))
local rh_attack = acts.strike(jab(RAGING_HEAT, 'fire', 12, { AttackName = 'RH_Attack', HitDir = 'BLOW_SPREAD', BurningValue = 10 }), acts.sphere(1.5, 0.6), 0, 6)
skills.define {
    id = RAGING_HEAT, name = 'レイジングヒート', description = '炎をまとって突進し、\n進路の敵を何度も焼き斬る。', emoji = '☄', element = FIRE, mana = 4, power = 340, range = 16,
    effects = { 'efp_ragingheat_00', 'efp_ragingheat_01', 'efp_ragingheat_02', 'efp_ragingheat_03', 'efp_ragingheat_04', 'efp_ragingheat_05', 'efp_ragingheat_06' },
    flow = {
        state('Start') {
            act('PlActRagingHeat', {
                motions = {
                    motion('dash_s', nil, { vfx = { heat(5) }, se = { acts.sound('se_fire') } }),
                    motion('dash_l', { rh_move, rh_attack }, {
                        vfx = { heat(0), heat(1), heat(2), heat(3, { AttachJoint = 'Root', PositionOffset = { 0, 0, -0.4 } }), heat(4) },
                        se = { acts.sound('se_swing_m') },
                    }),
                    motion('back_leap', nil, { vfx = { heat(6) }, se = { acts.sound('se_thunder', 30) } }),
                    motion('dm_fire'),
                },
                physics = { SpeedXZ = 0.42 }, float0 = 0.02, float1 = 2, float2 = 0.03, float3 = 24, int0 = 3,
                TurnTo = 'INPUT_DIR', ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusBusy') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}
