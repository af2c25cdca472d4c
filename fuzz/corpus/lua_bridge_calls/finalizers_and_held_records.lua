local mt = { __gc = function() error('finalizer broke') end }
for i = 1, 3000 do setmetatable({}, mt) end
mt.__gc = function() error('replaced') end
collectgarbage()
local s = yarv.Global.CurrentServer
yarv.Global.CurrentServer = yarv.ServerItem.New()
local held = yarv.Global.CurrentServer
yarv.Global.CurrentServer = nil
collectgarbage()
pcall(function() held.Hostname = string.rep('x', 4096) return held.Hostname end)
pcall(function() return s.Hostname end)
pcall(string.rep, 'x', 1 << 30)
