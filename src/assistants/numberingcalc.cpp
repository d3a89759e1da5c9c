#include "assistants/numberingcalc.h"

#include "job/jobmodel.h"
#include "ui/numberformat.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quintora {

namespace {

constexpr int positionRows = 128;

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

int atLeastOne(int v) { return v < 1 ? 1 : v; }

// A double's whole part as a 64-bit integer, saturated at the ends of the range.
std::int64_t saturate(double v)
{
    constexpr double top = 9223372036854775807.0; // rounds to 2^63
    if (!(v == v))
        return 0;
    if (v >= top)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -top)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::int64_t saturate(__int128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    if (v < std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

QString text(double v) { return defaultNumberText(v); }

// What a job of an assistant prints, read from the texts it writes into the main window, so that
// a summary says what the job does: its pages as the export counts them, and the first and last
// number printed by any of the positions.
struct JobExtent {
    double pages = 0;
    double first = 0;
    double last = 0;
};

// The options of the job written as these texts, in the direction its start and end give.
NumberingOptions jobOptions(const QString &start, const QString &end, const QString &increment, const QString &copies)
{
    NumberingOptions o;
    o.start = textToNumber(start);
    o.end = textToNumber(end);
    o.increment = textToNumber(increment);
    o.copies = textToNumber(copies);
    o.direction = countDirection(o.start, o.end).value_or(CountDirection::Up);
    return o;
}

JobExtent jobExtent(const QString &start, const QString &end, const QString &increment, const QString &copies,
                    const std::vector<QString> &adds)
{
    const NumberingOptions o = jobOptions(start, end, increment, copies);
    const bool down = o.direction == CountDirection::Down;
    const NumberRun run(o);
    JobExtent extent;
    extent.pages = pageCount(o).count;
    const double firstNumber = run.number(1);
    const double lastNumber = run.number(std::max(1.0, run.count()));
    bool any = false;
    for (const QString &addText : adds) {
        const double add = finiteOrZero(textToNumber(addText));
        const double first = firstNumber + add;
        const double last = lastNumber + add;
        if (!any) {
            extent.first = first;
            extent.last = last;
            any = true;
        } else if (down) {
            extent.first = std::max(extent.first, first);
            extent.last = std::min(extent.last, last);
        } else {
            extent.first = std::min(extent.first, first);
            extent.last = std::max(extent.last, last);
        }
    }
    return extent;
}

// Whether every number of a wizard job and of its preview stays where numbers are exact: the
// positions reach at most ups + increment beyond the start or the end.
bool wizardNumbersFit(const WizardAnswers &a)
{
    const double S = a.start;
    const double E = a.end;
    const double reach = std::max(std::fabs(S), std::fabs(E)) + std::clamp(a.ups, 1, positionRows)
        + std::max({1, a.increment, a.ups}) + 1;
    return std::fabs(S) < largestExactNumber && std::fabs(E) < largestExactNumber && reach <= largestExactNumber
        && std::fabs(E - S) + 1 <= largestExactNumber;
}

// The job the wizard's input writes, without its refusals. Rows beyond the preview get Add "0".
WizardInput wizardJob(const WizardAnswers &a, const std::vector<WizardRow> &rows, const QString &startText)
{
    WizardInput in;
    const int U = std::clamp(a.ups, 1, positionRows);
    in.adds.reserve(positionRows);
    for (const WizardRow &row : rows) {
        if (in.adds.size() == size_t(positionRows))
            break;
        in.adds.push_back(row.add);
    }
    while (in.adds.size() < size_t(positionRows))
        in.adds.push_back(QStringLiteral("0"));
    const double S = finiteOrZero(a.start);
    const double E = finiteOrZero(a.end);
    const double span = E > S ? E - S + 1 : E - S - 1;
    const double N = span / U;
    in.increment = QString::number(a.standardCollating ? atLeastOne(a.increment) : U);
    in.copies = QString::number(atLeastOne(a.pagesPerNumber));
    if (E > S) {
        // As typed ("0001" stays), unless the text is more than a number: then its value.
        static const QRegularExpression plainNumber(
            QStringLiteral(R"(^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?\s*$)"));
        in.start = plainNumber.match(startText).hasMatch() ? startText : text(S);
        in.end = a.standardCollating ? text(N + S - 1) : text(E);
    } else {
        in.end = text(E);
        // Non-standard counting down: every position's first number is the preview's "Starts at".
        in.start = a.standardCollating ? text(std::fabs(N) + E - 1) : text(S - U + 1);
    }
    return in;
}

} // namespace

std::int64_t wizardSteppingValue(double start, double end, int increment)
{
    start = finiteOrZero(start);
    end = finiteOrZero(end);
    const __int128 step = atLeastOne(increment);
    const __int128 from = saturate(std::trunc(start));
    if (end > start) {
        // Counting up: the first value above the end.
        const __int128 last = saturate(std::floor(end)); // end >= v exactly when floor(end) >= v
        if (last < from)
            return saturate(from);
        return saturate(from + ((last - from) / step + 1) * step);
    }
    // Counting down (an end equal to the start counts as down): the first value below the end.
    const __int128 last = saturate(std::ceil(end));
    if (from < last)
        return saturate(from);
    return saturate(from - ((from - last) / step + 1) * step);
}

WizardResult wizardCalculation(const WizardAnswers &a)
{
    WizardResult r;
    const double S = finiteOrZero(a.start);
    const double E = finiteOrZero(a.end);
    const int U = std::clamp(a.ups, 1, positionRows);
    const int repeats = std::clamp(a.repeats, 1, 8);
    // Non-standard collating steps each position by the ups: every sheet carries U consecutive numbers.
    const int I = a.standardCollating ? atLeastOne(a.increment) : U;
    const double C = atLeastOne(a.pagesPerNumber);

    const bool up = E > S;
    const double span = up ? E - S + 1 : E - S - 1;
    const double B = span / U;
    const double absB = std::fabs(B);
    r.pages = a.standardCollating ? C * std::fabs(span / (double(U) * I)) : C * absB;
    auto whole = [](double v) { return std::trunc(v) == v; };
    r.workable = !a.standardCollating || (whole(B) && whole(r.pages));
    r.steppingValue = wizardSteppingValue(S, E, I);

    r.rows.reserve(size_t(U) * size_t(repeats));
    for (int k = 0; k < U; ++k) {
        const QString add = a.standardCollating ? text(absB * k) : QString::number(k);
        for (int rep = 0; rep < repeats; ++rep)
            r.rows.push_back({add, QString(), QString()});
    }
    // Each row's first and last number are those the input's job prints, and the summary tells
    // what that job prints.
    const WizardInput job = wizardJob(a, r.rows, text(S));
    const NumberingOptions options = jobOptions(job.start, job.end, job.increment, job.copies);
    for (WizardRow &row : r.rows) {
        const PositionRange range = positionRange(options, textToNumber(row.add));
        row.startsAt = text(range.startsAt);
        row.endsAt = text(range.endsAt);
    }
    const JobExtent extent = jobExtent(job.start, job.end, job.increment, job.copies, job.adds);
    r.summaryEnd = extent.last;

    if (r.workable) {
        r.summary = {
            text(extent.pages) + QStringLiteral(" pages, ") + QString::number(U) + QStringLiteral("-up, ")
                + text(extent.pages * U) + QStringLiteral(" individual cut documents"),
            QStringLiteral("Starts at ") + text(extent.first) + QStringLiteral(" and ends at ") + text(extent.last),
            QStringLiteral("There are ") + QString::number(U * repeats) + QStringLiteral(" numbers per page"),
        };
        r.infoHeading = double(r.steppingValue) == r.summaryEnd ? QStringLiteral("Numbering Info Preview")
                                                               : QStringLiteral("Numbering Info Preview (Adjusted)");
    } else {
        r.summary = {QStringLiteral("The add numbers are coming out as a non-whole numbers. Change either the start "
                                    "number, end number, or the number up per page.")};
        r.infoHeading = QStringLiteral("Non-workable Numbering Sequence");
    }
    return r;
}

WizardInput wizardInput(const WizardAnswers &a, const QString &startText)
{
    WizardInput in;
    const int U = std::clamp(a.ups, 1, positionRows);
    if (U * std::clamp(a.repeats, 1, 8) > positionRows) {
        in.refusal = legacyPositionsLimitMessage();
        return in;
    }
    if (!wizardNumbersFit(a)) {
        in.refusal = numberTooLargeMessage();
        return in;
    }
    return wizardJob(a, wizardCalculation(a).rows, startText);
}

// ---- the legacy assistant ----

QString legacyPositionsLimitMessage()
{
    return QStringLiteral("You have exceeded the possible number of position locations. You need to decrease either "
                          "the number up or how often you want each number to repeat");
}

QString legacyIncrementMessage() { return QStringLiteral("Your increment must be equal or greater than one"); }

QString legacyRepeatMessage() { return QStringLiteral("Your repeat must be equal or greater than one"); }

QString legacyDocumentsMessage() { return QStringLiteral("Your number of documents must be equal or greater than one"); }

std::optional<QString> legacyStep1Refusal(const LegacyAnswers &a)
{
    if (std::int64_t(a.ups) * a.numbersPerUp > positionRows)
        return legacyPositionsLimitMessage();
    return std::nullopt;
}

std::optional<QString> legacyStep2Refusal(const LegacyAnswers &a)
{
    if (!(textToNumber(a.incrementText) >= 1))
        return legacyIncrementMessage();
    if (!(textToNumber(a.repeatText) >= 1))
        return legacyRepeatMessage();
    return std::nullopt;
}

std::optional<QString> legacyStep3Refusal(const LegacyAnswers &a)
{
    if (!(a.documents >= 1))
        return legacyDocumentsMessage();
    return std::nullopt;
}

namespace {

// The job Done writes, without its refusals: an increment or repeat below 1 counts as 1 and
// rows beyond the positions get Add "0".
LegacyResult legacyJob(const LegacyAnswers &a)
{
    LegacyResult r;
    const int U = std::clamp(a.ups, 1, positionRows);
    const int N = std::clamp(a.numbersPerUp, 1, 32);
    const double D = std::max(0.0, finiteOrZero(a.documents));
    const bool incrementOk = textToNumber(a.incrementText) >= 1;
    const bool repeatOk = textToNumber(a.repeatText) >= 1;
    const double I = a.standardCollating ? (incrementOk ? textToNumber(a.incrementText) : 1.0) : double(U);
    const double R = repeatOk ? textToNumber(a.repeatText) : 1.0;
    const double F = finiteOrZero(a.firstNumber) - 1;
    const double P = std::ceil(D / U);   // pages of the job
    const double S = P * I / R;          // how far the numbers of one up run

    r.increment = a.standardCollating ? (incrementOk ? a.incrementText : QStringLiteral("1")) : QString::number(U);
    r.copies = repeatOk ? a.repeatText : QStringLiteral("1");
    r.start = text(F + 1);
    r.end = text(std::ceil(S + F));
    // Each up runs through a block as long as the first, right after the one before: an Add of
    // ceil(S * g) let two ups share a number where the repeat does not divide the pages.
    const double block = textToNumber(r.end) - textToNumber(r.start) + 1;
    r.adds.reserve(positionRows - 1);
    for (int row = 1; row < positionRows; ++row) {
        const int g = row / N;
        if (row < N || row >= U * N)
            r.adds.push_back(QStringLiteral("0"));
        else
            r.adds.push_back(a.standardCollating ? text(block * g) : QString::number(g));
    }
    return r;
}

} // namespace

LegacyResult legacyComputation(const LegacyAnswers &a)
{
    std::optional<QString> refusal = legacyStep1Refusal(a);
    if (!refusal)
        refusal = legacyStep2Refusal(a);
    if (!refusal)
        refusal = legacyStep3Refusal(a);
    if (refusal) {
        LegacyResult r;
        r.refusal = *refusal;
        return r;
    }
    return legacyJob(a);
}

LegacySummary legacySummary(const LegacyAnswers &a)
{
    const int U = std::clamp(a.ups, 1, positionRows);
    if (!(a.documents >= 1))
        return {QStringLiteral("0 pages, ") + QString::number(U) + QStringLiteral("-Up, 0 documents"), QString()};
    // The summary tells what Done's job prints.
    const LegacyResult job = legacyJob(a);
    std::vector<QString> adds{QStringLiteral("0")};
    adds.insert(adds.end(), job.adds.begin(), job.adds.end());
    const JobExtent extent = jobExtent(job.start, job.end, job.increment, job.copies, adds);
    return {text(extent.pages) + QStringLiteral(" pages, ") + QString::number(U) + QStringLiteral("-Up, ")
                + text(extent.pages * U) + QStringLiteral(" documents"),
            QStringLiteral("Starts at ") + text(extent.first) + QStringLiteral(" and ends at ") + text(extent.last)};
}

std::optional<QString> legacyVariableDataWarning(bool variableDataType, double documents, int upperBound)
{
    if (!variableDataType || documents == upperBound)
        return std::nullopt;
    if (documents > upperBound)
        return QStringLiteral("You have specified more documents than available variable data entries. Duplicate "
                              "variable data may result.");
    return QStringLiteral("You have specified less documents than available variable data entries. Your final job "
                          "will not contain all of your variable data.");
}

} // namespace quintora
