-- The magician's storms: Thunder Storm's bolts, Arc Stream's widening lightning and Over Drive, which feeds itself.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow, spell, released = melee.blow, casting.spell, casting.released

local LIGHT = 4
local THUNDER_STORM, ARC_STREAM, OVER_DRIVE = 4020, 4029, 4030

-- Thunder Storm ---------------------------------------------------------------------------------------------------------

local BOLT_RADIUS = 1.6
local function bolt(rate)
    return shells.blast {
        radius = BOLT_RADIUS, first = 2, vfx = 'efp_thunderstorm_00', sound = 'se_thunder', quake = acts.quake(0.12, 10),
        attack = blow(THUNDER_STORM, 'light', 'm', rate, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', StunValue = 25 }),
    }
end

-- The plain storm scatters its bolts over the ground ahead, the nearest first; the legendary one aims all five at the
-- enemy most nearly along the flick, one every half second, and is called off when none stands there.
local STORM_FRAMES = 24
local scattered = bolt(40)
local BOLT_SPOTS = { { 0, 3 }, { -1.8, 4.8 }, { 1.8, 5.2 }, { -0.8, 7 }, { 1, 8.6 }, { 0, 6 } }
local LEGEND_FRAMES = 130 -- The cast outlasts the fifth bolt, which falls 150 frames into it.

skills.define {
    id = THUNDER_STORM, name = 'サンダーストーム', description = '前方に雷を次々と落とし、\n打たれた敵をしびれさせる。', emoji = '⛈️', element = LIGHT, mana = 3, power = 260, range = 9,
    effects = { 'efp_thunderstorm_00' }, row = casting.magic_row,
    ai = { RangeLege1 = 14 },
    flow = {
        state('Start') { to('Aimed', 'Effect1'), to('Storm') },
        spell('Storm', nil, {
            circle = 'efp_cast_light', frames = STORM_FRAMES, release_se = 'se_thunder',
            shells = map(BOLT_SPOTS, function(spot, index)
                return released(scattered, STORM_FRAMES, { Delay = casting.WIND_UP + STORM_FRAMES + 8 * index, Position = { spot[1], 0, spot[2] }, TurnTo = 'NONE' })
            end),
        }),
        spell('Aimed', 'PlActThunderStormLege', {
            circle = 'efp_cast_light', frames = LEGEND_FRAMES, shells = { acts.spawn(bolt(60), { CreateType = 'NEVER' }) },
            exits = { to('Abort', 'IsActionAbort'), to('End', 'IsActionEnd') },
        }),
    },
}

-- Arc Stream ------------------------------------------------------------------------------------------------------------

-- A stream of lightning runs from the caster's hands and swells to its full reach and width; the legendary one swells
-- half as wide again.
local STREAM_REACH, STREAM_FRAMES = 9, 70
local function stream(widest)
    return shells.setup({
        state('Flow') {
            acts.shell_act('ShlActArcStream', {
                float0 = 0.3, float1 = widest, float2 = 30, Timeout = STREAM_FRAMES,
                collision = { acts.strike(blow(ARC_STREAM, 'light', 's', 14, { MultiHit = 10, Blow = 15, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', StunValue = 10 }), acts.capsule(0.9, 0.4, STREAM_REACH)) },
                ActionVfx = { acts.vfx('efp_arcstream_00') }, SE = { acts.sound('se_beam'), acts.sound('se_thunder', 30) },
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die { ActionVfx = { acts.burst('efp_thunderball_01') } },
    }, { BgCollisionSize = 0.2 })
end

skills.define {
    id = ARC_STREAM, name = 'アークストリーム', description = 'フリックした方向へ稲妻の流れを放ち、\n広がりながら敵を何度も打つ。', emoji = '🌀', element = LIGHT, mana = 3, power = 250, range = STREAM_REACH,
    effects = { 'efp_arcstream_00' }, row = casting.magic_row,
    flow = {
        state('Start') { to('Wide', 'Effect1'), to('Stream') },
        spell('Stream', nil, { circle = 'efp_cast_light', frames = 14, shells = { released(stream(1), 14, { Position = { 0, 0, 0.4 } }) } }),
        spell('Wide', nil, { circle = 'efp_cast_light', frames = 14, shells = { released(stream(1.5), 14, { Position = { 0, 0, 0.4 } }) } }),
    },
}

-- Over Drive ------------------------------------------------------------------------------------------------------------

-- Each cast raises the magician's magic damage a level, up to the third; the drive stays with it until it falls.
skills.define {
    id = OVER_DRIVE, name = 'オーバードライブ', description = '魔力を暴走させ、魔法の威力を上げる。\n重ねて使うと三段階まで強まる。', emoji = '🔋', mana = 2, power = 0, range = 30,
    effects = { 'efp_overdrive_lv1', 'efp_overdrive_lv2', 'efp_overdrive_lv3' },
    row = function() return { power_rate = 0, magic_rate = 0, magic_zero = 0 } end,
    adjust = obj('OverdriveAdjustParam') { lv1 = { AtkDamageRate1 = 1.25, AtkDamageRate2 = 1.5, AtkDamageRate3 = 1.8 } },
    ai = { Purpose = 'BUFF', AIAction = 'AIActOverDrive' },
    flow = {
        spell('Start', 'PlActOverDrive', { circle = 'efp_kakusei_00', frames = 20, shells = { acts.spawn(shells.over_drive(), { CreateType = 'NEVER' }) } }),
    },
}
