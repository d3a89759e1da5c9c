/*
 * Turns dates into text and builds date ranges as variable data tables. dateFromFields normalizes
 * a year, month and day of any size into a QDate, or an invalid one; generateDates walks the
 * Julian days between two dates and writes each through appendDate into a table; dateText gives
 * the same text for a single date. currentDate reads an override that tests set through
 * setCurrentDateForTesting, and otherwise the system date.
 */
#include "vardata/dates.h"

#include "vardata/csvreader.h"
#include "ui/numberformat.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace quintora {

namespace {

std::optional<QDate> &todayOverride()
{
    // A function-local static, created on first use and shared by every call.
    static std::optional<QDate> date;
    return date;
}

const char *const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

// Appends the decimal digits of v.
void appendNumber(QByteArray &out, std::int64_t v)
{
    // 24 characters hold any int64 in decimal, sign included (at most 20), so to_chars has room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// Writes date's text in format into out as UTF-8.
void appendDate(QByteArray &out, const QDate &date, int format)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // Numbers carry no leading zeros. For 30 September 2026, format 1 gives 9/30/2026, 3 gives
    // 30/9 and 8 gives 30 September 2026. Formats 6 and 7 follow the default locale, so their text
    // depends on the system; 5 and any unlisted value fall to the default.
    switch (format) {
    case 1:
        appendNumber(out, m), out.append('/'), appendNumber(out, d), out.append('/'), appendNumber(out, y);
        return;
    case 2:
        appendNumber(out, d), out.append('/'), appendNumber(out, m), out.append('/'), appendNumber(out, y);
        return;
    case 3:
        appendNumber(out, d), out.append('/'), appendNumber(out, m);
        return;
    case 4:
        appendNumber(out, m), out.append('/'), appendNumber(out, d);
        return;
    case 6:
        out.append(QLocale().toString(date, QLocale::LongFormat).toUtf8());
        return;
    case 7:
        out.append(QLocale().toString(date, QLocale::ShortFormat).toUtf8());
        return;
    case 8:
        // Month names are English whatever the locale; m from a valid date is 1 to 12.
        appendNumber(out, d), out.append(' '), out.append(MonthNames[m - 1]), out.append(' '), appendNumber(out, y);
        return;
    default: {
        appendNumber(out, m), out.append('/'), appendNumber(out, d), out.append('/');
        // The last two characters of the year's decimal text.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, y);
        const qsizetype len = r.ptr - buf;
        // Year 2026 gives len 4, so the two characters from offset 2 are appended, "26"; year 5
        // gives len 1 and appends just "5".
        out.append(buf + std::max<qsizetype>(0, len - 2), std::min<qsizetype>(len, 2));
        return;
    }
    }
}

} // namespace

QDate currentDate()
{
    return todayOverride() ? *todayOverride() : QDate::currentDate();
}

void setCurrentDateForTesting(std::optional<QDate> date)
{
    todayOverride() = date;
}

QDate dateFromFields(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // Carry whole years out of the month first, so that addMonths never sees a huge count.
    std::int64_t months = m - 1;
    // / and % cut toward zero, so a negative month needs the fix below: m = 0 gives months -1,
    // then 11 with years y - 1, December of the year before; m = 14 gives February of y + 1.
    std::int64_t years = y + months / 12;
    months %= 12;
    if (months < 0) {
        months += 12;
        years -= 1;
    }
    constexpr std::int64_t YearLimit = 1'000'000'000;
    // These bounds keep years inside int and the day offset inside what addDays takes; beyond them
    // the result is an invalid date.
    if (std::llabs(years) > YearLimit || std::llabs(d) > std::int64_t(1) << 40)
        return QDate();
    const QDate first(int(years), int(months) + 1, 1);
    if (!first.isValid())  // the calendar has no year 0
        return QDate();
    // Days count from the first of the month, so day 0 is the last day of the previous month and
    // day 32 of January is 1 February.
    return first.addDays(d - 1);
}

QString dateText(const QDate &date, int format)
{
    QByteArray out;
    appendDate(out, date, format);
    return QString::fromUtf8(out);
}

DateRange generateDates(const QDate &from, const QDate &to, int format, std::int64_t maxDates)
{
    DateRange result;
    const QString tooLong = QStringLiteral("The date range is too long: at most ") + groupedCount(maxDates) +
                            QStringLiteral(" dates.");
    // An invalid end, as from fields out of range, gets the same too-long message.
    if (!from.isValid() || !to.isValid()) {
        result.message = tooLong;
        return result;
    }
    const std::int64_t a = from.toJulianDay();
    const std::int64_t b = to.toJulianDay();
    // Both ends count: 1 to 3 January gives 3.
    const std::int64_t count = std::llabs(b - a) + 1;
    if (count > maxDates) {
        result.message = tooLong;
        return result;
    }
    // An end before the start lists the dates backwards.
    const int step = a < b ? 1 : -1;
    VariableDataTable::Builder builder;
    // The byte room is an estimate of 10 per date.
    builder.reserve(qsizetype(count), qsizetype(count) * 10);
    QByteArray text;
    for (std::int64_t jd = a, i = 0; i < count; ++i, jd += step) {
        // One buffer is cleared and reused for each date.
        text.clear();
        appendDate(text, QDate::fromJulianDay(jd), format);
        builder.append(QByteArrayView(text));
    }
    result.dates = builder.finish();
    return result;
}

} // namespace quintora
