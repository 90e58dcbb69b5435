-- The magician's wood: Eden's fruit tree for the party, and Leaf Cutter's pair of blades.
local acts = require('battle.acts')
local casting = require('battle.casting')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')
local flow = require('flow')

local state, to = flow.state, flow.to
local blow, spell, released = melee.blow, casting.spell, casting.released

local WOOD = 3
local EDEN, LEAF_CUTTER = 4023, 4035

-- Eden ------------------------------------------------------------------------------------------------------------------

-- A tree of mana grows along the flick, near the allies ahead when the aim assists are on, and drops a mana fruit on
-- each of the three allies nearest it; the legendary tree drops a second round.
local FRUIT_REACH = 6
local fruit = shells.setup({
    state('Fall') { acts.shell_act('ShlActEdenDropShl', { float0 = FRUIT_REACH, ActionVfx = { acts.vfx('efp_edenfruit_00') }, Busy = true }), to('Die', 'IsActionEnd') },
    shells.die(),
})
local function tree(rounds)
    local drops = {}
    for round = 1, rounds do
        for rank = 0, 2 do
            table.insert(drops, acts.spawn(fruit, { Delay = 30 + 60 * (round - 1) + 10 * rank, IntParam = { rank }, Position = { 0, 2.2, 0 }, TurnTo = 'NONE' }))
        end
    end
    return shells.setup({
        state('Grow') {
            acts.shell_act('ShlActEdenGrow', {
                float0 = 7, float1 = 2, float2 = 2.5, Timeout = 110 + 60 * (rounds - 1), Shl = drops,
                ActionVfx = { acts.vfx('efp_eden_00') }, SE = { acts.sound('se_heal'), acts.sound('se_buff', 30) },
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die { ActionVfx = { acts.burst('efp_eden_01') } },
    })
end

local EDEN_FRAMES = 16
skills.define {
    id = EDEN, name = 'エデン', description = '魔力の木を生やし、\n近くの仲間にマナの実を落とす。', emoji = '🌳', element = WOOD, mana = 2, power = 0, range = 30,
    effects = { 'efp_eden_00', 'efp_eden_01', 'efp_edenfruit_00' },
    row = function() return { power_rate = 0, magic_rate = 0, magic_zero = 0 } end,
    ai = { Purpose = 'BUFF', NoSelfTarget = true, AIAction = 'AIActEden' },
    flow = {
        state('Start') { to('Twice', 'Effect1'), to('Once') },
        spell('Once', nil, { circle = 'efp_cast_wood', frames = EDEN_FRAMES, shells = { released(tree(1), EDEN_FRAMES, { TurnTo = 'NONE' }) } }),
        spell('Twice', nil, { circle = 'efp_cast_wood', frames = EDEN_FRAMES, shells = { released(tree(2), EDEN_FRAMES, { TurnTo = 'NONE' }) } }),
    },
}

-- Leaf Cutter -----------------------------------------------------------------------------------------------------------

-- Two spinning leaves fly out and cut through all in their way to the wall; the legendary magician parts them as
-- widely as its flick is gentle, from twenty degrees to each side at full strength to fifty.
local leaf = shells.shot {
    speed = 0.5, radius = 0.7, frames = 70, pierce = true,
    attack = blow(LEAF_CUTTER, 'wood', 'm', 50, { HitDir = 'BLOW_SPREAD', Range = 'LONG' }),
    vfx = 'efp_leafcutter_00', sound = 'se_leaf', end_vfx = 'efp_leafcutter_01',
}
local LEAF_FRAMES = 10
local function pair(angle) return map({ -angle, angle }, function(a) return released(leaf, LEAF_FRAMES, { Rotation = { 0, a, 0 } }) end) end

skills.define {
    id = LEAF_CUTTER, name = 'リーフカッター', description = '回る二枚の木の葉を放ち、\n壁まで敵を切り裂く。', emoji = '🍃', element = WOOD, mana = 2, power = 200, range = 14,
    effects = { 'efp_leafcutter_00', 'efp_leafcutter_01' }, row = casting.magic_row,
    flow = {
        state('Start') { to('Parted', 'Effect1'), to('Pair') },
        spell('Pair', nil, { circle = 'efp_cast_wood', frames = LEAF_FRAMES, shells = pair(12) }),
        spell('Parted', 'PlActLeafCutterLegend', { circle = 'efp_cast_wood', frames = LEAF_FRAMES, shells = pair(12) }),
    },
}
