-- The stamps of multiplayer battles, and the palette to pick one from.
local ui = require('ui.kit')
local overhead = require('ui.battle_hud.overhead')
local theme, pic, animator = ui.theme, ui.picture, ui.motion.animator
local stamps = {}

local BOUNCE, SHAKE, SINK = 0, 1, 2

-- A stamp's id is its place here.
local catalogue = {
    { '👋', 'よろしく', BOUNCE }, { '👍', 'ナイス！', BOUNCE }, { '🎉', 'やった！', BOUNCE }, { '🙏', 'ありがと', BOUNCE },
    { '😲', 'すごい！', SHAKE }, { '💪', 'まかせて', SHAKE }, { '😭', 'ごめん…', SINK }, { '🆘', 'たすけて', SHAKE },
    { '🤔', 'うーん', SINK }, { '🔥', 'いくぞ！', SHAKE }, { '🌈', 'ラッキー', BOUNCE }, { '🍵', 'おつかれ', SINK },
}

-- The short list that the battle offers by itself shows the stamps at this share of their size, and their captions
-- must still read as the smallest text of the HUD does: so a caption is this large on its stamp, and short enough to
-- keep that size across the stamp's width.
local STRIP_SCALE = 0.65
local CAPTION, CAPTION_WIDTH = 44, 196
assert(CAPTION * STRIP_SCALE >= theme.small, 'the offered stamps\' captions are smaller than any other text of the HUD')

local formats = map(catalogue, function(entry, id)
    assert(utf8.len(entry[2]) * CAPTION <= CAPTION_WIDTH, ('the caption %s would shrink to fit its stamp'):format(entry[2]))
    return {
        Id = id, ReactionType = entry[3], ViewOrder = id,
        Sprite = pic.sprite {
            size = 200, pic.emoji { entry[1], at = { 0, 26 }, size = 122, outline = 7, outline_color = theme.white },
            pic.text { entry[2], at = { 0, -66 }, size = CAPTION, width = CAPTION_WIDTH, outline = 6 },
        },
    }
end)

function stamps.stamp()
    local function reaction(kind, property, keys)
        return {
            'reaction' .. kind, when = { ReactionType = kind }, length = 1.8, ['_StampImage:' .. property] = keys,
            [':scale'] = { 0, 0, 0.15, 1.2, 0.25, 1, 1.65, 1, 1.8, 0 },
        }
    end
    return ui.widget('BattleHudStamp') {
        size = 0, _StampDataList = formats,
        ui.group {
            bind = '_AnimationHandler', size = 0, obj('AnimationHandler') {},
            animator {
                parameters = { SetStamp = 'Trigger' },
                reaction(BOUNCE, 'y', { 0.3, 0, 0.45, 36, 0.6, 0, 0.75, 24, 0.9, 0 }),
                reaction(SHAKE, 'angle', { 0.3, 0, 0.4, 12, 0.5, -12, 0.6, 10, 0.7, -8, 0.8, 0 }),
                reaction(SINK, 'y', { 0.3, 0, 1.4, -30 }),
            },
            map(overhead.player_colors, function(color) return ui.image { bind = '_PlayersColorEffectList[]', sprite = 'glow', color = color, size = 520 } end),
            ui.image { bind = '_StampImage', size = 260 },
        },
    }
end

local function page()
    local slots = {}
    for slot = 0, 7 do
        slots[slot + 1] = ui.tap_area {
            name = 'Stamp' .. slot, bind = { '_StampAnimatorList[]', '_StampAnchorList[]' }, sprite = 'white', active = false,
            at = { (slot % 4 - 1.5) * 220, slot < 4 and 104 or -104 }, size = 200,
            animator {
                { 'open', trigger = 'OnOpen', [':scale'] = { 0, 0, 0.12, 1.15, 0.2, 1 } },
                { 'close', trigger = 'OnClose', [':scale'] = { 0, 1, 0.12, 0 } },
                { 'tapped', trigger = 'OnTapAndClose', [':scale'] = { 0, 1, 0.08, 1.4, 0.25, 0 } },
            },
        }
    end
    return ui.widget('BattleStampGroup') { anchor = 'left', size = { 900, 420 }, slots }
end

local function arrow(side, pages, method)
    return ui.tap_area {
        bind = 'ScrollButtonList[]', OnClick = { { Target = ui.ref(pages), Method = method } }, anchor = side, size = { 90, 160 },
        animator { { 'shown' }, { 'close', trigger = 'OnClose', [':scale'] = { 0, 1, 0.1, 0 } } },
        ui.image { sprite = 'arrow', color = theme.gold, size = 80, angle = side == 'left' and 180 or 0 },
    }
end

function stamps.menu(stamp)
    local pages = ui.scroll {
        class = 'FixedScrollRect', horizontal = true, size = { 900, 420 }, Movement = 'Unrestricted', Inertia = false,
        content = ui.recycled { bind = 'InfiniteScrollStampGroup', horizontal = true, cell = page(), count = 2, size = 900 },
    }
    return ui.widget('BattleHudCommunicationMenu') {
        bind = 'CommunicationMenu', StampBase = ui.ref(stamp),
        StampIdForSmash = { 2, 5, 10 }, StampIdForKillTheLashEnemy = { 2, 3, 4, 12 }, StampIdForGetRainbowBox = { 3, 5, 11 },
        StampIdForGetItRecovered = { 4, 6 }, StampIdForDied = { 7, 8 },
        ui.group {
            bind = 'Root', alpha = 0, active = false,
            obj('CanvasGroupManagerOld') { TransitionTime = 0.15, IsAlphaEnable = true, IsAnimationEnable = true, AnimatePosition = { 0, -80 } },
            -- A tap on the arena closes the stamps; the top menu above it and the buttons along the foot keep their taps.
            ui.tap_area { bind = 'CommunicaitonPlate', click = 'BattleHudManager.CancelMenuMessageMenu', still = true, inset = { 0, 320, 0, 180 } },
            ui.group {
                bind = 'PlatePlacement', anchor = 'bottom', at = { 0, 180 }, size = { 1060, 460 },
                -- A short list that the battle offers by itself keeps to one row on a strip between the arena and the
                -- skill buttons, so that it hides neither, and to the left of the turn's total damage.
                animator {
                    {
                        'palette', when = { IsAllStampMode = true }, [':scale'] = { 0, 1 }, [':x'] = { 0, 0 }, [':y'] = { 0, 180 },
                        ['StripFace:active'] = { 0, false },
                    },
                    {
                        'reactions', when = { IsAllStampMode = false }, [':scale'] = { 0, STRIP_SCALE }, [':x'] = { 0, -250 }, [':y'] = { 0, 85 },
                        ['PaletteFace:active'] = { 0, false },
                    },
                },
                -- The strip ends just past its fourth stamp, short of the total's box on its right.
                ui.panel { name = 'PaletteFace', inset = 0 }, ui.panel { name = 'StripFace', at = { -40, 104 }, size = { 980, 220 } },
                pages, arrow('left', pages, 'GotoPrev'), arrow('right', pages, 'GotoNext'),
            },
        },
    }
end

return stamps
