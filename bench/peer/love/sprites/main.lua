-- 10,000 sprites of one picture drifting across the screen and turning, each
-- at its own size and opacity, moved by the same rules as ours. Drawn one
-- love.graphics.draw each, which LÖVE batches by itself.
-- love sprites SPRITE.png [TIMED_FRAMES]
local harness = dofile(love.filesystem.getSource() .. "/../common/harness.lua")

local count = 10000
local picture
local x, y, rotation, alpha, scale, dx, dy = {}, {}, {}, {}, {}, {}, {}

harness.run({
    load = function(args)
        picture = harness.image(args[1])
        for i = 0, count - 1 do
            x[i] = (i * 37) % 320
            y[i] = (i * 53) % 480
            rotation[i] = (i * 7) % 360
            alpha[i] = 0.3 + 0.7 * (i % 10) / 10
            scale[i] = 0.5 + (i % 4) * 0.25
            dx[i] = (i % 6) - 2.5
            dy[i] = (i % 4) - 1.5
        end
    end,
    update = function()
        for i = 0, count - 1 do
            x[i] = (x[i] + dx[i]) % 320
            y[i] = (y[i] + dy[i]) % 480
            rotation[i] = (rotation[i] + 2) % 360
        end
    end,
    draw = function()
        -- The 320 x 480 content area fills the window, as ours does.
        love.graphics.scale(2)
        local radians = math.pi / 180
        for i = 0, count - 1 do
            love.graphics.setColor(1, 1, 1, alpha[i])
            love.graphics.draw(picture, x[i], y[i], rotation[i] * radians, scale[i], scale[i], 16, 16)
        end
    end,
})
