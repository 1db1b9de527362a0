/*
 * Holds the fixed table of the selection screen's option buttons and answers lookups on it: by
 * series code, for the default option, and for a series' whole readable name. A row is the set of
 * options that share a top coordinate. A row's later options often carry only a short caption for
 * their part, so seriesName walks back along the row to the option naming the whole course and
 * puts this option's part into that caption. That walk depends on the table's order, which is also
 * the order all() hands out.
 */
#include "selection_options.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

// Matches the size of Form3's Option1 array.
constexpr int optionCount = 84;
// This is a value of the index field, not a position in the table. In the table it belongs to the
// "1/2" entry, whose series code is "4001".
constexpr int defaultIndex = 15;

// Rows group a course's volumes; a row's first option carries the course name, the others only their part.
constexpr std::array<SelectionOption, optionCount> options{{
    {5, u"英语九百句第一辑", u"英语九百句第一辑", true, 120, 120, 2295, u"90001"},
    {12, u"第二辑", u"英语九百句第二辑", true, 1920, 120, 975, u"90002"},
    {13, u"第三辑", u"英语九百句第三辑", true, 2760, 120, 975, u"90003"},
    {80, u"公共英语第一级第一辑", u"公共英语第一级第一辑", true, 3720, 120, 2175, u"60101"},
    {81, u"第一级第二辑", u"公共英语第一级第二辑", true, 6240, 120, 1455, u"60102"},
    {82, u"第一级第三辑", u"公共英语第一级第三辑", true, 7920, 120, 1455, u"60103"},
    {83, u"第一级第四辑", u"公共英语第一级第四辑", true, 9480, 120, 1455, u"60104"},
    {31, u"新概念英语1/1", u"新概念英语第一册", true, 120, 600, 1695, u"4000"},
    {15, u"1/2", u"新概念英语第二册第一辑", true, 1920, 600, 855, u"4001"},
    {16, u"2/2", u"新概念英语第二册第二辑", true, 2760, 600, 735, u"4002"},
    {17, u"3/2", u"新概念英语第二册第三辑", true, 3720, 600, 975, u"4003"},
    {22, u"1/3", u"新概念英语第三册第一辑", true, 4560, 600, 855, u"4004"},
    {23, u"2/3", u"新概念英语第三册第二辑", true, 5400, 600, 855, u"4005"},
    {24, u"3/3", u"新概念英语第三册第三辑", true, 6240, 600, 855, u"4006"},
    {34, u"1/4", u"新概念英语第四册第一辑", true, 7080, 600, 855, u"4007"},
    {35, u"2/4", u"新概念英语第四册第二辑", true, 7920, 600, 855, u"4008"},
    {21, u"初中新目标英语八年级一", u"初中新目标英语八年级第一辑", true, 120, 1080, 2295, u"8001"},
    {37, u"二", u"初中新目标英语八年级第二辑", true, 2760, 1080, 855, u"8002"},
    {38, u"三", u"初中新目标英语八年级第三辑", true, 3720, 1080, 975, u"8003"},
    {20, u"初中新目标英语九年级上", u"初中新目标英语九年级第一辑", true, 120, 1560, 2415, u"9001"},
    {36, u"下", u"初中新目标英语九年级第二辑", true, 2760, 1560, 735, u"9002"},
    {67, u"人教版高一英语上册", u"人教版高一英语上册", true, 3720, 1560, 2415, u"99901"},
    {68, u"下册一", u"人教版高一英语下册第一辑", true, 5760, 1560, 1095, u"99902"},
    {69, u"下册二", u"人教版高一英语下册第二辑", true, 7080, 1560, 975, u"99903"},
    {70, u"高二英语上册一", u"人教版高二英语上册第一辑", true, 8040, 1560, 1695, u"99904"},
    {71, u"上册二", u"人教版高二英语上册第二辑", true, 9840, 1560, 1335, u"99905"},
    {72, u"高二英语下册一", u"人教版高二英语下册第一辑", true, 120, 2040, 2295, u"99906"},
    {73, u"下册二", u"人教版高二英语下册第二辑", true, 2760, 2040, 1095, u"99907"},
    {74, u"下册三", u"人教版高二英语下册第三辑", true, 3720, 2040, 1095, u"99908"},
    {75, u"高三英语一", u"人教版高三英语下册第一辑", true, 4800, 2040, 1455, u"99909"},
    {76, u"高三二", u"人教版高三英语下册第二辑", true, 6120, 2040, 1215, u"99910"},
    {77, u"高三三", u"人教版高三英语下册第三辑", true, 7440, 2040, 1215, u"99911"},
    {78, u"高三四", u"人教版高三英语下册第四辑", true, 8640, 2040, 1215, u"99912"},
    {79, u"高三五", u"人教版高三英语下册第五辑", true, 9840, 2040, 1215, u"99913"},
    {0, u"VOA英语第一辑", u"VOA英语第一辑", false, 120, 2520, 1695, u"1001"},
    {6, u"第二辑", u"VOA英语第二辑", false, 1680, 2520, 1095, u"1002"},
    {7, u"第三辑", u"VOA英语第三辑", false, 2760, 2520, 1095, u"1003"},
    {8, u"第四辑", u"VOA英语第四辑", false, 4560, 2520, 1095, u"1004"},
    {9, u"第五辑", u"VOA英语第五辑", false, 6240, 2520, 1215, u"1005"},
    {10, u"第六辑", u"VOA英语第六辑", false, 7680, 2520, 1095, u"1006"},
    {11, u"第七辑", u"VOA英语第七辑", false, 9360, 2520, 1095, u"1007"},
    {1, u"BBC英语第一辑", u"BBC英语第一辑", false, 120, 3000, 1695, u"2001"},
    {2, u"第二辑", u"BBC英语第二辑", false, 1680, 3000, 975, u"2002"},
    {3, u"第三辑", u"BBC英语第三辑", false, 2760, 3000, 1095, u"2003"},
    {4, u"第四辑", u"BBC英语第四辑", false, 4560, 3000, 975, u"2004"},
    {48, u"1996年大学英语四级听力", u"1996年大学英语四级听力", false, 120, 3480, 2415, u"44496"},
    {47, u"1997", u"1997年大学英语四级听力", false, 2760, 3480, 855, u"44497"},
    {46, u"1998", u"1998年大学英语四级听力", false, 3720, 3480, 735, u"44498"},
    {45, u"1999", u"1999年大学英语四级听力", false, 4560, 3480, 855, u"44499"},
    {44, u"2000", u"2000年大学英语四级听力", false, 5400, 3480, 855, u"44400"},
    {42, u"2001", u"2001年大学英语四级听力", false, 6240, 3480, 855, u"44401"},
    {43, u"2002", u"2002年大学英语四级听力", false, 6960, 3480, 855, u"44402"},
    {41, u"2003", u"2003年大学英语四级听力", false, 7800, 3480, 855, u"44403"},
    {40, u"2004", u"2004年大学英语四级听力", false, 8640, 3480, 735, u"44404"},
    {32, u"2005", u"2005年大学英语四级听力", false, 9360, 3480, 975, u"44405"},
    {39, u"2006", u"2006年大学英语四级听力", false, 10200, 3480, 975, u"44406"},
    {55, u"1999年大学英语六级听力", u"1999年大学英语六级听力", false, 120, 3960, 2415, u"66699"},
    {54, u"2000", u"2000年大学英语六级听力", false, 2760, 3960, 855, u"66600"},
    {53, u"2001", u"2001年大学英语六级听力", false, 3720, 3960, 855, u"66601"},
    {52, u"2002", u"2002年大学英语六级听力", false, 4560, 3960, 855, u"66602"},
    {49, u"2003", u"2003年大学英语六级听力", false, 5400, 3960, 855, u"66603"},
    {50, u"2004", u"2004年大学英语六级听力", false, 6240, 3960, 735, u"66604"},
    {33, u"2005", u"2005年大学英语六级听力", false, 6960, 3960, 855, u"66605"},
    {51, u"2006", u"2006年大学英语六级听力", false, 7800, 3960, 735, u"66606"},
    {56, u"商务英语300句上", u"商务英语300句上", false, 120, 4440, 1815, u"55301"},
    {57, u"中", u"商务英语300句中", false, 2760, 4440, 735, u"55302"},
    {58, u"下", u"商务英语300句下", false, 3720, 4440, 855, u"55303"},
    {59, u"商务英语口语900句上", u"商务英语口语900句上", false, 5400, 4440, 2415, u"55901"},
    {60, u"中", u"商务英语口语900句中", false, 7800, 4440, 615, u"55902"},
    {61, u"下", u"商务英语口语900句下", false, 8640, 4440, 735, u"55903"},
    {25, u"老友记（六人行）101", u"老友记（六人行）101", false, 120, 4920, 2295, u"88101"},
    {26, u"102", u"老友记（六人行）102", false, 2760, 4920, 855, u"88102"},
    {27, u"103", u"老友记（六人行）103", false, 3720, 4920, 855, u"88103"},
    {28, u"104", u"老友记（六人行）104", false, 4560, 4920, 975, u"88104"},
    {29, u"105", u"老友记（六人行）105", false, 5400, 4920, 855, u"88105"},
    {30, u"106", u"老友记（六人行）106", false, 6240, 4920, 855, u"88106"},
    {62, u"英语口语8000句一", u"英语口语8000句一", false, 120, 5400, 2055, u"80001"},
    {63, u"二", u"英语口语8000句二", false, 2760, 5400, 735, u"80002"},
    {64, u"三", u"英语口语8000句三", false, 3720, 5400, 735, u"80003"},
    {65, u"四", u"英语口语8000句四", false, 4560, 5400, 735, u"80004"},
    {66, u"五", u"英语口语8000句五", false, 5400, 5400, 735, u"80005"},
    {18, u"走遍美国第一辑", u"走遍美国第一辑", false, 120, 5880, 1815, u"5001"},
    {19, u"第二辑", u"走遍美国第二辑", false, 2760, 5880, 1095, u"5002"},
    {14, u"加拿大英语第一辑", u"加拿大英语第一辑", false, 4560, 5880, 2175, u"3001"},
}};

} // namespace

namespace SelectionOptions {

std::span<const SelectionOption> all() {
    // A view onto the static table, valid for the whole run of the program.
    return options;
}

const SelectionOption* forSeries(const QString& seriesCode) {
    // A linear search in which the first option with the code wins. No code in the table is empty,
    // so the empty code yields nullptr.
    const auto found = std::ranges::find_if(
        options, [&](const SelectionOption& option) { return option.code() == seriesCode; });
    return found == options.end() ? nullptr : &*found;
}

namespace {

// A short caption ("第二辑", "1997", "中", "102") names a part of the course its row began with.
bool namesAPart(const SelectionOption& option) {
    // Counted in UTF-16 units: "第二辑" (3), "1997" (4) and "102" (3) are parts, while "第一级第二辑" (6)
    // is not.
    return option.captionText().size() <= 4;
}

// The row's course with this part: the row's first caption with its own part ("第一辑", "1996年", "上",
// "101") put back by this one.
QString courseWithPart(const QString& first, const QString& part) {
    static const QRegularExpression volume(QStringLiteral("^第.辑$"));
    static const QRegularExpression year(QStringLiteral("^(\\d{4})年"));
    static const QRegularExpression trailingDigits(QStringLiteral("\\d+$"));
    // A volume part replaces the last three characters: "VOA英语第一辑" with "第三辑" gives "VOA英语第三辑".
    if (volume.match(part).hasMatch() && first.size() > 3)
        return first.chopped(3) + part;
    // A leading year is swapped: "1996年大学英语四级听力" with "1997" gives "1997年大学英语四级听力".
    if (const QRegularExpressionMatch leadingYear = year.match(first); leadingYear.hasMatch())
        return part + u'年' + first.mid(leadingYear.capturedLength());
    // Trailing digits are swapped: "老友记（六人行）101" with "102" gives "老友记（六人行）102".
    if (const QRegularExpressionMatch digits = trailingDigits.match(first); digits.hasMatch())
        return first.chopped(digits.capturedLength()) + part;
    // Otherwise the last character is taken as the part: "商务英语300句上" with "中" gives "商务英语300句中".
    return first.chopped(1) + part;
}

} // namespace

QString seriesName(const QString& seriesCode) {
    const SelectionOption* option = forSeries(seriesCode);
    // A code that no option stands for is returned as it is, so the caller still has text to show.
    if (!option)
        return seriesCode;
    // A tooltip text, or a caption long enough to name the course itself, is used whole, without
    // looking along the row.
    if (!option->tooltipText().isEmpty() || !namesAPart(*option))
        return option->tooltipText().isEmpty() ? option->captionText() : option->tooltipText();
    // The nearest option before it in its row that names a whole course.
    const SelectionOption* first = option;
    // Steps back while the current option is still a part and the one before it shares its top,
    // stopping at the start of the table. For VOA's "第三辑" it passes "第二辑" and stops at "VOA英语第一辑".
    while (first != options.data() && (first - 1)->top == option->top && namesAPart(*first))
        --first;
    return courseWithPart(first->captionText(), option->captionText());
}

const SelectionOption& defaultOption() {
    // The table holds an entry whose index is 15, so the search finds it.
    return *std::ranges::find(options, defaultIndex, &SelectionOption::index);
}

} // namespace SelectionOptions
