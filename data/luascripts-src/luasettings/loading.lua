return {
  [1] = { id = 1, cardsiD = 1001, position = "0,-120", position2 = "40,-80" },
  [2] = { id = 2, cardsiD = 1003, position = "10,-110", position2 = "" },
}
