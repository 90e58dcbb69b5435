-- The spider boss: it cycles punch, catch and breath and shows the next in its eyes, dodges what comes at its face
-- while it waits, carries a bomb that spreads its web, and hatches children that line up for its catch.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local colors = require('art.colors')
local enemies = require('battle.enemies')
local s = require('art.shapes')
local shells = require('battle.em019.shells')

local WATER = 2
local CHILD_ROW = 3403 -- the child's row: the plain wood spiderling
local HARD, CHALLENGE = 1901, 1902 -- its appear types

-- The bomb on its back is a mesh of its own, so that it can drop it and grow it again.
local bomb_mesh = asset('model/enemy/em019_bomb.mesh', s.mesh {
    s.ball(0x4C4A66, 0.86, nil, { gloss = true }), s.torus(colors.cream, { 0.88, 0.06, 0.88 }, nil, { rot = { 90, 0, 0 }, bare = true }),
    s.torus(colors.cream, { 0.88, 0.06, 0.88 }, nil, { rot = { 0, 0, 90 }, bare = true }), s.ball(0xFF7A3D, 0.2, { 0, 0.44, 0 }),
})

-- The fire ring: ten fires round the middle of the arena, which the web's turn turns with it.
local FIRES = {}
for index = 0, 9 do
    local angle = math.rad(index * 36)
    FIRES[#FIRES + 1] = { 4.4 * math.sin(angle), 0, 4.4 * math.cos(angle) }
end

-- One row per way of appearing: the hard spider angers sooner and skips its catch's sign when angry; the challenge
-- spider skips both signs when angry and moves its cycle on only every second smash.
local function row(fields)
    return merge({ AngerPointBorder = 100, SmashAngerPoint = 7, ChildKilledAngerPoint = 13, ChildBirthNum = 4, MaxChildNum = 4, ChaseAngle = 25,
        SmashDamageRate = 2, BombBurnDamageHpRatio = 34, AttackCycle = { 'PUNCH', 'SPIDER_CATCH', 'BREATH' }, RotateCycleSmashNum = 1 }, fields)
end

enemies.family {
    number = 19, name = 'ジャイアントスパイダー', description = '目の色で次の技を告げる大グモ。\n背中の爆弾を火で焼き払え。', race = 'BEAST', species = 'ARACHNETH',
    is_boss = true, elements = { WATER },
    stats = {
        hp = 6400, atk = 360, defence = 60, speed = 1, weight = 1800, knock_down_max = 45,
        stun_resist = 60, burning_resist = 30, freeze_resist = 40, poison_resist = 40,
    },
    skills = { { power = 120 }, { power = 150 }, { magic = 60 }, { power = 90 }, { magic = 40 }, { power = 40 } }, -- see `shells.skills`
    motions = merge(bosses.motions, {
        punch = { like = 'smash', frames = 48, loop = false },
        leap = { like = 'jump', frames = 40, loop = false },
        avoid = { like = 'hop', frames = 24, loop = false },
        shoot_thread = { like = 'shoot', frames = 60, loop = false },
        reel = { like = 'aim_l', frames = 40 },
        snap = { like = 'bite', frames = 40, loop = false },
        spit = { like = 'breath', frames = 70, loop = false },
        throw_bomb = { like = 'throw', frames = 150, loop = false },
        grow = { like = 'raise', frames = 44, loop = false },
        lay_eggs = { like = 'cast', frames = 100, loop = false },
        settle = { like = 'stamp', frames = 24, loop = false },
    }),
    joints = {
        Tail = node('Bomb') { Position = { 0, 0.78, -0.3 }, node('em019_02mod') { obj('MeshRenderer') { Mesh = bomb_mesh } } },
    },
    body = function(model) return acts.body(model.Radius, acts.sphere(model.Radius * 0.4, model.Radius * 0.7, { Weak = true, WeakId = 'ID01' })) end,
    flow = function(enemy) return require('battle.em019.flow')(enemy.body) end,
    setup = {
        Blown = 260,
        AdjustParam = obj('Em019AdjustParam') {
            AvoidAngle = 180,
            Params = {
                row {},
                row { AppearType = HARD, AngerPointBorder = 80, AngerCatchSignOff = true, MaxChildNum = 6 },
                row { AppearType = CHALLENGE, AngerPointBorder = 70, AngerCatchSignOff = true, AngerBleathSignOff = true, RotateCycleSmashNum = 2, ChildBirthNum = 5, MaxChildNum = 6 },
            },
            EnemyIds = { { ParentId = 1902, ChildId = CHILD_ROW } },
            FireShlSetup = shells.fire, FireShlPosition = FIRES,
        },
    },
    effects = {
        'efp_attackrange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_spiderchildren_02', 'efp_shadowfix_00', 'efp_down_01',
        'efp_spidersthread_00', 'efp_spidersthread_01', 'efp_spidersthread_02', 'efp_spidersthread_03', 'efp_spidersthread_04',
        'efp_spidersthread_07', 'efp_spidersthread_08', 'efp_spidersthread_09', 'efp_spidersthread_10', 'efp_spidersthread_11', 'efp_spiderwardoff_00',
        'efp_spiderchildrengen_00', 'efp_spiderbombfire_00', 'efp_spiderbreath_00', 'efp_spideregg_00',
        'efp_spidereyes_00', 'efp_spidereyes_01', 'efp_spidereyes_02', 'efp_spidereyes_03',
        'efp_spidereyesflash_00', 'efp_spidereyesflash_01', 'efp_spidereyesflash_02', 'efp_spidereyesflash_03',
        'efp_spideroverflash_00', 'efp_spideroverflash_01', 'efp_spideroverflash_02', 'efp_spideroverflash_03',
    },
    bundle = { OptionalAssets = { asset_ref('battle/om/om0902_om_bundle.asset') }, OptionalBundleNames = { 'em034_03' } },
}
