-- The story conversation: portraits above, and a log of balloons below with the newest on top.
local ui = require('ui.kit')
local theme, pic = ui.theme, ui.picture

local BALLOON_WIDTH, TAIL_ROOM = 1000, 36

-- Only the height stretches, so a tail stays where it is drawn.
local function balloon_frame(name, tail_x)
    local paper = { fill = theme.cream, outline = 5, outline_color = theme.bronze }
    local top = 80 - TAIL_ROOM - 4
    local function tail(p) return tail_x and pic.polygon(merge({ at = { tail_x, top }, points = { { -30, -8 }, { 0, 30 }, { 30, -8 } }, radius = 2 }, p)) or false end
    return pic.asset('hud/conversation/balloon_' .. name .. '.png', {
        size = { BALLOON_WIDTH, 160 }, border = { 0, 78 },
        tail(paper), pic.box(merge({ at = { 0, -TAIL_ROOM / 2 + 2 }, size = { BALLOON_WIDTH - 14, 160 - TAIL_ROOM - 12 }, radius = 34 }, paper)),
        tail { fill = theme.cream },
    })
end

local plain_frame = balloon_frame('plain')

-- The code grows the frame by 56 for each line break, and takes 70 off for a balloon without a name.
local balloon = template('hud/conversation/balloon.prefab', ui.owned('MessageStatus', ui.image {
    name = 'Balloon', bind = 'MessageStatus.MessageFrame', size = { BALLOON_WIDTH, 236 }, anchor = 'top', clip = true,
    ui.text { bind = 'CharacterName', font = 38, color = '#b5560f', align = 'left', anchor = 'top', at = { 0, -60 }, size = { 900, 60 } },
    ui.text { bind = 'Message', font = 38, color = theme.night, align = 'top_left', anchor = 'top', at = { 0, -132 }, size = { 900, 400 }, LineSpacing = 1.02 },
    ui.image { bind = 'DownAllow', sprite = 'arrow', color = theme.accent, angle = -90, active = false, anchor = 'bottom_right', pivot = { 0.5, 0.5 }, at = { -52, 46 }, size = 60, obj('Blinker') {} },
}, { _BalloonImages = { plain_frame, plain_frame, balloon_frame('right', 200), balloon_frame('left', -200), balloon_frame('center', 0) } }))

local portrait = template('hud/conversation/portrait.prefab', ui.widget('MessageCharacterStatus') {
    ChangeColor = { 0.55, 0.55, 0.65, 1 }, MoveTime = 0.4,
    ui.image { name = 'Picture', bind = { 'CharacterImage', '_CharacterImageTransform' }, size = 720, active = false },
})

template('hud/common/conversation.prefab', ui.menu('ConversationMenu') {
    order = 'conversation', MessageStatusBasePrefab = balloon, MessageCharacterStatusPrefab = portrait,
    ui.canvas {},
    ui.canvas { ui.block { color = '#00000000', touch = true } },
    ui.canvas {
        ui.group {
            bind = 'ConversationParent', active = false,
            ui.backdrop {},
            ui.image { bind = 'BackGroundImage' },
            ui.group { bind = 'CharacterStatusParent', at = { 0, 230 }, size = 1080 },
            ui.image { sprite = 'shade', color = theme.ink, anchor = 'bottom_wide', size = 1000 },
            ui.block { bind = 'FadeImage', color = theme.rgba(theme.ink, 0) },
            ui.scroll { bind = 'MessageScrollRect', list = 'ConversationScrollContent', anchor = 'bottom_wide', size = 860, spacing = 0, bar = false },
            ui.button { 'スキップ', name = 'SkipConversation', click = 'OnBack', style = 'quiet', anchor = 'top_right', at = { -32, -32 }, size = { 280, 104 }, obj('AndroidBackButton') {} },
        },
        ui.block { bind = 'OverAllFadeImage', color = theme.ink },
    },
})
