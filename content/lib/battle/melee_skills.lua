-- Pieces for the flows of skills that dash, strike or wait in a stance.
local acts = require('battle.acts')
local fields = require('fields')
local flow = require('flow')
local flows = require('battle.player_flows')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, acts.act

local melee = { body = { acts.body(0.55) } }

-- The long motions of these skills, for the jobs' motion sets.
melee.motions = {
    rising_sword = { like = 'uppercut', frames = 48 }, ragna_brave = { like = 'spin', frames = 96 }, lance_dash = { like = 'thrust', frames = 58 },
    air_killing = { like = 'spin', frames = 160 }, full_draw = { like = 'shoot', frames = 80 },
    back_leap = { like = 'jump', frames = 48 },
    -- The archer's leaps: Black Rain slows the world from frame 30, Counter Arrow lands at frame 26.
    black_rain = { like = 'jump', frames = 70 }, gatling = { like = 'shoot', frames = 64 },
    -- Physical Hunt's sweep counts until frame 70 and its blow's voice comes after frame 100.
    hunt_sweep = { like = 'spin', frames = 80 }, hunt_blow = { like = 'smash', frames = 124 },
    mirage_lunge = { like = 'thrust', frames = 44 }, -- Mirage Edge lunges from frame 11 to 30.
    daisharin_end = { like = 'dash_e', frames = 50 }, -- Daisharin's closing slide runs to frame 44.
    spider_reel = { like = 'shoot', frames = 90 },
    fox_hunt = { like = 'swing', frames = 90 },
    -- Trick Accel's leap hands over at frame 50; its flight home stops at frame 45.
    trick_leap = { like = 'jump', frames = 60 }, trick_return = { like = 'dash_e', frames = 56 },
    swap_throw = { like = 'throw', frames = 104 }, -- Exchange swaps at frame 84 and waits for frame 94. -- Fox Hunt's heart lasts until frame 74. -- Spider Catch reels its catch in for up to 60 frames.
    Counterarrow_atk_r = { like = 'jump', frames = 44 }, Counterarrow_atk_l = { like = 'jump', frames = 44 },
    -- The fencer's motion-timed skills; Land Breaker's motion outlasts its slow phase, which ends at frame 98.
    land_breaker = { like = 'smash', frames = 120 }, sword_dancer = { like = 'spin', frames = 110 },
    final_flurry = { like = 'spin', frames = 60 }, final_blow = { like = 'swing', frames = 64 },
    -- June Blade's three strikes: the last one ends at frame 48.
    june_blade = { like = 'spin', frames = 64 },
    -- Aqua Tornado's rider leaps for 42 frames and then surfs on the tornado.
    sp_bomb_atk = { like = 'jump', frames = 56 }, dash_fw = { like = 'dash_l' },
    eye_throw = { like = 'throw', frames = 44 }, -- Miracle Shoot lets go of its eye at frame 22.
    -- Flare Ride flies from frame 84 to 95 and lands after; Lethal Strike's leap ends by frame 65.
    flare_ride = { like = 'jump', frames = 110 }, lethal_leap = { like = 'jump', frames = 70 },
    -- La Vie en Rose dashes on from frame 15 of its slash, and triggers its roses at frame 45 of the last one.
    rose_slash = { like = 'slash', frames = 56 },
    -- The monk's anchor has missed once its throw passes frame 45; the haul pulls for up to 120 frames.
    anchor_throw = { like = 'throw', frames = 56 }, anchor_haul = { like = 'shoot', frames = 130 },
    -- The dances; Sunrise Step's smash waits out its slowed world, some 120 frames, before its motion may end.
    mai_dance = { like = 'spin', frames = 60 }, sunrise_smash = { like = 'tackle', frames = 240 },
}

-- The motions of the knight's command and thrusts and of the warrior's timed strikes, whose acts count their frames.
for name, long_motion in pairs {
    command = { like = 'raise', frames = 48 }, armor_rush = { like = 'tackle', frames = 56 },
    blood_sucker = { like = 'thrust', frames = 76 }, cross_revolver = { like = 'spin', frames = 76 }, full_swing = { like = 'swing', frames = 80 },
    blaze_rush = { like = 'spin', frames = 160 }, back_slash = { like = 'slash_back', frames = 40 },
    shared_pain = { like = 'smash', frames = 64 }, hot_swing = { like = 'uppercut', frames = 60 },
    demolition = { like = 'tackle', frames = 64 }, execution = { like = 'smash', frames = 70 }, execution_trip = { like = 'thrust', frames = 48 },
} do melee.motions[name] = long_motion end

-- The knight's lance spins and thrusts, whose acts count their frames: Spinning Fang glides until frame 30 and strikes
-- until frame 40, Lunatic Thrust raises its aura at frame 24.
for name, long_motion in pairs {
    fang_spin = { like = 'spin', frames = 48 }, lunatic_thrust = { like = 'thrust', frames = 44 },
    dead_dive = { like = 'jump', frames = 60 }, -- Dead Dive leaps from frame 10 to 50 and strikes until 54.
    giga_spiral = { like = 'spin', frames = 64 }, -- Giga Spiral's spiral strikes until frame 46 and holds until 60.
    stage_pose = { like = 'pose', frames = 40 }, -- Shining Stage's finishing pose, which its slide waits out.
} do melee.motions[name] = long_motion end

-- A blow of a skill; `rate` is its share of the skill's power, in per cent.
function melee.blow(skill, kind, weight, rate, fields)
    return acts.attack(merge({ SkillId = skill, kind = kind, weight = weight, AttackRate = rate }, fields))
end

-- A blow that leaves its victim where it stands, so that the next one reaches it.
function melee.jab(skill, kind, rate, fields)
    return melee.blow(skill, kind, 's', rate, merge({ Blow = 0, NoSmash = true, CustomShrink = { Speed = 0.015 } }, fields))
end

-- motion('slash', { clips }, { vfx = ... }): a motion with the body and further shapes.
function melee.motion(name, clips, fields) return merge({ name, collision = concat(melee.body, clips) }, fields) end

-- dash('ActName', { speed, frames; optional: clips, motion, vfx, fields }): a slide along the flick.
local DASH = fields.optional {
    speed = { 'number', optional = false }, frames = { 'number', optional = false }, clips = 'list',
    motion = 'text', vfx = 'list', fields = 'table',
}
function melee.dash(class, dash)
    need(('the dash %s'):format(tostring(class)), dash, DASH, 'melee.dash')
    local loop = dash.motion or 'dash_l'
    return act(class, merge({
        motions = { melee.motion(dash.motion and 'spin' or 'dash_s', dash.clips, { vfx = dash.vfx }), melee.motion(loop, dash.clips, { vfx = dash.vfx }) },
        physics = { SpeedXZ = dash.speed, Friction = 0.001, Reflection = 2 }, Timeout = dash.frames,
        TurnTo = 'VELOCITY', DispRotationInterSpeed = 60, ActionType = 'ATTACK', Camera = { acts.camera('FocusBusy') },
    }, dash.fields))
end

-- A dash that stops at the first enemy ahead and goes on to the state 'Attack'.
function melee.run_up(class)
    return state('Start') {
        melee.dash(class, { speed = 0.42, frames = 42, clips = { flows.sensor(acts.capsule(0.6, 0.2, 0.7)) } }),
        to('Attack', 'ToAttack'), to('RunOut', 'IsActionEnd'),
    }
end

function melee.run_out(class)
    return state('RunOut') {
        act(class or 'PlActMoveEnd', { motion = melee.motion('dash_e'), TurnTo = 'VELOCITY', ActionType = 'ATTACK' }),
        to('End', 'IsActionEnd'),
    }
end

-- The states in which a character takes up a stance under a controller, and holds it through the others' turns.
--   stance{ controller, footwork, motion, exits in [1]..; optional: start (an act) }
-- What follows the stance ends in the state 'SecondEnd'.
local STANCE = fields.optional {
    { 'table', say = 'an exit' }, controller = { 'text', optional = false }, footwork = { 'text', optional = false },
    motion = { 'text', optional = false }, start = 'text',
}
function melee.stance(stance)
    need(('the stance %s'):format(tostring(stance.controller)), stance, STANCE, 'melee.stance')
    local controller = shells.setup({ state('Idle') { acts.shell_act(nil, { Busy = false }) }, ints = { 'SkillPhase' } }, { ClassName = stance.controller })
    local held = melee.motion(stance.motion, nil, { keep = true })
    return {
        state('Start') {
            act(stance.start, { motion = melee.motion('charge_s', nil, { se = { acts.sound('se_cast') } }), TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 } }),
            to('Arm', 'IsMotionEnd'),
        },
        state('Arm') { act('PlActSubFsmContinue', { motion = held, Shl = { acts.spawn(controller) } }) },
        state('Footwork') {
            act(stance.footwork, { motion = held, Busy = false, SyncChangeTurn = 'SYNC_CHANGE_TURN', physics = { Friction = 0.03 } }),
            { table.unpack(stance) },
        },
        state('SecondEnd') { act('PlActSubFsmSecondEnd', { motion = melee.motion('fw', nil, { keep = true }), physics = { Friction = 0.05 } }) },
    }
end

return melee
