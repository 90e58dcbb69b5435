-- The gravity boss: it pulls the players in, holds a black hole open over their turns, blasts the ground around it,
-- punches and charges; one of its kinds fills the arena with graviton spheres and raises a barrier.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')

local function joints()
    return {
        Hip = node('Trans') {},
        Chest = node('Effect_01') { Position = { 0, 0, 0.45 } },
    }
end

enemies.family {
    number = 18, name = 'グラビトン', description = '重力を操る巨人。\n引き寄せられる前に距離を取れ。', race = 'SPIRIT', species = 'GOLEM',
    is_boss = true, elements = { 5, 4 },
    stats = {
        hp = 6800, atk = 360, defence = 60, speed = 1, weight = 2000, knock_down_max = 50,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 40,
    },
    -- see `shells.skills` of battle.em018.shells
    skills = { { power = 130 }, { magic = 120 }, { magic = 160 }, { magic = 60 }, { power = 140 }, { magic = 70 }, { magic = 10 }, { power = 90 } },
    motions = merge(bosses.motions, {
        dash_run = { like = 'run', frames = 24 },
        punch = { like = 'punch', frames = 44, loop = false },
        side_step = { like = 'swing', frames = 36, loop = false },
        tackle = { like = 'tackle', frames = 40, loop = false },
        gather = { like = 'charge_s', frames = 36, loop = false },
        pull = { like = 'charge_l', frames = 50 },
        slam = { like = 'stamp', frames = 60, loop = false },
        cast = { like = 'cast', frames = 40, loop = false },
        raise = { like = 'raise', frames = 48, loop = false },
    }),
    joints = joints,
    body = function(model) return acts.body(model.Radius, acts.sphere(model.Radius * 0.35, model.Radius * 0.75, { Weak = true, WeakId = 'ID01' })) end,
    flow = function(enemy) return require('battle.em018.flow')(enemy.body) end,
    setup = {
        Blown = 280,
        AdjustParam = obj('Em018AdjustParam') {
            RotRate = 0.12, MoveSpd = 7, MoveTimeOut = 3, PunchDist = 2.8,
            VacuumTime = 1.4, VacuumSpd = 0.12, VacuumDist = 2.6, VacuumUpTime = 1.8, VacuumUpSpd = 0.2, VacuumUpDist = 2,
            AbaddonTh = 0.6, AbaddonThVH = 0.3, ChoJyuBarrierHpRate = 0.12,
        },
    },
    effects = {
        'efp_attackrange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_swing_claw', 'efp_em018_002', 'efp_em018_003',
        'efp_em018_004', 'efp_em018_005', 'efp_em018_013', 'efp_em018_018', 'efp_em018_020', 'efp_em018barrier_00',
        'efp_em018sphere_00', 'efp_em018sphereburst_00', 'efp_em018wave_00', 'efp_em018dash_00',
    },
}
