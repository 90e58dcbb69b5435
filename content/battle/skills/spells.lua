-- Spells that are held for a while: the magician's fire storm and the monk's blessings.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local FIRE_STORM, POWER_UP, KAGO = 4011, 5004, 5003
local FIRE, LIGHT = 1, 4
local POWER_PERUP, DEF_PERUP = 4, 38

-- A state that casts for `frames`; `clips` are further shapes of the caster.
local cast = require('battle.casting').spell

local RING = 3.2
local scorch = melee.blow(FIRE_STORM, 'fire', 's', 35, { MultiHit = 20, Blow = 15, NoSmash = true, BurningValue = 20, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local pillar = shells.setup({
    state('Circle') {
        acts.shell_act('ShlActFireStorm', {
            collision = { acts.strike(scorch, acts.sphere(1.1)) }, float0 = RING, float1 = 0.025, float2 = 0.8, float3 = 1,
            ActionVfx = { acts.vfx('efp_ball_fire'), acts.vfx('efp_rush_fire') }, SE = { acts.sound('se_fire') },
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die { ActionVfx = { acts.burst('efp_blast_fire') } },
}, { ClassName = 'ShlFireStorm' })

local function storm(name, pillars)
    return cast(name, 'PlActFireStorm', {
        circle = 'efp_cast_fire', frames = 190, fields = { float0 = 0.6 },
        clips = { acts.strike(melee.blow(FIRE_STORM, 'fire', 's', 10, { Orientation = 'WIDE', NoSmash = true }), acts.sphere(2 * RING)) },
        shells = map(pillars, function(index) return acts.spawn(pillar, { Delay = 10, IntParam = { index } }) end),
    })
end

skills.define {
    id = FIRE_STORM, name = 'ファイアストーム', description = '自分の周りに炎の渦を走らせ、\n近くの敵を何度も焼く。', emoji = '🌋', element = FIRE, mana = 3, power = 260, range = 4,
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end,
    flow = { state('Start') { to('Three', 'Level >= 3'), to('Two') }, storm('Two', { 0, 1 }), storm('Three', { 0, 1, 2 }) },
}

-- A blessing's ball that, once it has blessed its ally, goes on to bless the ally nearest to that one.
local function bouncing_ball(attack, flight)
    local reach = acts.capsule(0.3, 0, { 0, -3, 0 })
    return shells.setup({
        state('Fly') { acts.shell_act(flight, { TurnTo = 'NONE' }), to('Bless', 'IsActionEnd') },
        state('Bless') { acts.shell_act('ShlActAttackBallMoveEnd', { collision = { acts.buff(attack, reach) }, Timeout = 4 }), to('FlyOn', 'IsTimeout') },
        state('FlyOn') { acts.shell_act(flight, { TurnTo = 'NONE' }), to('BlessOn', 'IsActionEnd') },
        state('BlessOn') { acts.shell_act('ShlActBuff', { collision = { acts.buff(attack, reach) }, Timeout = 4 }), to('Die', 'IsTimeout') },
        shells.die(),
    }, { ClassName = 'ShlBuffBall' })
end

-- `bounces` gives the legend a ball that goes on from each ally it blesses to the next.
local function blessing(skill)
    local attack = obj('AttackParam') { SkillId = skill.id, HitSelf = true, Orientation = 'WIDE' }
    local ball = shells.buff_ball { attack = attack, act = skill.flight, class = 'ShlBuffBall' }
    local function casting(name, thrown)
        return cast(name, skill.act, { circle = 'efp_cast_light', frames = 20, shells = { acts.spawn(thrown, skill.spawn) }, fields = skill.fields })
    end
    local flow = { casting('Start', ball) }
    if skill.bounces then
        flow = { state('Start') { to('Legend', 'Effect1'), to('Plain') }, casting('Plain', ball), casting('Legend', bouncing_ball(attack, skill.flight)) }
    end
    skills.define {
        id = skill.id, name = skill.name, description = skill.description, emoji = skill.emoji, effects = skill.effects, ai = skill.ai,
        element = LIGHT, mana = 2, power = 0, range = 30,
        row = function(factor) return { effect_id = skill.effect, effect_value = math.floor(3000 * factor), effect_turn = 3 } end,
        flow = flow,
    }
end

blessing {
    id = POWER_UP, name = 'パワーアップ', description = '自分とフリックした方向の仲間の\n攻撃力を3ターン上げる。', emoji = '💪', effect = POWER_PERUP,
    act = 'PlActBuffBallMultiple', flight = 'ShlActBuffFlicMoveAttackBall', effects = { 'efp_mce01_09', 'efp_mce01_12' }, spawn = { CreateType = 'NEVER' }, fields = { int0 = -1 }, ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActBossPowerUp' },
    bounces = true,
}

blessing {
    id = KAGO, name = '加護', description = 'フリックした方向の仲間1人の\n防御力を3ターン上げる。', emoji = '🛡️', effect = DEF_PERUP,
    act = 'PlActBuffBallSingle', flight = 'ShlActBuffFlicMoveKago', effects = { 'efp_mce01_08' }, spawn = { Delay = 16 }, ai = { Purpose = 'BUFF', Command = 'DEFENCE', AIAction = 'AIActShield' },
}
