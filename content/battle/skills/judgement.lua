-- Judgement: a pillar of light comes down ahead of the monk, throws up every enemy in its reach and holds them in
-- the air; after a long moment they fall back at double speed into a clash of lightning that strikes them alone.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local JUDGEMENT, LIGHT = 5009, 4
local UNDEAD, UNDEAD_BONUS = 7, 5000 -- The race that the light judges hardest, and by how much more (per ten thousand).
local REACH, AHEAD = 2.5, 3
local SLOW_FRAMES = 230 -- As long as the shell holds a judged enemy before it plays it back.
local HOLD_LIMIT = 320 -- Past the clash, which comes 250 frames after the strike.

local slow = { HitSlowTimer = SLOW_FRAMES, HitSlowSpeed = 0.15, HitStopDeltaType = 'OTHER', Orientation = 'WIDE', HitDir = 'BLOW_SPREAD' }
-- A boss is knocked down by the head rather than blown.
local on_boss = melee.blow(JUDGEMENT, 'light', 'l', 100, merge(slow, { AttackName = 'JudgementMain', BossBlow = 100, BossKnockDownReaction = 'HEAD_KNOCKDOWN' }))
local main = melee.blow(JUDGEMENT, 'light', 'l', 100, merge(slow, { AttackName = 'JudgementMain', Blow = 120, BlownReaction = 'HEAD_BLOWN_2', AttackParamPool = { on_boss } }))
local clash = melee.blow(JUDGEMENT, 'light', 'l', 80, { AttackName = 'JudgementClash', Orientation = 'WIDE', HitDir = 'BLOW_SPREAD' })

local judgement = shells.setup({
    bools = { 'AbortAction' },
    state('Strike') {
        acts.shell_act(nil, {
            collision = { acts.strike(main, acts.sphere(REACH), 0, 4) }, Timeout = 6,
            BodyVfx = { acts.burst('efp_mce01_17') }, SE = { acts.sound('se_thunder') },
        }),
        to('Hold', 'IsTimeout'),
    },
    state('Hold') {
        acts.shell_act(nil, { Timeout = HOLD_LIMIT }),
        to('Die', 'AbortAction'), to('Clash', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    state('Clash') {
        acts.shell_act(nil, { collision = { acts.strike(clash, acts.sphere(30)) }, Timeout = 12, SE = { acts.sound('se_thunder') } }),
        to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
    },
    shells.die(),
}, { ClassName = 'ShlJudgement' })

skills.define {
    id = JUDGEMENT, name = 'ジャッジメント', description = '前方に光の柱を落として敵を打ち上げ、\nのちに雷で裁く。アンデッドに強い。', emoji = '⚖️', element = LIGHT, mana = 4, power = 240, range = AHEAD + REACH,
    effects = { 'efp_judgementblow_00', 'efp_judgementblowboss_00', 'efp_judgementclash_00', 'efp_judgementclashboss_00', 'efp_mce01_17' },
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0, race_id = UNDEAD, race_rate = UNDEAD_BONUS } end,
    flow = {
        state('Start') {
            acts.act('PlActSpell', {
                motions = {
                    melee.motion('cast_s', nil, { vfx = { acts.vfx('efp_cast_light') }, se = { acts.sound('se_cast') } }),
                    melee.motion('cast_l', nil, { vfx = { acts.vfx('efp_cast_light') } }), melee.motion('cast_e', nil, { se = { acts.sound('se_buff') } }),
                },
                float3 = 20, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
                Shl = { acts.spawn(judgement, { Delay = 36, Position = { 0, 0, AHEAD }, TurnTo = 'NONE' }) },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}
