return {
  ["1"] = { Rank = 1, Name = "Iron", Stars = 3, Wins = 1, Daily = "1,500", Weekly = "2,20", Season = "2,100", Resource = "rank_iron" },
  ["2"] = { Rank = 2, Name = "Bronze", Stars = 4, Wins = 2, Daily = "1,800", Weekly = "2,30", Season = "2,150", Resource = "rank_bronze" },
  ["3"] = { Rank = 3, Name = "Silver", Stars = 5, Wins = 3, Daily = "1,1200", Weekly = "2,50", Season = "2,250", Resource = "rank_silver" },
}
