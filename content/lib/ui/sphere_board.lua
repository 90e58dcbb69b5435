-- The parts that the growth board and the brave board share: local board = require('ui.sphere_board').
-- Each builder takes the field it binds, so that either menu can use it.
local cards = require('ui.cards')
local eq = require('ui.equipment_parts')
local ui = require('ui.kit')
local theme, motion = ui.theme, ui.motion

local board = {}

board.CELL, board.SOCKET = 124, 150

-- The rise of a statistic, beside its number.
local function stat_up(bind, x, y)
    return ui.label { bind = bind, font = 28, color = theme.gold, align = 'left', anchor = 'top_left', at = { x + 196, y - 6 }, size = { 104, 44 } }
end

-- The character's card, which counts its statistics up after an opening; `class` may be a plain CharacterStatus.
function board.card(bind, at, class)
    local counts = (class or 'CharacterStatusOpenSphere') == 'CharacterStatusOpenSphere'
    return ui.widget(class or 'CharacterStatusOpenSphere') {
        bind = bind, anchor = 'top', at = at, size = { 1000, 236 },
        UpParamColor = counts and theme.rgba(theme.gold) or nil,
        ui.tap_area {
            bind = 'Button', sprite = 'panel',
            ui.card { icon = 'Face', anchor = 'top_left', at = { 26, -20 }, size = 160 },
            ui.icon { bind = 'WeaponType', anchor = 'top_left', at = { 26, -20 }, size = 56 },
            cards.stars { anchor = 'top_left', at = { 30, -184 }, star = 30, align = 'left' },
            ui.label { bind = 'Name', font = 44, align = 'left', anchor = 'top_left', at = { 216, -16 }, size = { 520, 64 } },
            ui.text { 'Lv', color = theme.gold, anchor = 'top_left', at = { 760, -30 }, size = { 60, 44 } },
            ui.number { bind = 'LevelCurrent', font = 40, align = 'left', anchor = 'top_left', at = { 820, -26 }, size = { 140, 50 } },
            cards.stats { anchor = 'top_left', at = { 216, -92 }, size = { 600, 112 }, cell = { 300, 56 }, columns = 2, font = 34 },
            counts and { stat_up('UpHp', 216, -92), stat_up('UpAttack', 516, -92), stat_up('UpDefense', 216, -148), stat_up('UpMagic', 516, -148) },
            ui.text { 'タップで詳しく', font = 26, color = theme.mist, align = 'right', anchor = 'bottom_right', at = { -30, 18 }, size = { 300, 40 } },
        },
    }
end

-- A cell of the board; `click` is the cell's own method that a tap calls.
function board.sphere(bind, premium, click)
    local rim = premium and theme.gold or theme.cream
    return ui.widget('SphereStatus') {
        bind = bind, anchor = 'top_left', pivot = { 0.5, 0.5 }, size = board.CELL, active = false,
        ui.image { bind = 'ParticleReleasableEffect', sprite = 'rays', color = theme.rgba(theme.gold, 0.5), size = 230, active = false, motion.spin(8) },
        ui.tap_area {
            name = 'SphereCell', click = 'SphereStatus.' .. (click or 'OnClickSphere'), sprite = 'circle', tint = premium and '#3a2a08' or theme.night,
            ui.icon { bind = 'Face', inset = 14 },
            ui.image { bind = 'OverlayEarned', sprite = 'circle', color = '#060a22a0', inset = 10 },
            ui.image { sprite = 'ring', color = rim },
            ui.image { bind = 'HilightAnimation', sprite = 'glow', color = theme.rgba(theme.gold, 0.55), inset = -18, active = false, touch = false, motion.pulse(1.08, 1.6) },
        },
        ui.image { bind = 'ParticleOpenSphereEffect', sprite = 'ring', color = theme.rgba(theme.gold, 0.8), size = 150, touch = false, active = false, motion.pulse(1.12, 1.2) },
        ui.text { bind = 'Name', font = 26, anchor = 'bottom', at = { 0, -36 }, size = { 230, 36 }, outline = 4 },
    }
end

-- The socket under a cell, which glows while the player can afford it.
function board.socket(bind, premium)
    return ui.widget('SpherePlaceHolder') {
        bind = bind, anchor = 'top_left', pivot = { 0.5, 0.5 }, size = board.SOCKET, active = false,
        ui.image { bind = 'PlaceHolder', sprite = 'circle', color = premium and '#5a4412' or '#1a2350', active = false },
        ui.image { bind = 'OverlayEarned', sprite = 'glow', color = theme.rgba(theme.accent, 0.8), inset = -20, active = false, Additive = true },
    }
end

function board.route(bind)
    return ui.widget('SphereRoute') {
        bind = bind, anchor = 'top_left', pivot = { 0.5, 0 }, size = { 24, 175 }, active = false,
        ui.image { bind = '_RouteImage', sprite = 'pill', color = '#0d1230', anchor = 'bottom', pivot = { 0.5, 0 }, size = { 24, 175 } },
        ui.image { bind = '_RouteOverlayImage', sprite = 'white', color = theme.gold, anchor = 'bottom', pivot = { 0.5, 0 }, size = { 14, 175 }, Fill = 'Vertical' },
    }
end

function board.lock(bind)
    return ui.group {
        bind = bind, anchor = 'top_left', pivot = { 0.5, 0.5 }, size = 72, active = false,
        ui.image { sprite = 'circle', color = '#0a0e26e0' },
        ui.icon { '🔒', inset = 10 },
    }
end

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

-- The window that offers a cell: `close` and `release` are the menu's methods; `brave` adds the brave points and the
-- brave lock.
board.window = ui.builder('a sphere window', 'board.window',
    ui.options { 'bind', 'close', 'release', 'brave', 'attention' }, function(p)
    local item_card = cards.item {
        bind = 'ItemStatusBase', size = 150, active = false,
        ui.label { bind = 'OwnNumber', font = 26, anchor = 'top_right', at = { -8, -6 }, size = { 110, 34 }, align = 'right' },
    }
    local skill_card = eq.skill_row { bind = 'SkillStatus', size = { 860, 130 }, active = false }
    local ability_card = eq.ability_row { bind = 'AbilityStatus', size = { 860, 130 }, active = false }
    local equipment_card = cards.equipment { bind = 'EquipmentStatus', active = false }
    return ui.widget('SphereGrowStatus') {
        bind = p.bind, NotEnoughColor = theme.rgba(theme.bad),
        ui.window {
            title_label = 'HeaderText', size = { 940, 0 }, padding = { 40, 110, 40, 40 }, spacing = 16,
            close = p.close, close_sound = false,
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
            p.brave and ui.text { '勇者覚醒すると解放できます', bind = 'BraveLockFrame', font = theme.small, color = theme.mist, size = { 860, 48 } },
            p.brave and ui.column {
                bind = 'DuplicatePointFrame', size = { 860, 0 }, fit = true,
                cost_row('勇者P', 'RequiredDuplicatePoint', 'OwnDuplicatePoint'),
            },
            ui.column {
                bind = 'GoldAndOpenButtonFrame', size = { 860, 0 }, fit = true, spacing = 12,
                cost_row('ゴールド', 'RequiredGold', 'OwnGold'),
            },
            ui.text { p.attention or '※開いたスフィアは元に戻せません', bind = 'AttentionText', font = 26, color = theme.mist, size = { 860, 40 } },
            ui.text { 'まだ解放できません', bind = 'UnlockConditionText', font = theme.small, color = theme.bad, size = { 860, 48 } },
            ui.button { '解放する', name = 'SphereRelease', bind = 'SphereReleaseButton', style = 'primary', click = p.release, size = { 420, 116 } },
        },
        ui.group { size = 0, active = false, item_card },
    }
end)

return board
