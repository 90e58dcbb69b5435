-- The API tester: a scene that signs the device up and plays quests through the game API alone. Its controls stand
-- in rectangles of twentieths of the screen's height and tenths of its width, and show as the login state allows.
local ui = require('ui.kit')
local theme = ui.theme

local W, H = 1080, 1920
local ROW = H // 20

local function place(left, top, width) return { anchor = 'top_left', at = { left, -top }, size = { width, ROW } } end

local function button(label, name, click, left, top)
    return ui.button(merge(place(left, top, 2 * W // 10), { label, name = name, bind = name, click = click, font = theme.small, active = false }))
end

scene('apitester', node('apitester') {
    ui.menu('ApiTesterRoot') {
        order = 'scene',
        ui.backdrop {},
        ui.text(merge(place(0, ROW, W), { '', name = 'Print', bind = 'PrintLabel', align = 'left', font = theme.body, plain = true })),
        button('Sign', 'SignButton', 'OnSign', 0, 3 * ROW),
        button('Clear Account', 'ClearAccountButton', 'OnClearAccount', 3 * W // 10, 3 * ROW),
        button('Clear Quest', 'ClearQuestButton', 'OnClearQuest', 0, 5 * ROW),
        ui.text(merge(place(3 * W // 10, 5 * ROW, 2 * W // 10), { '', name = 'QuestLabel', bind = 'QuestLabel', font = theme.small, plain = true, active = false })),
        ui.slider(merge(place(5 * W // 10, 5 * ROW, 5 * W // 10), { name = 'QuestSlider', bind = 'QuestSlider', active = false })),
    },
})
