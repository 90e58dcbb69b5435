-- The monk, which breaks the nearest player's bones, and beside its allies powers one up and then mends one.
local acts = require('battle.acts')
local enemies = require('battle.enemies')
local flow = require('flow')
local shells = require('battle.shells')

local state, to, act, sphere, strike, attack = flow.state, flow.to, acts.act, acts.sphere, acts.strike, enemies.attack

local ENDED, ABORTED, DONE, TIMEOUT = 'IsActionEnd', 'IsActionAbort', 'IsMotionEnd', 'IsTimeout'
local BONE_BREAK, POWER_UP, REGENE = 1, 3, 4
local RECOVERY_HP_PER, DEF_PERUP, POWER_PERUP, TURN_RECOVERY_HP_PER = 64, 38, 4, 68
local BY_ACT = { CreateType = 'NEVER' }

local function ball(skill, vfx)
    return shells.buff_ball { attack = obj('AttackParam') { SkillId = ('ENEMY_SKILL%02d'):format(skill), Orientation = 'WIDE' }, vfx = vfx }
end

-- The field mends the enemies that stand in it at every turn, for as many turns as the monk's second skill lasts.
local function heal_field_state(name, again)
    return state(name) {
        acts.shell_act('ShlActHealing', {
            collision = { acts.buff(attack(2, 'light', 's'), sphere(2.4)), strike(attack(2, 'light', 's', { HitCheck = true, FriendHit = true }), sphere(2.4)) },
            Busy = false,
        }),
        to(again, ABORTED), to('Vanish', ENDED),
    }
end
local heal_field = shells.setup({
    heal_field_state('Heal', 'Rearmed'), heal_field_state('Rearmed', 'Heal'),
    state('Vanish') { acts.shell_act('ShlActHealingDie', { float0 = 0.04, Busy = false }) },
}, { ClassName = 'ShlHealing', BgCollisionSize = 0.3 })

local function spell(class, skill_ball, fields)
    return act(class, merge({
        motions = { { 'cast_s', se = { acts.sound('se_buff', 4) } }, { 'cast_l', vfx = { acts.vfx('efp_aurashot_00', 0) } }, 'cast_e' },
        physics = { SpeedXZ = 0 }, float3 = 20, Shl = skill_ball and { acts.spawn(skill_ball, { CreateType = 'NEVER' }) } or nil,
    }, fields))
end

enemies.family {
    number = 55, name = 'モンク', description = '骨をも砕く拳の修行僧。\n仲間がいれば力を貸す。', race = 'HUMAN', species = 'SORCERER',
    stats = { hp = 700, atk = 270, defence = 60 }, kinds = { enemies.PLAIN, enemies.ELITE },
    skills = {
        { power = 120 }, { effect_id = RECOVERY_HP_PER, effect_value = 1500, effect_turn = 2 },
        { effect_id = DEF_PERUP, effect_value = -3000, effect_turn = 2 }, { effect_id = POWER_PERUP, effect_value = 3000, effect_turn = 3 },
        { effect_id = TURN_RECOVERY_HP_PER, effect_value = 1000, effect_turn = 3 },
    },
    parameters = { ints = { 'MovementType' } }, effects = { 'efp_bonebreak_00', 'efp_aurashot_00', 'efp_bonebreak_04', 'efp_mce01_01', 'efp_mce01_00', 'efp_mce01_09' },
    joints = { Chest = node('Trans') {} },
    motions = { atk = enemies.blow('punch') },
    turn = function(enemy)
        local feeler = strike(attack(1, 'blunt', 's', { HitCheck = true }), sphere(0.6, enemy.radius + 0.4))
        return {
            state('Think') {
                act('Em055ActThink'),
                to('Aim', ENDED, ('MovementType == %d'):format(BONE_BREAK)), to('PowerUp', ENDED, ('MovementType == %d'):format(POWER_UP)),
                to('Regene', ENDED, ('MovementType == %d'):format(REGENE)), to('End', ENDED), to('End', ABORTED),
            },
            enemies.aim('Gather'),
            state('Gather') {
                act('Em055ActBoneBreakStandby', { motion = { 'charge_s', vfx = { acts.vfx('efp_bonebreak_00', 0, { AttachJoint = 'R_Hand' }) } }, Timeout = 16, int0 = 0 }),
                to('Dash', ENDED),
            },
            state('Dash') {
                act('Em055ActBoneBreakMove', {
                    motions = { { 'dash_s', se = { acts.sound('se_dash') }, collision = { enemy.body, feeler } }, { 'dash_l', collision = { enemy.body, feeler } } },
                    physics = { SpeedXZ = 0.3, Friction = 0.004 }, Timeout = 70, ActionType = 'MOVE',
                }),
                to('Break', 'ToAttack'), to('Stop', ENDED), to('Stop', TIMEOUT),
            },
            state('Break') {
                act('Em055ActBoneBreakAttack', {
                    motion = {
                        'atk', se = { acts.sound('se_swing_l', 12) }, vfx = { acts.vfx('efp_bonebreak_00', 0, BY_ACT), acts.vfx('efp_aurashot_00', 0, BY_ACT) },
                        collision = {
                            enemy.body, strike(attack(1, 'blunt', 'm'), sphere(1, enemy.radius + 0.5), 15, 21),
                            acts.clip(acts.shape('debuff', sphere(1.1, enemy.radius + 0.5)), attack(3, 'blunt', 's', { Blow = 0, HitStopTimer = 0 }), 13, 15, { UID = 1 }),
                        },
                    },
                    physics = { SpeedXZ = 0, Friction = 0.08 },
                }),
                to('End', DONE),
            },
            enemies.brake(),
            state('PowerUp') { spell('EmActBuffBallSingle', ball(4, 'efp_mce01_09')), to('End', ENDED) },
            state('Regene') { spell('EmActBuffBallSingle', ball(5, 'efp_mce01_00')), to('HealField', ENDED) },
            state('HealField') { spell('Em055ActHealField', nil, { Shl = { acts.spawn(heal_field, { Delay = 10 }) } }), to('End', ENDED) },
        }
    end,
}
