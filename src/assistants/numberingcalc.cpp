#include "assistants/numberingcalc.h"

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
    double firstEndsAt = 0, lastEndsAt = 0;
    for (int k = 0; k < U; ++k) {
        double add, startsAt, endsAt;
        if (a.standardCollating && up) {
            add = B * k;
            startsAt = S + add;
            endsAt = (B + startsAt) - I;
        } else if (a.standardCollating) {
            add = absB * k;
            startsAt = S - (U - k - 1) * absB;
            endsAt = S - (U - k) * absB + I;
        } else if (up) {
            add = k;
            startsAt = S + k;
            endsAt = E + k - I + 1;
        } else {
            add = k;
            startsAt = S + k - I + 1;
            endsAt = E + k;
        }
        if (k == 0)
            firstEndsAt = endsAt;
        lastEndsAt = endsAt;
        const WizardRow row{a.standardCollating ? text(add) : QString::number(k), text(startsAt), text(endsAt)};
        for (int rep = 0; rep < repeats; ++rep)
            r.rows.push_back(row);
    }
    r.summaryEnd = up ? lastEndsAt : firstEndsAt;

    if (r.workable) {
        r.summary = {
            text(std::ceil(r.pages)) + QStringLiteral(" pages, ") + QString::number(U) + QStringLiteral("-up, ")
                + text(r.pages * U) + QStringLiteral(" individual cut documents"),
            QStringLiteral("Starts at ") + text(S) + QStringLiteral(" and ends at ") + text(r.summaryEnd),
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
    const WizardResult calc = wizardCalculation(a);
    in.adds.reserve(calc.rows.size());
    for (const WizardRow &row : calc.rows)
        in.adds.push_back(row.add);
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

// ---- the legacy assistant ----

QString legacyPositionsLimitMessage()
{
    return QStringLiteral("You have exceeded the possible number of position locations. You need to decrease either "
                          "the number up or how often you want each number to repeat");
}

QString legacyIncrementMessage() { return QStringLiteral("Your increment must be equal or greater than one"); }

QString legacyRepeatMessage() { return QStringLiteral("Your repeat must be equal or greater than one"); }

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

LegacyResult legacyComputation(const LegacyAnswers &a)
{
    LegacyResult r;
    if (auto refusal = legacyStep1Refusal(a)) {
        r.refusal = *refusal;
        return r;
    }
    if (auto refusal = legacyStep2Refusal(a)) {
        r.refusal = *refusal;
        return r;
    }
    const int U = std::clamp(a.ups, 1, positionRows);
    const int N = std::clamp(a.numbersPerUp, 1, 32);
    const double D = finiteOrZero(a.documents);
    const double I = a.standardCollating ? textToNumber(a.incrementText) : double(U);
    const double R = textToNumber(a.repeatText);
    const double F = finiteOrZero(a.firstNumber) - 1;
    const double P = std::ceil(D / U);   // pages of the job
    const double S = P * I / R;          // how far the numbers of one up run

    r.increment = a.standardCollating ? a.incrementText : QString::number(U);
    r.copies = a.repeatText;
    r.start = text(F + 1);
    r.end = text(std::ceil(S + F));
    r.adds.reserve(positionRows - 1);
    for (int row = 1; row < positionRows; ++row) {
        const int g = row / N;
        if (row < N || row >= U * N)
            r.adds.push_back(QStringLiteral("0"));
        else
            r.adds.push_back(a.standardCollating ? text(std::ceil(S * g)) : QString::number(g));
    }
    return r;
}

LegacySummary legacySummary(const LegacyAnswers &a)
{
    const double U = std::clamp(a.ups, 1, positionRows);
    const double D = finiteOrZero(a.documents);
    const double first = finiteOrZero(a.firstNumber);
    // Increments and repeats below 1 never reach the job; the summary counts them as 1.
    const double increment = std::max(1.0, textToNumber(a.incrementText));
    const double repeat = std::max(1.0, textToNumber(a.repeatText));
    const double q = D / U;
    const double pages = q * repeat / increment;
    return {text(pages) + QStringLiteral(" pages, ") + text(U) + QStringLiteral("-Up, ") + text(D)
                + QStringLiteral(" documents"),
            QStringLiteral("Starts at ") + text(first) + QStringLiteral(" and ends at ") + text(q + first)};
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
