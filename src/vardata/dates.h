#pragma once
// Calendar dates for the variable data: today through one seam, a date from three whole numbers,
// the eight date formats, and the dates of a range as a VariableDataTable.

#include "vardata/variabledatatable.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace quintora {

// The local date now, or the date a test set.
QDate currentDate();
// Sets (or with nothing, clears) the date currentDate() answers.
void setCurrentDateForTesting(std::optional<QDate> date);

// The date of year y, month m, day d built at once: months and days outside their range carry
// into the years and months around them (month 13 is January of the next year, day 0 the last
// day of the month before). Invalid when the result lies beyond the calendar.
QDate dateFromFields(std::int64_t y, std::int64_t m, std::int64_t d);

// Format 1 "7/5/2023", 2 "5/7/2023", 3 "5/7", 4 "7/5", 5 "7/5/23", 6 and 7 the locale's long and
// short form, 8 "5 July 2023". Anything else writes format 5.
QString dateText(const QDate &date, int format);

constexpr std::int64_t kMaxGeneratedDates = 20'000'000;

struct DateRange {
    std::shared_ptr<const VariableDataTable> dates;  // null when refused
    QString message;
};

// Every date from `from` to `to`, both included, counting down when `to` lies before `from`.
// A range of more than maxDates dates (or with an invalid end) is refused with a message.
DateRange generateDates(const QDate &from, const QDate &to, int format,
                        std::int64_t maxDates = kMaxGeneratedDates);

} // namespace quintora
