#include "job/jobmodel.h"

#include "ui/numberformat.h"

#include <cmath>

namespace quintora {

namespace {

double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }

// The walk w(j+1) = trunc(w(j) + inc) from a whole w(0), inc >= 1, in closed form. While
// w + inc is negative the truncation rounds up (a step of ceil(inc)), afterwards down (a step of
// floor(inc)); for a whole increment both are the increment itself. Stepping one number at a
// time would take up to 10^12 passes for a twelve-digit field.
class TruncWalk {
public:
    TruncWalk(double w0, double inc)
        : w0_(w0), up_(std::ceil(inc)), down_(std::floor(inc))
    {
        if (w0_ + inc < 0)
            negativeSteps_ = std::ceil((-inc - w0_) / up_);
    }

    double at(double j) const
    {
        if (j <= negativeSteps_)
            return w0_ + j * up_;
        return w0_ + negativeSteps_ * up_ + (j - negativeSteps_) * down_;
    }

    // The smallest j with at(j) >= target.
    double firstAtOrAbove(double target) const
    {
        if (at(0) >= target)
            return 0;
        double j;
        const double turn = at(negativeSteps_);
        if (negativeSteps_ > 0 && turn >= target)
            j = std::ceil((target - w0_) / up_);
        else
            j = negativeSteps_ + std::ceil((target - turn) / down_);
        // Correct the estimate for rounding of very large values; a few passes at most.
        for (int pass = 0; pass < 4 && j > 0 && at(j - 1) >= target; ++pass)
            j -= 1;
        for (int pass = 0; pass < 4 && at(j) < target; ++pass)
            j += 1;
        return j;
    }

private:
    double w0_;
    double up_;
    double down_;
    double negativeSteps_ = 0;
};

} // namespace

double wholeCopies(double copies)
{
    copies = finiteOr0(copies);
    return copies > 0 ? std::floor(copies) : 0.0;
}

double displayIncrement(double increment)
{
    return std::isfinite(increment) && increment >= 1 ? increment : 1.0;
}

std::optional<CountDirection> countDirection(double start, double end)
{
    if (start < end)
        return CountDirection::Up;
    if (start > end)
        return CountDirection::Down;
    return std::nullopt;
}

PositionRange positionRange(const NumberingOptions &options, double add, bool roundUp)
{
    const double a = finiteOr0(add);
    PositionRange range;
    const NumberRun run(options);
    if (run.count() > 0) {
        // The first and the last number the export prints: where the increment does not divide
        // the span, the end itself never prints.
        range.startsAt = run.number(1) + a;
        range.endsAt = run.number(run.count()) + a;
    } else {
        // A direction that yields no number (kept while an assistant is open): the span as it
        // would read in that direction.
        const double s = finiteOr0(options.start);
        const double e = finiteOr0(options.end);
        const double span = std::fabs(e - s);
        const double j = displayIncrement(options.increment) - 1;
        if (options.direction == CountDirection::Up) {
            range.startsAt = a + s;
            range.endsAt = span + a + s - j;
        } else {
            range.endsAt = a + e + j;
            range.startsAt = span + a + e;
        }
    }
    if (roundUp) {
        range.startsAt = std::ceil(range.startsAt);
        range.endsAt = std::ceil(range.endsAt);
    }
    return range;
}

NumberRun::NumberRun(const NumberingOptions &options)
    : NumberRun(options.start, options.end, options.increment, options.direction)
{
}

NumberRun::NumberRun(double start, double end, double increment, CountDirection direction)
{
    first_ = std::trunc(finiteOr0(start));
    increment_ = displayIncrement(increment);
    down_ = direction != CountDirection::Up;
    const double e = finiteOr0(end);
    // Counting down is counting up on the negated numbers: trunc(-n + i) == -trunc(n - i).
    const double w0 = down_ ? -first_ : first_;
    const double limit = down_ ? -e : e;
    if (w0 > limit) {
        count_ = 0;
        return;
    }
    const TruncWalk walk(w0, increment_);
    // The numbers are whole, so "not above limit" is "below floor(limit) + 1".
    count_ = walk.firstAtOrAbove(std::floor(limit) + 1);
}

double NumberRun::number(double ordinal) const
{
    const double j = std::max(0.0, ordinal - 1);
    if (!down_)
        return TruncWalk(first_, increment_).at(j);
    return -TruncWalk(-first_, increment_).at(j);
}

bool sumFits(double a, double b)
{
    const double c = a + b;
    // The rounding error of the sum (Knuth's two-sum).
    const double back = c - a;
    const double error = (a - (c - back)) + (b - back);
    return numberFits(c) && !(std::fabs(c) == largestExactNumber && error != 0);
}

bool addFits(const NumberingOptions &options, double add)
{
    if (!std::isfinite(add))
        return false;
    const NumberRun run(options);
    bool fits = sumFits(run.number(1), add) && sumFits(run.number(std::max(1.0, run.count())), add);
    if (options.type == NumberType::Random)
        fits = fits && sumFits(std::trunc(finiteOr0(options.start)), add) && sumFits(std::trunc(finiteOr0(options.end)), add);
    return fits;
}

QString numberTooLargeMessage() { return QStringLiteral("That number is too large."); }

PageCount pageCount(const NumberingOptions &options)
{
    const double s = finiteOr0(options.start);
    const double e = finiteOr0(options.end);
    const double span = e > s ? (e - s) + 1 : (e - s) - 1;
    PageCount result;
    // The pages the export writes: each number's copies, each followed by its skipped pages.
    result.count = NumberRun(options).count() * wholeCopies(options.copies) * (1 + wholeCopies(options.skip));
    result.spanIsWhole = std::trunc(span) == span;
    return result;
}

QString pageCountText(const PageCount &count)
{
    return QStringLiteral("Number of Pages: ") + formatMaskPoint(count.count, QStringLiteral("#.##"));
}

std::optional<EndProposal> endProposal(const NumberingOptions &options)
{
    const double s = options.start;
    const double e = options.end;
    const double inc = options.increment;
    if (!std::isfinite(s) || !std::isfinite(e) || !std::isfinite(inc) || inc < 1)
        return std::nullopt;
    EndProposal proposal;
    if (e > s) {
        // The first grid number not below the end, and the one before it.
        const TruncWalk walk(std::trunc(s - inc), inc);
        const double w = walk.at(walk.firstAtOrAbove(e));
        proposal.first = w;
        proposal.second = w - inc;
    } else {
        // Counting down, on negated numbers: the first grid number not above the end; both
        // proposals lie above it.
        const TruncWalk walk(-std::trunc(s + inc), inc);
        const double w = -walk.at(walk.firstAtOrAbove(-e));
        proposal.first = w + 2 * inc;
        proposal.second = w + inc;
    }
    return proposal;
}

} // namespace quintora
