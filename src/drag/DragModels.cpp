/*
 * Holds the constants of the built-in drag tables and the registry that ties typed codes, stored
 * names and law sources together. A typed code goes through findModelByCode, whose entry gives the
 * name the state keeps; findModelByName later turns that name back into the entry, from which the
 * law is resolved. The vacuum and table-file entries carry an empty span. Everything here is
 * constant and lives as long as the program, so the spans and returned pointers stay valid.
 */
#include "drag/DragModels.h"

#include <algorithm>
#include <array>

namespace ballistics {

namespace {

// Each band holds the velocities above its threshold up to the threshold of the band before it;
// every table ends at 0 ft/s, so any positive velocity finds a band.

constexpr DragBand britishBands[] = {
    {2600, 0.0015366, single(1.67f)},
    {2000, 0.0058495, single(1.5f)},
    {1460, single(0.00059814f), single(1.8f)},
    {1190, single(9.5408e-08f), single(3.0f)},
    {1040, single(2.3385e-18f), single(6.45f)},
    {840, single(5.9939e-08f), single(3.0f)},
    {0, single(0.00074422f), single(1.6f)},
};

// single(1.7f) is about 1.7000000477, not 1.7, so adding or dropping the wrapper changes the last
// bits of a result. Values such as 2.0, 3.0 and 5.0 are exact in both precisions and need none.
constexpr DragBand ingallsBands[] = {
    {3600, single(0.00405f), single(1.551f)},
    {2600, 0.0040648825, single(1.55f)},
    {1800, 0.0012479524, single(1.7f)},
    {1370, 0.00013160125, 2.0},
    {1230, 9.5697809e-08, 3.0},
    {970, 6.3368148e-14, 5.0},
    {790, 5.9353046e-08, 3.0},
    {0, 4.6761777e-05, 2.0},
};

// With 41 bands, this table gains most from a scan that resumes at the last band. At 1000 ft/s a
// scan from the top passes 26 thresholds and stops at the 980 band, index 26. At 995 the threshold
// before it, 1025, still lies above, so the scan starts at 26 and stops at once. If the velocity
// then rises to 1030, the scan starts over from the top.
constexpr DragBand g1Bands[] = {
    {4230, 0.0001480415182758668, single(1.9565f)},
    {3680, 0.0001924252992083183, single(1.925f)},
    {3450, 0.0002900650637792401, single(1.875f)},
    {3295, 0.0004358770380593315, single(1.825f)},
    {3130, 0.0006533710735793344, single(1.775f)},
    {2960, 0.0009767940633236849, single(1.725f)},
    {2830, 0.001456684299154543, single(1.675f)},
    {2680, 0.002167295248028831, single(1.625f)},
    {2460, 0.003216100986134391, single(1.575f)},
    {2225, 0.003912325467301185, single(1.55f)},
    {2015, 0.003229510748278707, single(1.575f)},
    {1890, 0.002207820010398063, single(1.625f)},
    {1810, 0.001514080505560934, single(1.675f)},
    {1730, 0.0008627505008400063, single(1.75f)},
    {1595, 0.0004094474517464091, single(1.85f)},
    {1520, 0.0001958456499615282, single(1.95f)},
    {1420, 5.442966674424569e-05, single(2.125f)},
    {1360, 8.865774612316936e-06, single(2.375f)},
    {1315, 1.459891590973663e-06, single(2.625f)},
    {1280, 2.424416193302607e-07, single(2.875f)},
    {1220, 1.661335298124129e-08, single(3.25f)},
    {1185, 4.755140981745326e-10, single(3.75f)},
    {1150, 1.382558565233518e-11, single(4.25f)},
    {1100, 4.078453095460145e-13, single(4.75f)},
    {1060, 2.944225191769426e-14, single(5.125f)},
    {1025, 1.23110129821529e-14, single(5.25f)},
    {980, 2.922883093493421e-14, single(5.125f)},
    {945, 3.862956261770822e-13, single(4.75f)},
    {905, 1.187512317839216e-11, single(4.25f)},
    {860, 3.573397376353323e-10, single(3.75f)},
    {810, 1.047644059142439e-08, single(3.25f)},
    {780, 1.293790631638772e-07, single(2.875f)},
    {750, 6.838337771585955e-07, single(2.625f)},
    {700, 3.576443773807835e-06, single(2.375f)},
    {640, 1.842763077518077e-05, single(2.125f)},
    {600, 5.722814276577282e-05, single(1.95f)},
    {550, 9.245361160770822e-05, single(1.875f)},
    {250, 9.35702313435611e-05, single(1.875f)},
    {100, 7.239972652158594e-05, single(1.925f)},
    {65, 5.804490665896226e-05, single(1.975f)},
    {0, 5.216824566592896e-05, 2.0},
};

// dragA and dragM belong together and must be changed as a pair: in the 1002 band dragM peaks at
// 5.24 while dragA drops to its smallest value, about 1.3e-14.
constexpr DragBand g1MinusBands[] = {
    {3030, 0.000296635108154501, 1.87252063407832},
    {1680, 0.00265008089051, 1.59991739552902},
    {1370, 7.4943163444737e-05, 2.07924007208305},
    {1188, 3.70259572966957e-08, 3.13397627815142},
    {1102, 2.03819724134521e-12, 4.51864414221529},
    {1002, 1.26894810865425e-14, 5.24444510076256},
    {897, 2.50774278169392e-12, 4.47699813972495},
    {815, 3.58554042439043e-09, 3.40803262472929},
    {670, 1.64345495555904e-06, 2.4945292265651},
    {171, 0.000104179611848886, 1.85590504676905},
    {0, 7.79067551784038e-05, 1.91007352175472},
};

// The threshold test is strict: 1172 exactly falls to the 1060 band with a dragM of 7.92, while
// 1172.1 takes the 1172 band with 1.65.
constexpr DragBand g2MinusBands[] = {
    {1674, 0.0079470052136733, 1.36999902851493},
    {1172, 0.00100419763721974, 1.65392237010294},
    {1060, 7.15571228255369e-23, 7.91913562392361},
    {949, 1.39589807205091e-10, 3.81439537623717},
    {670, 0.000234364342818625, 1.71869536324748},
    {335, 0.000177962438921838, 1.76877550388679},
    {0, 5.18033561289704e-05, 1.98160270524632},
};

constexpr DragBand g5MinusBands[] = {
    {1730, 0.00724854775171929, 1.41538574492812},
    {1228, 3.50563361516117e-05, 2.13077307854948},
    {1116, 1.84029481181151e-13, 4.81927320350395},
    {1004, 1.34713064017409e-22, 7.8100555281422},
    {837, 1.03965974081168e-07, 2.84204791809926},
    {335, 0.000109301593869823, 1.81096361579504},
    {0, 3.51963178524273e-05, 2.00477856801111},
};

constexpr DragBand g6MinusBands[] = {
    {3236, 0.0455384883480781, 1.15997674041274},
    {2065, 0.07167261849653769, 1.10704436538885},
    {1311, 0.00166676386084348, 1.60085100195952},
    {1144, 1.01482730119215e-07, 2.9569674731838},
    {1004, 4.31542773103552e-18, 6.34106317069757},
    {670, 2.04835650496866e-05, 2.11688446325998},
    {0, 7.50912466084823e-05, 1.92031057847052},
};

// Taken as dragA times velocity to the power dragM, the two fastest bands give about 715 and 739
// at 4200 ft/s, so they nearly meet there although their constants are far apart.
constexpr DragBand g7MinusBands[] = {
    {4200, 1.29081656775919e-09, 3.24121295355962},
    {3000, 0.0171422231434847, 1.27907168025204},
    {1470, 0.00233355948302505, 1.52693913274526},
    {1260, 0.000797592111627665, 1.67688974440324},
    {1110, 5.71086414289273e-12, 4.3212826264889},
    {960, 3.02865108244904e-17, 5.99074203776707},
    {670, 7.52285155782535e-06, 2.1738019851075},
    {540, 1.31766281225189e-05, 2.08774690257991},
    {0, 1.34504843776525e-05, 2.08702306738884},
};

// A step may jump over the narrow 1088 band: from 1125 (index 2) to 1080, the scan resumes at
// index 2, passes 1120 and 1088, and stops at the 976 band.
constexpr DragBand g8MinusBands[] = {
    {3571, 0.0112263766252305, 1.33207346655961},
    {1841, 0.0167252613732636, 1.28662041261785},
    {1120, 0.00220172456619625, 1.55636358091189},
    {1088, 2.0538037167098e-16, 5.80410776994789},
    {976, 5.92182174254121e-12, 4.29275576134191},
    {0, 4.3917343795117e-05, 1.99978116283334},
};

// The exponents were kept as single-precision addends to 1; the sum is exact in double.
constexpr DragBand sierraIngallsBands[] = {
    {3800, single(0.000169746f), 1.0 + single(0.93997f)},
    {3200, single(0.000354035f), 1.0 + single(0.85066f)},
    {2500, single(0.00175751f), 1.0 + single(0.65188f)},
    {1700, single(0.00256604f), 1.0 + single(0.60457f)},
    {1400, single(0.000106319f), 1.0 + single(1.0323f)},
    {1200, single(1.49383e-07f), 1.0 + single(1.9393f)},
    {900, single(2.96513e-13f), 1.0 + single(3.7908f)},
    {700, single(1.26202e-07f), 1.0 + single(1.8842f)},
    {0, single(4.21905e-05f), 1.0 + 1.0},
};

// Codes and names must each stay unique, since the searches return the first match. Keep the array
// size equal to the number of rows: with a row too few, the last element would have empty codes,
// which an empty reply would match. The name of a table-file model also decides its file, so
// renaming "RA4+" would make it look for something other than RA4.DAT.
constexpr std::array<DragModel, 18> dragModels{{
    {"G", "g", "G1", 0, DragLaw::Source::BuiltInBands, g1Bands},
    {"I", "i", "INGALLS", 1, DragLaw::Source::BuiltInBands, ingallsBands},
    {"V", "v", "VACUUM", 0, DragLaw::Source::Vacuum, {}},
    {"B", "b", "BRITISH", 0, DragLaw::Source::BuiltInBands, britishBands},
    {"G1-", "g1-", "G1-", 0, DragLaw::Source::BuiltInBands, g1MinusBands},
    {"G2-", "g2-", "G2-", 0, DragLaw::Source::BuiltInBands, g2MinusBands},
    {"G5-", "g5-", "G5-", 0, DragLaw::Source::BuiltInBands, g5MinusBands},
    {"G6-", "g6-", "G6-", 0, DragLaw::Source::BuiltInBands, g6MinusBands},
    {"G7-", "g7-", "G7-", 0, DragLaw::Source::BuiltInBands, g7MinusBands},
    {"G8-", "g8-", "G8-", 0, DragLaw::Source::BuiltInBands, g8MinusBands},
    {"SI", "si", "SIERRA INGALLS", 1, DragLaw::Source::BuiltInBands, sierraIngallsBands},
    {"G1+", "g1+", "G1+", 0, DragLaw::Source::TableFile, {}},
    {"G5+", "g5+", "G5+", 0, DragLaw::Source::TableFile, {}},
    {"G6+", "g6+", "G6+", 0, DragLaw::Source::TableFile, {}},
    {"G7+", "g7+", "G7+", 0, DragLaw::Source::TableFile, {}},
    {"GS+", "gs+", "GS+", 0, DragLaw::Source::TableFile, {}},
    {"GL+", "gl+", "GL+", 0, DragLaw::Source::TableFile, {}},
    {"RA4+", "ra4+", "RA4+", 0, DragLaw::Source::TableFile, {}},
}};

// Every built-in table lists its bands fastest first.
static_assert(std::all_of(dragModels.begin(), dragModels.end(),
                          [](const DragModel& model) { return thresholdsFall(model.bands); }));

}  // namespace

// The reply is neither trimmed nor folded to one case: "ra4+" matches, "Ra4+" does not. "G1" is a
// name and not a code, so typing it gives null and the menu is shown again; "G" selects that
// model.
const DragModel* findModelByCode(std::string_view reply) {
    for (const DragModel& model : dragModels) {
        if (reply == model.upperCode || reply == model.lowerCode) return &model;
    }
    return nullptr;
}

// Searches the names and not the codes, so "G1" finds the entry typed as "G". The match is exact,
// and resolveDragLaw turns a null into a law without bands.
const DragModel* findModelByName(std::string_view name) {
    for (const DragModel& model : dragModels) {
        if (model.name == name) return &model;
    }
    return nullptr;
}

}  // namespace ballistics
