return {
  [1] = { ID = 1, Desc = "Welcome back, commander." },
  [2] = { ID = 2, Desc = "Not enough gold." },
  [12] = { ID = 12, Desc = "The gate opens at dawn." },
  [85] = { ID = 85, Desc = "This game needs three players." },
  [100] = { ID = 100, Desc = "Connection lost. Retrying..." },
  [514] = { ID = 514, Desc = "A battle next to this cell is not finished. Enter anyway?" },
}
