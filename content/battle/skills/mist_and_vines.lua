-- The magician's poison mist, which leaves pools that last until its next turn; the ivy that drains up to three
-- enemies and shares what it drains; and the iron maiden that closes on one enemy.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow, spell, released, magic_row = melee.blow, casting.spell, casting.released, casting.magic_row

local WOOD = 3
local POISON_MIST = 4008

-- Poison Mist ----------------------------------------------------------------------------------------------------------

-- The mist settles as five pools in a fan along the flick. A second after it lies, a pool poisons whoever stands in it
-- or walks into it, until the caster's next turn; water washes the pools away.
local POOL_RADIUS = 1.3
local pool_hit = blow(POISON_MIST, 'wood', 's', 30, { PoisonValue = 60, Blow = 0, NoSmash = true, ShrinkReaction = 'NONE', BlownReaction = 'NONE', HitStopTimer = 0, Orientation = 'WIDE' })
local pool = shells.setup({
    state('Lie') {
        acts.shell_act('ShlActPoisonMistRetention', {
            Busy = false, Timeout = 0, TurnTo = 'NONE', ActionVfx = { acts.vfx('efp_poisonmist_00') },
            CollisionSequencePool = { acts.collision { acts.strike(pool_hit, acts.sphere(POOL_RADIUS)) } },
        }),
        to('Die', 'IsActionEnd'),
    },
    shells.die { BodyVfx = { acts.burst('efp_poisonball_01') } },
}, { ClassName = 'ShlPoisonMist', BgCollisionSize = POOL_RADIUS })

local POOLS = { { 0, 2.6 }, { -1.6, 4.4 }, { 1.6, 4.4 }, { -0.8, 6.4 }, { 0.8, 6.4 } }
skills.define {
    id = POISON_MIST, name = 'ポイズンミスト', description = '前方に毒の霧を広げ、\n次のターンまで残る毒の沼をつくる。', emoji = '🌫️', element = WOOD, mana = 3, power = 150, range = 7,
    record = 'SkillParamPoisonMist', optional_assets = { pool }, row = magic_row,
    flow = {
        spell('Start', nil, {
            circle = 'efp_cast_wood', frames = 12, release_se = 'se_debuff',
            shells = map(POOLS, function(at, index) return released(pool, 12 + 3 * index, { Position = { at[1], 0, at[2] } }) end),
        }),
    },
}
