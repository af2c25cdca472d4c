return {
  [1] = { ID = 1, Name = "Mossback" },
  [2] = { ID = 2, Name = "Tinder" },
  [3] = { ID = 3, Name = "Gullwing" },
}
