-- The two spells that the tutorial teaches: the magician's fire ball and the monk's heal.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local icons = require('ui.icons')
local shells = require('battle.shells')
local skill_ranges = require('battle.skill_ranges')

local FIRE_BALL, HEAL = 4000, 5000
local FIRE, LIGHT = 1, 4
local HEAL_BY_MAGIC = 64
local STRENGTH_BY_LEVEL = { 1, 1.2, 1.45 }
local RELEASE_FRAME = 16

-- A spell is one casting motion, which lets go of its `shell`.
local function declare(spell)
    local body = { acts.body(0.55) }
    asset(('battle/skill/skill%04d_skill_bundle.asset'):format(spell.id), obj('SkillBundle') {
        SkillInfo = obj('SkillInfo') {
            Fsm = flows.skill {
                flow.state('Start') {
                    acts.act(nil, {
                        motion = { 'cast', collision = body, vfx = { acts.vfx(spell.circle) }, se = { acts.sound('se_cast') } },
                        Shl = { acts.spawn(spell.shell, { Delay = RELEASE_FRAME, Position = { 0, 0, 0.8 } }) },
                        TurnTo = 'INPUT_DIR', Camera = { acts.camera('FocusAll') },
                    }),
                    flow.to('End', 'IsMotionEnd'),
                },
            },
        },
    })
    local icon = icons.skill(spell.emoji, spell.element)
    master_rows('skill/active_skill', map(STRENGTH_BY_LEVEL, function(strength, level)
        return merge({
            id = spell.id * 10 + level, model_id = spell.id, level = level, name = spell.name, description = spell.description,
            icon_id = icon, use_mana = 2, element_id = spell.element, magic_flag = 1,
        }, spell.row(strength))
    end))
    skill_ranges.add(spell.id, spell.range)
end

local explosion = shells.blast {
    radius = 2.2, vfx = 'efp_blast_fire', sound = 'se_explosion', quake = acts.quake(0.15, 12),
    attack = acts.attack { kind = 'fire', weight = 'l', SkillId = FIRE_BALL, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', BurningValue = 50 },
}

local fire_ball = shells.setup({
    flow.state('Fly') {
        acts.shell_act(nil, {
            physics = { SpeedXZ = 0.4 }, Timeout = 90,
            collision = { acts.strike(acts.attack { kind = 'fire', weight = 's', SkillId = FIRE_BALL, AttackRate = 15, Blow = 0 }, acts.sphere(0.6)) },
            ActionVfx = { acts.vfx('efp_ball_fire') }, SE = { acts.sound('se_fire') },
        }),
        flow.to('Die', 'IsHit'), flow.to('Die', 'IsHitScr'), flow.to('Die', 'IsTimeout'),
    },
    shells.die { physics = { SpeedXZ = 0 }, Shl = { acts.spawn(explosion, { TurnTo = 'NONE' }) } },
})

declare {
    id = FIRE_BALL, name = 'ファイアボール', description = '火の玉を放ち、\n当たった場所で爆発させる。', emoji = '🔥', element = FIRE,
    circle = 'efp_cast_fire', shell = fire_ball, range = { Lv1 = 14 },
    row = function(strength) return { magic_rate = math.floor(22000 * strength), knock_down_value = 20 } end,
}

local blessing = shells.setup {
    flow.state('Bless') {
        acts.shell_act('ShlActBuff', { collision = { acts.buff(obj('AttackParam') { SkillId = HEAL, HitSelf = true }, acts.sphere(30)) }, Timeout = 4 }),
        flow.to('Die', 'IsTimeout'),
    },
    shells.die(),
}

declare {
    id = HEAL, name = 'ヒール', description = 'いやしの光で、\n仲間全員のHPを回復する。', emoji = '💚', element = LIGHT,
    circle = 'efp_cast_light', shell = blessing, range = { Lv1 = 30, Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActHeal' },
    row = function(strength) return { effect_id = HEAL_BY_MAGIC, effect_value = math.floor(8000 * strength) } end,
}
