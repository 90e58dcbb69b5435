-- The shield knight: it guards from the front until its shield breaks, throws shield and sword, and in its light form
-- charges itself with thunder.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local colors = require('art.colors')
local enemies = require('battle.enemies')
local folk = require('art.monsters.folk')
local s = require('art.shapes')
local shells = require('battle.em007.shells')

local ELEMENTS = { 4, 5 } -- light and dark

-- The shield and the sword are meshes of their own in the knight's hands, so that it can drop and throw them.
local weapon_meshes = {}
for _, element in ipairs(ELEMENTS) do
    local tone = colors.elements[element]
    weapon_meshes[element] = {
        shield = asset(('model/enemy/em007_shield_%d.mesh'):format(element), s.mesh(folk.knight_shield(tone))),
        sword = asset(('model/enemy/em007_sword_%d.mesh'):format(element), s.mesh(folk.knight_sword(tone))),
    }
end

local function joints(element)
    local meshes = weapon_meshes[element]
    return {
        L_Weapon = node('ShieldMesh') { Position = { 0.16, 0, 0.22 }, Rotation = { -20, -8, 0 }, obj('MeshRenderer') { Mesh = meshes.shield } },
        R_Weapon = node('SwordMesh') { obj('MeshRenderer') { Mesh = meshes.sword } },
        Hip = node('Trans') {},
    }
end

-- Thunder points that each source adds, by the row of the tuning's table.
local function thunder(fields)
    return merge({ Down = -60, ShieldBreak = -40, WeakHit = -20, EnemyAppliedDamageRatio = -0.02, PlayerAppliedDamageRatio = 0.05, ShieldHit = 0, TurnEnter = 30, SP = 60 }, fields)
end

enemies.family {
    number = 7, name = 'シールドナイト', description = '大盾で正面の攻撃を受け止める騎士。\n盾を砕けば守りは崩れる。', race = 'HUMAN', species = 'DULLAHAN',
    is_boss = true, elements = ELEMENTS,
    stats = {
        hp = 6200, atk = 380, defence = 70, speed = 1, weight = 1500, knock_down_max = 50,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 40,
    },
    -- see `shells.skills`
    skills = { { power = 130 }, { power = 45 }, { power = 90 }, { magic = 80 }, { magic = 40 }, { magic = 150 }, { magic = 50 }, { power = 140 } },
    motions = merge(bosses.motions, {
        fw_noshield = { like = 'fw' },
        dash_run = { like = 'run', frames = 22 },
        sword_slash = { like = 'slash', frames = 56, loop = false },
        hop_s = { like = 'jump', frames = 16, loop = false },
        hop_l = { like = 'jump', frames = 18, loop = false },
        hop_e = { like = 'dash_e', frames = 20, loop = false },
        guard_hold = { like = 'guard_fw', frames = 40 },
        wind_up = { like = 'charge_s', frames = 24, loop = false },
        throw_hold = { like = 'throw', frames = 40, loop = true },
        catch = { like = 'dash_e', frames = 26, loop = false },
        turn = { like = 'walk', frames = 30 },
        take_up = { like = 'stamp', frames = 44, loop = false },
        charge_up = { like = 'charge_l', frames = 90, loop = false },
        great_charge = { like = 'raise', frames = 96, loop = false },
        discharge = { like = 'roar', frames = 96, loop = false },
    }),
    joints = joints,
    body = function(model) return acts.body(model.Radius, acts.sphere(model.Radius * 0.4, -model.Radius * 0.8, { Weak = true, WeakId = 'ID01' })) end,
    flow = function(enemy) return require('battle.em007.flow')(enemy.body) end,
    setup = {
        Blown = 260,
        AdjustParam = obj('Em007AdjustParam') {
            thunderpointList = { thunder {}, thunder { WeakHit = -10, Down = -40 } },
            damagerateList = {
                { defdamagerate = 1.3, atkdamagerate = 0.8 }, { defdamagerate = 1, atkdamagerate = 1 },
                { defdamagerate = 0.85, atkdamagerate = 1.15 }, { defdamagerate = 0.7, atkdamagerate = 1.3 },
            },
        },
    },
    effects = {
        'efp_attackrange_00', 'efp_squarerange_00', 'efp_flyingarrow_00', 'efp_bossbackward_00', 'efp_em004downfw_00',
        'efp_em007head_00', 'efp_em007headangry_00', 'efp_em007eyes_00', 'efp_em007eyes_04', 'efp_em007swordlight_00', 'efp_em007swordlight_04',
        'efp_em007headthunder_04', 'efp_em007shieldthunder_00', 'efp_em007swordthunder_00', 'efp_em007bodythunder_00', 'efp_em007guard_00',
        'efp_em007break_00', 'efp_em007break_01', 'efp_em007thundercircle_00',
    },
}
