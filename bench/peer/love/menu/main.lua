-- A scene of about the weight of the game's menu, made of the game's own
-- pictures, glyph frames and fonts, at the sizes the menu draws them: the
-- full-screen backdrop with two big layers over it, one rocking and
-- translucent; a few dozen letter sprites moving (two scrolling rows of LED
-- letters, a giant turned row and an upright one, the wobbling eight-letter
-- title); two three-piece buttons, four rounded plates and six lines of text.
-- love menu ASSET_DIR [TIMED_FRAMES]
local harness = dofile(love.filesystem.getSource() .. "/../common/harness.lua")

-- The glyph sheets' character order, one byte a character (the three
-- accented letters stand as "~").
local order = "0123456789A~BCDEFGHIJKLMNO~PQRSTU~VWXYZ'*@():,$.!-%+?;#/_"

-- A glyph sheet: its picture and a quad for every character of the order,
-- from the "x y width height" frames of its description file.
local function glyphSheet(assets, name)
    local sheet = { picture = harness.image(assets .. "/" .. name .. ".png"), quads = {}, widths = {} }
    local w, h = sheet.picture:getDimensions()
    local index = 0
    for line in io.lines(assets .. "/" .. name) do
        local x, y, fw, fh = line:match("^(%d+) (%d+) (%d+) (%d+)$")
        if x then
            index = index + 1
            local c = order:sub(index, index)
            sheet.quads[c] = love.graphics.newQuad(tonumber(x), tonumber(y), tonumber(fw), tonumber(fh), w, h)
            sheet.widths[c] = tonumber(fw)
        end
    end
    return sheet
end

local backdrop, layer, led, glass, widgets
local buttonQuads = {}
local buttonFont, plateFont
local time = 0

local ticker = "SPIN IT ! SPIN IT !! SPIN IT !!!  "
local title = { "KOR", "VEL", "LA" }
local buttons = { { y = 300, label = "LET'S SPIN!!!" }, { y = 360, label = "MORE GAMES" } }
local plates = { "MAP", "VAULT", "MARKET", "HELP" }

-- A run of LED letters from the ticker text, starting at a character, laid
-- out along the x axis of the current transform.
local function ledRun(first, count)
    local x = 0
    for i = 0, count - 1 do
        local k = (first + i) % #ticker + 1
        local c = ticker:sub(k, k)
        if led.quads[c] then
            love.graphics.draw(led.picture, led.quads[c], x, 0, 0, 1, 1, 0, 45)
            x = x + led.widths[c] + 3
        else
            x = x + 30
        end
    end
end

-- A row scrolling left at 60 units a second, repeating.
local function scrollingRow(y, flip, opacity)
    love.graphics.push()
    local shift = time * 60
    local first = math.floor(shift / 50)
    love.graphics.translate(-(shift % 50), y)
    love.graphics.scale(1, flip)
    love.graphics.setColor(1, 1, 1, opacity)
    ledRun(first, 8)
    love.graphics.pop()
end

harness.run({
    load = function(args)
        local assets = args[1]
        backdrop = harness.image(assets .. "/bk01.png")
        layer = harness.image(assets .. "/background2.png")
        led = glyphSheet(assets, "font_LED_Big_Orange")
        glass = glyphSheet(assets, "font_SmokyGlass_Medium_Gold")
        widgets = harness.image(assets .. "/themes/theme_5/gfx_widgets.png")
        local w, h = widgets:getDimensions()
        for i, x in ipairs({ 4, 52, 100 }) do buttonQuads[i] = love.graphics.newQuad(x, 4, 40, 40, w, h) end
        -- Fonts at the window's pixel size, drawn at half scale in content units.
        buttonFont = love.graphics.newFont(harness.fileData(assets .. "/fonts/Filxgirl.ttf"), 36)
        plateFont = love.graphics.newFont(harness.fileData(assets .. "/fonts/system-bold.ttf"), 24)
    end,
    update = function(dt)
        time = time + dt
    end,
    draw = function()
        love.graphics.scale(2)
        love.graphics.setColor(1, 1, 1, 1)
        love.graphics.draw(backdrop, 0, 0, 0, 0.5, 0.5)
        love.graphics.draw(layer, 180, 270, 0, 1, 1, 180, 270)
        love.graphics.setColor(1, 1, 1, 0.4)
        love.graphics.draw(layer, 180, 270, math.rad(12 * math.sin(time)), 1.25, 1.25, 180, 270)

        -- The giant row, turned and translucent, and the upright one.
        love.graphics.push()
        love.graphics.translate(80, 240)
        love.graphics.rotate(-math.pi / 4)
        love.graphics.scale(4, 3.6)
        love.graphics.setColor(1, 1, 1, 0.5)
        ledRun(math.floor(time * 2), 4)
        love.graphics.pop()
        love.graphics.push()
        love.graphics.translate(80, 480)
        love.graphics.rotate(-math.pi / 2)
        love.graphics.scale(2, 2)
        love.graphics.setColor(1, 1, 1, 1)
        ledRun(math.floor(time * 3), 4)
        love.graphics.pop()
        scrollingRow(200, 1, 1)
        scrollingRow(328, -1, 0.3)

        -- The title, three rows of letters, each rocking on its own phase.
        love.graphics.setColor(1, 1, 1, 1)
        local n = 0
        for row, letters in ipairs(title) do
            for column = 1, #letters do
                n = n + 1
                local c = letters:sub(column, column)
                local x = 160 + (column - (#letters + 1) / 2) * 69
                local turn = math.rad(25 * math.sin(time * 2 + n))
                love.graphics.draw(glass.picture, glass.quads[c], x, 70 + (row - 1) * 70, turn, 1.6, 1.6,
                    glass.widths[c] / 2, 24)
            end
        end

        for _, button in ipairs(buttons) do
            love.graphics.setColor(1, 1, 1, 1)
            love.graphics.draw(widgets, buttonQuads[1], 65, button.y - 20)
            love.graphics.draw(widgets, buttonQuads[2], 105, button.y - 20, 0, 110 / 40, 1)
            love.graphics.draw(widgets, buttonQuads[3], 215, button.y - 20)
            love.graphics.setColor(0.1, 0.05, 0.05, 1)
            love.graphics.printf(button.label, buttonFont, 65, button.y - 11, 380, "center", 0, 0.5, 0.5)
        end
        for i, label in ipairs(plates) do
            local x = 55 + (i - 1) * 70
            love.graphics.setColor(1, 0.94, 0.75, 1)
            love.graphics.rectangle("fill", x - 30, 415, 60, 30, 8, 8)
            love.graphics.setColor(0.45, 0.3, 0.1, 1)
            love.graphics.rectangle("line", x - 30, 415, 60, 30, 8, 8)
            love.graphics.printf(label, plateFont, x - 30, 423, 120, "center", 0, 0.5, 0.5)
        end
    end,
})
