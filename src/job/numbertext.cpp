/*
 * Turns a job's numbering options into the text each position prints on a sheet. beginNumberText
 * derives a NumberTextRun once, holding the mask, the framed prefix and suffix, and a shared
 * ShuffleList or RandomSource for those types; numbertext then reads that run for every row of
 * every sheet. ShuffleList maps a sheet's ordinal to a run number through a keyed Feistel
 * permutation, so no list is stored. Variable-data entries are found by the sheet number plus the
 * row's add and cleaned by printableEntry, while numberTextLengthBound sizes them from their UTF-8
 * bytes without decoding.
 */
#include "job/numbertext.h"

#include "ui/numberformat.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quintora {

namespace {

// Maps NaN and infinities to 0, so every later truncation, cast or sum starts from a finite value.
double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }

// Spreads the bits of a 64-bit value; it derives the shuffle keys from a seed and also serves as
// the Feistel round function.
std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t entropySeed()
{
    std::random_device device;
    // The first draw is shifted into the high half, so the two draws fill separate halves of the
    // seed.
    return (std::uint64_t(device()) << 32) ^ device();
}

// Keeps random draws and shuffle indices inside what a 64-bit integer and a double hold exactly.
constexpr double WholeLimit = 9007199254740992.0;  // 2^53

// Screens show this text when no entry can be shown; export uses NotImported only when nothing was
// imported.
const QString Unavailable = QStringLiteral("Variable Data Unavailable");
const QString NotImported = QStringLiteral("No Variable Data Available");

} // namespace

QString zeromask(bool leadingZeros, int digitsRow)
{
    // A disabled option or a row outside 0..9 falls back to the one-zero mask, so a mask has 1 to
    // 10 characters; digitsRow 3 gives "0000".
    if (!leadingZeros || digitsRow < 0 || digitsRow > 9)
        return QStringLiteral("0");
    return QString(digitsRow + 1, QLatin1Char('0'));
}

QString zeromask(const NumberingOptions &options)
{
    return zeromask(options.leadingZeros, options.digitsRow);
}

QString maskedNumber(double value, const QString &mask)
{
    // Only the mask's length reaches zeroPadded, so "0000" asks for at least four digits.
    return zeroPadded(finiteOr0(value), int(mask.size()));
}

ShuffleList::ShuffleList(const NumberingOptions &options, std::uint64_t seed)
    : run_(options)
{
    // A run longer than 2^53 is cut to 2^53 entries, so the count converts to an integer exactly.
    count_ = std::uint64_t(std::min(run_.count(), WholeLimit));
    // Picks the smallest even width from 2 to 62 whose domain covers count_, so both Feistel
    // halves are equal; count 1000 stops at 2^10 = 1024, giving halfBits_ 5.
    int bits = 2;
    while (bits < 62 && (std::uint64_t(1) << bits) < count_)
        bits += 2;
    halfBits_ = bits / 2;
    std::uint64_t state = seed;
    // The four round keys are a splitmix chain started at the seed, so one seed fixes the whole
    // order.
    for (auto &key : keys_)
        key = state = splitmix(state);
}

std::uint64_t ShuffleList::permute(std::uint64_t index) const
{
    // A balanced Feistel network over 2 * halfBits_ bits is a permutation of that domain;
    // walking the cycle until the value falls inside the list keeps it a permutation of 0..count-1.
    const std::uint64_t mask = (std::uint64_t(1) << halfBits_) - 1;
    std::uint64_t x = index;
    do {
        std::uint64_t left = x >> halfBits_;
        std::uint64_t right = x & mask;
        for (std::uint64_t key : keys_) {
            // Each round XORs the left half with a masked keyed hash of the right and swaps the
            // halves, which can be undone whatever splitmix returns.
            const std::uint64_t next = left ^ (splitmix(right ^ key) & mask);
            left = right;
            right = next;
        }
        x = (left << halfBits_) | right;
    } while (x >= count_);
    return x;
}

std::optional<double> ShuffleList::at(double index) const
{
    // The negated comparison also rejects NaN; the cast truncates a fraction, so index 2.7 reads
    // entry 2.
    if (!(index >= 0) || index >= double(count_))
        return std::nullopt;
    return run_.number(double(permute(std::uint64_t(index))) + 1);
}

ShuffleList shufflelist(const NumberingOptions &options)
{
    return ShuffleList(options, entropySeed());
}

RandomSource::RandomSource() : engine_(entropySeed()) {}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

double RandomSource::draw(double a, double b)
{
    // Each bound is made finite, truncated toward zero and clamped to 2^53 either way, so the long
    // long casts cannot overflow; draw(9.7, -2.3) draws from -2 to 9.
    auto whole = [](double v) { return std::clamp(std::trunc(finiteOr0(v)), -WholeLimit, WholeLimit); };
    const auto lo = static_cast<long long>(std::min(whole(a), whole(b)));
    const auto hi = static_cast<long long>(std::max(whole(a), whole(b)));
    // Both ends are included, so equal bounds always return that value.
    return double(std::uniform_int_distribution<long long>(lo, hi)(engine_));
}

NumberTextRun beginNumberText(const JobSnapshot &job, NumberTextUser user)
{
    const NumberingOptions &o = job.options;
    NumberTextRun run;
    run.user = user;
    run.mask = zeromask(o);
    run.rawPrefix = o.prefix;
    run.rawSuffix = o.suffix;
    // The effective texts follow their boxes, while the raw ones are kept for check mode's MICR
    // rows, which print them regardless.
    run.prefix = o.prefixOn ? o.prefix : QString();
    run.suffix = o.suffixOn ? o.suffix : QString();
    // Only export shows whole entries; the layout and the preview stop at ScreenEntryChars.
    if (user != NumberTextUser::Export)
        run.entryLimit = ScreenEntryChars;
    // The layout prints n in place of shuffled or random numbers, so it gets neither source; each
    // other run takes a fresh entropy seed, so two runs shuffle differently.
    if (user != NumberTextUser::Layout) {
        if (o.type == NumberType::Shuffle)
            run.shuffle = std::make_shared<ShuffleList>(shufflelist(o));
        if (o.type == NumberType::Random)
            run.random = std::make_shared<RandomSource>();
    }
    return run;
}

bool isMicrLineRow(NumberType type, int row)
{
    return type == NumberType::CheckMode && row % 2 == 0;
}

double firstSheetNumber(const NumberingOptions &options)
{
    return std::trunc(finiteOr0(options.start));
}

QString printableEntry(const QString &entry)
{
    QString text;
    text.reserve(entry.size());
    // Breaks are counted rather than written and become spaces only when a later printable
    // character follows, so trailing breaks vanish; "a\r\n\nb" gives "a", two spaces, "b".
    qsizetype breaks = 0;  // line breaks not yet known to stand inside the text
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < entry.size() && entry.at(i + 1) == QLatin1Char('\n'))
                ++i;  // CR LF is one line break
            ++breaks;
            continue;
        }
        // A dropped control character, such as a tab, leaves any pending breaks pending.
        if (c.category() == QChar::Other_Control)
            continue;
        if (breaks > 0) {
            text.append(QString(breaks, QLatin1Char(' ')));
            breaks = 0;
        }
        text += c;
    }
    return text;
}

namespace {

// The data entry that a value of the run names: none outside the entries in use.
std::optional<qsizetype> entryIndex(const VariableData &data, const VariableDataTable &table, double value)
{
    // Only entries that both the data's count and the table hold are usable; value 3.9 with five
    // usable entries gives index 3, a negative value or NaN none.
    const double count = std::min<double>(data.count, double(table.size()));
    if (!(value >= 0 && value < count))
        return std::nullopt;
    return qsizetype(std::trunc(value));
}

double rowAdd(const JobSnapshot &job, int row)
{
    // Rows outside the position array add nothing rather than reading past it.
    return row >= 0 && row < PositionCount ? finiteOr0(job.positions[size_t(row)].add) : 0.0;
}

} // namespace

qsizetype numberTextLengthBound(const JobSnapshot &job, const NumberTextRun &run, int row, double n)
{
    const VariableData &data = job.variableData;
    if (job.options.type != NumberType::VariableData || run.user != NumberTextUser::Export || !data.imported)
        return -1;
    // A missing table reads as the empty one, so every lookup falls outside it and only the prefix
    // and suffix count.
    const VariableDataTable &table = data.entries ? *data.entries : *VariableDataTable::empty();
    const std::optional<qsizetype> i = entryIndex(data, table, finiteOr0(n) + rowAdd(job, row));
    // Each UTF-16 unit needs at least one UTF-8 byte and printableEntry only drops characters or
    // turns a break into one space, so the byte count is never below the printed length.
    return run.prefix.size() + run.suffix.size() + (i ? table.entryUtf8(*i).size() : 0);
}

QString numbertext(const JobSnapshot &job, const NumberTextRun &run, int row, double n, double ordinal)
{
    const NumberingOptions &o = job.options;
    const double add = rowAdd(job, row);
    n = finiteOr0(n);
    QString prefix = run.prefix;
    QString suffix = run.suffix;
    // Check mode ignores the boxes: MICR rows carry the raw prefix and suffix, the cheque-number
    // rows neither.
    if (o.type == NumberType::CheckMode) {
        const bool micr = isMicrLineRow(o.type, row);
        prefix = micr ? run.rawPrefix : QString();
        suffix = micr ? run.rawSuffix : QString();
    }
    auto framed = [&](const QString &body) { return prefix + body + suffix; };
    const bool layout = run.user == NumberTextUser::Layout;

    switch (o.type) {
    case NumberType::Standard:
    case NumberType::CheckMode:
        return framed(maskedNumber(n + add, run.mask));
    case NumberType::Shuffle: {
        // The layout, or a run without a list, shows the plain number; otherwise ordinal k reads
        // list entry k - 1, and an ordinal past the list prints the frame alone.
        if (layout || !run.shuffle)
            return framed(maskedNumber(n + add, run.mask));
        const std::optional<double> entry = run.shuffle->at(std::trunc(finiteOr0(ordinal)) - 1);
        return entry ? framed(maskedNumber(*entry + add, run.mask)) : framed(QString());
    }
    case NumberType::Random: {
        if (layout || !run.random)
            return framed(maskedNumber(n + add, run.mask));
        // Each call draws anew from the shared source, so every row and every call gets its own
        // number, shifted by the row's add.
        const double r = run.random->draw(o.start, o.end);
        return framed(maskedNumber(r + add, run.mask));
    }
    case NumberType::UpperLetters:
    case NumberType::LowerLetters: {
        const double k = layout ? 1.0 : std::trunc(finiteOr0(ordinal));
        // The double fmod keeps the letter in 0..25 for ordinals below 1 as well: ordinal 27 gives
        // A, ordinal 0 gives Z.
        const int letter = int(std::fmod(std::fmod(k - 1, 26.0) + 26.0, 26.0));
        const char base = o.type == NumberType::UpperLetters ? 'A' : 'a';
        return framed(QString(QLatin1Char(char(base + letter))));
    }
    case NumberType::VariableData: {
        const VariableData &data = job.variableData;
        const VariableDataTable &table = data.entries ? *data.entries : *VariableDataTable::empty();
        auto entry = [&](double value) -> std::optional<QString> {
            const std::optional<qsizetype> index = entryIndex(data, table, value);
            if (!index)
                return std::nullopt;
            const qsizetype i = *index;
            if (run.entryLimit < 0)
                return printableEntry(table.entry(i));
            // Alignment 1 keeps the middle of an overlong entry, 2 its end, any other value its
            // start.
            const auto part = run.entryAlignment == 1   ? VariableDataTable::Part::Middle
                            : run.entryAlignment == 2 ? VariableDataTable::Part::End
                                                      : VariableDataTable::Part::Start;
            return printableEntry(table.entryPart(i, run.entryLimit, part));
        };
        switch (run.user) {
        case NumberTextUser::Export: {
            // With nothing imported export prints NotImported, but an index outside the entries
            // prints only the frame.
            if (!data.imported)
                return framed(NotImported);
            return framed(entry(n + add).value_or(QString()));
        }
        case NumberTextUser::Layout: {
            // The layout always shows the first sheet, whose entry is 1 + add.
            if (table.size() < 2 || table.entryUtf8(1).isEmpty())
                return framed(Unavailable);
            return framed(entry(1 + add).value_or(Unavailable));
        }
        case NumberTextUser::Preview: {
            if (!data.imported)
                return framed(Unavailable);
            return framed(entry(n + add).value_or(Unavailable));
        }
        }
        return framed(QString());
    }
    }
    return QString();
}

QString numberListText(const NumberTextRun &run, double x)
{
    // Unlike numbertext this applies no type and no row add, only the run's frame and mask.
    return run.prefix + maskedNumber(x, run.mask) + run.suffix;
}

} // namespace quintora
