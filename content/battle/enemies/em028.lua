-- The slime mother: it rushes from wall to wall and lays eggs that hatch into slimes.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local enemies = require('battle.enemies')
local own = require('battle.em028.flow')

local CHILD_ROW, CHILD_MODEL_ROW = 1100802, 2503 -- its children are plain wood slimes, born to poison whoever strikes them

enemies.family {
    number = 28, name = 'マザースライム', description = '卵を産み、子スライムを呼び出す。\n子を倒しつつ本体を狙え。', race = 'SPIRIT', species = 'SLIME_SPHERE',
    is_boss = true, elements = { 3 },
    stats = {
        hp = 5200, atk = 340, defence = 50, speed = 1, weight = 1800, knock_down_max = 40,
        stun_resist = 60, burning_resist = 40, freeze_resist = 40, poison_resist = 100,
    },
    skills = { { power = 130 }, { magic = 40 } }, -- see `own.skills`
    motions = merge(bosses.motions, {
        lay = { like = 'breath', frames = 112, loop = false },
        rush_s = { like = 'charge_s', frames = 30, loop = false },
        rush_l = { like = 'run', frames = 60, loop = false },
        rush_e = { like = 'dash_e', frames = 48, loop = false },
    }),
    body = function(model) return acts.body(model.Radius, acts.sphere(model.Radius * 0.4, model.Radius * 0.7, { Weak = true, WeakId = 'ID01' })) end,
    flow = function(enemy) return own.flow(enemy.body) end,
    setup = { Blown = 280, AdjustParam = obj('Em018AdjustParam') {} },
    effects = { 'efp_attackrange_00', 'efp_bossbackward_00', 'efp_em004downfw_00', 'efp_spiderchildren_02', 'efp_em004rush_00' },
    bundle = { OptionalBundleNames = { 'em025_03' } },
}

-- The row of its children: a plain wood slime's under a number of their own.
at_end(function()
    for _, name in ipairs { 'quest/enemy_info', 'quest/enemy' } do
        local copy
        for _, row in ipairs(master_table(name)) do
            if row.id == CHILD_MODEL_ROW then
                copy = {}
                for key, value in pairs(row) do copy[key] = value end
            end
        end
        copy.id, copy.pk = CHILD_ROW, nil
        if copy.enemy_info_id then copy.enemy_info_id = CHILD_ROW end
        master_rows(name, { copy })
    end
end)
