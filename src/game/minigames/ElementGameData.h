#pragma once
// The data of the four element minigames that their scene files do not hold: the home area of each piece
// (a polygon in screen pixels, in the order of the scene file's "SceneObject" elements), the anchor a
// placed piece is offset by, and, for the tile game, the order in which its tiles are right. The games,
// their tests and the data checker read these tables; a scene file must hold at least as many pieces as
// its game has rows.

#include <array>
#include <span>
#include <string_view>

#include "content/ContentNames.h"

namespace ElementGames {

struct Point {
    float x, y;
};

struct PieceData {
    std::span<const Point> area;  // the home area; the first point is where a placed piece is put
    Point anchor{0, 0};
};

struct GameData {
    std::string_view className;  // "CBabyBoom", ...
    std::string_view name;       // the minigame's name (what it answers with)
    std::string_view sceneFile;
    std::span<const PieceData> pieces;
};

namespace detail {
// CBabyBoom
inline constexpr Point kBaby0[] = {{284, 119}, {299, 108}, {310, 115}, {318, 130}, {311, 146}, {291, 145}, {284, 135}};
inline constexpr Point kBaby1[] = {{691, 132}, {706, 144}, {704, 164}, {696, 172}, {682, 166}, {673, 154}, {671, 135}};
inline constexpr Point kBaby2[] = {{521, 45}, {545, 30}, {563, 35}, {567, 58}, {560, 73}, {535, 66}};
inline constexpr Point kBaby3[] = {{296, 334}, {306, 325}, {322, 337}, {332, 365},
                                   {322, 397}, {311, 412}, {294, 414}, {287, 368}};
inline constexpr Point kBaby4[] = {{315, 81}, {295, 71}, {290, 52}, {300, 36}, {326, 31}, {343, 69}, {332, 80}};
inline constexpr Point kBaby5[] = {{526, 304}, {533, 287}, {543, 284}, {553, 290}, {558, 312}, {547, 323}, {530, 316}};
inline constexpr Point kBaby6[] = {{178, 304}, {170, 293}, {178, 282}, {189, 283}, {195, 298}, {185, 308}};
inline constexpr Point kBaby7[] = {{671, 227}, {661, 209}, {663, 189}, {671, 177}, {677, 177}, {687, 184}, {683, 216}};
inline constexpr Point kBaby8[] = {{267, 292}, {251, 285}, {247, 265}, {263, 257}, {277, 262}, {285, 287}};
inline constexpr Point kBaby9[] = {{539, 271}, {532, 252}, {532, 217}, {541, 193},
                                   {546, 187}, {558, 204}, {570, 240}, {560, 270}};
inline constexpr PieceData kBabyBoom[] = {{kBaby0}, {kBaby1}, {kBaby2}, {kBaby3}, {kBaby4},
                                          {kBaby5}, {kBaby6}, {kBaby7}, {kBaby8}, {kBaby9}};

// CKolonna
inline constexpr Point kColumn0[] = {{470, 396}, {450, 415}, {440, 445}, {451, 471},
                                     {431, 490}, {423, 507}, {488, 508}, {473, 481}};
inline constexpr Point kColumn1[] = {{405, 415}, {438, 443}, {447, 469}, {432, 485},
                                     {418, 507}, {386, 509}, {401, 485}};
inline constexpr Point kColumn2[] = {{402, 360}, {421, 366}, {435, 367}, {448, 378}, {469, 374},
                                     {470, 393}, {446, 412}, {438, 439}, {404, 413}};
inline constexpr Point kColumn3[] = {{404, 317}, {435, 309}, {457, 274}, {468, 270},
                                     {469, 372}, {449, 376}, {436, 361}, {402, 357}};
inline constexpr Point kColumn4[] = {{401, 175}, {431, 185}, {455, 270}, {435, 306}, {403, 314}};
inline constexpr Point kColumn5[] = {{386, 122}, {408, 106}, {446, 103}, {476, 118},
                                     {454, 128}, {432, 181}, {401, 172}, {401, 144}};
inline constexpr Point kColumn6[] = {{476, 122}, {468, 145}, {467, 268}, {458, 269}, {435, 187}, {456, 129}};
inline constexpr PieceData kKolonna[] = {{kColumn0, {76, 10}}, {kColumn1, {50, 17}}, {kColumn2, {30, 29}},
                                         {kColumn3, {30, 60}}, {kColumn4, {7, 60}},  {kColumn5, {16, 43}},
                                         {kColumn6, {48, 52}}};

// CShell
inline constexpr Point kShell0[] = {{400, 112}, {462, 111}, {463, 171}, {402, 171}};
inline constexpr Point kShell1[] = {{536, 380}, {599, 380}, {601, 433}, {537, 432}};
inline constexpr Point kShell2[] = {{270, 245}, {325, 246}, {329, 306}, {269, 303}};
inline constexpr Point kShell3[] = {{602, 176}, {667, 175}, {670, 241}, {603, 240}};
inline constexpr Point kShell4[] = {{272, 48}, {332, 47}, {331, 105}, {277, 105}};
inline constexpr Point kShell5[] = {{467, 243}, {532, 245}, {533, 307}, {466, 308}};
inline constexpr PieceData kShell[] = {{kShell0, {-10, -10}}, {kShell1, {-7, -10}}, {kShell2, {-5, -5}},
                                       {kShell3, {-10, -10}}, {kShell4, {0, 0}},    {kShell5, {-7, -7}}};

// CMask: each tile's cell (only the first corner places a tile), the same anchor for all
inline constexpr Point kMaskAnchor{71, 71};
inline constexpr Point kCell0[] = {{579, 375}, {689, 375}, {689, 484}, {580, 484}};
inline constexpr Point kCell1[] = {{468, 375}, {577, 375}, {578, 483}, {469, 483}};
inline constexpr Point kCell2[] = {{358, 374}, {467, 375}, {467, 483}, {359, 484}};
inline constexpr Point kCell3[] = {{248, 376}, {356, 375}, {357, 484}, {249, 484}};
inline constexpr Point kCell4[] = {{579, 265}, {689, 264}, {689, 372}, {579, 373}};
inline constexpr Point kCell5[] = {{468, 265}, {578, 265}, {576, 372}, {468, 373}};
inline constexpr Point kCell6[] = {{357, 264}, {466, 265}, {466, 373}, {358, 372}};
inline constexpr Point kCell7[] = {{247, 266}, {355, 265}, {356, 373}, {249, 375}};
inline constexpr Point kCell8[] = {{247, 155}, {356, 155}, {356, 262}, {248, 262}};
inline constexpr Point kCell9[] = {{358, 155}, {468, 155}, {466, 262}, {358, 261}};
inline constexpr Point kCell10[] = {{469, 155}, {578, 155}, {578, 262}, {468, 262}};
inline constexpr Point kCell11[] = {{580, 154}, {688, 154}, {688, 262}, {579, 262}};
inline constexpr Point kCell12[] = {{580, 44}, {689, 45}, {689, 152}, {579, 152}};
inline constexpr Point kCell13[] = {{469, 44}, {579, 44}, {577, 151}, {468, 154}};
inline constexpr Point kCell14[] = {{357, 44}, {466, 44}, {465, 153}, {357, 152}};
inline constexpr Point kCell15[] = {{248, 44}, {355, 44}, {355, 151}, {247, 152}};
inline constexpr PieceData kMask[] = {
    {kCell0, kMaskAnchor},  {kCell1, kMaskAnchor},  {kCell2, kMaskAnchor},  {kCell3, kMaskAnchor},
    {kCell4, kMaskAnchor},  {kCell5, kMaskAnchor},  {kCell6, kMaskAnchor},  {kCell7, kMaskAnchor},
    {kCell8, kMaskAnchor},  {kCell9, kMaskAnchor},  {kCell10, kMaskAnchor}, {kCell11, kMaskAnchor},
    {kCell12, kMaskAnchor}, {kCell13, kMaskAnchor}, {kCell14, kMaskAnchor}, {kCell15, kMaskAnchor}};
}  // namespace detail

inline constexpr GameData kBabyBoom{"CBabyBoom", "data/MiniGames/BabyBoom.xml",
                                    ContentNames::File("data/scenes/minigame/BabyBoom.xml"), detail::kBabyBoom};
inline constexpr GameData kKolonna{"CKolonna", "data/MiniGames/kolonna.xml",
                                   ContentNames::File("data/scenes/minigame/Kolonna.xml"), detail::kKolonna};
inline constexpr GameData kShell{"CShell", "data/MiniGames/Shell.xml",
                                 ContentNames::File("data/scenes/minigame/Shell.xml"), detail::kShell};
inline constexpr GameData kMask{"CMask", "data/MiniGames/mask.xml", ContentNames::File("data/scenes/minigame/Mask.xml"),
                                detail::kMask};

inline constexpr std::array<const GameData*, 4> kGames = {&kBabyBoom, &kKolonna, &kShell, &kMask};

// Tile i of the mosaic is right where tile kMaskOrder[i] starts.
inline constexpr int kMaskOrder[16] = {4, 7, 6, 1, 9, 8, 15, 11, 2, 10, 12, 13, 14, 3, 5, 0};
// Two tiles may be swapped when they touch and are aligned, each within this many pixels.
inline constexpr float kSwapMargin = 6;
// A tile is right when its position is within this many pixels of its solution.
inline constexpr float kSolutionTolerance = 4;

}  // namespace ElementGames
