-- The same window as ours: 640 x 960, no vsync. Every module LÖVE loads by
-- default stays on, as in a LÖVE game left at its defaults.
function love.conf(t)
    t.window.title = "peer"
    t.window.width = 640
    t.window.height = 960
    t.window.vsync = 0
    t.window.resizable = false
    t.window.highdpi = false
end
