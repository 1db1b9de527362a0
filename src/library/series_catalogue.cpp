/*
 * A fixed table of the series the program knows, with lookups by code. Each entry pairs a series
 * code with its lesson file and the lesson and sentence counts used when that file cannot be read.
 * entries() hands out the whole table in its written order, findSeries searches it by exact code,
 * and fallbackSeries returns the entry for "4001". That code must therefore stay in the table.
 */
#include "series_catalogue.h"

#include <algorithm>
#include <array>

namespace {

// The array's size must equal the number of entries written: more than 85 fail to compile, and
// fewer would leave trailing entries with empty code and file and zero counts. The entries are not
// sorted by code, and a file may appear under two codes, as newcon01.lsn does for the first entry
// and for "4001", whose counts it repeats.
const std::array<SeriesEntry, 85> catalogue{{
    {QStringLiteral(""), QStringLiteral("newcon01.lsn"), 6, 66},
    {QStringLiteral("90001"), QStringLiteral("90001.lsn"), 1, 15},
    {QStringLiteral("90002"), QStringLiteral("90002.lsn"), 6, 90},
    {QStringLiteral("90003"), QStringLiteral("90003.lsn"), 52, 777},
    {QStringLiteral("1001"), QStringLiteral("voa001.lsn"), 324, 5290},
    {QStringLiteral("1002"), QStringLiteral("voa002.lsn"), 15, 391},
    {QStringLiteral("1003"), QStringLiteral("voa003.lsn"), 15, 446},
    {QStringLiteral("1004"), QStringLiteral("voa004.lsn"), 15, 449},
    {QStringLiteral("1005"), QStringLiteral("voa005.lsn"), 15, 460},
    {QStringLiteral("1006"), QStringLiteral("voa006.lsn"), 15, 426},
    {QStringLiteral("1007"), QStringLiteral("voa007.lsn"), 15, 455},
    {QStringLiteral("2001"), QStringLiteral("bbc001.lsn"), 40, 314},
    {QStringLiteral("2002"), QStringLiteral("bbc002.lsn"), 31, 263},
    {QStringLiteral("2003"), QStringLiteral("bbc003.lsn"), 31, 255},
    {QStringLiteral("2004"), QStringLiteral("bbc004.lsn"), 30, 266},
    {QStringLiteral("3001"), QStringLiteral("ca001.lsn"), 11, 232},
    {QStringLiteral("4001"), QStringLiteral("newcon01.lsn"), 6, 66},
    {QStringLiteral("4002"), QStringLiteral("newcon02.lsn"), 48, 487},
    {QStringLiteral("4003"), QStringLiteral("newcon03.lsn"), 42, 451},
    {QStringLiteral("4004"), QStringLiteral("newcon04.lsn"), 20, 324},
    {QStringLiteral("4005"), QStringLiteral("newcon05.lsn"), 20, 423},
    {QStringLiteral("4006"), QStringLiteral("newcon06.lsn"), 20, 541},
    {QStringLiteral("5001"), QStringLiteral("family01.lsn"), 18, 1129},
    {QStringLiteral("5002"), QStringLiteral("family02.lsn"), 24, 1171},
    {QStringLiteral("9001"), QStringLiteral("go901.lsn"), 34, 449},
    {QStringLiteral("8001"), QStringLiteral("go801.lsn"), 70, 745},
    {QStringLiteral("88101"), QStringLiteral("88101.lsn"), 9, 229},
    {QStringLiteral("88102"), QStringLiteral("88102.lsn"), 10, 194},
    {QStringLiteral("88103"), QStringLiteral("88103.lsn"), 12, 215},
    {QStringLiteral("88104"), QStringLiteral("88104.lsn"), 13, 220},
    {QStringLiteral("88105"), QStringLiteral("88105.lsn"), 17, 213},
    {QStringLiteral("88106"), QStringLiteral("88106.lsn"), 14, 190},
    {QStringLiteral("4000"), QStringLiteral("newcon.lsn"), 72, 895},
    {QStringLiteral("44405"), QStringLiteral("cet405.lsn"), 10, 221},
    {QStringLiteral("66605"), QStringLiteral("cet605.lsn"), 10, 222},
    {QStringLiteral("4007"), QStringLiteral("newcon07.lsn"), 24, 300},
    {QStringLiteral("4008"), QStringLiteral("newcon08.lsn"), 24, 449},
    {QStringLiteral("9002"), QStringLiteral("go902.lsn"), 76, 934},
    {QStringLiteral("8002"), QStringLiteral("go802.lsn"), 41, 500},
    {QStringLiteral("44406"), QStringLiteral("cet406.lsn"), 11, 219},
    {QStringLiteral("8003"), QStringLiteral("go803.lsn"), 30, 367},
    {QStringLiteral("44404"), QStringLiteral("cet404.lsn"), 6, 144},
    {QStringLiteral("44403"), QStringLiteral("cet403.lsn"), 10, 219},
    {QStringLiteral("44401"), QStringLiteral("cet401.lsn"), 6, 115},
    {QStringLiteral("44402"), QStringLiteral("cet402.lsn"), 8, 177},
    {QStringLiteral("44400"), QStringLiteral("cet400.lsn"), 8, 170},
    {QStringLiteral("44499"), QStringLiteral("cet499.lsn"), 8, 167},
    {QStringLiteral("44498"), QStringLiteral("cet498.lsn"), 6, 113},
    {QStringLiteral("44497"), QStringLiteral("cet497.lsn"), 6, 115},
    {QStringLiteral("44496"), QStringLiteral("cet496.lsn"), 8, 150},
    {QStringLiteral("66603"), QStringLiteral("cet603.lsn"), 12, 273},
    {QStringLiteral("66604"), QStringLiteral("cet604.lsn"), 8, 166},
    {QStringLiteral("66606"), QStringLiteral("cet606.lsn"), 8, 179},
    {QStringLiteral("66602"), QStringLiteral("cet602.lsn"), 8, 171},
    {QStringLiteral("66601"), QStringLiteral("cet601.lsn"), 6, 128},
    {QStringLiteral("66600"), QStringLiteral("cet600.lsn"), 8, 164},
    {QStringLiteral("66699"), QStringLiteral("cet699.lsn"), 6, 113},
    {QStringLiteral("55301"), QStringLiteral("bus301.lsn"), 24, 272},
    {QStringLiteral("55302"), QStringLiteral("bus302.lsn"), 18, 332},
    {QStringLiteral("55303"), QStringLiteral("bus303.lsn"), 20, 332},
    {QStringLiteral("55901"), QStringLiteral("bus901.lsn"), 19, 310},
    {QStringLiteral("55902"), QStringLiteral("bus902.lsn"), 17, 300},
    {QStringLiteral("55903"), QStringLiteral("bus903.lsn"), 16, 290},
    {QStringLiteral("80001"), QStringLiteral("or01.lsn"), 19, 632},
    {QStringLiteral("80002"), QStringLiteral("or02.lsn"), 35, 711},
    {QStringLiteral("80003"), QStringLiteral("or03.lsn"), 35, 730},
    {QStringLiteral("80004"), QStringLiteral("or04.lsn"), 29, 600},
    {QStringLiteral("80005"), QStringLiteral("or05.lsn"), 12, 213},
    {QStringLiteral("99901"), QStringLiteral("high01.lsn"), 64, 866},
    {QStringLiteral("99902"), QStringLiteral("high02.lsn"), 30, 548},
    {QStringLiteral("99903"), QStringLiteral("high03.lsn"), 35, 759},
    {QStringLiteral("99904"), QStringLiteral("high04.lsn"), 36, 684},
    {QStringLiteral("99905"), QStringLiteral("high05.lsn"), 42, 814},
    {QStringLiteral("99906"), QStringLiteral("high06.lsn"), 24, 575},
    {QStringLiteral("99907"), QStringLiteral("high07.lsn"), 20, 449},
    {QStringLiteral("99908"), QStringLiteral("high08.lsn"), 19, 509},
    {QStringLiteral("99909"), QStringLiteral("high09.lsn"), 19, 503},
    {QStringLiteral("99910"), QStringLiteral("high10.lsn"), 19, 550},
    {QStringLiteral("99911"), QStringLiteral("high11.lsn"), 19, 581},
    {QStringLiteral("99912"), QStringLiteral("high12.lsn"), 21, 564},
    {QStringLiteral("99913"), QStringLiteral("high13.lsn"), 38, 825},
    {QStringLiteral("60101"), QStringLiteral("pub101.lsn"), 35, 435},
    {QStringLiteral("60102"), QStringLiteral("pub102.lsn"), 35, 407},
    {QStringLiteral("60103"), QStringLiteral("pub103.lsn"), 35, 445},
    {QStringLiteral("60104"), QStringLiteral("pub104.lsn"), 35, 468},
}};

} // namespace

namespace SeriesCatalogue {

// The span views the static array, so it stays valid for the whole run and lists the entries in
// the order written, the first entry included.
std::span<const SeriesEntry> entries() {
    return catalogue;
}

// A linear search returning a pointer into the static table, so it never dangles, or nullptr when
// no code matches. The first match wins, so a duplicated code would hide its later entry.
const SeriesEntry* findSeries(const QString& seriesCode) {
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const SeriesEntry& entry) { return entry.seriesCode == seriesCode; });
    return found == catalogue.end() ? nullptr : &*found;
}

// Dereferences the search without a check, so removing "4001" from the table would break every
// caller; the result names newcon01.lsn with 6 lessons and 66 sentences.
const SeriesEntry& fallbackSeries() {
    return *findSeries(QStringLiteral("4001"));
}

} // namespace SeriesCatalogue
