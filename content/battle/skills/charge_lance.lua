-- Charge Lance: the knight charges while its allies act, and strikes harder for each of their turns.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local CHARGE_LANCE = 2002
local RATES_BY_CHARGE = { 100, 130, 165, 210 }
local DASH_START, DASH_END = 10, 40

local function release(name, reach, attack_fields, effect)
    local motions = map(RATES_BY_CHARGE, function(rate)
        local attack = melee.blow(CHARGE_LANCE, 'pierce', 'l', rate, attack_fields)
        return melee.motion('lance_dash', { acts.strike(attack, reach, DASH_START, DASH_END) }, {
            vfx = { acts.vfx(effect, DASH_START) }, se = { acts.sound('se_swing_l', DASH_START) },
        })
    end)
    return state(name) {
        acts.act('PlActChargeLanceAttack', {
            motions = motions, float0 = DASH_END, physics = { Friction = 0.03, Reflection = 0 }, ActionType = 'ATTACK',
            PushGroup = 'OM_ONLY', SuperArmor = true, Camera = { acts.camera('FocusBusy') },
        }),
        to('SecondEnd', 'IsMotionEnd'),
    }
end

skills.define {
    id = CHARGE_LANCE, name = 'チャージランス', description = '仲間が動くあいだ力をため、\n一直線に突き抜ける。', emoji = '🔱', mana = 2, power = 220, range = 12,
    effects = { 'efp_chargelanceshadow_00', 'efp_chargelancewait_00', 'efp_chargelancewait_01', 'efp_chargelancewait_02', 'efp_dash_01' },
    flow = {
        melee.stance {
            controller = 'ShlSkillCtrlChargeLance', start = 'PlActChargeLanceStart', footwork = 'PlActChargeLanceFootwork', motion = 'charge_l',
            to('Attack_lege', 'IsActionEnd', 'Effect1'), to('Attack', 'IsActionEnd'),
        },
        release('Attack', acts.capsule(1.1, 0, 1.6), { HitDir = 'BLOW_MIDDLE', HitSpreadRate = 0.6 }, 'efp_rush_light'),
        release('Attack_lege', acts.capsule(2.4, 1, 11), { Blow = 0, NoSmash = true }, 'efp_wheelwindinhale_00'),
        ints = { ChargeTurn = 0 },
    },
}
