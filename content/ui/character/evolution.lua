-- Evolution: the card of the next form with its price and the orbs to choose from, the confirmation, the wipe before
-- the cut-scene and the result over it.
local cards = require('ui.cards')
local ui = require('ui.kit')
local theme, motion = ui.theme, ui.motion

local ROOT, EVOLUTION, EVOLUTION_RESULT, EVOLUTION_CONFIRM, EVOLUTION_BG, DEMOWIPE = 0, 1, 2, 3, 4, 5
local SLOTS, SLOT_SIZE, SLOT_GAP = 3, 170, 250
local STAR_ROWS = { 3, 4, 5, 6 } -- the result's rarities, from the first star object on

-- A slot of an orb: it shows its way in, then rests in "Normal"; a tap on it chooses that orb.
local function slot(index, owner, clickable)
    return ui.widget('ItemStatus') {
        bind = 'EvolutionOrbStatuses[]', size = SLOT_SIZE,
        motion.animator {
            { 'Appear', next = 'Normal', length = 0.25, [':scale'] = { 0, 0.6, 0.18, 1.08, 0.25, 1 } },
            { 'Normal' },
        },
        ui.tap_area {
            click = clickable and { 'EvolutionMenu.OnEvoloveMaterial', index - 1 } or nil, still = not clickable,
            ui.card { icon = 'Face', inset = 0 },
            ui.number { bind = 'Number', font = 32, align = 'right', anchor = 'bottom_wide', size = 44, inset = { 10, 0 } },
            ui.label { bind = 'OwnNumber', font = 26, anchor = 'top_right', at = { -8, -6 }, size = { 120, 34 }, align = 'right' },
        },
        ui.text { name = clickable and 'OrbName' or 'ConfirmOrbName', bind = 'Name', font = 26, color = theme.cream, anchor = 'bottom', at = { 0, -46 }, size = { 240, 40 } },
        ui.image { bind = owner .. '.EvolutionSelectFrame[]', sprite = 'outline', color = theme.accent, inset = -14, active = false, touch = false },
    }
end

-- The next form as the master data tells it: who it becomes, its rarity, its job and the level it may reach. It has no
-- figures of its own before it is owned, so the card shows none rather than rows of dashes, and it leads nowhere.
local function next_form(bind, at)
    return ui.widget('CharacterStatus') {
        bind = bind, anchor = 'top', at = at, size = { 1000, 236 },
        ui.image { sprite = 'panel', touch = false },
        ui.card { icon = 'Face', anchor = 'top_left', at = { 26, -20 }, size = 160 },
        ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 26, -20 }, size = 56 },
        cards.stars { anchor = 'top_left', at = { 30, -184 }, star = 30, align = 'left' },
        ui.label { bind = 'Title', font = 30, color = theme.gold, align = 'left', anchor = 'top_left', at = { 216, -22 }, size = { 740, 44 } },
        ui.label { bind = 'Name', font = 44, align = 'left', anchor = 'top_left', at = { 216, -66 }, size = { 740, 64 } },
        ui.label { bind = 'JobName', font = 30, color = theme.mist, align = 'left', anchor = 'top_left', at = { 216, -140 }, size = { 300, 48 } },
        ui.text { '最大レベル', font = theme.small, color = theme.gold, align = 'right', anchor = 'top_left', at = { 540, -144 }, size = { 260, 48 } },
        ui.number { bind = 'LevelMax', font = 40, align = 'left', anchor = 'top_left', at = { 816, -138 }, size = { 140, 52 } },
    }
end

local function condition(words)
    return ui.badge { words, bind = 'EvolutionConditions[]', color = theme.bad, size = { 220, 44 }, active = false }
end

-- An evolution card: `confirm` is the confirmation's copy, which shows the chosen orb alone and has no frame buttons.
local function evolution_card(bind, confirm)
    local owner = 'EvolutionStatus'
    local slots = {}
    for index = 1, SLOTS do slots[index] = slot(index, owner, not confirm) end
    return ui.widget(owner) {
        -- The confirmation's copy is drawn smaller, so that its frame stands inside the window's borders.
        bind = bind, anchor = 'top', at = { 0, confirm and -110 or -340 }, size = { 1000, confirm and 980 or 1320 }, scale = confirm and 0.86 or nil,
        not confirm and ui.group {
            bind = 'CharacterEvolution2D', anchor = 'top', at = { 0, -10 }, size = { 1000, 560 },
            ui.image { sprite = 'glow', color = theme.rgba(theme.gold, 0.25), size = { 900, 560 } },
            ui.image { bind = 'CharacterEvolutionIconLL', PreserveAspect = true, size = { 520, 520 }, active = false },
        },
        ui.group {
            name = 'Frame', alpha = 1, bind = 'EvolutionRootCanvas', anchor = 'bottom', size = { 1000, 860 },
            ui.panel { name = confirm and 'ConfirmPanel' or nil, inset = 0 },
            ui.text { '進化後', font = theme.small, color = theme.gold, anchor = 'top', at = { 0, -16 }, size = { 400, 44 } },
            next_form('EvolutionCharacterStatuses[]', { 0, -60 }),
            ui.text { '必要ゴールド', font = theme.small, color = theme.mist, align = 'right', anchor = 'top', at = { -150, -318 }, size = { 300, 48 } },
            ui.label { bind = 'EvolutionNeedGold', font = 40, align = 'left', anchor = 'top', at = { 170, -314 }, size = { 320, 56 } },
            ui.text { '進化素材', font = theme.small, color = theme.gold, anchor = 'top', at = { 0, -376 }, size = { 400, 44 } },
            -- The slots that the code leaves shown stand centred: the confirmation's one orb, a form's one or two.
            ui.row { anchor = 'top', at = { 0, -426 }, size = { 1000, SLOT_SIZE }, spacing = SLOT_GAP - SLOT_SIZE, slots },
            ui.text { '使う素材を選んでください', bind = 'SelectMaterialText', font = 26, color = theme.mist, anchor = 'top', at = { 0, -644 }, size = { 800, 40 }, active = false },
            ui.text { '使える素材がありません', bind = 'NoSelectMaterialText', font = 26, color = theme.bad, anchor = 'top', at = { 0, -644 }, size = { 800, 40 }, active = false },
            -- The hint, the badges of what is missing and the button are stacked without overlapping.
            ui.row {
                bind = 'CantEvolutionConditions', anchor = 'top', at = { 0, -684 }, size = { 900, 44 }, spacing = 16, active = false,
                condition('レベル不足'), condition('ゴールド不足'), condition('素材不足'),
            },
            -- The card's button only shows whether all is ready; the tap over it asks in any case, so that what is
            -- missing can be told.
            ui.tap_area {
                name = 'EvolutionConfirm', click = 'EvolutionMenu.OnConfirmEvolution', anchor = 'bottom', at = { 0, 14 }, size = { 440, 116 }, active = not confirm,
                ui.button { '進化する', bind = 'EvolveButton', style = 'primary', touch = false },
            },
        },
        not confirm and ui.round_button { bind = 'HideFrameButton', icon = '👁', size = 100, click = 'HideFrame', anchor = 'top_right', at = { -10, -10 } },
        not confirm and ui.round_button { bind = 'UnHideFrameButton', icon = '👁', style = 'primary', size = 100, click = 'UnHideFrame', anchor = 'top_right', at = { -10, -10 }, active = false },
    }
end

local stars = {}
for index, count in ipairs(STAR_ROWS) do
    local row = {}
    for star = 1, count do row[star] = ui.image { sprite = 'star', color = theme.gold, size = 90 } end
    stars[index] = ui.row { bind = 'EvolutionResultStars[]', anchor = 'top', at = { 0, -110 }, size = { count * 96, 96 }, spacing = 6, active = false, row }
end

template('hud/prefab/evolution_menu_root.prefab', ui.menu('EvolutionMenu') {
    id = 'EvolutionMenu', order = theme.order.menu,
    ui.canvas {
        slot = ROOT,
        ui.canvas {
            slot = EVOLUTION, style = 'right',
            evolution_card('EvolutionStatus', false),
            -- Drawn after the card: a tall picture (a hat, raised arms) passes behind the title, never over it.
            ui.group {
                anchor = 'top_wide', at = { 0, -224 }, size = 130,
                ui.title { '進化', name = 'EvolutionTitle', anchor = 'top' },
                ui.back_button { name = 'EvolutionBack', click = 'OnEvolutionBack', sound = false, anchor = 'left', at = { 24, 0 } },
            },
        },
    },
    ui.canvas { slot = EVOLUTION_RESULT, style = 'zoom',
        ui.window {
            title = '進化しました！', anchor = 'bottom', at = { 0, 170 }, size = { 940, 520 },
            stars,
            ui.text { bind = 'EvolutionResultDesc', font = theme.body, anchor = 'top', at = { 0, -230 }, size = { 820, 120 }, wrap = true },
            ui.button { 'OK', name = 'EvolutionResultBack', style = 'primary', click = 'OnEvolutionResultBack', sound = false, anchor = 'bottom', at = { 0, 40 } },
        },
    },
    ui.canvas { slot = EVOLUTION_BG, ui.dim {} },
    ui.canvas { slot = EVOLUTION_CONFIRM, style = 'zoom',
        ui.window {
            name = 'EvolveConfirmWindow', title = '進化確認', size = { 1000, 1400 },
            evolution_card('EvolutionStatusConfirm', true),
            ui.button { '進化する', name = 'EvolveConfirm', bind = 'EvolveConfirmButton', style = 'primary', click = 'OnEvolutionEvolution', sound = false, anchor = 'bottom', at = { 220, 50 }, size = { 400, 116 } },
            ui.button { '進化する', name = 'EvolveConfirmDisabled', bind = 'EvolveConfirmDisableButton', disabled = true, anchor = 'bottom', at = { 220, 50 }, size = { 400, 116 }, active = false },
            ui.button { 'やめる', name = 'EvolveCancel', click = 'OnCancelConfirmEvolve', sound = false, anchor = 'bottom', at = { -220, 50 }, size = { 400, 116 } },
        },
    },
    ui.canvas { slot = DEMOWIPE, ui.image { sprite = 'white', color = '#0b1030' }, ui.label { '進化中…', font = theme.large, size = { 800, 120 } } },
})
