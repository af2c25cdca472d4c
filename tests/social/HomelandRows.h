#pragma once
// Fixture modules of the building and homeland map tables.

namespace yarv::testing {

// Type 100: the main building (4 x 4). 301: a producer, 2 x 2, one output an hour, room for
// 100 (level 1) or 12 (level 2). 302: no output, 3 high. 303: an output interval of 0. 304: one output a
// minute, room for 5, built in 100 s. 305: no room for output. 306: needs built 304 and 301.
// 307: a condition that does not parse. 900: an obstacle.
inline constexpr const char* kBuildingRows =
    "return {"
    " ['100'] = { ['1'] = { ID = 100, Level = 1, Type = 0, GridSize_x = 4, GridSize_y = 4 } },"
    " ['301'] = { ['1'] = { ID = 301, Level = 1, Type = 2, Output = '1,60', OutputInterval = 3600,"
    "                       MaxOutputNumber = 100, GridSize_x = 2, GridSize_y = 2 },"
    "             ['2'] = { ID = 301, Level = 2, Type = 2, Output = '1,60', OutputInterval = 3600,"
    "                       MaxOutputNumber = 12, GridSize_x = 2, GridSize_y = 2 } },"
    " ['302'] = { ['1'] = { ID = 302, Level = 1, Type = 4, Output = '', OutputInterval = 3600,"
    "                       MaxOutputNumber = 100, GridSize_x = 1, GridSize_y = 1, BuildingHeight = 3 } },"
    " ['303'] = { ['1'] = { ID = 303, Level = 1, Type = 1, Output = '1,1', OutputInterval = 0,"
    "                       MaxOutputNumber = 100, GridSize_x = 1, GridSize_y = 3 } },"
    " ['304'] = { ['1'] = { ID = 304, Level = 1, Type = 3, Output = '1,1', OutputInterval = 60,"
    "                       MaxOutputNumber = 5, BuildTime = 100, GridSize_x = 1, GridSize_y = 1 } },"
    " ['305'] = { ['1'] = { ID = 305, Level = 1, Type = 3, Output = '1,1', OutputInterval = 60,"
    "                       MaxOutputNumber = 0, GridSize_x = 1, GridSize_y = 1 } },"
    " ['306'] = { ['1'] = { ID = 306, Level = 1, Type = 4, Condition = '304, 301', GridSize_x = 1, GridSize_y = 1 } },"
    " ['307'] = { ['1'] = { ID = 307, Level = 1, Type = 4, Condition = '304,x7', GridSize_x = 1, GridSize_y = 1 } },"
    " ['900'] = { ['1'] = { ID = 900, Level = 1, Type = -1, GridSize_x = 1, GridSize_y = 1 } },"
    "}";

// A 4 x 4 map of 2 x 2 cells; the main building's cell written with blanks; one blocked cell
// (3, 3) and an entry too short to read; two wastelands.
inline constexpr const char* kHomelandMapRows =
    "return { Homeland = { MapName = 'Homeland', MapWith = 8, MapHeight = 8, GridWidth = 2, GridHeight = 2,"
    " MainBuildingInfo = ' 1 , 2 ', GameViewPosition = ' (12.5, 0, -3)',"
    " ObstaclesInfo = 'rock,3,3,1,1; short,1,1 ;', WastelandInfo = 'waste-1,2,3,1,1;plain,0,3,1,1;' } }";

}  // namespace yarv::testing
