-- Barrels, and the objects that make a side of the arena hurt.
local acts = require('battle.acts')
local flow = require('flow')
local objects = require('battle.objects')
local shells = require('battle.shells')

local state, to, act = flow.state, flow.to, objects.act

local SMALL_MEAT, FIRE = 1, 1
local body = acts.collision { acts.body(0.6) }
local standing = { Collision = body, PushWeight = 2000 }

-- Barrels --------------------------------------------------------------------------------------------------------------

local function blast(rate)
    return acts.attack { kind = 'fire', weight = 'l', SkillId = 'OM_SKILL01', AttackRate = rate, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }
end

local function exploding(number, class, wait, prop, name, radius)
    -- Players get off lightly; another barrel is sure to go up.
    local attack = merge(blast(100), { AttackParamPool = { blast(50), blast(300) } })
    objects.declare {
        number = number, class = class, prop = prop, shadow = 1, setup = standing, element = FIRE,
        row = { name = name, hp = 1, atk_pl = 300, atk_em = 700 },
        flow = objects.flow {
            state('wait') { act(wait, 'fw', { CollisionSequence = body }), to('break', 'IsActionEnd') },
            state('break') {
                act('Om0500ActBreak', nil, {
                    Busy = true, Timeout = 20, CollisionSequence = acts.collision { acts.strike(attack, acts.sphere(radius), 2, 8) },
                    BodyVfx = { acts.burst('efp_instobjbomb_00') }, SE = { acts.sound('se_explosion') }, Quake = { acts.quake(0.2, 16) },
                }),
                to('drop', 'IsTimeout'),
            },
            state('drop') { act('Om0500ActDropItem', nil, { Kill = true }) },
        },
    }
end

exploding(500, 'Om0500', 'Om0500ActWait', 'barrel_powder', '火薬タル', 2.6)
exploding(600, 'Om0600', 'Om0600ActWait', 'barrel_bomb', 'タル爆弾', 3.2)

objects.declare {
    number = 601, class = 'Om0601', prop = 'barrel', shadow = 1, setup = standing,
    row = { name = 'タル', hp = 1, fruit_type = SMALL_MEAT },
    flow = objects.flow {
        state('Wait') { act('Om0601ActWait', 'fw', { CollisionSequence = body }), to('Broken', 'IsActionEnd') },
        state('Broken') { act('Om0500ActDropItem', nil, { Kill = true, BodyVfx = { acts.burst('efp_woodenbox_00') }, SE = { acts.sound('se_break') } }) },
    },
}

-- Damage walls ---------------------------------------------------------------------------------------------------------

for offset, element in ipairs { 'plain', 'fire', 'water', 'wood', 'light', 'dark', 'plain' } do
    local sting = shells.blast {
        radius = 1, vfx = 'efp_blast_' .. element,
        attack = acts.attack { kind = element == 'plain' and 'blunt' or element, weight = 's', SkillId = 'OM_SKILL01', Blow = 0, ShrinkReaction = 'NONE', Orientation = 'WIDE' },
    }
    local line, pod = 'efp_damagewall_' .. element, 'efp_battlesquarepodlight_00'
    objects.declare {
        number = 699 + offset, element = element == 'plain' and 0 or offset - 1, class = 'Om0700', row = { name = 'ダメージウォール', hp = 1, atk_pl = 250, atk_em = 400 },
        flow = objects.flow { state('Wait') { act('Om0700ActWait', nil, { Shl = { acts.spawn(sting, { CreateType = 'NEVER' }) } }) } },
        setup = {
            UnBreakable = true,
            AdjustParam = obj('DamageWallAdjustParam') {
                BorderVfxAppear = line, BorderVfx = line, CornerVfxAppear = pod, CornerVfxAppearLight = pod, CornerVfx = pod, CornerVfxLight = pod,
            },
        },
    }
end
