-- The fencer's skills: dashes, launchers, waves and counters.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local blow, jab, motion = melee.blow, melee.jab, melee.motion

local FIRE, WOOD, DARK = 1, 3, 5

local function swing(effect, frame, sound) return { vfx = { acts.vfx(effect, frame) }, se = { acts.sound(sound or 'se_swing_l', frame) } } end

-- Burning Rush leaves a row of fires on its path; each lights the next once the fencer is far enough on.
local BURNING_RUSH_FIRES = 10
local function fire_state(name, fields) return state(name) { acts.shell_act(nil, merge({ Busy = false }, fields)) } end
local flame = { acts.strike(blow(1000, 'fire', 'm', 60, { BurningValue = 40, HitDir = 'BLOW_SPREAD' }), acts.sphere(0.9)) }
local fire = shells.setup({
    fire_state('Wait'),
    fire_state('Activate', { collision = flame, SE = { acts.sound('se_fire') } }),
    fire_state('Burn', { collision = flame }),
}, { ClassName = 'ShlBurningRush' })
local trail = {}
for number = 0, BURNING_RUSH_FIRES - 1 do trail[#trail + 1] = acts.spawn(fire, { IntParam = { number } }) end
skills.define {
    id = 1000, name = 'バーニングラッシュ', description = '炎をまとって突進し、\n通った跡に炎を残す。', emoji = '🔥', element = FIRE, mana = 2, power = 130, range = 14,
    effects = { 'efp_firestinger_00' },
    flow = {
        state('Start') {
            melee.dash('PlActBurningRushMove', {
                speed = 0.42, frames = 40, vfx = { acts.vfx('efp_rush_fire') }, clips = { acts.strike(jab(1000, 'fire', 100), acts.sphere(1)) },
                fields = { PushGroup = 'OM_ONLY', Shl = trail },
            }),
            to('RunOut', 'IsActionEnd'),
        },
        melee.run_out(),
    },
}

skills.define {
    id = 1002, name = 'ワールウィンド', description = '回転しながら駆け抜け、\n周りの敵を何度も斬る。', emoji = '🌀', mana = 2, power = 150, range = 14,
    effects = { 'efp_wheelwindinhale_00' },
    flow = {
        state('Start') {
            melee.dash('PlActWhirlWind', {
                speed = 0.3, frames = 56, motion = 'spin_l', vfx = { acts.vfx('efp_crossrevolver_00') },
                clips = { acts.strike(jab(1002, 'slash', 50, { MultiHit = 5 }), acts.sphere(1.6)) },
                fields = { PushGroup = 'OM_ONLY', float0 = 0.2, float1 = 5, TurnTo = 'NONE' },
            }),
            to('RunOut', 'IsActionEnd'),
        },
        melee.run_out(),
    },
}

skills.define {
    id = 1003, name = 'フラッシュラッシュ', description = '目にも止まらぬ速さで跳ね回り、\nぶつかるたびに斬りつける。', emoji = '⚡', mana = 3, power = 120, range = 30,
    flow = {
        state('Start') {
            melee.dash('PlActFlashRush', {
                speed = 0.9, frames = 70, vfx = { acts.vfx('efp_rush_light') }, clips = { acts.strike(jab(1003, 'slash', 100), acts.sphere(1)) },
                fields = { int0 = 8 },
            }),
            to('RunOut', 'IsActionEnd'),
        },
        melee.run_out('PlActFlashRushEnd'),
    },
}

local ahead = acts.sphere(1.6, 0.8)

skills.define {
    id = 1009, name = 'ライジングソード', description = '敵を斬り上げ、\n追い打ちで吹き飛ばす。', emoji = '🗡', mana = 2, power = 240, range = 14,
    adjust = obj('RisingSwordAdjustParam') {},
    flow = {
        melee.run_up('PlActRisingSwordMove'), melee.run_out(),
        state('Attack') {
            act('PlActRisingSword', {
                motion = motion('rising_sword', {
                    acts.strike(jab(1009, 'slash', 25, { AttackName = 'RigingSwordUpper1' }), ahead, 0, 5),
                    acts.strike(jab(1009, 'slash', 12, { MultiHit = 6 }), acts.sphere(2.2, 0.8), 11, 28, { UID = 1 }),
                    acts.strike(blow(1009, 'slash', 'l', 40, { BlownReaction = 'ROLLING_BLOWN' }), acts.sphere(2.2, 0.8), 30, 33, { UID = 2 }),
                }, swing('efp_swing_slash', 1)),
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', float0 = 12, VfxPool = { 'efp_rush_plain', 'efp_rush_light', 'efp_rush_fire' },
            }),
            to('End', 'IsMotionEnd'),
        },
        floats = { 'MoveDistance' },
    },
}

skills.define {
    id = 1019, name = 'ラグナブレイブ', description = '敵を打ち上げて斬り刻み、\n渾身の一撃で叩き落とす。', emoji = '⚔', mana = 4, power = 420, range = 14,
    flow = {
        melee.run_up('PlActRagnaBraveMove'), melee.run_out(),
        state('Attack') {
            act('PlActRagnaBrave', {
                motion = motion('ragna_brave', {
                    acts.strike(jab(1019, 'slash', 15, { AttackName = 'RagnaBraveUpper1' }), ahead, 0, 8),
                    acts.strike(jab(1019, 'slash', 8, { MultiHit = 8 }), acts.sphere(2.2, 0.8), 14, 50, { UID = 1 }),
                    acts.strike(blow(1019, 'light', 'l', 45, { HitDir = 'BLOW_SPREAD' }), acts.sphere(2.8, 0.8), 72, 78, { UID = 2 }),
                }, {
                    vfx = { acts.vfx('efp_swing_slash', 1), acts.vfx('efp_crossrevolver_00', 14), acts.burst('efp_blast_light', 72) },
                    se = { acts.sound('se_swing_l', 1), acts.sound('se_thunder', 72) },
                }),
                physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', BgColor = { { In = 10, Keep = 70, Out = 20 } },
            }),
            to('End', 'IsMotionEnd'),
        },
    },
}

-- Counters -------------------------------------------------------------------------------------------------------------

skills.define {
    id = 1006, name = 'デスリバース', description = '近接攻撃を受け流し、\n強烈な一撃を返す。', emoji = '🛡', mana = 1, power = 300, range = 4, defensive = true,
    effects = { 'efp_swd01_18' },
    flow = {
        melee.stance { controller = 'ShlSkillCtrlAtemi', footwork = 'PlActDeathReverseFootwork', motion = 'guard_fw', to('Answer', 'IsActionEnd') },
        state('Answer') {
            act('PlActDeathReverse', {
                motion = motion('slash', { acts.strike(blow(1006, 'slash', 'l', 100), acts.capsule(1.5, 0.5, 2), 8, 18) }, swing('efp_swing_heavy', 8)),
                ActionType = 'ATTACK', SuperArmor = true, Camera = { acts.camera('FocusUnit') },
            }),
            to('SecondEnd', 'IsMotionEnd'),
        },
    },
}

local function counter_cut(class, attack, radius, effect)
    return shells.blast { act = class, attack = attack, radius = radius, vfx = effect, sound = 'se_swing_l', last = 3 }
end
local last_cut = blow(1025, 'slash', 'l', 70, { HitDir = 'BLOW_SPREAD', AttackParamPool = { blow(1025, 'light', 'l', 100, { HitDir = 'BLOW_SPREAD' }) } })

skills.define {
    id = 1025, name = 'フルカウンター', description = '敵の攻撃を無効にし、\n時を止めて斬り返す。', emoji = '⏳', mana = 3, power = 380, range = 4, defensive = true,
    effects = { 'efp_fc_02' },
    flow = {
        melee.stance { controller = 'ShlSkillCtrl1025', footwork = 'PlActSkill1025Footwork', motion = 'guard_fw', to('Prepare', 'IsActionEnd') },
        state('Prepare') {
            act('PlActSkill1025PrepareToAttack', {
                motion = motion('guard'), Timeout = 12, ActionType = 'ATTACK', SuperArmor = true,
                Camera = { acts.camera('FocusUnit') }, BgColor = { { In = 4, Keep = 50, Out = 16 } },
            }),
            to('Answer', 'IsTimeout'),
        },
        state('Answer') {
            act('PlActSkill1025AttackBegin', {
                motion = motion('spin'), ActionType = 'ATTACK', SuperArmor = true,
                Shl = {
                    acts.spawn(counter_cut('ShlActSkill1025AttackShl00Move', jab(1025, 'slash', 30), 3.5, 'efp_mirageedge_01'), { Delay = 4, TurnTo = 'NONE' }),
                    acts.spawn(counter_cut('ShlActSkill1025AttackShl01Move', last_cut, 4, 'efp_blast_light'), { Delay = 18, TurnTo = 'NONE' }),
                },
            }),
            to('SecondEnd', 'IsMotionEnd'),
        },
    },
}

local revenge = shells.blast {
    act = 'ShlActSkill1026Move', radius = 4, vfx = 'efp_blast_dark', sound = 'se_thunder', quake = acts.quake(0.25, 20),
    attack = blow(1026, 'blunt', 'm', 100, { HitDir = 'BLOW_SPREAD', AttackParamPool = { blow(1026, 'blunt', 'l', 125, { HitDir = 'BLOW_SPREAD' }) } }),
}
skills.define {
    id = 1026, name = 'リベンジカウンター', description = '受けたダメージを力に変え、\n周りの敵に叩きつける。', emoji = '💢', mana = 2, power = 600, range = 4,
    effects = { 'efp_rc_03', 'efp_rc_05', 'efp_rc_06', 'efp_rc_07', 'efp_rc_08', 'efp_rc_09', 'efp_down_03' },
    record = 'SkillParamSkill1026',
    flow = {
        state('Start') {
            act('PlActSkill1026Attack', {
                motions = { motion('charge_s'), motion('charge_l'), motion('smash') }, float3 = 16, TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
                Shl = { acts.spawn(revenge, { Delay = 48 }) },
            }),
            to('End', 'IsActionEnd'),
        },
        standby_class = 'PlActSkill1026Standby',
    },
}

-- Waves ----------------------------------------------------------------------------------------------------------------

local function send(shell, place)
    return state('Start') {
        act(nil, {
            motion = motion('smash', nil, swing('efp_swing_heavy', 12)), TurnTo = 'INPUT_DIR', ActionType = 'ATTACK',
            Shl = { acts.spawn(shell, { Delay = 14, Position = place }) }, Camera = { acts.camera('FocusBusy') },
        }),
        to('End', 'IsMotionEnd'),
    }
end

local function lasting_shell(class, fields, parameters)
    return shells.setup(merge({ state('Move') { acts.shell_act(class, fields), to('Die', 'IsActionEnd') }, shells.die { physics = { SpeedXZ = 0 } } }, parameters))
end

skills.define {
    id = 1027, name = 'ヘルブレイズウェーブ', description = '壁まで届く黒い炎の波で\n一直線に焼き払う。', emoji = '🌑', element = DARK, mana = 3, power = 230, range = 20,
    effects = { 'efp_hw_01' },
    flow = {
        send(lasting_shell('ShlActSkill1027Move', {
            physics = { SpeedXZ = 0.4 }, collision = { acts.strike(blow(1027, 'dark', 'm', 100, { Range = 'LONG' }), acts.sphere(1.2)) },
            ActionVfx = { acts.vfx('efp_rush_dark') }, SE = { acts.sound('se_fire') },
        }, { bools = { 'Effect1' }, ints = { EffectId1 = 10271 } })),
    },
}

-- Acid Down is cast as a spell: a short gathering, a held charge, and a swing that pours the pool ahead.
local ACID_POUR_FRAME = 6
skills.define {
    id = 1028, name = 'アシッドダウン', description = '目の前に酸の沼を作り、\n敵の防御力を下げる。', emoji = '🧪', element = WOOD, mana = 2, power = 170, range = 5,
    effects = { 'efp_ad_03' },
    adjust = obj('Skill1028AdjustParam') { m_NumDefDownTurnLv1 = 2, m_DefDownRateLv1 = -30, m_NumDefDownTurnLv2 = 3, m_DefDownRateLv2 = -50 },
    flow = {
        state('Start') {
            act('PlActSkill1028Attack', {
                motions = { motion('cast_s', nil, { se = { acts.sound('se_cast') } }), motion('cast_l'), motion('smash', nil, swing('efp_swing_heavy', 12)) },
                float3 = 20, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
                Shl = { acts.spawn(lasting_shell('ShlActSkill1028Move', {
                    collision = { acts.strike(jab(1028, 'wood', 25, { MultiHit = 30, AttackParamPool = { jab(1028, 'wood', 32) } }), acts.sphere(2.6), 2, 120) },
                }), { Delay = 16 + 20 + ACID_POUR_FRAME + 12, Position = { 0, 0, 2.5 } }) },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}
