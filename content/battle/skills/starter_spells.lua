-- The two spells that the tutorial teaches: the magician's fire ball and the monk's heal.
local acts = require('battle.acts')
local flow = require('flow')
local flows = require('battle.player_flows')
local icons = require('ui.icons')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skill_ranges = require('battle.skill_ranges')

local FIRE_BALL, HEAL = 4000, 5000
local FIRE, LIGHT = 1, 4
local HEAL_BY_MAGIC = 64
local STRENGTH_BY_LEVEL = { 1, 1.2, 1.45 }
local RELEASE_FRAME = 16

-- A spell is one casting motion, which lets go of its `shell`. A `legend` gives the states that the legendary form
-- goes through instead, from 'Legend'; its `effects` are loaded with the skill.
local function declare(spell)
    local body = { acts.body(0.55) }
    local function casting(name, next_state)
        return flow.state(name) {
            acts.act(nil, {
                motion = { 'cast', collision = body, vfx = { acts.vfx(spell.circle) }, se = { acts.sound('se_cast') } },
                Shl = { acts.spawn(spell.shell, { Delay = RELEASE_FRAME, Position = { 0, 0, 0.8 } }) },
                TurnTo = 'INPUT_DIR', Camera = { acts.camera('FocusAll') },
            }),
            flow.to(next_state or 'End', 'IsMotionEnd'),
        }
    end
    local description = { casting('Start') }
    if spell.legend then
        description = {
            flow.state('Start') { flow.to('Legend', 'Effect1'), flow.to('Plain') }, casting('Plain'), table.unpack(spell.legend.states(casting)),
        }
        description.bools, description.ints = { 'Effect1' }, { EffectId1 = spell.id * 10 + 1 }
        description.standby = { VfxPool = spell.legend.effects }
    end
    asset(('battle/skill/skill%04d_skill_bundle.asset'):format(spell.id), obj('SkillBundle') {
        SkillInfo = obj('SkillInfo') { Fsm = flows.skill(description) },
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

-- The flame that the blast leaves on each foe it strikes: it rides on the foe while the foe burns and bites whoever
-- the foe reels or is thrown into. From a caster in black flame it reaches further and spreads black flame.
local function ember_bite(radius)
    return acts.strike(acts.attack { kind = 'fire', weight = 's', SkillId = FIRE_BALL, AttackRate = 10, Blow = 0, BurningValue = 30 }, acts.sphere(radius))
end
local ember = shells.setup({
    flow.state('Ride') {
        acts.shell_act('ShlActFireBallSubBurn', {
            collision = { ember_bite(0.9) }, CollisionSequencePool = { acts.collision({ ember_bite(1.3) }) }, Busy = false, TurnTo = 'NONE',
        }),
        flow.to('Die', 'IsActionEnd'),
    },
    shells.die(),
}, { ClassName = 'ShlBurn', AttachParam = { IsAttached = true, AttachType = 'BURN' } })

local explosion = shells.blast {
    radius = 2.2, vfx = 'efp_blast_fire', sound = 'se_explosion', quake = acts.quake(0.15, 12),
    attack = acts.attack { kind = 'fire', weight = 'l', SkillId = FIRE_BALL, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', BurningValue = 50 },
    fields = { Shl = { acts.spawn(ember, { CreateType = 'ON_HIT', TurnTo = 'NONE' }) } },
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

-- The legend's heal sends, after its light, a ball to every other living member of the party that heals it again.
local PARTY_SIZE, BALL_CAST = 4, 60
local heal_ball = shells.buff_ball {
    attack = obj('AttackParam') { SkillId = HEAL, HitSelf = true, Orientation = 'WIDE' }, act = 'ShlActBuffFlicMoveHealBall', class = 'ShlBuffBall',
}
local heal_balls = {}
for _ = 1, PARTY_SIZE do heal_balls[#heal_balls + 1] = acts.spawn(heal_ball, { Delay = RELEASE_FRAME }) end
local function heal_ball_states(casting)
    return {
        casting('Legend', 'Balls'),
        flow.state('Balls') {
            acts.act('PlActInnocentHeartShl', {
                motions = { melee.motion('cast_e', nil, { se = { acts.sound('se_buff') } }) },
                Shl = heal_balls, TurnTo = 'NONE', Timeout = BALL_CAST, physics = { SpeedXZ = 0 },
            }),
            flow.to('End', 'IsTimeout'),
        },
    }
end

declare {
    legend = { states = heal_ball_states, effects = { 'efp_mce01_00' } },
    id = HEAL, name = 'ヒール', description = 'いやしの光で、\n仲間全員のHPを回復する。', emoji = '💚', element = LIGHT,
    circle = 'efp_cast_light', shell = blessing, range = { Lv1 = 30, Purpose = 'HEAL', Command = 'DEFENCE', AIAction = 'AIActHeal' },
    row = function(strength) return { effect_id = HEAL_BY_MAGIC, effect_value = math.floor(8000 * strength) } end,
}
