-- Big Chef: the monk gives up all but 1 HP and throws six pieces of cutlery at up to three enemies ahead, who turn
-- into a feast; an ally who strikes a feast with a plain flick eats from it. In the arena the cutlery strikes instead,
-- a pair at a time, and leaves healing fruit where it lands.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to

local BIG_CHEF, LIGHT = 5006, 4
local THROWS = 60 -- The six throws come every ten frames after a wind-up of 50, and fly for 40.
local CELEBRATION = 60 -- Counted twice over in each frame: the feast shows for 30 frames before the act ends.
local REACH = 20 -- As far as the cutlery flies; the exclusive list keeps the arena's blows to the targets.

local pair = melee.blow(BIG_CHEF, 'pierce', 'm', 30, { Orientation = 'WIDE', HitDir = 'BLOW_SPREAD' })
local last = melee.blow(BIG_CHEF, 'pierce', 'l', 40, { Orientation = 'WIDE', HitDir = 'BLOW_SPREAD' })
local feast = shells.setup({
    state('Serve') { acts.shell_act(nil, { Busy = false }) },
}, { ClassName = 'ShlBigchef' })

skills.define {
    id = BIG_CHEF, name = 'ビッグシェフ', description = '自分のHPを1にしてナイフとフォークを投げ、\n敵を3体までごちそうに変える。', emoji = '🍴', element = LIGHT, mana = 4, power = 200, range = 12,
    -- The feast that its targets turn into, then the cutlery.
    effects = { 'efp_mce01_13', 'efp_mce01_15', 'efp_mce01_16', 'efp_mce01_23', 'efp_mce01_24', 'efp_mce01_25' },
    flow = {
        state('Start') {
            acts.act('PlActBigchef', {
                motions = {
                    melee.motion('cast_s', nil, { vfx = { acts.vfx('efp_cast_light') }, se = { acts.sound('se_cast') } }),
                    melee.motion('throw'), melee.motion('cast_e'),
                },
                float0 = CELEBRATION, float3 = THROWS, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Shl = { acts.spawn(feast, { TurnTo = 'NONE' }) },
                CollisionSequencePool = { acts.collision { acts.strike(pair, acts.sphere(REACH)) }, acts.collision { acts.strike(last, acts.sphere(REACH)) } },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}
