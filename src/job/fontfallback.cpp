/*
 * Answers which installed font draws each character, through one Registry built on first use with
 * a FontState for each row of installedFonts(). A font's coverage is read from its file with
 * HarfBuzz when first needed and published through an atomic pointer, so later readers take no
 * lock. A font's fontconfig fallback order is sorted once, under the registry mutex. The public
 * functions map an InstalledFont to a row, then consult its coverage, the cached pick for a
 * character or the cached printable answer. fontRuns combines these while walking the text one
 * code point at a time, merging neighbours that take the same font into one run.
 */
#include "job/fontfallback.h"

#include <QByteArrayView>
#include <QChar>
#include <QFile>
#include <QHash>

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace quintora {

namespace {

// The characters a font maps to glyphs: a bit per character of the basic plane, a sorted list
// beyond it. Immutable once made, so any thread reads it without a lock.
struct Coverage {
    // 1024 words of 64 bits give 65536 bits, one for each code point below 0x10000.
    std::vector<uint64_t> bmp = std::vector<uint64_t>(1024, 0);
    std::vector<char32_t> astral;
    bool has(char32_t c) const
    {
        // Bit c & 63 of word c >> 6: for U+00E9 (233) that is word 3, bit 41.
        if (c < 0x10000)
            return (bmp[c >> 6] >> (c & 63)) & 1;
        // The binary search needs astral sorted, which readCoverage ensures after its last add.
        return std::binary_search(astral.begin(), astral.end(), c);
    }
    void add(char32_t c)
    {
        if (c < 0x10000)
            bmp[c >> 6] |= uint64_t(1) << (c & 63);
        else
            astral.push_back(c);
    }
};

// A file HarfBuzz cannot open yields an empty coverage rather than an error; coverage() keeps it
// like any other, so the font counts as having no character and the file is not tried again.
std::unique_ptr<Coverage> readCoverage(const InstalledFont &font)
{
    auto coverage = std::make_unique<Coverage>();
    const QByteArray path = QFile::encodeName(font.file);
    hb_blob_t *blob = hb_blob_create_from_file_or_fail(path.constData());
    if (!blob)
        return coverage;
    hb_face_t *face = hb_face_create(blob, unsigned(font.faceIndex));
    hb_set_t *set = hb_set_create();
    hb_face_collect_unicodes(face, set);
    // Starting from HB_SET_VALUE_INVALID makes hb_set_next yield the set's members from the
    // smallest upward.
    hb_codepoint_t c = HB_SET_VALUE_INVALID;
    while (hb_set_next(set, &c))
        coverage->add(char32_t(c));
    std::sort(coverage->astral.begin(), coverage->astral.end());
    hb_set_destroy(set);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return coverage;
}

// Characters that print nothing: no font needs to have them.
bool needsNoGlyph(char32_t c)
{
    // C0 controls below 0x20, then DEL and the C1 controls 0x7f to 0x9f.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0))
        return true;
    return QChar::category(c) == QChar::Other_Format;
}

// What is known of one installed font, filled as it is needed.
struct FontState {
    // Null until coverage(row) has read the file; once set it points at owned for the rest of the
    // process.
    std::atomic<const Coverage *> coverage{nullptr};
    std::unique_ptr<const Coverage> owned;
    // orderKnown and order are touched only under Registry::mutex_, and order no longer changes
    // once orderKnown is true, so the returned reference stays valid.
    bool orderKnown = false;
    std::vector<int> order;  // rows of the installed fonts in fontconfig's order for this font
    // Shared for lookups in picks, exclusive for inserts.
    std::shared_mutex pickLock;
    std::unordered_map<char32_t, int> picks;  // character -> row, -1: none has it
};

// states_ is sized to installedFonts() in the constructor and never grows, so a row stays valid
// for the life of the process.
class Registry {
public:
    static Registry &instance()
    {
        static Registry r;
        return r;
    }

    // A font taken from installedFonts() itself is found by its address; a copy is found by its
    // file and face index, and a font whose file is not in the list gives -1.
    int rowOf(const InstalledFont &font) const
    {
        const auto &fonts = installedFonts();
        if (!fonts.empty() && &font >= fonts.data() && &font < fonts.data() + fonts.size())
            return int(&font - fonts.data());
        return rowByFile_.value(fileKey(font.file, font.faceIndex), -1);
    }

    // Double-checked: the acquire load lets a reader use a finished Coverage without the mutex,
    // and the second load under mutex_ keeps two threads from reading one file twice. Because
    // every row shares mutex_, files are read one at a time.
    const Coverage &coverage(int row)
    {
        FontState &s = *states_[size_t(row)];
        if (const Coverage *c = s.coverage.load(std::memory_order_acquire))
            return *c;
        std::lock_guard lock(mutex_);
        if (const Coverage *c = s.coverage.load(std::memory_order_relaxed))
            return *c;
        s.owned = readCoverage(installedFonts()[size_t(row)]);
        s.coverage.store(s.owned.get(), std::memory_order_release);
        return *s.owned;
    }

    // Two threads that miss at once both compute the pick; emplace keeps the first entry, and both
    // return the same row because order and coverage no longer change.
    int pick(int row, char32_t c)
    {
        FontState &s = *states_[size_t(row)];
        {
            std::shared_lock lock(s.pickLock);
            if (auto it = s.picks.find(c); it != s.picks.end())
                return it->second;
        }
        const std::vector<int> &order = fallbackOrder(row);
        // A result of -1 is cached as well, so a character no installed font has is searched only
        // once per font.
        int found = -1;
        for (int candidate : order)
            if (coverage(candidate).has(c)) {
                found = candidate;
                break;
            }
        std::unique_lock lock(s.pickLock);
        s.picks.emplace(c, found);
        return found;
    }

    // Whether c prints: it needs no glyph, or some installed font has it. The fonts already
    // read are asked first, so a text of common characters reads no other font; only a
    // character none has reads them all. The answer is kept per character.
    bool printable(char32_t c)
    {
        if (c < 0x10000) {
            // Zero means not yet asked, so any other value is a cached answer; relaxed order is
            // enough because a race only repeats the same computation.
            if (const uint8_t known = bmpKnown_[c].load(std::memory_order_relaxed))
                return known == 1;
        } else {
            std::shared_lock lock(astralLock_);
            if (auto it = astralKnown_.find(c); it != astralKnown_.end())
                return it->second;
        }
        bool found = needsNoGlyph(c);
        // Pass 0 asks only fonts whose coverage is already loaded, pass 1 loads and asks the rest.
        for (int pass = 0; pass < 2 && !found; ++pass)
            for (size_t row = 0; row < states_.size() && !found; ++row) {
                const bool read = states_[row]->coverage.load(std::memory_order_acquire) != nullptr;
                if (read == (pass == 0))
                    found = coverage(int(row)).has(c);
            }
        if (c < 0x10000) {
            bmpKnown_[c].store(found ? 1 : 2, std::memory_order_relaxed);
        } else {
            std::unique_lock lock(astralLock_);
            astralKnown_.emplace(c, found);
        }
        return found;
    }

private:
    // The file#face key lets fallbackOrder map fontconfig's results back to rows, and lets rowOf
    // find copies.
    Registry()
    {
        const auto &fonts = installedFonts();
        states_.reserve(fonts.size());
        for (size_t i = 0; i < fonts.size(); ++i) {
            states_.push_back(std::make_unique<FontState>());
            rowByFile_.insert(fileKey(fonts[i].file, fonts[i].faceIndex), int(i));
        }
    }

    // For example, face 2 of a.ttc gives "a.ttc#2".
    static QString fileKey(const QString &file, int face) { return file + QLatin1Char('#') + QString::number(face); }

    // The installed fonts as fontconfig sorts them for this font's family, weight and slant.
    // Fontconfig ranks the fonts that have a character before those that lack it and keeps this
    // order among them, so the first font of this order that has a character is fontconfig's
    // pick for it: one sort serves every character.
    const std::vector<int> &fallbackOrder(int row)
    {
        FontState &s = *states_[size_t(row)];
        // The mutex is held for the whole sort, so a sort never runs while coverage is reading a
        // file.
        std::lock_guard lock(mutex_);
        if (s.orderKnown)
            return s.order;
        const InstalledFont &font = installedFonts()[size_t(row)];
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(font.family.toUtf8().constData()));
        int count = 0;
        const QByteArray path = QFile::encodeName(font.file);
        // The font's own weight, slant and width come from querying its file; any the query lacks
        // are left to FcDefaultSubstitute.
        if (FcPattern *own = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(path.constData()),
                                             font.faceIndex, nullptr, &count)) {
            int weight = 0, slant = 0, width = 0;
            if (FcPatternGetInteger(own, FC_WEIGHT, 0, &weight) == FcResultMatch)
                FcPatternAddInteger(pattern, FC_WEIGHT, weight);
            if (FcPatternGetInteger(own, FC_SLANT, 0, &slant) == FcResultMatch)
                FcPatternAddInteger(pattern, FC_SLANT, slant);
            if (FcPatternGetInteger(own, FC_WIDTH, 0, &width) == FcResultMatch)
                FcPatternAddInteger(pattern, FC_WIDTH, width);
            FcPatternDestroy(own);
        }
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Trimming is off, so fonts that add no new coverage are still listed and can take their
        // place in the order.
        FcFontSet *set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        std::vector<bool> seen(states_.size(), false);
        if (set) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8 *file = nullptr;
                int index = 0;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
                const int r = rowByFile_.value(fileKey(QString::fromUtf8(reinterpret_cast<const char *>(file)), index), -1);
                // Files fontconfig lists but the installed list left out map to -1 and are
                // skipped; seen drops repeats.
                if (r >= 0 && !seen[size_t(r)]) {
                    seen[size_t(r)] = true;
                    s.order.push_back(r);
                }
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
        // Installed fonts fontconfig's sort left out still serve, after the others, in list order.
        for (size_t r = 0; r < seen.size(); ++r)
            if (!seen[r])
                s.order.push_back(int(r));
        s.orderKnown = true;
        return s.order;
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<FontState>> states_;
    // Written only in the constructor, then read without a lock.
    QHash<QString, int> rowByFile_;
    // Per character: 0 not asked yet, 1 some installed font has it, 2 none has.
    std::unique_ptr<std::atomic<uint8_t>[]> bmpKnown_ = std::make_unique<std::atomic<uint8_t>[]>(0x10000);
    std::shared_mutex astralLock_;
    std::unordered_map<char32_t, bool> astralKnown_;
};

// Characters that belong to the one before them.
bool followsPrevious(char32_t c)
{
    // A mark such as U+0301 after "e" can then stay in the e's run, so the accent is shaped with
    // its base.
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// Calls f(code point, UTF-16 offset, UTF-16 length) and stops once f returns false. A paired
// surrogate is one call: U+1F600, stored as 0xD83D 0xDE00, is passed as 0x1F600 with length 2. A
// lone surrogate is passed as its own value with length 1.
template <typename F>
void forEachCodePoint(QStringView text, F &&f)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            if (!f(QChar::surrogateToUcs4(u, text[i + 1].unicode()), i, qsizetype(2)))
                return;
            i += 2;
        } else {
            if (!f(char32_t(u), i, qsizetype(1)))
                return;
            ++i;
        }
    }
}

} // namespace

bool fontHasCharacter(const InstalledFont &font, char32_t c)
{
    Registry &r = Registry::instance();
    const int row = r.rowOf(font);
    // A font not in the list has no character here.
    return row >= 0 && r.coverage(row).has(c);
}

const InstalledFont *fontForCharacter(const InstalledFont &font, char32_t c)
{
    Registry &r = Registry::instance();
    const int row = r.rowOf(font);
    if (row < 0)
        return nullptr;
    // Own coverage is checked first, so a character the font has never reaches the fallback order
    // or the picks map.
    if (r.coverage(row).has(c))
        return &installedFonts()[size_t(row)];
    const int picked = r.pick(row, c);
    return picked < 0 ? nullptr : &installedFonts()[size_t(picked)];
}

bool printableCharacter(char32_t c)
{
    return Registry::instance().printable(c);
}

bool fontCoversText(const InstalledFont &font, QStringView text)
{
    Registry &r = Registry::instance();
    const int row = r.rowOf(font);
    // A font not in the list counts as covering everything, so fontRuns leaves such a text whole.
    if (row < 0)
        return true;
    const Coverage &own = r.coverage(row);
    bool covered = true;
    // The walk stops at the first character that is missing, leaving covered false.
    forEachCodePoint(text, [&](char32_t c, qsizetype, qsizetype) {
        covered = own.has(c) || needsNoGlyph(c);
        return covered;
    });
    return covered;
}

std::vector<FontRun> fontRuns(const InstalledFont &font, QStringView text)
{
    std::vector<FontRun> runs;
    if (text.isEmpty())
        return runs;
    Registry &r = Registry::instance();
    const int row = r.rowOf(font);
    if (row < 0 || fontCoversText(font, text)) {
        runs.push_back(FontRun{0, text.size(), nullptr});
        return runs;
    }
    const InstalledFont &own = installedFonts()[size_t(row)];
    // Each code point chooses nullptr (the own font) or another font; it extends the last run when
    // the choice matches and otherwise starts a run at its offset. With a Latin own font and a CJK
    // font F, "a中b" gives {0,1,null}, {1,1,F}, {2,1,null}.
    forEachCodePoint(text, [&](char32_t c, qsizetype at, qsizetype length) {
        const InstalledFont *chosen = nullptr;
        // The previous run's font is tested, with nullptr standing for own.
        const bool previousServes = !runs.empty() && followsPrevious(c)
            && fontHasCharacter(runs.back().font ? *runs.back().font : own, c);
        if (previousServes) {
            chosen = runs.back().font;
        } else if (!fontHasCharacter(own, c) && !needsNoGlyph(c)) {
            const InstalledFont *picked = fontForCharacter(own, c);
            // A pick of own or of no font both mean the own-font run, so a character no font has
            // shows as own's missing glyph.
            chosen = picked == &own ? nullptr : picked;
        } else if (needsNoGlyph(c) && !runs.empty()) {
            chosen = runs.back().font;
        }
        if (!runs.empty() && runs.back().font == chosen)
            runs.back().length += length;
        else
            runs.push_back(FontRun{at, length, chosen});
        return true;
    });
    return runs;
}

std::optional<char32_t> firstUnprintableCharacter(QStringView text)
{
    // Returns the first character printable rejects; nullopt when every character prints or the
    // text is empty.
    Registry &every = Registry::instance();
    std::optional<char32_t> found;
    forEachCodePoint(text, [&](char32_t c, qsizetype, qsizetype) {
        if (every.printable(c))
            return true;
        found = c;
        return false;
    });
    return found;
}

// Decodes by the lead byte alone: 0xF0 and above starts four bytes, 0xE0 three, 0xC0 two, anything
// else is one byte taken as its own value. Continuation bytes add their low six bits unchecked. E6
// 9D 8E gives 6, then 0x19D, then 0x674E.
std::optional<char32_t> firstUnprintableCharacter(QByteArrayView utf8)
{
    Registry &every = Registry::instance();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        char32_t c = b;
        int extra = 0;
        if (b >= 0xf0)
            c = b & 0x07, extra = 3;
        else if (b >= 0xe0)
            c = b & 0x0f, extra = 2;
        else if (b >= 0xc0)
            c = b & 0x1f, extra = 1;
        if (i + extra >= n)
            return std::nullopt;  // a cut sequence: nothing the table holds
        for (int k = 1; k <= extra; ++k)
            c = (c << 6) | (p[i + k] & 0x3f);
        i += 1 + extra;
        if (!every.printable(c))
            return c;
    }
    return std::nullopt;
}

QString characterLabel(char32_t c)
{
    // Hex is upper-cased and padded to at least four digits: 0x41 gives U+0041, while 0x1F600
    // stays U+1F600.
    return QStringLiteral("U+%1 \u201c%2\u201d")
        .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')),
             QString::fromUcs4(&c, 1));
}

const InstalledFont *fontByFamilyAndStyle(const QString &family, int styleBits)
{
    static const char *const regular[] = {"Regular", "Book", "Normal", "Roman", "Medium", ""};
    static const char *const italic[] = {"Italic", "Oblique", ""};
    static const char *const bold[] = {"Bold", ""};
    static const char *const boldItalic[] = {"Bold Italic", "Bold Oblique", "BoldItalic", "BoldOblique", ""};
    // Bits 1 and 2 together choose the bold-italic names; other bits are ignored.
    const char *const *styles = (styleBits & 3) == 3 ? boldItalic : (styleBits & 2) ? bold : (styleBits & 1) ? italic : regular;
    const InstalledFont *found = nullptr;
    // Names are tried in list order, so a "Regular" face wins over a "Book" face of the same
    // family.
    for (int i = 0; !found && styles[i][0]; ++i)
        found = fontByFamilyStyle(family, QLatin1String(styles[i]));
    // Only regular text falls back to the family's first face; bold or italic without a matching
    // style name gives nullptr.
    if (!found && !(styleBits & 3))
        found = fontByFamilyStyle(family);
    return found;
}

const InstalledFont *installedFontByName(const QString &name, int styleBits)
{
    if (name.isEmpty())
        return nullptr;
    // The PostScript name is tried first, so a name that is also a family name resolves as the
    // PostScript name.
    if (const InstalledFont *found = fontByPostscriptName(name))
        return found;
    return fontByFamilyAndStyle(name, styleBits);
}

} // namespace quintora
