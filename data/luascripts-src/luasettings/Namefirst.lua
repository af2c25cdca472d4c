return {
  [1] = { ID = 1, Name = "Brisk" },
  [2] = { ID = 2, Name = "Quiet" },
  [3] = { ID = 3, Name = "Amber" },
  [4] = { ID = 4, Name = "Hollow" },
}
