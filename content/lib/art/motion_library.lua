-- The stock motions: { frames, loop, key, key... }, where a key is { fraction of the length, pose } (see art.poses).
-- A loop returns to its first key by itself. Blows land at about 40 % of their length.
local POSE = require('art.poses').POSE
local library = {}

local READY = { ra = { 22, 26, 12, 48, 8 }, la = { 14, 30, 10, 45 }, spread = 7 }
library.READY = READY

local function ready(changes) return merge(READY, changes) end
local function once(frames, ...) return { frames = frames, ... } end
local function loop(frames, ...) return { frames = frames, loop = true, ... } end

-- From the ready pose through the given keys and back.
local function action(frames, ...) return once(frames, table.unpack(concat({ { 0, READY } }, { ... }, { { 1, READY } }))) end

-- A loop that holds a pose, breathing.
local function held(frames, pose, breath)
    return loop(frames, { 0, merge({ flap = -0.5 }, pose) },
        { 0.5, merge(pose, { squash = (pose.squash or 0) + 0.03, flap = 0.5 }, breath) })
end

local motions = {}
library.motions = motions

-- Standing and moving ------------------------------------------------------------------------------------------------

local BREATH_IN = ready { squash = -0.015, flap = 0.7, y = 0.01 }
local BREATH_OUT = ready { squash = 0.045, bend = 5, flap = -0.7, ra = { 17, 31, 12, 52, 8 }, la = { 9, 35, 10, 50 } }
motions.fw = loop(120, { 0, BREATH_IN }, { 0.166, BREATH_OUT }, { 0.333, BREATH_IN }, { 0.5, BREATH_OUT },
    { 0.666, BREATH_IN }, { 0.79, merge(BREATH_OUT, { squash = 0.04 }) }, { 0.833, merge(BREATH_OUT, { eyes = 0 }) },
    { 0.88, merge(BREATH_OUT, { squash = 0.035, flap = -0.45 }) })

local function stride(side, reach, changes)
    return merge({
        rl = reach * side, ll = -reach * side, twist = 7 * side, roll = 2 * side, squash = 0.03, flap = -1,
        ra = { 15 - reach * 0.6 * side, 24, 0, 45 }, la = { 15 + reach * 0.6 * side, 24, 0, 45 },
    }, changes)
end

local function gait(frames, reach, lift, changes)
    local passing = merge(stride(0, 0, changes), { y = lift, squash = -0.03, flap = 1 })
    return loop(frames, { 0, stride(1, reach, changes) }, { 0.25, passing }, { 0.5, stride(-1, reach, changes) },
        { 0.75, passing })
end

motions.walk = gait(44, 32, 0.06, { pitch = 3 })
motions.run = gait(22, 55, 0.12, { pitch = 16, nod = -10 })
motions.hop = loop(30, { 0, ready { squash = 0.14 } }, { 0.25, ready { y = 0.3, squash = -0.1, pitch = 10 } },
    { 0.55, ready { y = 0.42, pitch = 16 } }, { 0.85, ready { y = 0.05, squash = -0.06 } })

local CROUCH = { squash = 0.16, bend = 20, nod = -12, ra = { -35, 35, 0, 45 }, la = { -35, 35, 0, 45 }, spread = 14, flap = 1 }
local RUSH = { pitch = 36, nod = -24, y = 0.1, squash = -0.06, ra = { -55, 32, 0, 15, 70 }, la = { -55, 32, 0, 15 }, mouth = 0.5 }
motions.standby = held(36, ready { squash = 0.06, bend = 12, nod = -8, twist = 18, look = -18, spread = 13, ra = { 0, 40, 20, 70, 10 }, la = { 45, 20, 0, 55 } }, { y = 0.02, squash = 0.01 })
motions.dash_s = once(10, { 0, READY }, { 0.45, CROUCH }, { 1, merge(RUSH, { rl = 40, ll = -50 }) })
motions.dash_l = loop(14, { 0, merge(RUSH, { rl = 55, ll = -45, flap = 1 }) }, { 0.5, merge(RUSH, { rl = -45, ll = 55, y = 0.16, flap = -1 }) })
motions.dash_e = once(22, { 0, RUSH },
    { 0.3, { pitch = -20, squash = 0.1, rl = 40, ll = 10, ra = { 40, 65, 0, 20 }, la = { 40, 65, 0, 20 }, flap = 1 } },
    { 0.7, ready { pitch = 6, squash = 0.05 } }, { 1, READY })
motions.jump = action(40, { 0.18, CROUCH }, { 0.35, { y = 1.1, squash = -0.14, ra = { 20, 120 }, la = { 20, 120 } } },
    { 0.55, { y = 1.5, rl = 35, ll = 35, ra = { 20, 90 }, la = { 20, 90 } } }, { 0.76, ready { squash = -0.08 } }, { 0.84, CROUCH })
motions.appear = once(36, { 0, ready { y = 5, squash = -0.2, size = 0.3 } }, { 0.2, ready { y = 3.6, squash = -0.2 } },
    { 0.45, ready { squash = -0.15 } }, { 0.56, merge(CROUCH, { squash = 0.26 }) }, { 0.8, ready { squash = -0.06 } }, { 1, READY })

-- Attacks ------------------------------------------------------------------------------------------------------------

-- Wind-up, blow and follow-through.
local function blow(frames, windup, strike, follow)
    local hit = merge({ mouth = 1, rl = -22, ll = 30, z = 0.3, flap = -1 }, strike)
    return action(frames, { 0.24, merge({ squash = 0.08, z = -0.12, spread = 12, flap = 1 }, windup) }, { 0.4, hit },
        { 0.68, merge(hit, { mouth = 0.3, squash = 0.06 }, follow) })
end

motions.slash = blow(30, { twist = 55, look = -40, ra = { 105, 15, 75, 50, 0 }, la = { 55, 20, -10, 40 } },
    { twist = -45, look = 30, pitch = 14, ra = { 80, 0, -35, 0, 75 }, la = { -30, 45, 0, 30 } }, { twist = -58, ra = { 62, 0, -55, 10, 80 } })
motions.slash_back = blow(30, { twist = -50, look = 35, ra = { 80, 0, -60, 60, 20 }, la = { -10, 40, 0, 40 } },
    { twist = 45, look = -30, pitch = 12, ra = { 88, 0, 55, 0, 80 }, la = { 40, 30, 0, 50 } }, { twist = 56 })
motions.thrust = blow(30, { twist = 42, look = -38, ra = { -35, 25, -35, 95, 30 }, la = { 65, 15, 25, 25 } },
    { twist = -32, look = 28, pitch = 20, z = 0.5, squash = -0.05, ra = { 105, 0, 28, 0, 92 }, la = { -25, 45, 0, 50 } }, { z = 0.42 })
motions.smash = blow(38, { y = 0.45, squash = -0.1, pitch = -22, bend = -14, ra = { 175, 8, 0, 30, 20 }, la = { 170, 8, 0, 30 }, rl = 25, ll = -15 },
    { pitch = 26, bend = 18, nod = -22, squash = 0.18, ra = { 85, 0, -22, 10, 60 }, la = { 80, 0, -25, 15 } }, { squash = 0.1 })
motions.punch = blow(26, { twist = 45, look = -40, ra = { -25, 25, 0, 110 }, la = { 65, 10, 0, 55 } },
    { twist = -42, look = 36, pitch = 18, z = 0.45, ra = { 108, 0, 34, 0, 40 }, la = { -10, 25, 0, 105 } }, { z = 0.36 })
motions.kick = blow(30, { pitch = 10, rl = -55, ra = { 40, 50, 0, 60 }, la = { -20, 50, 0, 40 } },
    { pitch = -32, y = 0.25, rl = 85, ll = -25, ra = { -40, 55, 0, 20 }, la = { 50, 55, 0, 50 } }, { y = 0.1, rl = 60 })
motions.stab = action(28, { 0.16, merge(CROUCH, { twist = 30 }) },
    { 0.34, { z = 0.4, pitch = 22, twist = -38, look = 30, mouth = 1, ra = { 100, 0, 10, 0, 85 }, la = { -30, 50 }, ll = 35, rl = -25 } },
    { 0.5, { z = 0.25, twist = -45, look = 30, ra = { 70, 0, -60, 50, 30 }, la = { -20, 50 } } },
    { 0.68, { z = 0.42, pitch = 16, twist = 40, look = -30, mouth = 1, ra = { 90, 0, 50, 0, 85 }, la = { 40, 40 }, rl = 30, ll = -25 } })
motions.uppercut = blow(36, merge(CROUCH, { twist = 40, squash = 0.2 }),
    { y = 0.9, squash = -0.14, twist = -35, nod = -20, ra = { 170, 12, 0, 0, 70 }, la = { -30, 35, 0, 40 } }, { y = 0.7, squash = 0 })
motions.swing = blow(40, { twist = 60, yaw = 35, look = -60, ra = { 70, 10, 50, 60, 0 }, la = { 70, 0, -60, 50 }, ll = 40 },
    { twist = -35, yaw = -25, look = 40, ra = { 88, 0, -20, 0, 85 }, la = { 85, 0, 10, 10 } }, { twist = -50, yaw = -70, pitch = -10, ra = { 120, 0, -55, 30, 60 } })
motions.bite = blow(32, { pitch = -34, nod = -24, mouth = 1, ra = { 120, 40, 0, 40 }, la = { 120, 40, 0, 40 } },
    { pitch = 30, nod = 14, z = 0.6, y = 0.12, mouth = 0, squash = -0.1, ra = { 70, 20 }, la = { 70, 20 } }, { y = 0, z = 0.45, mouth = 0 })
motions.tackle = blow(32, merge(CROUCH, { pitch = -16, z = -0.3 }), merge(RUSH, { z = 0.7, y = 0.2 }), { y = 0, pitch = 10, z = 0.4 })
motions.stamp = action(48, { 0.14, CROUCH }, { 0.3, { y = 1.3, squash = -0.12, ra = { 150, 50 }, la = { 150, 50 }, flap = 1 } },
    { 0.42, merge(CROUCH, { squash = 0.28, mouth = 1, flap = -1 }) }, { 0.7, CROUCH })
motions.throw = blow(32, { twist = 45, pitch = -14, look = -35, ra = { 170, 30, 0, 60 }, la = { 70, 20 } },
    { twist = -35, pitch = 20, look = 25, ra = { 85, 5, 10, 0 }, la = { -30, 40 } }, { ra = { 40, 5, -20, 10 } })

local SPIN = { ra = { 10, 88, 0, 0, 90 }, la = { 10, 80 }, y = 0.12, spread = 14, mouth = 0.6 }
motions.spin = once(36, { 0, READY }, { 0.2, ready { yaw = 45, squash = 0.1 } }, { 0.45, merge(SPIN, { yaw = -170 }) },
    { 0.75, merge(SPIN, { yaw = -375, y = 0 }) }, { 1, ready { yaw = -360 } })
motions.spin_l = { frames = 16, loop = true, linear = true, { 0, SPIN }, { 1, merge(SPIN, { yaw = -360 }) } }

local AIM = { twist = 50, look = -48, la = { 90, 0, 48, 0, 0 }, ra = { 88, 0, -62, 25 }, spread = 14 }
local DRAWN = merge(AIM, { pitch = -5, squash = 0.04, ra = { 70, 30, -20, 115 } })
motions.aim_l = held(40, DRAWN)
motions.shoot = action(32, { 0.14, AIM }, { 0.34, DRAWN }, { 0.42, merge(AIM, { z = -0.14, mouth = 0.7, ra = { 30, 80, 10, 20 } }) },
    { 0.72, merge(AIM, { ra = { 10, 65, 10, 20 } }) })
motions.shoot_up = action(40, { 0.14, AIM }, { 0.34, merge(DRAWN, { pitch = -38 }) },
    { 0.42, merge(AIM, { pitch = -42, squash = 0.1, mouth = 0.7, ra = { 30, 80, 10, 20 } }) }, { 0.72, merge(AIM, { pitch = -30 }) })

local CHANT = { ra = { 62, 10, -18, 35 }, la = { 55, 10, -30, 60 }, nod = 8, eyes = 0, y = 0.08, flap = 0.5 }
local RELEASE = { ra = { 105, 10, 0, 0, 55 }, la = { -20, 60, 0, 15 }, pitch = 12, twist = -22, look = 18, mouth = 1, z = 0.15, ll = 22, rl = -18 }
local RAISED = { ra = { 150, 30, 0, 0, 62 }, la = { 10, 60, 0, 20 }, nod = -14, squash = -0.08, y = 0.18, mouth = 0.7, flap = 1 }
motions.cast_s = once(16, { 0, READY }, { 0.5, ready { squash = 0.08 } }, { 1, CHANT })
motions.cast_l = held(50, CHANT, { y = 0.16, mouth = 0.4 })
motions.cast_e = once(34, { 0, CHANT }, { 0.22, RAISED }, { 0.4, RELEASE }, { 0.72, RELEASE }, { 1, READY })
motions.cast = action(44, { 0.14, CHANT }, { 0.3, RAISED }, { 0.42, RELEASE }, { 0.75, RELEASE })
motions.raise = action(44, { 0.2, CROUCH }, { 0.4, RAISED }, { 0.75, merge(RAISED, { y = 0.08, squash = -0.03 }) })

local ROAR = { pitch = -20, nod = -20, mouth = 1, squash = -0.1, ra = { 30, 105, 0, 60 }, la = { 30, 105, 0, 60 }, spread = 16, flap = 1 }
local BREATHE = { pitch = 24, nod = -8, mouth = 1, z = 0.15, ra = { -35, 45 }, la = { -35, 45 }, spread = 14, flap = 0.6 }
motions.roar = action(70, { 0.2, CROUCH }, { 0.36, ROAR }, { 0.48, merge(ROAR, { look = 14, flap = 0.3 }) },
    { 0.6, merge(ROAR, { look = -14 }) }, { 0.78, ROAR })
motions.breath = action(60, { 0.26, merge(ROAR, { mouth = 0.1 }) }, { 0.4, BREATHE }, { 0.8, merge(BREATHE, { squash = 0.06 }) })
motions.breath_l = held(12, BREATHE)
motions.charge_s = once(18, { 0, READY }, { 0.4, ready { squash = -0.08, y = 0.08 } }, { 1, CROUCH })
motions.charge_l = loop(8, { 0, merge(CROUCH, { x = 0.02 }) }, { 0.5, merge(CROUCH, { x = -0.02, squash = 0.18 }) })

local GUARD = { squash = 0.09, bend = 12, twist = 20, look = -20, la = { 60, 0, 0, 32 }, ra = { 40, 15, -30, 80 }, spread = 15 }
motions.guard_fw = held(50, GUARD)
motions.guard = once(20, { 0, GUARD }, { 0.25, merge(GUARD, { z = -0.22, pitch = -12, eyes = 0 }) }, { 1, GUARD })

-- Taking damage ------------------------------------------------------------------------------------------------------

local HURT = { eyes = 0, mouth = 1, ra = { 50, 65, 0, 25 }, la = { 50, 65, 0, 25 }, flap = 1 }
local function hurt(changes) return merge(HURT, changes) end
local LYING = { down = 1, eyes = 0, ra = { 10, 75, 0, 15 }, la = { 10, 70, 0, 15 }, spread = 18, look = 22, nod = 18, flap = -0.5 }
local function flinch(frames, pose) return once(frames, { 0, READY }, { 0.14, hurt(pose) }, { 0.5, hurt(merge(pose, { squash = 0 })) }, { 0.8, ready { squash = 0.06 } }, { 1, READY }) end

motions.dm_f = flinch(24, { pitch = -22, nod = -14, z = -0.16, squash = 0.14, rl = 25 })
motions.dm_b = flinch(24, { pitch = 26, nod = -20, z = 0.16, squash = 0.14, ll = -25 })
motions.dm_l = flinch(24, { roll = -22, cock = -12, x = 0.16, squash = 0.14 })
motions.dm_r = flinch(24, { roll = 22, cock = 12, x = -0.16, squash = 0.14 })
motions.dm_heavy = flinch(42, { pitch = -40, nod = -20, z = -0.35, y = 0.2, squash = 0.2, rl = 50, ll = 25 })
motions.dm_blow_s = once(10, { 0, hurt { squash = 0.2 } }, { 1, hurt { pitch = -55, y = 0.5, rl = 50, ll = 30 } })
motions.dm_blow_l = loop(14, { 0, hurt { pitch = -55, y = 0.5, rl = 50, ll = 25 } }, { 0.5, hurt { pitch = -62, y = 0.56, rl = 25, ll = 50, flap = -1 } })
motions.dm_blow_e = once(26, { 0, hurt { pitch = -55, y = 0.5 } }, { 0.3, merge(LYING, { squash = 0.2 }) },
    { 0.6, merge(LYING, { y = 0.22, rl = 35, ll = 35 }) }, { 0.85, LYING }, { 1, LYING })
motions.dm_roll = { frames = 20, loop = true, linear = true, { 0, hurt { y = 0.5, tumbles = true } }, { 1, hurt { y = 0.5, pitch = -360, tumbles = true } } }
motions.dm_bound = once(30, { 0, hurt { squash = 0.3 } }, { 0.4, hurt { y = 1, pitch = -50, squash = -0.1 } }, { 0.8, merge(LYING, { squash = 0.15 }) }, { 1, LYING })
motions.dm_wall = once(18, { 0, hurt { y = 0.4 } }, { 0.25, hurt { y = 0.4, squash = -0.25 } }, { 1, hurt { y = 0.2, pitch = 25 } })
motions.dm_fire = loop(14, { 0, hurt { rl = 50, ll = -20, roll = 8, ra = { 20, 140 }, la = { 20, 90 } } },
    { 0.5, hurt { rl = -20, ll = 50, roll = -8, y = 0.2, ra = { 20, 90 }, la = { 20, 140 }, flap = -1 } })

local function dizzy(pitch, roll)
    return { pitch = 6 + pitch, roll = roll, nod = 10 + pitch, cock = 1.4 * roll, eyes = 0.3, mouth = 0.5, squash = 0.06, ra = { 10, 12 }, la = { 10, 12 }, spread = 10, flap = roll / 12 }
end

motions.dm_piyo = loop(70, { 0, dizzy(9, 0) }, { 0.25, dizzy(0, 9) }, { 0.5, dizzy(-9, 0) }, { 0.75, dizzy(0, -9) })
motions.tired = held(44, { bend = 26, nod = 4, squash = 0.08, eyes = 0.5, mouth = 0.5, ra = { 26, 12, 0, 10, 20 }, la = { 26, 12, 0, 10 }, spread = 12 }, { bend = 32, mouth = 0.1 })
motions.freeze = loop(60, { 0, hurt { pitch = -10, eyes = 1 } })
motions.trap = loop(24, { 0, hurt { roll = 9, twist = 20, squash = 0.1 } }, { 0.5, hurt { roll = -9, twist = -20, flap = -1 } })
motions.down = once(30, { 0, hurt {} }, { 0.3, hurt { y = 0.3, down = 0.5 } }, { 0.6, merge(LYING, { squash = 0.16 }) }, { 0.8, merge(LYING, { y = 0.08 }) }, { 1, LYING })
motions.down_fw = held(70, LYING)
motions.down_dm = once(20, { 0, LYING }, { 0.3, merge(LYING, { y = 0.22, mouth = 1, rl = 45, ll = 45 }) }, { 1, LYING })
motions.sleep = held(110, { down = 0.25, squash = 0.14, bend = 25, nod = 30, eyes = 0, ra = { 20, 10 }, la = { 20, 10 }, rl = 50, ll = 50 }, { squash = 0.08, nod = 22 })
motions.getup = once(30, { 0, LYING }, { 0.25, merge(LYING, { rl = 70, ll = 70, squash = 0.08 }) }, { 0.55, ready { y = 0.45, squash = -0.08 } }, { 0.8, CROUCH }, { 1, READY })
motions.die = once(50, { 0, hurt { squash = 0.15 } }, { 0.2, hurt { pitch = -18, yaw = 30, y = 0.15 } }, { 0.42, merge(dizzy(8, 8), { yaw = -20, eyes = 0 }) },
    { 0.7, merge(LYING, { squash = 0.16 }) }, { 0.84, merge(LYING, { y = 0.1 }) }, { 1, LYING })
motions.dead = loop(60, { 0, LYING })
motions.dm_out_s = once(20, { 0, hurt {} }, { 0.4, hurt { y = 0.6, squash = -0.15, eyes = 1 } }, { 1, CROUCH })
motions.dm_out_l = gait(14, 60, 0.16, { pitch = 10, mouth = 1, ra = { 150, 40 }, la = { 150, 40 } })

-- Winning ------------------------------------------------------------------------------------------------------------

local ON_HIP = { -12, 48, -20, 85 }
library.win_poses = {
    male = { ra = { 30, 140, 0, 25, 60 }, la = ON_HIP, tilt = 6, mouth = 0.8, spread = 12 },
    small = { ra = { 20, 128, 0, 10, 60 }, la = { 20, 128, 0, 10, 60 }, mouth = 1, eyes = 0, spread = 18 },
    female1 = { ra = { 40, 100, 0, 70, 20 }, la = ON_HIP, roll = -5, cock = 12, ll = -35, mouth = 0.5 },
    female2 = { ra = { 45, 20, -20, 80 }, la = { -15, 45 }, cock = -12, twist = 12, rl = 14, eyes = 0, mouth = 0.4 },
    job001 = { ra = { 50, 125, 0, 0, 80 }, la = ON_HIP, tilt = 8, nod = -6, mouth = 0.6, spread = 14 },
    job002 = { ra = { 40, 30, 45, 48 }, la = { 50, 10, 0, 40 }, bend = -6, spread = 14 },
    job003 = { ra = { 25, 70, 30, 105, -10 }, la = { 20, 95, 0, 85 }, bend = -8, mouth = 1, spread = 18 },
    job004 = { ra = { 75, 30, 45, 15 }, la = { 30, 75, 0, 30 }, cock = 10, y = 0.12, ll = -25, mouth = 0.5 },
    job005 = { ra = { 60, 15, 25, 45 }, la = { 30, 110, 0, 50 }, twist = -12, rl = 45, mouth = 0.7 },
    job006 = { la = { 85, 20, 55, 5 }, ra = { 40, 110, 0, 80 }, twist = 10, cock = -8, spread = 13, mouth = 0.4 },
    job007 = { ra = { 70, 15, 10, 60, -20 }, la = { -30, 60 }, bend = 12, twist = -16, look = 16, nod = -8, squash = 0.05, spread = 20 },
    -- The collaboration's own three: the blade held straight out to the side with a fist at the chest, the blade
    -- rested on the shoulder with a fist on the hip, and the blade raised to the sky with the other hand on the hip.
    varkeld_001 = { ra = { 10, 95, 0, 0, 60 }, la = { 60, 20, 40, 110 }, twist = -10, look = 12, spread = 18, mouth = 0 },
    varkeld_002 = { ra = { 20, 60, 0, 140, 30 }, la = ON_HIP, tilt = -6, cock = -6, twist = 10, spread = 14, mouth = 0.2 },
    varkeld_003 = { ra = { 30, 155, 0, 10, 80 }, la = ON_HIP, tilt = 8, nod = -10, spread = 16, mouth = 0.9 },
}

-- The winners face the win camera: they crouch, hop with their arms flung up and an eighth of a turn to the side, and land
-- square in their pose. The turn stays well inside the front half, so no one ever shows the camera their back.
local HOP_TURN = 45
for name, pose in pairs(library.win_poses) do
    motions['win_s_' .. name] = once(56, { 0, READY }, { 0.16, CROUCH }, { 0.42, merge(SPIN, { y = 0.8, yaw = HOP_TURN }) },
        { 0.66, merge(pose, { squash = 0.16 }) }, { 0.82, merge(pose, { squash = -0.06 }) }, { 1, pose })
    motions['win_fw_' .. name] = held(70, pose)
end

-- At home ------------------------------------------------------------------------------------------------------------

local AT_EASE = { ra = { 20, 22, 14, 52, 0 }, la = { 10, 26, 8, 55 }, spread = 4 }
local function at_ease(changes) return merge(AT_EASE, changes) end
local function gesture(frames, ...) return once(frames, table.unpack(concat({ { 0, AT_EASE } }, { ... }, { { 1, AT_EASE } }))) end

motions.rest = loop(170, { 0, AT_EASE }, { 0.25, at_ease { squash = 0.025, cock = 2, flap = 0.6 } }, { 0.5, AT_EASE },
    { 0.72, at_ease { squash = 0.025, flap = -0.6 } }, { 0.75, at_ease { squash = 0.025, eyes = 0, flap = -0.6 } }, { 0.79, at_ease { squash = 0.02, flap = -0.5 } })
motions.look_about = loop(130, { 0, at_ease { look = 35, twist = 12 } }, { 0.3, at_ease { look = 38, twist = 12 } },
    { 0.5, at_ease { look = -35, twist = -12 } }, { 0.8, at_ease { look = -38, twist = -12 } })
motions.hands_on_hips = held(90, { ra = ON_HIP, la = ON_HIP, bend = -6, spread = 12 })
motions.ponder = held(100, at_ease { la = { 55, 5, -35, 105 }, cock = 10, nod = 5 }, { cock = 14 })
motions.wave = loop(30, { 0, at_ease { la = { 25, 140, 0, 15 }, tilt = -6, mouth = 0.6 } }, { 0.5, at_ease { la = { 25, 100, 0, 15 }, tilt = -2, mouth = 0.6 } })
motions.cheer = loop(30, { 0, merge(library.win_poses.small, { squash = 0.08, ra = { 20, 90 }, la = { 20, 90 } }) }, { 0.5, merge(library.win_poses.small, { y = 0.22 }) })
motions.stretch = gesture(110, { 0.3, { ra = { 10, 135 }, la = { 10, 135 }, tilt = 14, eyes = 0, squash = -0.06 } },
    { 0.7, { ra = { 10, 135 }, la = { 10, 135 }, tilt = -14, eyes = 0, squash = -0.06 } })
motions.yawn = gesture(110, { 0.35, at_ease { la = { 70, 5, -40, 95 }, nod = -16, mouth = 1, eyes = 0, squash = -0.05 } }, { 0.75, at_ease { nod = 8, eyes = 0.3, squash = 0.05 } })
motions.pose = gesture(100, { 0.15, CROUCH }, { 0.3, library.win_poses.male }, { 0.8, library.win_poses.male })
motions.curtsy = gesture(100, { 0.3, library.win_poses.female1 }, { 0.8, library.win_poses.female1 })

-- Things -------------------------------------------------------------------------------------------------------------

local function toss(frames, height, turns)
    return once(frames, { 0, { size = 0.4 } }, { 0.3, { y = height, yaw = 160 * turns } }, { 0.58, { yaw = 280 * turns, squash = 0.2 } },
        { 0.76, { y = height * 0.25, yaw = 335 * turns } }, { 0.92, { yaw = 360 * turns, squash = 0.1 } }, { 1, { yaw = 360 * turns } })
end

library.prop_motions = {
    fw = loop(60, { 0, {} }),
    float = loop(80, { 0, { y = 0.1, roll = -5 } }, { 0.5, { y = 0.3, roll = 5 } }),
    turn = { frames = 90, loop = true, linear = true, { 0, {} }, { 1, { yaw = 360 } } },
    pulse = loop(50, { 0, { squash = -0.03 } }, { 0.5, { squash = 0.05 } }),
    drop = toss(44, 2.2, 1), drop0 = toss(36, 1.6, 2), drop1 = toss(42, 2.3, 3), drop2 = toss(48, 3, 3),
    appear = once(20, { 0, { size = 0.01 } }, { 0.6, { size = 1.2, squash = -0.1 } }, { 1, {} }),
    vanish = once(16, { 0, {} }, { 0.35, { size = 1.2, squash = 0.15 } }, { 1, { size = 0.01 } }),
    shake = once(24, { 0, {} }, { 0.15, { roll = 12, squash = 0.18 } }, { 0.4, { roll = -9, squash = -0.08 } }, { 0.7, { roll = 4 } }, { 1, {} }),
    open = once(30, { 0, {} }, { 0.3, { squash = 0.2 } }, { 0.6, { lid = 1.1, squash = -0.12, y = 0.2 } }, { 1, { lid = 1 } }),
}

-- The poses are made here and played wherever a rig first takes the motion: a misspelt name is told here, by its motion.
for _, list in ipairs { motions, library.prop_motions } do
    for name, motion in pairs(list) do
        for index, key in ipairs(motion) do need(('the motion %s\'s key %d'):format(name, index), key[2], POSE, 'a pose') end
    end
end

return library
