-- The chapter panel the hub's battle button opens; it keeps the arguments of each opening
-- ({nil, 1, true, true} from the button).
local ChapterUI = { opened = {} }

function ChapterUI.OpenWindow(args)
  table.insert(ChapterUI.opened, { chapter = args and args[2], a = args and args[3], b = args and args[4] })
end

function ChapterUI.CloseWindow() end

return ChapterUI
