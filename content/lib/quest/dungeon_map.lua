-- A dungeon's floor map, to put in a menu's canvas. The menu has the methods OnDungeonBack and OnDungeonInfo.
local element = require('ui.element')
local layers = require('art.layers')
local ui = require('ui.kit')

local animator, theme = ui.motion.animator, ui.theme
local dungeon_map = {}

local FLOOR_STEP, SIDE_STEP = 400, 160
local MARKER_Y = -96
local CENTER = { 0.5, 0.5 }
local MAX_STAMINA = 3

local function opening(name, length) return { name, trigger = name, next = 'idle', [':scale'] = { 0, 0, length * 0.6, 1.25, length, 1 } } end
local function wobble(name, length, degrees)
    return { name, trigger = name, next = 'idle', [':angle'] = { 0, 0, length / 4, degrees, length / 2, -degrees, length * 3 / 4, degrees / 2, length, 0 } }
end

local function torches(size, place)
    local function row(p, each)
        local icons = {}
        for i = 1, MAX_STAMINA do icons[i] = ui.icon(merge({ '🔥', size = size }, each)) end
        return ui.row(merge(merge({ size = { size * MAX_STAMINA, size }, icons }, place), p))
    end
    return row
end

local function spark(field, color, size)
    return ui.image {
        bind = field, active = false, alpha = 1, sprite = 'rays', color = color, at = { 0, MARKER_Y }, size = size,
        animator { { 'flash', [':scale'] = { 0, 0.2, 0.5, 1.4 }, [':alpha'] = { 0, 1, 0.4, 1, 0.8, 0 } } },
    }
end

local function point()
    local function ring(field, width)
        local picture = ui.picture.asset('hud/dungeon/' .. field .. '.png', {
            size = { 200, 100 }, ui.picture.ellipse { size = { 170, 70 }, fill = '#ffffff60' },
            ui.picture.ellipse { size = { 170, 70 }, stroke = width, fill = '#ffffff' },
        })
        return ui.image { bind = field, sprite = picture, size = { 200, 100 } }
    end
    return ui.widget('DungeonPoint') {
        bind = { 'DungeonStart', 'DungeonOne', 'DungeonHalf' }, anchor = 'top', pivot = CENTER, size = { 300, FLOOR_STEP },
        spark('EffectPointSpark', theme.bright_gold, 320), spark('EffectPointSparkForBoss', theme.bad, 480),
        ui.group {
            bind = 'PointGroup', at = { 0, MARKER_Y }, size = 0,
            animator { { 'idle' }, opening('OpenAnimation', 0.25), opening('OpenBossAnimation', 0.5), wobble('OnTap', 0.2, 6), wobble('OnShake', 0.5, 14) },
            ring('NormalPoint', 8), ring('BossPoint', 14),
            ui.tap_area { name = 'Floor', click = 'OnClick', still = true, at = { 0, 70 }, size = { 240, 240 } },
        },
        ui.group {
            bind = 'TextFrameGroup', at = { 0, -176 }, size = { 300, 64 }, animator { { 'idle' }, opening('OpenAnimation', 0.2) },
            ui.image { sprite = 'pill', color = theme.ink }, ui.text { bind = 'TitleText', font = 32, inset = { 20, 4 } },
            ui.tap_area {
                name = 'FloorReward', click = 'OnClickReward', at = { 190, 10 }, size = 100,
                ui.icon { '🎁', bind = 'TreasureUnOpen', inset = 10 }, ui.icon { '✅', bind = 'TreasureOpen', inset = 22 },
            },
        },
        torches(44, { at = { -150, -20 } })({ bind = 'StaminaObj' }, { bind = 'AlertStamina[]' }),
        ui.tap_area {
            name = 'FloorLock', bind = 'LockGroup', click = 'OnViewCondition', still = true, size = 170, ui.icon { '🔒', inset = 20 },
            animator {
                { 'idle' }, opening('OpenAnimation', 0.25), wobble('OnTap', 0.3, 16),
                { 'CloseAnimation', trigger = 'CloseAnimation', [':scale'] = { 0, 1, 0.3, 1.5, 0.6, 0 } },
            },
        },
    }
end

-- The dots that lead to a floor from the one above, which lies `across` to the side.
local function line(across)
    local dots = {}
    for i = 1, 4 do
        local share = 0.5 - 0.08 * i
        dots[i] = ui.image { bind = '_Points[]', sprite = 'pill', color = theme.gold, size = 18, at = { across * (1.1 - 0.22 * i), FLOOR_STEP * (share + 0.04) } }
    end
    return ui.widget('DungeonLineAnimation') { bind = 'DungeonLines[]', at = { 0, 0 }, size = 0, dots }
end

-- The leader stands far from all else, before a camera that draws it into `texture`.
local function booth(texture, distance)
    local root = node('Root') { Rotation = { 0, 195, 0 } }
    local rotator = node('Rotator') { root }
    return layers.assign('HomeStage', node('Booth') {
        Position = { distance, 0, 0 },
        node('Camera') {
            Position = { 0, 3, -10 }, Rotation = { 10, 0, 0 },
            obj('Camera') {
                Orthographic = true, OrthographicSize = 1.5, FarClip = 20, TargetTexture = texture,
                BackgroundColor = { 0, 0, 0, 0 }, CullingMask = layers.mask('HomeStage'),
            },
        },
        node('Leader') { Id = 'DungeonLeader', obj('HomeCharacterAnchor') { Rotator = ui.ref(rotator), CharacterRoot = ui.ref(root) }, rotator },
    })
end

local function leader(texture, extra)
    return ui.group {
        name = 'LeaderMarker', id = 'DungeonLeaderMarker', bind = 'DungeonCharacterAnchor', anchor = 'top', size = 0, touch = false,
        obj('AnimationHandler') {},
        animator {
            { 'stand', trigger = 'ViewDefault' },
            { 'vanish', trigger = 'Vanish', ['Figure:scale'] = { 0, 1, 0.15, { 0, 1.4 } } },
            { 'appear', trigger = 'Appear', ['Figure:scale'] = { 0, { 0, 1.4 }, 0.15, 1.1, 0.22, 1 } },
        },
        ui.image {
            bind = 'DungeonCharacterSmoke', active = false, alpha = 1, sprite = 'rays', at = { 0, 60 }, size = 260,
            animator { { 'puff', [':alpha'] = { 0, 0.7, 0.6, 0 } } },
        },
        extra,
        ui.raw_image { name = 'Figure', Texture = texture, pivot = { 0.5, 0.1 }, at = { 0, 0 }, size = 290 },
    }
end

local function announcement(field, color, words)
    return ui.group {
        bind = field, active = false, alpha = 1, touch = false, obj('AnimationHandler') {},
        animator { { 'show', [':alpha'] = { 0, 0, 0.15, 1, 1.3, 1, 1.5, 0 }, ['Words:scale'] = { 0, 2, 0.2, 1, 1.5, 1.08 } } },
        ui.band { size = { 1400, 220 }, at = { 0, 200 } },
        ui.number(merge({ name = 'Words', font = 92, foot = color, at = { 0, 200 }, size = { 980, 150 } }, words)),
    }
end

-- The torches that floors cost, and the wait for the next one. `p` has its place and binding.
dungeon_map.stamina = ui.builder("a dungeon's stamina", 'dungeon_map.stamina', ui.PLACED, function(p)
    local row = torches(60, { anchor = 'left', at = { 20, 0 } })
    local function part(words, bind, x, width) return ui.text { words, bind = bind, font = theme.small, anchor = 'left', at = { x, 0 }, size = { width, 44 } } end
    return ui.widget('DungeonStamina')(merge({
        size = { 220, 80 },
        ui.inset {}, row({}, { color = '#00000080' }), row({}, { bind = 'AlertStamina[]' }),
        ui.inset {
            bind = 'RemainTimeTextFrame', name = 'TorchWait', anchor = 'bottom', at = { 0, -50 }, size = { 220, 50 },
            ui.group { bind = 'MinutesData', part('', 'remain_min', 28, 44), part('分', 'AnotherTexts[]', 72, 34) },
            part('', 'remain_sec', 110, 44), part('秒', 'AnotherTexts[]', 154, 34),
        },
    }, p))
end)

local function build(class, p, distance, extras, on_leader)
    local texture = asset('hud/dungeon/' .. class .. '.rendertexture', obj('RenderTexture') { Width = 384, Height = 384 })
    local content = ui.group { name = 'Content', bind = 'DungeonContent', anchor = 'top_wide', size = { 0, 1000 }, leader(texture, on_leader) }
    local view = obj('ScrollView') { Content = ui.ref(content), Vertical = true }
    local floors = ui.group { name = 'Floors', bind = 'DungeonMapScrollRect', inset = { 0, 260, 0, 200 }, view, content }
    element.listen(floors, view, 'OnValueChanged', 'OnValueChangedAtDungeonMapScroll')
    local function jump(name, method, angle, y)
        return ui.round_button { name = name, click = method, sound = 'system_decide_01', glyph = 'arrow', glyph_angle = angle, anchor = 'right', at = { -24, y } }
    end
    return ui.widget(class)(merge({
        DungeonCharacterModel = node_ref('DungeonLeader'),
        ui.backdrop { color = '#35245e' },
        ui.group {
            clip = true, inset = { 0, 300, 0, 0 },
            floors,
        },
        ui.group { name = 'Originals', active = false, point(), line(0), line(-SIDE_STEP), line(SIDE_STEP) },
        ui.title { label = 'DungeonHeaderTitleText', anchor = 'top', at = { 0, -200 } },
        dungeon_map.stamina { bind = 'DungeonInStamina', anchor = 'top_left', at = { 24, -320 } },
        ui.back_button { click = p.owner .. '.OnDungeonBack', anchor = 'top_left', at = { 24, -192 } },
        ui.round_button { name = 'Info', icon = '📜', style = 'quiet', click = p.owner .. '.OnDungeonInfo', anchor = 'top_right', at = { -24, -192 } },
        jump('ScrollUp', 'OnScrollUpButtonClick', 90, -380), jump('ScrollDown', 'OnScrollDownButtonClick', -90, -520),
        announcement('DungeonWorldStartAnimation', theme.mana, { bind = 'DungeonWorldStartText' }),
        announcement('DungeonBossEncountAnimation', theme.bad, { 'ボス出現！' }),
        announcement('DungeonQuestAllCompleteAnimation', theme.gold, { '完全制覇！' }),
        extras, booth(texture, distance),
    }, { bind = p.bind, Menu = p.menu }))
end

-- `p` has `bind`, the menu's field for the map, and `menu`, a reference to the menu.
dungeon_map.old = ui.builder('a dungeon map', 'dungeon_map.old', ui.options { 'bind', 'menu' }, function(p)
    return build('OldDungeonMap', merge(p, { owner = 'QuestMenu' }), 5000,
        announcement('DungeonQuestClearAnimation', theme.gold, { bind = 'DungeonQuestClearAnimationText' }),
        ui.icon {
            '💨', bind = 'DungeonCharacterRollingSmokeParticle', active = false, size = 90,
            obj('DungeonCharacterSmokePlayer') { _ViewRoot = node_ref('DungeonLeaderMarker'), _CharacterAnchor = node_ref('DungeonLeaderMarker') },
        })
end)

dungeon_map.new = ui.builder('a dungeon map', 'dungeon_map.new', ui.options { 'bind', 'menu' }, function(p)
    return build('NewDungeonMap', merge(p, { owner = 'DungeonMenu' }), 6000, {
        announcement('DungeonQuestClearAnimation', theme.gold, { 'フロア踏破！' }),
        announcement('DungeonBossClearAnimation', theme.accent, { 'ボス撃破！' }),
    })
end)

return dungeon_map
