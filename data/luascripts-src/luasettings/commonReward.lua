return {
  [2001] = { ID = 2001, Fixedreward = "1,300;4,0", Randomitem = "51002,51001", Randomprobability = "6000,4000",
             Mustfall = "51002,1", Mutexdrop = "", Mutexnumber = "", Sharedrop = "", Flopdrop = "" },
  [2002] = { ID = 2002, Fixedreward = "", Randomitem = "7101,7102", Randomprobability = "5000,5000", Mustfall = "",
             Mutexdrop = "7101,7102", Mutexnumber = "1", Sharedrop = "", Flopdrop = "" },
  [2003] = { ID = 2003, Fixedreward = "1,2000;2,50", Randomitem = "51003", Randomprobability = "10000", Mustfall = "52001,5",
             Mutexdrop = "", Mutexnumber = "", Sharedrop = "52001,2", Flopdrop = "53001,1" },
}
