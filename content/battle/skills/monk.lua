-- The monk's shield, regeneration, cure and blessing balls, the hearts it sends to the party, the two fields that it
-- lays (one that mends, one that strikes), and its bone-breaking punch and the party heal under wings of light.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local flows = require('battle.player_flows')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local HEAL_FIELD, MANA_SHIELD, REGENERATE, SEIIKI = 5001, 5002, 5005, 5007
local LIGHT = 4
local RECOVERY_HP_PER, TURN_RECOVERY_HP_PER, DAMAGE_CUT_PER = 64, 68, 75
local FIELD_RADIUS = 2.5 -- As wide as the fields' circles are drawn.

-- A spell in three motions under a circle of light; its `shells` are let go of when the gathering ends.
local function spell(class, cast)
    local options = merge({ circle = 'efp_cast_light', frames = 16, release_se = 'se_buff' }, cast)
    options.name = nil
    return casting.spell(cast.name or 'Start', class, options)
end

local function release(frames) return 16 + frames end

-- Mana Shield ----------------------------------------------------------------------------------------------------------

-- The ball shields the ally it is thrown to, then bounces on to the ally nearest that one and shields it too.
local shield = obj('AttackParam') { SkillId = MANA_SHIELD, HitSelf = true, Orientation = 'WIDE' }
local shield_reach = acts.capsule(0.3, 0, { 0, -3, 0 })
local shield_ball = shells.setup({
    state('Fly') {
        acts.shell_act('ShlActBuffFlicMoveShieldBall', { ActionVfx = { acts.vfx('efp_manashield_00') }, TurnTo = 'NONE' }),
        to('Shield', 'IsActionEnd'),
    },
    state('Shield') {
        acts.shell_act('ShlActShieldBallMoveEnd', { collision = { acts.buff(shield, shield_reach) }, Timeout = 4 }),
        to('FlyOn', 'IsTimeout'),
    },
    state('FlyOn') {
        acts.shell_act('ShlActBuffFlicMoveShieldBall', { ActionVfx = { acts.vfx('efp_manashield_00') }, TurnTo = 'NONE' }),
        to('ShieldOn', 'IsActionEnd'),
    },
    state('ShieldOn') {
        acts.shell_act('ShlActBuff', { collision = { acts.buff(shield, shield_reach) }, BodyVfx = { acts.burst('efp_manashield_01') }, Timeout = 4 }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlShieldBall' })

skills.define {
    id = MANA_SHIELD, name = 'マナシールド', description = 'フリックした方向の仲間と、その近くの仲間に\n受けるダメージを減らす盾を張る。', emoji = '🔰', element = LIGHT, mana = 2, power = 0, range = 30,
    effects = { 'efp_manashield_00', 'efp_manashield_01' },
    row = function(factor) return { effect_id = DAMAGE_CUT_PER, effect_value = math.floor(3000 * factor), effect_turn = 2 } end,
    ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActShield' },
    flow = { spell('PlActBuffBallSingle', { shells = { acts.spawn(shield_ball, { Delay = release(16) }) } }) },
}

-- Regenerate ------------------------------------------------------------------------------------------------------------

local regene_ball = shells.buff_ball {
    attack = obj('AttackParam') { SkillId = REGENERATE, HitSelf = true, Orientation = 'WIDE' }, act = 'ShlActBuffFlicMoveRegene', class = 'ShlRegene',
}

-- The legend's regeneration brings a companion: from the next turn on it rides on the regenerating ally, and each
-- fresh bump between that ally and another gives the other a third of the ally's regeneration.
local NEVER = { CreateType = 'NEVER' }
local bump = obj('AttackParam') { HitSelf = true, FriendHit = true, Orientation = 'WIDE', NoBuff = true }
local companion = shells.setup({
    state('Wait') { acts.shell_act('ShlActRegeneMoveEndLege', { Busy = false }) },
    state('Move') { acts.shell_act('ShlActRegeneLege', { collision = { acts.buff(bump, acts.sphere(0.8)) }, BodyVfx = { acts.vfx('efp_regenelege_00') } }) },
    state('Die') { acts.shell_act('ShlActDie', { Busy = false }) },
}, { ClassName = 'ShlRegeneLege', AttachParam = { IsAttached = true, AttachType = 'REGENE' } })
local watcher = shells.setup({
    state('Watch') { acts.shell_act('ShlActRegeneWait', { Shl = { acts.spawn(companion, NEVER) }, Busy = false }), to('Die', 'IsActionEnd') },
    shells.die(),
})

skills.define {
    id = REGENERATE, name = 'リジェネ', description = 'フリックした方向の仲間1人が\nターンのはじめにHPを回復するようにする。', emoji = '🌱', element = LIGHT, mana = 2, power = 0, range = 30,
    effects = { 'efp_mce01_00', 'efp_regenelege_00' },
    row = function(factor) return { effect_id = TURN_RECOVERY_HP_PER, effect_value = math.floor(1000 * factor), effect_turn = 3 } end,
    ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActRegene' },
    flow = {
        state('Start') { to('Legend', 'Effect1'), to('Plain') },
        spell('PlActBuffBallSingle', { name = 'Plain', shells = { acts.spawn(regene_ball, { Delay = release(16) }) } }),
        spell('PlActBuffBallSingle', {
            name = 'Legend', shells = { acts.spawn(regene_ball, { Delay = release(16) }), acts.spawn(watcher, { Delay = release(16), TurnTo = 'NONE' }) },
        }),
    },
}

-- Heal Field ------------------------------------------------------------------------------------------------------------

-- The field lands under the ally along the flick and mends whoever of the party moves into it, for its row's turns.
-- Its check on friends tells it who stands inside in each frame, so that only one who has left is mended again.
local mend = obj('AttackParam') { SkillId = HEAL_FIELD, HitSelf = true, Orientation = 'WIDE' }
local inside = obj('AttackParam') { SkillId = HEAL_FIELD, HitSelf = true, HitCheck = true, FriendHit = true, Orientation = 'WIDE' }
local function mending(name, again)
    return state(name) {
        acts.shell_act('ShlActHealing', {
            collision = { acts.buff(mend, acts.sphere(FIELD_RADIUS)), acts.strike(inside, acts.sphere(FIELD_RADIUS)) }, Busy = false,
        }),
        to(again, 'IsActionAbort'), to('Vanish', 'IsActionEnd'),
    }
end
local heal_field = shells.setup({
    mending('Heal', 'Rearmed'), mending('Rearmed', 'Heal'),
    state('Vanish') { acts.shell_act('ShlActHealingDie', { float0 = 0.04, Busy = false }) },
}, { ClassName = 'ShlHealing' })

skills.define {
    id = HEAL_FIELD, name = 'ヒールフィールド', description = 'フリックした方向の仲間の足もとに\n入った仲間を回復する魔法陣を置く。', emoji = '⭕', element = LIGHT, mana = 2, power = 0, range = 30,
    effects = { 'efp_mce01_01', 'efp_mce01_27', 'efp_healfieldadd_00' },
    row = function(factor) return { effect_id = RECOVERY_HP_PER, effect_value = math.floor(5000 * factor), effect_turn = 3 } end,
    ai = { Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActHealField' },
    flow = { spell('PlActHealFieldThrow', { shells = { acts.spawn(heal_field, { Delay = release(16), TurnTo = 'NONE' }) } }) },
}

-- Sanctuary (Seiiki) ------------------------------------------------------------------------------------------------------

-- The circle spreads around the monk and throws back every enemy it reaches; until the monk's next turn it strikes
-- whatever moves through it.
local holy = melee.blow(SEIIKI, 'light', 'm', 40, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local sanctuary = shells.setup({
    state('Spread') {
        acts.shell_act('ShlActSanctuaryMove', { collision = { acts.strike(holy, acts.sphere(FIELD_RADIUS), 0, 10) }, Timeout = 12, SE = { acts.sound('se_buff') } }),
        to('Stand', 'IsTimeout'), to('Die', 'IsActionEnd'),
    },
    state('Stand') {
        acts.shell_act('ShlActSanctuaryWait', { collision = { acts.strike(melee.jab(SEIIKI, 'light', 15), acts.sphere(FIELD_RADIUS)) }, Busy = false }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlSanctuary' })

skills.define {
    id = SEIIKI, name = '聖域', description = '自分の周りに聖なる陣を広げて敵をはじき、\n次のターンまで通る敵を打つ。', emoji = '⛪', element = LIGHT, mana = 3, power = 220, range = 3,
    effects = { 'efp_mce01_17', 'efp_mce01_18', 'efp_mce01_19' },
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end,
    flow = { spell('PlActSanctuaryMove', { frames = 20, shells = { acts.spawn(sanctuary, { Delay = release(20), TurnTo = 'NONE', IntParam = { 5 } }) } }) },
}

-- Bone Break --------------------------------------------------------------------------------------------------------------

-- The monk aims under an aura, flicks and punches the first enemy it meets; the crack shows on each unit struck.
-- Both looks of the aura come with the aim and the punch, and the legend's are kept only with the legendary effect.
local BONE_BREAK = 5020
local AURA, SHOT, LEGEND_AURA, LEGEND_SHOT = 'efp_bonebreak_00', 'efp_aurashot_00', 'efp_bonebreak_02', 'efp_aurashot_02'
local PUNCH_START, PUNCH_END = 8, 18
local BY_ACT = { CreateType = 'NEVER' } -- The punch's act plays these itself, at the monk's joints.
local crack = melee.blow(BONE_BREAK, 'blunt', 'l', 100, { HitDir = 'BLOW_FORWARD' })

local function punch(name, aura, shot)
    return state(name) {
        acts.act('PlActBoneBreak', {
            motion = melee.motion('punch', { acts.strike(crack, acts.sphere(1.3, 0.8), PUNCH_START, PUNCH_END) }, {
                frame = 2, vfx = { acts.vfx(aura, 0, BY_ACT), acts.vfx(shot, 0, BY_ACT), acts.vfx('efp_swing_heavy', PUNCH_START) },
                se = { acts.sound('se_swing_l', PUNCH_START) },
            }),
            physics = { SpeedXZ = 0, Friction = 0.08 }, ActionType = 'ATTACK', Camera = { acts.camera('FocusUnit') },
        }),
        to('End', 'IsMotionEnd'),
    }
end

local function aiming_aura(name) return acts.vfx(name, 0, { AttachJoint = 'R_Hand' }) end

skills.define {
    id = BONE_BREAK, name = 'ボーンブレイク', description = '拳に気をまとって突進し、\n最初に触れた敵の骨を砕く。', emoji = '🦴', mana = 2, power = 230, range = 16,
    effects = { AURA, SHOT, LEGEND_AURA, LEGEND_SHOT, 'efp_bonebreak_04' },
    adjust = obj('BoneBreakAdjustParam') { HpDrainRatio = 0.05 },
    flow = {
        state('Start') {
            melee.dash('PlActBoneBreakMove', { speed = 0.42, frames = 42, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.7)) } }),
            to('PunchLege', 'ToAttack', 'Effect1'), to('Punch', 'ToAttack'), to('RunOut', 'IsActionEnd'),
        },
        punch('Punch', AURA, SHOT), punch('PunchLege', LEGEND_AURA, LEGEND_SHOT),
        melee.run_out(),
        standby_class = 'PlActBoneBreakStandby',
        standby = { motion = { 'standby', collision = melee.body, vfx = { aiming_aura(AURA), aiming_aura(LEGEND_AURA), acts.burst(SHOT, 0), acts.burst(LEGEND_SHOT, 0) } } },
    },
}

-- Iyashi no Chou Maryoku ---------------------------------------------------------------------------------------------------

-- The monk spreads its wings through a long cast; its shell heals and cures the whole party, then gives it a
-- regeneration, an attack up and a defence up, one after another. As the party is healed, the same light sweeps the
-- arena and burns the demons and the undead; nobody else feels it.
local IYASHI_NO_CHOU_MARYOKU = 5022
local FLOWER_LOOP = 90 -- Long enough for the flower, which blooms 65 frames into the loop.
local HEAL_DELAY, HEALING_START = 16, 30 -- The heal's shell comes out after the first, and heals after the second.
local party_heal = shells.setup({
    state('Heal') { acts.shell_act('ShlActSkill5022Healing', { SE = { acts.sound('se_buff') } }) },
    shells.die(),
})
local purging_light = melee.blow(IYASHI_NO_CHOU_MARYOKU, 'light', 'm', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', Range = 'LONG' })
local purge = shells.setup({
    state('Strike') {
        acts.shell_act('ShlActSkill5022Attack', { collision = { acts.strike(purging_light, acts.sphere(30), 0, 6) }, Timeout = 12 }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
})

skills.define {
    id = IYASHI_NO_CHOU_MARYOKU, name = '癒しの超魔力', description = '光の翼を広げて仲間全員を回復し、\n状態異常を治して能力を上げる。\n悪魔と不死の敵は光に焼かれる。', emoji = '🪽', element = LIGHT, mana = 4, power = 160, range = 30,
    effects = { 'efp_hm_00', 'efp_hm_01', 'efp_hm_02', 'efp_hm_03' },
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end,
    adjust = obj('Skill5022AdjustParam') {
        m_RecoveryHpValLv1 = 1500, m_NumRegeneTurnLv1 = 2, m_RecoveryHpRateLv1 = 800, m_AtkUpRateLv1 = 2000, m_DefUpRateLv1 = 2000,
        m_RecoveryHpValLv2 = 2500, m_NumRegeneTurnLv2 = 3, m_RecoveryHpRateLv2 = 1200, m_AtkUpRateLv2 = 3000, m_DefUpRateLv2 = 3000,
    },
    ai = { Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActHeal' },
    flow = {
        state('Start') {
            acts.act('PlActSkill5022Attack', {
                motions = {
                    melee.motion('cast_s', nil, { vfx = { acts.vfx('efp_cast_light') }, se = { acts.sound('se_cast') } }),
                    melee.motion('cast_l'), melee.motion('cast_e', nil, { se = { acts.sound('se_buff') } }),
                },
                float3 = FLOWER_LOOP, TurnTo = 'INPUT_DIR',
                Shl = { acts.spawn(party_heal, { Delay = HEAL_DELAY, TurnTo = 'NONE' }), acts.spawn(purge, { Delay = HEAL_DELAY + HEALING_START, TurnTo = 'NONE' }) },
                physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Cure ------------------------------------------------------------------------------------------------------------------

-- The ball flies to the ally along the flick and, on its touch, rids that ally of its ailments.
local CURE = 5017
local cure_ball = shells.buff_ball {
    attack = obj('AttackParam') { SkillId = CURE, HitSelf = true, Orientation = 'WIDE' }, act = 'ShlActBuffFlicMoveCure', arrival = 'ShlActHealState', class = 'ShlCure',
}

skills.define {
    id = CURE, name = 'キュア', description = 'フリックした方向の仲間1人の\n状態異常を治す。', emoji = '💧', element = LIGHT, mana = 1, power = 0, range = 30,
    effects = { 'efp_cure_00', 'efp_cure_01' },
    ai = { Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActCure' },
    flow = { spell('PlActBuffBallSingle', { shells = { acts.spawn(cure_ball, { Delay = release(16) }) } }) },
}

-- Shukufuku and Innocent Heart ---------------------------------------------------------------------------------------------

-- A blessing gives its ally its own skill's effect, but a monk the effect of the first attack of its pool.
local SHUKUFUKU, INNOCENT_HEART = 5014, 5019
local POWER_PERUP = 4
local function blessing(skill, monks_get, flight, class)
    return shells.buff_ball {
        attack = obj('AttackParam') {
            SkillId = skill, HitSelf = true, Orientation = 'WIDE', AttackParamPool = { obj('AttackParam') { SkillId = monks_get, HitSelf = true, Orientation = 'WIDE' } },
        },
        act = flight, class = class,
    }
end

-- Warriors and the like have their attack raised; a monk is shielded as Mana Shield shields.
local blessed = blessing(SHUKUFUKU, MANA_SHIELD, 'ShlActBuffFlicMoveShukufuku', 'ShlShukufuku')

skills.define {
    id = SHUKUFUKU, name = '祝福', description = 'フリックした方向の仲間1人の攻撃力を上げる。\n僧侶には受けるダメージを減らす盾を張る。', emoji = '🕊️', element = LIGHT, mana = 2, power = 0, range = 30,
    effects = { 'efp_godbless_01', 'efp_godbless_02', 'efp_manashield_01' },
    row = function(factor) return { effect_id = POWER_PERUP, effect_value = math.floor(2500 * factor), effect_turn = 3 } end,
    ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActBossPowerUp' },
    flow = { spell('PlActBuffBallSingle', { shells = { acts.spawn(blessed, { Delay = release(16) }) } }) },
}

-- One heart for each member of the party: the others are healed, and a monk among them regenerates instead. The act
-- aims the hearts and leaves the state to the flow, which waits out the cast.
local PARTY_SIZE, HEART_CAST = 4, 90
local heart = blessing(INNOCENT_HEART, REGENERATE, 'ShlActBuffFlicMoveInnocentHeart', 'ShlInnocentHeart')
local hearts = {}
for _ = 1, PARTY_SIZE do hearts[#hearts + 1] = acts.spawn(heart, { Delay = release(16) }) end

skills.define {
    id = INNOCENT_HEART, name = 'イノセントハート', description = '仲間全員にハートを送って回復する。\n僧侶はターンのはじめに回復するようになる。', emoji = '💗', element = LIGHT, mana = 3, power = 0, range = 30,
    effects = { 'efp_godbless_01', 'efp_godbless_02' },
    row = function(factor) return { effect_id = RECOVERY_HP_PER, effect_value = math.floor(4000 * factor) } end,
    ai = { Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActHeal' },
    flow = {
        state('Start') {
            acts.act('PlActInnocentHeartShl', {
                motions = {
                    melee.motion('cast_s', nil, { vfx = { acts.vfx('efp_cast_light') }, se = { acts.sound('se_cast') } }),
                    melee.motion('cast_l', nil, { vfx = { acts.vfx('efp_cast_light') } }), melee.motion('cast_e', nil, { se = { acts.sound('se_buff') } }),
                },
                float3 = 16, Shl = hearts, TurnTo = 'INPUT_DIR', Timeout = HEART_CAST, physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsTimeout'),
        },
    },
}

-- Fire Hydra ----------------------------------------------------------------------------------------------------------------

-- A many-headed serpent of water rises around the monk for a while: it puts out the burns of the allies it touches,
-- washes away the splashable shells near it, throws back the enemies it strikes and drags them in again.
local FIRE_HYDRA, WATER = 5016, 2
local HYDRA_RADIUS, HYDRA_FRAMES = 2.2, 70
local douse = obj('AttackParam') { SkillId = FIRE_HYDRA, HitSelf = true, Orientation = 'WIDE' }
local torrent = melee.blow(FIRE_HYDRA, 'water', 'm', 60, { MultiHit = 3, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local hydra = shells.setup({
    state('Rise') {
        acts.shell_act('ShlActFireHydra', {
            collision = { acts.buff(douse, acts.sphere(HYDRA_RADIUS)), acts.strike(torrent, acts.sphere(HYDRA_RADIUS), 0, HYDRA_FRAMES) },
            float0 = HYDRA_RADIUS + 0.5, float1 = 0.04, float2 = HYDRA_RADIUS + 1.5, Timeout = HYDRA_FRAMES,
            ActionVfx = { acts.vfx('efp_firehydra_00') }, SE = { acts.sound('se_buff') },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_water') } },
})

skills.define {
    id = FIRE_HYDRA, name = 'ファイアヒュドラ', description = '自分の周りに水の大蛇を呼んで敵を押し流し、\n仲間の炎を消して近くの弾を洗い流す。', emoji = '🐉', element = WATER, mana = 3, power = 180, range = HYDRA_RADIUS,
    effects = { 'efp_firehydra_00', 'efp_blast_water' },
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end,
    ai = { AIAction = 'AIActFireHydra' },
    flow = { spell('PlActSpell', { frames = 20, shells = { acts.spawn(hydra, { Delay = release(20), TurnTo = 'NONE' }) } }) },
}
