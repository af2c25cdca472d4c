-- The random prop by rank: the leader gets a mine, the runner behind a speed-up.
local AiParkourRandomItem = { FillRandomItem = 0 }

function AiParkourRandomItem.RandomItem(rank)
  AiParkourRandomItem.FillRandomItem = (rank == 1) and 102 or 101
end

return AiParkourRandomItem
