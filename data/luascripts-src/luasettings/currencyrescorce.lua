return {
  [1] = { Type = 1, Name = "Gold", Desc = "Spent on almost everything." },
  [2] = { Type = 2, Name = "Gems", Desc = "Rare and bright." },
  [3] = { Type = 3, Name = "Item", Desc = "An item from the bag." },
  [4] = { Type = 4, Name = "Stamina", Desc = "Spent to enter dungeons." },
  [24] = { Type = 24, Name = "Supplies", Desc = "Carried through a survival run and spent in its shops." },
  [25] = { Type = 25, Name = "Willpower", Desc = "Spent on every step of a survival run." },
  [26] = { Type = 26, Name = "Willpower Cap", Desc = "The most willpower a survival run holds." },
}
