-- The growth board of one character: its card, the board of spheres, the window that offers a sphere, and the list
-- that presents a newly learnt magic or ability.
local cards = require('ui.cards')
local eq = require('ui.equipment_parts')
local ui = require('ui.kit')
local theme, pic, motion = ui.theme, ui.picture, ui.motion

local ROOT, TOP, SPHERE_GROW_BG, SPHERE_GROW, SPHERE_SKILL_UP = 0, 1, 2, 3, 4
local CELL, SOCKET = 124, 150
local BOARD_TOP, BOARD_HEIGHT = 600, 1110

-- The caption after an opening, one picture for each kind of growth.
local CAPTIONS = {
    { 'Hp', 'HPアップ！', theme.good }, { 'Atk', '攻撃アップ！', theme.bad }, { 'Magic', '魔力アップ！', theme.elements[5] },
    { 'Def', '防御アップ！', theme.mana }, { 'SkillNew', 'マジック習得！', theme.gold }, { 'SkillPowerUp', 'マジック強化！', theme.gold },
    { 'AbilityNew', 'アビリティ習得！', theme.gold }, { 'AbilityPowerUp', 'アビリティ強化！', theme.gold },
    { 'Item', 'アイテム獲得！', theme.gold }, { 'Total', '成長しました！', theme.gold },
}

local caption_sprites, caption_particles, particle_nodes = {}, {}, {}
for _, caption in ipairs(CAPTIONS) do
    caption_sprites[caption[1]] = pic.asset(('hud/grow_board/spr_grow_up_%s.png'):format(caption[1]:lower()), {
        size = { 720, 150 },
        pic.text { caption[2], size = 92, width = 700, fill = caption[3], outline = 8 },
    })
    local id = 'grow_particles_' .. caption[1]
    caption_particles[caption[1]] = node_ref(id)
    table.insert(particle_nodes, ui.image {
        id = id, sprite = 'rays', color = caption[3], size = { 760, 400 }, alpha = 0.55, active = false,
        motion.spin(6),
    })
end

-- The caption pops up over the board and fades away.
local caption = ui.group {
    bind = 'GrowBoardAnimator', anchor = 'top', at = { 0, -1020 }, size = { 760, 400 }, alpha = 1, touch = false,
    motion.animator {
        { 'idle', [':alpha'] = { 0, 0 } },
        { 'normal', trigger = 'StartNormalAnimation', next = 'idle', length = 1.8,
          [':alpha'] = { 0, 0, 0.12, 1, 1.4, 1, 1.8, 0 }, ['Caption:scale'] = { 0, 1.8, 0.2, 0.9, 0.32, 1 } },
    },
    particle_nodes,
    ui.group {
        name = 'Caption', size = { 720, 150 },
        ui.image { bind = 'GrowUpTargetTextImage', PreserveAspect = true },
        ui.image { bind = 'GrowUpTargetTextHilightImage', PreserveAspect = true, Additive = true, alpha = 0.35 },
    },
}

-- The rise of a statistic, beside its number.
local function stat_up(bind, x, y)
    return ui.label { bind = bind, font = 28, color = theme.gold, align = 'left', anchor = 'top_left', at = { x + 196, y - 6 }, size = { 104, 44 } }
end

local card = ui.widget('CharacterStatusOpenSphere') {
    bind = 'SphereStatusCharacterStatus', anchor = 'top', at = { 0, -350 }, size = { 1000, 236 },
    UpParamColor = theme.rgba(theme.gold),
    ui.tap_area {
        bind = 'Button', sprite = 'panel',
        ui.card { icon = 'Face', anchor = 'top_left', at = { 26, -20 }, size = 160 },
        ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 26, -20 }, size = 56 },
        cards.stars { anchor = 'top_left', at = { 30, -184 }, star = 30, align = 'left' },
        ui.label { bind = 'Name', font = 44, align = 'left', anchor = 'top_left', at = { 216, -16 }, size = { 520, 64 } },
        ui.text { 'Lv', color = theme.gold, anchor = 'top_left', at = { 760, -30 }, size = { 60, 44 } },
        ui.number { bind = 'LevelCurrent', font = 40, align = 'left', anchor = 'top_left', at = { 820, -26 }, size = { 140, 50 } },
        cards.stats { anchor = 'top_left', at = { 216, -92 }, size = { 600, 112 }, cell = { 300, 56 }, columns = 2, font = 34 },
        stat_up('UpHp', 216, -92), stat_up('UpAttack', 516, -92), stat_up('UpDefense', 216, -148), stat_up('UpMagic', 516, -148),
        ui.text { 'タップで詳しく', font = 26, color = theme.mist, align = 'right', anchor = 'bottom_right', at = { -30, 18 }, size = { 300, 40 } },
    },
}

-- The templates of the board: sphere, socket, route and lock mark.
local function sphere(bind, premium)
    local rim = premium and theme.gold or theme.cream
    return ui.widget('SphereStatus') {
        bind = bind, anchor = 'top_left', pivot = { 0.5, 0.5 }, size = CELL, active = false,
        ui.image { bind = 'ParticleReleasableEffect', sprite = 'rays', color = theme.rgba(theme.gold, 0.5), size = 230, active = false, motion.spin(8) },
        ui.tap_area {
            name = 'SphereCell', click = 'SphereStatus.OnClickSphere', sprite = 'circle', tint = premium and '#3a2a08' or theme.night,
            ui.icon { bind = 'Face', inset = 14 },
            ui.image { bind = 'OverlayEarned', sprite = 'circle', color = '#060a22a0', inset = 10 },
            ui.image { sprite = 'ring', color = rim },
            ui.image { bind = 'HilightAnimation', sprite = 'glow', color = theme.rgba(theme.gold, 0.55), inset = -18, active = false, touch = false, motion.pulse(1.08, 1.6) },
        },
        ui.image { bind = 'ParticleOpenSphereEffect', sprite = 'ring', color = theme.rgba(theme.gold, 0.8), size = 150, touch = false, active = false, motion.pulse(1.12, 1.2) },
        ui.text { bind = 'Name', font = 26, anchor = 'bottom', at = { 0, -36 }, size = { 230, 36 }, outline = 4 },
    }
end

local function socket(bind, premium)
    return ui.widget('SpherePlaceHolder') {
        bind = bind, anchor = 'top_left', pivot = { 0.5, 0.5 }, size = SOCKET, active = false,
        ui.image { bind = 'PlaceHolder', sprite = 'circle', color = premium and '#5a4412' or '#1a2350', active = false },
        ui.image { bind = 'OverlayEarned', sprite = 'glow', color = theme.rgba(theme.accent, 0.8), inset = -20, active = false, Additive = true },
    }
end

local route = ui.widget('SphereRoute') {
    bind = 'SphereRouteBasePrefab', anchor = 'top_left', pivot = { 0.5, 0 }, size = { 24, 175 }, active = false,
    ui.image { bind = 'Root', sprite = 'pill', color = '#0d1230', anchor = 'bottom', pivot = { 0.5, 0 }, size = { 24, 175 } },
    ui.image { bind = 'Overlay', sprite = 'white', color = theme.gold, anchor = 'bottom', pivot = { 0.5, 0 }, size = { 14, 175 }, Fill = 'Vertical' },
}

local lock = ui.group {
    bind = 'Lock', anchor = 'top_left', pivot = { 0.5, 0.5 }, size = 72, active = false,
    ui.image { sprite = 'circle', color = '#0a0e26e0' },
    ui.icon { '🔒', inset = 10 },
}

local board = ui.widget('PartyMenuSphere') {
    bind = 'Sphere', anchor = 'top_wide', at = { 0, -BOARD_TOP }, size = BOARD_HEIGHT, LockX = 46, LockY = 46,
    ui.inset { inset = { 14, 0 } },
    ui.scroll {
        horizontal = true, inset = { 14, 0 },
        content = ui.group {
            name = 'Content', bind = { 'GrowBoardMenu.SphereScrollRectFrame', 'FrameRect' }, anchor = 'left_tall', size = 1080,
            ui.image { sprite = 'pattern', color = '#ffffff08', Tiled = true },
            ui.group { bind = 'RightFrame', anchor = 'right_tall', size = 0 },
            ui.group { bind = 'PlaceHolderRect', anchor = 'top_left', size = 0 },
            ui.group {
                bind = 'SphereCanvas', anchor = 'top_left', size = 0,
                ui.group { bind = 'RouteRect', anchor = 'top_left', size = 0 },
                ui.group { bind = 'SphereRect', anchor = 'top_left', size = 0 },
            },
            ui.group { bind = 'LockCanvas', anchor = 'top_left', size = 0, ui.group { bind = 'LockRect', anchor = 'top_left', size = 0 } },
        },
    },
    ui.group {
        size = 0, active = false,
        sphere('SphereButtonBasePrefab', false), sphere('SpherePremiumButtonBasePrefab', true),
        socket('PlaceHolderBasePrefab', false), socket('PlaceHolderPremiumBasePrefab', true), route, lock,
    },
}

-- The window that offers a sphere.
local function line(words, bind, color)
    return ui.text { words, bind = bind, font = theme.body, color = color, align = 'left', size = { 400, 52 } }
end

local function cost_row(title, required, own)
    return ui.row {
        size = { 860, 60 }, spacing = 10,
        ui.text { title, font = theme.small, color = theme.mist, align = 'left', size = { 180, 52 } },
        ui.label { bind = required, font = 38, align = 'right', size = { 220, 56 } },
        ui.text { '所持', font = theme.small, color = theme.mist, align = 'right', size = { 110, 52 } },
        ui.label { bind = own, font = 38, align = 'right', size = { 220, 56 } },
    }
end

local item_card = cards.item {
    bind = 'ItemStatusBase', size = 150, active = false,
    ui.label { bind = 'OwnNumber', font = 26, anchor = 'top_right', at = { -8, -6 }, size = { 110, 34 }, align = 'right' },
}

local skill_card = eq.skill_row { bind = 'SkillStatus', size = { 860, 130 }, active = false }
local ability_card = eq.ability_row { bind = 'AbilityStatus', size = { 860, 130 }, active = false }
local equipment_card = cards.equipment { bind = 'EquipmentStatus', active = false }

local grow_window = ui.widget('SphereGrowStatus') {
    bind = 'GrowSphereStatus', NotEnoughColor = theme.rgba(theme.bad),
    ui.window {
        title_label = 'HeaderText', size = { 940, 0 }, padding = { 40, 110, 40, 40 }, spacing = 16,
        close = 'GrowBoardMenu.OnSphereGrowBack', close_sound = false,
        ui.inset {
            bind = 'ParameterFrame', size = { 860, 136 },
            ui.grid {
                inset = { 30, 14 }, cell = { 400, 54 }, columns = 2,
                line(nil, 'UpHP', theme.good), line(nil, 'UpAttack', theme.bad), line(nil, 'UpMagic', theme.elements[5]), line(nil, 'UpDeffence', theme.mana),
            },
        },
        ui.inset {
            bind = 'ObtaimentFrame', size = { 860, 220 },
            ui.text { bind = 'ObtainmentText', font = theme.small, color = theme.gold, anchor = 'top', at = { 0, -10 }, size = { 600, 44 } },
            ui.group { anchor = 'bottom', at = { 0, 20 }, size = { 860, 150 }, skill_card, ability_card, equipment_card },
            ui.round_button { bind = 'LeftAllowImage', glyph = 'arrow', glyph_angle = 180, size = 96, click = { 'OnChangeAbirity', -1 }, anchor = 'left', at = { -30, 0 }, active = false },
            ui.round_button { bind = 'RigthAllowImage', glyph = 'arrow', size = 96, click = { 'OnChangeAbirity', 1 }, anchor = 'right', at = { 30, 0 }, active = false },
        },
        ui.group {
            bind = 'MaterialFrame', size = { 860, 200 },
            ui.text { '必要な素材', font = theme.small, color = theme.gold, anchor = 'top_left', size = { 300, 40 }, align = 'left' },
            ui.scroll { bind = 'Scrollrect', horizontal = true, list = 'MaterialRoot', anchor = 'bottom_wide', size = 160, spacing = 14, padding = 4 },
        },
        ui.group {
            bind = 'EvolutionLockFrame', size = { 860, 110 },
            ui.text { '進化してレア度を上げると解放', font = theme.small, color = theme.mist, anchor = 'top', size = { 860, 44 } },
            ui.row { anchor = 'bottom', size = { 360, 56 }, spacing = 4, (function()
                local stars = {}
                for index = 1, 6 do stars[index] = ui.image { bind = 'EvolutionLockeStars[]', sprite = 'star', color = theme.gold, size = 56 } end
                return stars
            end)() },
        },
        ui.text { '英雄度を100にすると解放できます', bind = 'HeroPointLockFrame', font = theme.small, color = theme.mist, size = { 860, 48 } },
        ui.column {
            bind = 'GoldAndOpenButtonFrame', size = { 860, 0 }, fit = true, spacing = 12,
            cost_row('ゴールド', 'RequiredGold', 'OwnGold'),
        },
        ui.text { '※開いたスフィアは元に戻せません', bind = 'AttentionText', font = 26, color = theme.mist, size = { 860, 40 } },
        ui.text { 'まだ解放できません', bind = 'UnlockConditionText', font = theme.small, color = theme.bad, size = { 860, 48 } },
        ui.button { '解放する', name = 'SphereRelease', bind = 'SphereReleaseButton', style = 'primary', click = 'GrowBoardMenu.OnSphereGrowGrow', size = { 420, 116 } },
    },
    ui.group { size = 0, active = false, item_card },
}

-- The list that presents a newly learnt magic or ability.
local skill_up_window = ui.widget('SphereSkillUpListWindow') {
    bind = 'SphereSkillUpListWindow', anchor = 'center', size = { 960, 1100 },
    ui.group { bind = 'WindowAnimation', alpha = 1, motion.animator {
        { 'idle' },
        { 'open', trigger = 'Open', next = 'idle', length = 0.43, [':scale'] = { 0, 0.6, 0.3, 1.04, 0.43, 1 } },
        { 'shake', trigger = 'Shake', next = 'idle', length = 0.5, [':angle'] = { 0, 0, 0.1, 2, 0.2, -2, 0.3, 1, 0.5, 0 } },
        { 'close', trigger = 'Close', length = 0.2, [':scale'] = { 0, 1, 0.2, 0.6 }, [':alpha'] = { 0, 1, 0.2, 0 } },
    },
    ui.tap_area {
        click = 'GrowBoardMenu.OnSkillListWindowClick', still = true,
        ui.window {
            title = '習得', size = { 960, 1100 },
            ui.label { '習得したマジック', bind = 'TagSkill', font = theme.body, color = theme.gold, anchor = 'top', at = { 0, -110 }, size = { 700, 56 }, active = false },
            ui.label { '習得したアビリティ', bind = 'TagAbility', font = theme.body, color = theme.gold, anchor = 'top', at = { 0, -110 }, size = { 700, 56 }, active = false },
            ui.scroll { list = 'SkillAbilityRoot', inset = { 30, 180, 30, 40 }, spacing = 10 },
        },
    } },
    ui.group {
        size = 0, active = false,
        eq.skill_row { bind = 'SkillStatusBase', active = false },
        ui.widget('SkillStatusAnimation') {
            bind = 'SkillStatusAnimationBase', size = { 900, 130 }, active = false,
            ui.list_row { color = theme.gold },
            ui.icon { bind = 'Face', anchor = 'left', at = { 18, 0 }, size = 96 },
            ui.label { bind = 'Name', font = 34, align = 'left', anchor = 'top_left', at = { 132, -10 }, size = { 560, 52 } },
            ui.text { bind = 'Desc', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 132, 8 }, size = { 740, 56 } },
        },
        eq.ability_row { bind = 'AbilityStatusBase', active = false },
        ui.widget('AbilityStatusAnimation') {
            bind = 'AbilityStatusAnimation', size = { 900, 130 }, active = false,
            ui.list_row { color = theme.gold },
            ui.icon { bind = 'Face', anchor = 'left', at = { 18, 0 }, size = 96 },
            ui.label { bind = 'Name', font = 34, align = 'left', anchor = 'top_left', at = { 132, -10 }, size = { 560, 52 } },
            ui.text { bind = 'Desc', font = theme.small, color = theme.mist, align = 'left', anchor = 'bottom_left', at = { 132, 8 }, size = { 740, 56 } },
        },
    },
}

template('hud/prefab/grow_board_menu_root.prefab', ui.menu('GrowBoardMenu') {
    id = 'GrowBoardMenu', order = theme.order.menu,
    GrowUpTextImageGroup = caption_sprites,
    GrowUpParticleEffectGroup = caption_particles,
    ui.canvas {
        slot = ROOT,
        ui.canvas {
            slot = TOP, style = 'right',
            ui.group {
                anchor = 'top_wide', at = { 0, -224 }, size = 130,
                ui.title { '成長ボード', anchor = 'top' },
                ui.back_button { name = 'SphereBack', click = 'OnSphereBack', sound = false, anchor = 'left', at = { 24, 0 } },
            },
            card,
            board,
            ui.group {
                anchor = 'top', at = { 0, -BOARD_TOP - 30 }, size = { 1000, 60 },
                ui.text { '解放数', font = theme.small, color = theme.mist, align = 'right', anchor = 'left', size = { 420, 56 } },
                ui.number { bind = 'SphereBoardOpen', font = 44, align = 'right', anchor = 'left', at = { 430, 0 }, size = { 110, 60 } },
                ui.text { '/', color = theme.mist, anchor = 'left', at = { 545, 0 }, size = { 40, 56 } },
                ui.number { bind = 'SphereBoardOpenMax', font = 36, align = 'left', anchor = 'left', at = { 590, 0 }, size = { 120, 56 } },
            },
            caption,
        },
    },
    ui.canvas { slot = SPHERE_GROW_BG, ui.dim {} },
    ui.canvas { slot = SPHERE_GROW, style = 'zoom', grow_window },
    ui.canvas { slot = SPHERE_SKILL_UP, ui.dim {}, skill_up_window },
})
