-- The knight's stances: Kourin no Jin and Masyou no Jin, which strengthen the whole party once, and Fortress.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local skills = require('battle.skills')

local state, to, act = flow.state, flow.to, acts.act
local motion = melee.motion

local FORTRESS, KOURIN_NO_JIN, MASYOU_NO_JIN = 2006, 2020, 2021
local DEF_PERUP, MAGIC_PERUP, HATE_PLUS = 38, 6, 62
-- The aura takes hold as the lance is raised highest; the knight holds the stance a little longer.
local AURA_FRAME, STANCE_FRAMES = 20, 60

-- The twin auras: the row gives the buff's value, turns and count, the same at every level.
local function aura(skill)
    skills.define {
        id = skill.id, name = skill.name, description = skill.description, emoji = skill.emoji, mana = 3, power = 0, range = 30,
        effects = { skill.look },
        ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = skill.evaluator },
        row = function() return { effect_id = skill.effect, effect_value = 2500, effect_turn = 3, effect_count = 0 } end,
        flow = {
            state('Start') {
                act(skill.act, {
                    motions = {
                        motion('raise', nil, {
                            vfx = { acts.vfx(skill.look, 0), acts.burst(skill.cast, AURA_FRAME) },
                            se = { acts.sound('se_buff', AURA_FRAME), acts.voice('pl_vo_atk_02', 6) },
                        }),
                        motion('guard_fw'),
                    },
                    float0 = AURA_FRAME, Timeout = STANCE_FRAMES, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
                }),
                to('End', 'IsTimeout'),
            },
        },
    }
end

aura {
    id = KOURIN_NO_JIN, act = 'PlActKourinNoJinBuf', effect = DEF_PERUP, evaluator = 'AIActShield', look = 'efp_kourinnojin_00', cast = 'efp_blast_light',
    name = '光輪の陣', description = '陣を敷いて、\n味方全員の防御力を上げる。', emoji = '🔰',
}
aura {
    id = MASYOU_NO_JIN, act = 'PlActMasyouNoJinBuf', effect = MAGIC_PERUP, evaluator = 'AIActBossPowerUp', look = 'efp_masyounojin_00', cast = 'efp_blast_dark',
    name = '魔晶の陣', description = '陣を敷いて、\n味方全員の魔力を上げる。', emoji = '🔮',
}

-- Fortress: the knight's shout turns the enemies about it onto the knight; from level 3 it also hardens itself.
local shout = acts.clip(acts.shape('debuff', acts.sphere(7)), obj('AttackParam') { SkillId = FORTRESS, Orientation = 'WIDE' }, 8, 14)
skills.define {
    id = FORTRESS, name = 'フォートレス', description = '敵の攻撃を自分に引きつける。\nレベル3から防御力も上がる。', emoji = '🏰', mana = 2, power = 0, range = 30,
    effects = { 'efp_fortress_00' },
    adjust = obj('FortressAdjustParam') { Lv3 = { DefPerUp = 100, Turn = 4 }, Lv4 = { DefPerUp = 150, Turn = 4 } },
    ai = { Purpose = 'HATE', Command = 'DEFENCE' },
    row = function() return { effect_id = HATE_PLUS, effect_value = 1, effect_turn = 2 } end,
    flow = {
        state('Start') {
            act('PlActFortress', {
                motions = {
                    motion('guard', { shout }, { vfx = { acts.vfx('efp_fortress_00', 0) }, se = { acts.sound('se_roar', 6), acts.voice('pl_vo_atk_02', 8) } }),
                    motion('guard_fw'),
                },
                Timeout = STANCE_FRAMES, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsTimeout'),
        },
    },
}
