-- The rules window of the sample: it records the arguments it was opened with.
local ExplainUI = { opened = {} }

function ExplainUI.OpenWindow(args)
  table.insert(ExplainUI.opened, { title = args and args[1], rules = args and args[2] })
end

function ExplainUI.CloseWindow() end

return ExplainUI
