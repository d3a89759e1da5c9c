#include "job/jobmodel.h"

#include "ui/numberformat.h"

#include <cmath>
#include <cstdint>
#include <vector>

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

PositionRange positionRange(const NumberingOptions &options, double add)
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
    range.startsAt = printedWhole(range.startsAt);
    range.endsAt = printedWhole(range.endsAt);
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

namespace {

// A whole number of any size, for counts that pass 2^53: base 2^32, least significant limb first.
class WholeNumber {
public:
    // A whole, finite, non-negative double is its 53-bit mantissa shifted left: exact.
    explicit WholeNumber(double whole)
    {
        if (!(whole > 0) || !std::isfinite(whole))
            return;
        int exponent = 0;
        auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::trunc(whole), &exponent), 53));
        exponent -= 53;
        if (exponent < 0) {
            mantissa >>= -exponent;  // whole: only zeros are shifted out
            exponent = 0;
        }
        limbs_ = {static_cast<std::uint32_t>(mantissa), static_cast<std::uint32_t>(mantissa >> 32)};
        limbs_.insert(limbs_.begin(), std::size_t(exponent / 32), 0u);
        if (const int bits = exponent % 32) {
            std::uint32_t high = 0;
            for (std::uint32_t &limb : limbs_) {
                const std::uint32_t next = limb >> (32 - bits);
                limb = (limb << bits) | high;
                high = next;
            }
            limbs_.push_back(high);
        }
        trim();
    }

    WholeNumber &operator+=(std::uint32_t value)
    {
        std::uint64_t carry = value;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == limbs_.size())
                limbs_.push_back(0);
            carry += limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        return *this;
    }

    WholeNumber operator*(const WholeNumber &other) const
    {
        WholeNumber product(0.0);
        product.limbs_.assign(limbs_.size() + other.limbs_.size(), 0u);
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
                const std::uint64_t p = std::uint64_t(limbs_[i]) * other.limbs_[j] + product.limbs_[i + j] + carry;
                product.limbs_[i + j] = static_cast<std::uint32_t>(p);
                carry = p >> 32;
            }
            product.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.trim();
        return product;
    }

    QString text() const
    {
        // Nine decimal digits at a time, least significant first.
        std::vector<std::uint32_t> rest = limbs_;
        std::vector<std::uint32_t> groups;
        while (!rest.empty()) {
            std::uint64_t remainder = 0;
            for (auto limb = rest.rbegin(); limb != rest.rend(); ++limb) {
                const std::uint64_t current = (remainder << 32) | *limb;
                *limb = static_cast<std::uint32_t>(current / 1000000000u);
                remainder = current % 1000000000u;
            }
            groups.push_back(static_cast<std::uint32_t>(remainder));
            while (!rest.empty() && rest.back() == 0)
                rest.pop_back();
        }
        if (groups.empty())
            return QStringLiteral("0");
        QString digits = QString::number(groups.back());
        for (auto group = groups.rbegin() + 1; group != groups.rend(); ++group)
            digits += QStringLiteral("%1").arg(*group, 9, 10, QLatin1Char('0'));
        return digits;
    }

private:
    void trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;  // empty for 0
};

} // namespace

PageCount pageCount(const NumberingOptions &options)
{
    const double s = finiteOr0(options.start);
    const double e = finiteOr0(options.end);
    const double span = e > s ? (e - s) + 1 : (e - s) - 1;
    PageCount result;
    // The pages the export writes: each number's copies, each followed by its skipped pages.
    const double numbers = NumberRun(options).count();
    const double copies = wholeCopies(options.copies);
    const double skips = wholeCopies(options.skip);
    result.count = numbers * copies * (1 + skips);
    // The label shows every digit, also where the double has rounded.
    result.exactCount = (WholeNumber(numbers) * WholeNumber(copies) * (WholeNumber(skips) += 1)).text();
    result.spanIsWhole = std::trunc(span) == span;
    return result;
}

QString pageCountText(const PageCount &count)
{
    return QStringLiteral("Number of Pages: ") + count.exactCount;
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
