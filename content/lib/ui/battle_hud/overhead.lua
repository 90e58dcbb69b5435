-- What floats over the units: their plates, and the numbers and tags of hits.
local ui = require('ui.kit')
local icons = require('ui.icons')
local theme, pic, animator = ui.theme, ui.picture, ui.motion.animator
local overhead = {}

overhead.player_colors = { '#ff4a4a', '#2f7bff', '#f5c81e', '#22c553' }

local player_tags = map(overhead.player_colors, function(color, number)
    return pic.asset('hud/battle/player_' .. number .. '.png', {
        size = { 96, 84 },
        pic.polygon { points = { { -16, -14 }, { 16, -14 }, { 0, -34 } }, radius = 2, fill = color, outline = 4 },
        pic.box { at = { 0, 10 }, size = { 84, 52 }, radius = 18, fill = color, outline = 4 },
        pic.text { number .. 'P', at = { 0, 10 }, size = 40, outline = 4 },
    })
end)

local BAR_WIDTH = 116

local function bar(field, color)
    return ui.image { bind = field, sprite = 'gauge_fill', color = color, anchor = 'left', size = { BAR_WIDTH, 14 } }
end

-- An arena opponent's plate also shows its race and mana.
local function plate(field, is_opponent)
    return ui.widget('BattleHudCharacterHoverPlate') {
        bind = { field, 'BattleHudCharacterHoverPlate.MyCanvasGroup' }, anchor = 'bottom_left', size = 0, alpha = 1,
        PlayerNumberSpriteList = player_tags, ElementSpriteList = icons.as_list(icons.elements), RaceSpriteList = icons.as_list(icons.races),
        ui.group {
            bind = 'HpRoot', size = { BAR_WIDTH, 14 }, alpha = 1, active = false,
            ui.image { bind = 'HpBgRect', sprite = 'pill', color = theme.ink, inset = -4 },
            bar('HpDamageRect', theme.bad), bar('HpRect', '#ffd23f'),
        },
        ui.group {
            bind = 'TurnCountFrame', at = { 0, 40 }, size = 0, active = false,
            -- A solid badge first, so that nothing of the unit behind (a dragon's beads, a golem's arms) runs into the
            -- digits; it holds the count with a corner to spare, and the race of an opponent too.
            ui.image { bind = 'TurnCountBacking', sprite = 'round', color = theme.night, at = { is_opponent and 16 or 2, -2 }, size = { is_opponent and 168 or 140, 76 } },
            ui.icon { bind = 'Element', at = { -32, -4 }, size = 48 },
            is_opponent and ui.icon { bind = 'Race', at = { 70, -4 }, size = 44 },
            ui.number { bind = 'TurnCount', font = 48, outline = 7, at = { 20, 0 }, size = { 70, 60 } },
        },
        is_opponent and ui.group {
            bind = 'ManaRoot', at = { 0, -24 }, size = 0, alpha = 1, active = false,
            map({ 1, 2, 3, 4, 5, 6, 7, 8 }, function(pip)
                return ui.image { bind = 'Manas[]', sprite = icons.mana, at = { pip * 20 - 70, 0 }, size = 26, active = false }
            end),
        },
        ui.image { bind = 'PlayerNumberAtMulti', at = { 0, 40 }, size = { 96, 84 }, active = false },
        -- Over the turn marker, which comes down onto the head of the hero whose turn it is.
        ui.image {
            bind = 'SupportPlayerTag', sprite = 'pill', color = '#11945ae0', at = { 0, 74 }, size = { 112, 42 }, active = false,
            ui.text { '助っ人', font = theme.small, color = theme.white },
        },
    }
end

-- `panels` are the ones at the top of the arena that the plates keep under while they show.
function overhead.plates(boss_gauge, panels)
    return ui.widget('BattleHudHoverPlate') {
        bind = 'HoverPlate', BossHpGauge = ui.ref(boss_gauge), KeepUnder = map(panels, function(panel) return ui.ref(panel) end), HoverPlateRectX = { 0.06, 0.94 }, HoverPlateRectY = { 0.05, 0.805 },
        HeroCrown = { -60, -90, 60, 96 },
        ui.group { bind = { 'HoverRect', 'HoverPlatePanelRect' } },
        ui.group { name = 'Originals', active = false, plate('PlatePrefab'), plate('PlatePrefabNpc', true) },
    }
end

local function number(field, panel, boss_gauge, font, scatter)
    return ui.widget('BattleHudDamage') {
        bind = { field, 'BattleHudDamage.Position' }, anchor = 'bottom_left', size = 0, alpha = 1,
        OffsetPosition = { 0, -20 }, RandomPosition = scatter, DamagePanelRect = node_ref(panel), BossHpGauge = ui.ref(boss_gauge),
        animator {
            { 'pop', length = 1, events = { { 0.98, 'OnComplete' } }, [':alpha'] = { 0.7, 1, 0.98, 0 },
              ['Lift:scale'] = { 0, 2, 0.1, 0.9, 0.18, 1 }, ['Lift:y'] = { 0, -30, 0.14, 16, 0.26, 0, 0.7, 6, 1, 40 } },
        },
        ui.group {
            name = 'Lift', size = 0,
            ui.label { bind = 'Damage', font = font, outline = 8, size = { 600, 100 }, FootTint = theme.rgba('#ffd9a8'), Ligatures = { h = '<size=40>♥</size>', m = '<size=44>◆</size>' } },
        },
    }
end

local function tag(field, words, color)
    return ui.widget('BattleHudDamageTag') {
        bind = field, at = { 0, 60 }, size = 0, active = false,
        ui.label {
            words, name = (field:gsub('Prefab$', '')), bind = 'animationHandler', font = 36, color = color, outline = 6, size = { 420, 50 }, obj('AnimationHandler') {},
            animator { { 'pop', length = 0.95, [':scale'] = { 0, 0, 0.12, 1.25, 0.2, 1 } } },
        },
    }
end

local function spark()
    return ui.image {
        bind = 'ParticleCriticalEffect', sprite = 'rays', color = '#ffe25a', size = 420, Additive = true, alpha = 1,
        animator { { 'burst', [':scale'] = { 0, 0.3, 0.25, 1.2 }, [':alpha'] = { 0.12, 1, 0.4, 0 } } },
    }
end

local function smash_step(field, words, font, color, letters)
    return ui.group {
        bind = field, size = 0, active = false, alpha = 1, obj('AnimationHandler') {},
        animator { { 'slam', [':scale'] = { 0, 2.6, 0.1, 0.9, 0.18, 1, 0.9, 1.08 }, [':alpha'] = { 0, 0, 0.06, 1, 0.7, 1, 0.9, 0 } } },
        ui.image { sprite = 'rays', color = color, size = font * 6 },
        ui.number { words, font = font, foot = color, outline = 10, size = { 800, 140 } },
        letters and ui.row {
            at = { 0, -font }, size = { 400, 90 },
            map({ 1, 2, 3, 4 }, function() return ui.number { bind = letters, font = 68, foot = color, fit = 'width', size = { 0, 90 } } end),
        },
    }
end

local function smash_tag()
    return ui.widget('BattleHudSmashTag') {
        bind = 'DamageTagChainSmashPrefab', anchor = 'bottom_left', size = 0, _OffsetPosition = { 0, 90 }, _RandomPosition = { 30, 30 },
        ui.group {
            bind = '_ChainSmashAnimationGroup', size = 0,
            smash_step('_Smash1stAnimation', 'SMASH!', 72, '#5cd6ff'),
            smash_step('_Smash2ndAnimation', 'SMASH!!', 86, '#ffc93a', '_Smash2ndMagnificationTextList[]'),
            smash_step('_Smash3rdAnimation', 'SMASH!!!', 104, '#ff5a8a', '_Smash3rdMagnificationTextList[]'),
        },
    }
end

function overhead.numbers(boss_gauge, stamp, combo)
    return ui.widget('BattleHudDamagePanel') {
        id = 'damage_panel', bind = { 'DamagePanel', 'BattleHudDamagePanel.Root' },
        DamageColorNormal = theme.rgba(theme.white), DamageColorPlayer = theme.rgba('#ff4a5c'),
        DamageColorHeal = theme.rgba('#7dff8a'), DamageColorManaRecovery = theme.rgba('#7fe0ff'), BattleHudStampPrefab = ui.ref(stamp),
        ComboPanel = ui.ref(combo),
        ui.group {
            name = 'Stock', active = false,
            number('DamagePrefab', 'damage_panel', boss_gauge, 64, { 56, 40 }), number('RecoverPrefab', 'damage_panel', boss_gauge, 56, { 16, 16 }),
            tag('DamageTagBackattackPrefab', 'BACK ATTACK', '#8fe6ff'), tag('DamageTagWeakpointPrefab', 'WEAK POINT', '#ff9ae0'),
            tag('DamageTagCriticalPrefab', 'CRITICAL!', '#ffe14a'), spark(), smash_tag(), stamp,
        },
    }
end

return overhead
