/*
 * Opens a TrueType or OpenType face through FreeType and HarfBuzz, turns texts into glyph ids and
 * advances in font units, and writes the font into the PDF as a Type0 font. shape() first sorts
 * each character into a kind through findCharKind(), whose first call builds per-character tables
 * and runs findContextualGlyphs() once; characters that shape alone skip HarfBuzz, and other runs
 * go through pairKerning() or shapeWithHarfBuzz(), with results kept in direct-mapped caches.
 * markUsed() records each glyph a page draws and the text it stands for, and adoptUsed() merges
 * another Font's record into this one. embed() runs last, once, subsetting to the recorded glyphs
 * and writing widths, descriptor, font file, ToUnicode and, for TrueType outlines, a CIDToGIDMap.
 */
#include "export/pdffont.h"

#include "export/pdfoutput.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <initializer_list>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

namespace quintora::pdf {

namespace {
// Shaped lines: a page's texts, 128 positions at most, with room to spare. Numbers differ on
// every page, so a larger table only cycles through cold memory (each miss replaced a line and
// freed a text made thousands of texts before): at 4096 slots that cost the export a sixth of
// its time.
constexpr size_t kLineSlots = 256;
// Pieces shaped on their own (a run between characters that stand alone) recur from page to
// page and are kept in greater number.
constexpr size_t kPieceSlots = 4096;

// Six capital letters made from the SHA-1 of the name and the glyph ids (bytes in machine order),
// each of the first six digest bytes taken modulo 26, so the same glyph set of the same font
// always gets the same subset prefix.
QByteArray tagFor(const std::vector<uint32_t> &glyphs, const QString &name)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(name.toUtf8());
    for (uint32_t g : glyphs)
        h.addData(QByteArrayView(reinterpret_cast<const char *>(&g), sizeof g));
    const QByteArray r = h.result();
    QByteArray tag(6, 'A');
    for (int i = 0; i < 6; ++i)
        tag[i] = char('A' + quint8(r[i]) % 26);
    return tag;
}

} // namespace

// Owns the FreeType and HarfBuzz objects of one Font and one reusable shaping buffer; the
// destructor frees them in the reverse order of creation and skips null ones, so a Font abandoned
// halfway through open() is freed by its unique_ptr.
struct Font::Hb {
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    hb_blob_t *blob = nullptr;
    hb_face_t *hbFace = nullptr;
    hb_font_t *font = nullptr;
    hb_buffer_t *buffer = nullptr;
    ~Hb()
    {
        if (buffer)
            hb_buffer_destroy(buffer);
        if (font)
            hb_font_destroy(font);
        if (hbFace)
            hb_face_destroy(hbFace);
        if (blob)
            hb_blob_destroy(blob);
        if (face)
            FT_Done_Face(face);
        if (ft)
            FT_Done_FreeType(ft);
    }
};

// Returns nullptr, with a message in *error when given, if the file cannot be opened, is not a
// scalable SFNT, cannot be read by HarfBuzz or has no glyphs; the partly built Font is freed on
// return.
std::unique_ptr<Font> Font::open(const QString &file, int faceIndex, QString *error)
{
    std::unique_ptr<Font> f(new Font);
    f->hb_ = std::make_unique<Hb>();
    f->file_ = file;
    f->faceIndex_ = faceIndex;
    Hb &h = *f->hb_;
    const QByteArray path = QFile::encodeName(file);
    if (FT_Init_FreeType(&h.ft) || FT_New_Face(h.ft, path.constData(), faceIndex, &h.face)) {
        if (error)
            *error = QStringLiteral("Cannot open the font file %1").arg(file);
        return nullptr;
    }
    FT_Face face = h.face;
    if (!FT_IS_SCALABLE(face) || !FT_IS_SFNT(face)) {
        if (error)
            *error = QStringLiteral("The font %1 is not a TrueType or OpenType font").arg(file);
        return nullptr;
    }
    // HarfBuzz reads the file on its own; the FreeType face serves only the metrics and names read
    // below.
    h.blob = hb_blob_create_from_file_or_fail(path.constData());
    if (!h.blob) {
        if (error)
            *error = QStringLiteral("Cannot read the font file %1").arg(file);
        return nullptr;
    }
    h.hbFace = hb_face_create(h.blob, unsigned(faceIndex));
    h.font = hb_font_create(h.hbFace);
    // A face reporting 0 units per em is treated as 1000, so the later 1000 / upem_ scale stays
    // finite.
    f->upem_ = int(hb_face_get_upem(h.hbFace));
    if (f->upem_ <= 0)
        f->upem_ = 1000;
    // A scale equal to the em size makes every advance and offset HarfBuzz returns come out in
    // font units, the same units as widths_.
    hb_font_set_scale(h.font, f->upem_, f->upem_);
    h.buffer = hb_buffer_create();
    f->numGlyphs_ = hb_face_get_glyph_count(h.hbFace);
    if (!f->numGlyphs_) {
        if (error)
            *error = QStringLiteral("The font %1 has no glyphs").arg(file);
        return nullptr;
    }
    // One byte per glyph: used_ marks glyphs already in usedList_, notedChar_ holds the single
    // character a glyph is known to stand for (0 when none or several).
    f->used_.assign(f->numGlyphs_, 0);
    f->notedChar_.assign(f->numGlyphs_, 0);
    // Every glyph's width, once: writing a kerned line compares each advance with it.
    f->widths_.resize(f->numGlyphs_);
    {
        std::vector<hb_codepoint_t> all(f->numGlyphs_);
        for (unsigned g = 0; g < f->numGlyphs_; ++g)
            all[g] = g;
        // All advances in one call, written straight into the int32_t vector as hb_position_t
        // values, which are the same width.
        hb_font_get_glyph_h_advances(h.font, f->numGlyphs_, all.data(), sizeof(hb_codepoint_t),
                                     reinterpret_cast<hb_position_t *>(f->widths_.data()), sizeof(hb_position_t));
    }
    // The largest advance in either direction, never less than the em size.
    f->widest_ = f->upem_;
    for (int32_t w : f->widths_)
        f->widest_ = std::max(f->widest_, w < 0 ? -w : w);

    const char *ps = FT_Get_Postscript_Name(face);
    // Without a PostScript name the family name serves, and "Font" when even that is missing.
    f->psName_ = ps ? QString::fromLatin1(ps) : QString::fromUtf8(face->family_name ? face->family_name : "Font");
    f->ascent_ = face->ascender;
    f->descent_ = face->descender;
    // Faces that give no line height get ascender minus descender (descender is negative, so this
    // adds the two).
    f->lineHeight_ = face->height > 0 ? face->height : face->ascender - face->descender;
    f->underlinePos_ = face->underline_position;
    // Without an underline thickness, a twentieth of the em: 2048 units per em gives 102.
    f->underlineThickness_ = face->underline_thickness > 0 ? face->underline_thickness : f->upem_ / 20;
    f->bbox_[0] = int(face->bbox.xMin);
    f->bbox_[1] = int(face->bbox.yMin);
    f->bbox_[2] = int(face->bbox.xMax);
    f->bbox_[3] = int(face->bbox.yMax);
    // The post table stores the italic angle as 16.16 fixed point, hence the division by 65536.
    if (auto *post = static_cast<TT_Postscript *>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        f->italicAngle_ = double(post->italicAngle) / 65536.0;
    // sCapHeight exists only from OS/2 version 2 on; older tables and a zero value fall back to
    // the ascent.
    if (auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version >= 2)
        f->capHeight_ = os2->sCapHeight;
    if (!f->capHeight_)
        f->capHeight_ = f->ascent_;
    // A CFF table means PostScript outlines: embed() then writes CIDFontType0 with FontFile3 and
    // keeps the glyph ids, otherwise CIDFontType2 with FontFile2 and a CIDToGIDMap.
    hb_blob_t *cff = hb_face_reference_table(h.hbFace, HB_TAG('C', 'F', 'F', ' '));
    f->cff_ = hb_blob_get_length(cff) > 0;
    hb_blob_destroy(cff);
    return f;
}

Font::~Font() = default;

// Asks HarfBuzz for the advance at call time instead of reading widths_.
int32_t Font::unlistedWidth(uint32_t gid) const
{
    return int32_t(hb_font_get_glyph_h_advance(hb_->font, gid));
}

namespace {
// Big-endian 16-bit read, the byte order of OpenType tables.
uint16_t be16(const uint8_t *p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

// Offset of lookup `index` of a GSUB or GPOS table; 0 when it cannot be read.
size_t lookupOffset(const uint8_t *table, size_t len, unsigned index)
{
    if (!table || len < 10)
        return 0;
    // Byte 8 of a GSUB or GPOS header is the offset of the lookup list, whose first field is the
    // lookup count; the result is an offset from the start of the table.
    const size_t lookupList = be16(table + 8);
    if (lookupList + 2 > len || index >= be16(table + lookupList) || lookupList + 2 + 2 * (index + 1) > len)
        return 0;
    return lookupList + be16(table + lookupList + 2 + 2 * index);
}

// Subtable k of the GPOS lookup at `lookup` whose type is `type`, seen through an extension
// subtable (type 9) when there is one; false when it cannot be read.
bool subtableAt(const uint8_t *gpos, size_t len, size_t lookup, unsigned type, unsigned k, unsigned &subType,
                size_t &sub)
{
    // Subtable offsets follow the lookup's type, flag and count fields and are relative to the
    // lookup; the caller must have checked that entry k lies inside the table. An extension
    // subtable (format 1) holds the real type at +2 and a 32-bit offset, relative to itself, at
    // +4.
    sub = lookup + be16(gpos + lookup + 6 + 2 * k);
    subType = type;
    if (type == 9) {
        if (sub + 8 > len || be16(gpos + sub) != 1)
            return false;
        subType = be16(gpos + sub + 2);
        sub += (size_t(be16(gpos + sub + 4)) << 16) | be16(gpos + sub + 6);
    }
    return true;
}

// Whether GPOS lookup `index` only adjusts the first glyph's advance of adjacent pairs: pair
// positioning (possibly behind an extension) with no value for the second glyph and no flag that
// skips base glyphs or ligatures. Such kerning adds up pair by pair along a line.
bool isPlainPairLookup(const uint8_t *gpos, size_t len, unsigned index)
{
    const size_t lookup = lookupOffset(gpos, len, index);
    if (!lookup || lookup + 6 > len)
        return false;
    // 0x0006 is the pair of flags that ignore base glyphs and ligatures; either one lets the
    // lookup pair glyphs that are not neighbours.
    const unsigned type = be16(gpos + lookup), flag = be16(gpos + lookup + 2), subtables = be16(gpos + lookup + 4);
    if (flag & 0x0006 || lookup + 6 + 2 * subtables > len)
        return false;
    for (unsigned k = 0; k < subtables; ++k) {
        size_t sub = 0;
        unsigned subType = 0;
        if (!subtableAt(gpos, len, lookup, type, k, subType, sub))
            return false;
        // Type 2 is pair adjustment; its two value formats sit at +4 and +6. Only the x advance
        // (0x0004) and its device table (0x0040) may be set for the first glyph, and nothing for
        // the second, so a pair changes nothing but the first glyph's advance.
        if (subType != 2 || sub + 8 > len)
            return false;
        const unsigned format1 = be16(gpos + sub + 4), format2 = be16(gpos + sub + 6);
        if (format2 != 0 || (format1 & ~0x0044u) != 0)
            return false;
    }
    return true;
}
// The flags of lookup `index` of a GSUB or GPOS table; 0xffff when it cannot be read.
unsigned lookupFlags(const uint8_t *table, size_t len, unsigned index)
{
    // 0xffff on failure sets every flag bit, so a lookup that cannot be read counts as one that
    // skips base glyphs.
    const size_t lookup = lookupOffset(table, len, index);
    return !lookup || lookup + 4 > len ? 0xffff : be16(table + lookup + 2);
}

// The glyphs a coverage table lists; false when it cannot be read.
bool readCoverage(const uint8_t *data, size_t len, size_t at, hb_set_t *out)
{
    // Format 1 lists glyph ids; format 2 lists 6-byte ranges (first, last, coverage index). Ranges
    // with first above last are skipped; any other format is refused.
    if (at + 4 > len)
        return false;
    const unsigned format = be16(data + at), count = be16(data + at + 2);
    if (format == 1) {
        if (at + 4 + 2 * size_t(count) > len)
            return false;
        for (unsigned i = 0; i < count; ++i)
            hb_set_add(out, be16(data + at + 4 + 2 * i));
        return true;
    }
    if (format == 2) {
        if (at + 4 + 6 * size_t(count) > len)
            return false;
        for (unsigned i = 0; i < count; ++i) {
            const unsigned first = be16(data + at + 4 + 6 * i), last = be16(data + at + 6 + 6 * i);
            if (first <= last)
                hb_set_add_range(out, first, last);
        }
        return true;
    }
    return false;
}

// For a mark attachment lookup (mark to base, ligature or mark), the glyphs it can move: those
// of its mark coverage. The bases it attaches to change nothing on a line without such glyphs.
bool markAttachmentInputs(const uint8_t *gpos, size_t len, unsigned index, hb_set_t *out)
{
    // Types 4, 5 and 6 (mark to base, to ligature, to mark) in format 1 carry the offset of their
    // mark coverage, relative to the subtable, at +2; only those glyphs are added to out.
    const size_t lookup = lookupOffset(gpos, len, index);
    if (!lookup || lookup + 6 > len)
        return false;
    const unsigned type = be16(gpos + lookup), subtables = be16(gpos + lookup + 4);
    if (lookup + 6 + 2 * subtables > len)
        return false;
    for (unsigned k = 0; k < subtables; ++k) {
        size_t sub = 0;
        unsigned subType = 0;
        if (!subtableAt(gpos, len, lookup, type, k, subType, sub))
            return false;
        if (subType < 4 || subType > 6 || sub + 4 > len || be16(gpos + sub) != 1)
            return false;
        if (!readCoverage(gpos, len, sub + be16(gpos + sub + 2), out))
            return false;
    }
    return true;
}
} // namespace

// Leaves contextual_ at 0 for glyphs no collected lookup reads, 1 for glyphs met only in plain
// pair kerning and 2 for the rest. contextFree_ turns false with any morx, mort, kerx or trak
// table, or with a kern table while GPOS has no kern feature, and then the glyph scan is skipped.
// segmentable_ turns false when a lookup of another kind ignores base glyphs.
void Font::findContextualGlyphs()
{
    // Glyphs that any substitution or positioning lookup reads (as input or as context) may
    // shape differently beside their neighbours; every other glyph is placed alone with its own
    // width. Fonts whose kerning or layout lives in other tables get no shortcut.
    hb_face_t *face = hb_->hbFace;
    contextual_.assign(numGlyphs_, 0);
    contextFree_ = true;
    for (hb_tag_t t : {HB_TAG('m', 'o', 'r', 'x'), HB_TAG('m', 'o', 'r', 't'), HB_TAG('k', 'e', 'r', 'x'),
                       HB_TAG('t', 'r', 'a', 'k')}) {
        hb_blob_t *blob = hb_face_reference_table(face, t);
        const bool present = hb_blob_get_length(blob) > 0;
        hb_blob_destroy(blob);
        if (present)
            contextFree_ = false;
    }
    hb_blob_t *kern = hb_face_reference_table(face, HB_TAG('k', 'e', 'r', 'n'));
    const bool hasKernTable = hb_blob_get_length(kern) > 0;
    hb_blob_destroy(kern);
    if (hasKernTable) {
        bool gposKern = false;
        // Feature tags are read 64 at a time; the loop stops once offset reaches the total the
        // call reports or a call returns none.
        hb_tag_t tags[64];
        unsigned offset = 0, count = 64;
        do {
            count = 64;
            const unsigned total = hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GPOS, offset, &count, tags);
            for (unsigned i = 0; i < count; ++i)
                gposKern |= tags[i] == HB_TAG('k', 'e', 'r', 'n');
            offset += count;
            if (offset >= total)
                break;
        } while (count);
        if (!gposKern)
            contextFree_ = false;
    }
    if (!contextFree_)
        return;
    hb_set_t *before = hb_set_create(), *input = hb_set_create(), *after = hb_set_create();
    // The features the shaper turns on for left-to-right horizontal text of simple scripts
    // (fractions come only with U+2044, which never takes the shortcut).
    static const hb_tag_t features[] = {
        HB_TAG('a', 'b', 'v', 'm'), HB_TAG('b', 'l', 'w', 'm'), HB_TAG('c', 'c', 'm', 'p'), HB_TAG('l', 'o', 'c', 'l'),
        HB_TAG('m', 'a', 'r', 'k'), HB_TAG('m', 'k', 'm', 'k'), HB_TAG('r', 'l', 'i', 'g'), HB_TAG('c', 'a', 'l', 't'),
        HB_TAG('c', 'l', 'i', 'g'), HB_TAG('c', 'u', 'r', 's'), HB_TAG('d', 'i', 's', 't'), HB_TAG('k', 'e', 'r', 'n'),
        HB_TAG('l', 'i', 'g', 'a'), HB_TAG('r', 'c', 'l', 't'), HB_TAG('r', 'v', 'r', 'n'), HB_TAG('l', 't', 'r', 'a'),
        HB_TAG('l', 't', 'r', 'm'), HB_TAG('r', 'a', 'n', 'd'), HB_TAG('t', 'r', 'a', 'k'), HB_TAG('H', 'A', 'R', 'F'),
        HB_TAG('B', 'U', 'Z', 'Z'), HB_TAG_NONE};
    hb_set_t *lookups = hb_set_create();
    hb_blob_t *gpos = hb_face_reference_table(face, HB_OT_TAG_GPOS);
    unsigned gposLength = 0;
    const auto *gposData = reinterpret_cast<const uint8_t *>(hb_blob_get_data(gpos, &gposLength));
    hb_blob_t *gsub = hb_face_reference_table(face, HB_OT_TAG_GSUB);
    unsigned gsubLength = 0;
    const auto *gsubData = reinterpret_cast<const uint8_t *>(hb_blob_get_data(gsub, &gsubLength));
    hb_set_t *pairGlyphs = hb_set_create();
    hb_set_t *markInputs = hb_set_create();
    // The scripts a line of the shortcut's characters is shaped with.
    static const hb_tag_t scripts[] = {HB_TAG('D', 'F', 'L', 'T'), HB_TAG('d', 'f', 'l', 't'), HB_TAG('l', 'a', 't', 'n'),
                                       HB_TAG('g', 'r', 'e', 'k'), HB_TAG('c', 'y', 'r', 'l'), HB_TAG_NONE};
    segmentable_ = true;
    for (hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        hb_set_clear(lookups);
        // Lookups reachable from the listed scripts and features, for every language (nullptr).
        hb_ot_layout_collect_lookups(face, table, scripts, nullptr, features, lookups);
        hb_codepoint_t i = HB_SET_VALUE_INVALID;
        while (hb_set_next(lookups, &i)) {
            // Plain pair lookups put all the glyphs they read into one set, which later marks them
            // 1 only.
            if (table == HB_OT_TAG_GPOS && isPlainPairLookup(gposData, gposLength, i)) {
                hb_ot_layout_lookup_collect_glyphs(face, table, i, pairGlyphs, pairGlyphs, pairGlyphs, nullptr);
                continue;
            }
            // A mark attachment lookup adds only its marks and is not checked for the skip-base
            // flag.
            if (table == HB_OT_TAG_GPOS && markAttachmentInputs(gposData, gposLength, i, markInputs))
                continue;
            // A lookup that skips base glyphs could reach across a glyph it never reads.
            if (lookupFlags(table == HB_OT_TAG_GPOS ? gposData : gsubData,
                            table == HB_OT_TAG_GPOS ? gposLength : gsubLength, i) & 0x0002)
                segmentable_ = false;
            hb_ot_layout_lookup_collect_glyphs(face, table, i, before, input, after, nullptr);
        }
    }
    hb_blob_destroy(gsub);
    hb_blob_destroy(gpos);
    hb_set_destroy(lookups);
    // Pair glyphs are marked 1 before the other sets mark 2, so a glyph found in both ends up 2.
    hb_codepoint_t g = HB_SET_VALUE_INVALID;
    while (hb_set_next(pairGlyphs, &g))
        if (g < numGlyphs_)
            contextual_[g] = 1;
    hb_set_destroy(pairGlyphs);
    for (hb_set_t *set : {before, input, after, markInputs}) {
        g = HB_SET_VALUE_INVALID;
        while (hb_set_next(set, &g))
            if (g < numGlyphs_)
                contextual_[g] = 2;
        hb_set_destroy(set);
    }
}

// Kind of a BMP character, cached in charKind_ after the first call: 1 stands alone with its own
// width, 2 needs the whole line shaped by HarfBuzz, 3 is shaped with its neighbours as a piece, 4
// takes only pair kerning; 0 means not yet known. Kinds 1 and 4 also fill charGlyph_ and
// charAdvance_.
uint8_t Font::findCharKind(char16_t c)
{
    // The four 65,536-entry tables and the contextual glyph scan are made on the first call only.
    if (charKind_.empty()) {
        charKind_.assign(0x10000, 0);
        charGlyph_.assign(0x10000, 0);
        charAdvance_.assign(0x10000, 0);
        charScript_.assign(0x10000, 0);
        findContextualGlyphs();
    }
    uint8_t &kind = charKind_[c];
    if (kind)
        return kind;
    // Set to 2 before the checks, so every early return below leaves the character for full
    // shaping; when contextFree_ is false every character is 2.
    kind = 2;
    if (!contextFree_)
        return kind;
    const QChar ch(c);
    // The fraction slash, halves of surrogate pairs, combining marks, control and format
    // characters and line or paragraph separators always go to full shaping.
    if (c == 0x2044 || ch.isSurrogate() || ch.isMark() || ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format
        || ch.category() == QChar::Separator_Line || ch.category() == QChar::Separator_Paragraph)
        return kind;
    const QChar::Script script = ch.script();
    if (script != QChar::Script_Latin && script != QChar::Script_Common && script != QChar::Script_Greek
        && script != QChar::Script_Cyrillic)
        return kind;
    const QChar::Direction dir = ch.direction();
    if (dir != QChar::DirL && dir != QChar::DirEN && dir != QChar::DirES && dir != QChar::DirET && dir != QChar::DirCS
        && dir != QChar::DirWS && dir != QChar::DirON)
        return kind;
    // charScript_ codes: 0 common, inherited or unknown, 1 Latin, 2 Greek, 3 Cyrillic, 4 any other
    // script, which shape() looks up again.
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), c)) {
    case HB_SCRIPT_COMMON:
    case HB_SCRIPT_INHERITED:
    case HB_SCRIPT_UNKNOWN: charScript_[c] = 0; break;
    case HB_SCRIPT_LATIN: charScript_[c] = 1; break;
    case HB_SCRIPT_GREEK: charScript_[c] = 2; break;
    case HB_SCRIPT_CYRILLIC: charScript_[c] = 3; break;
    default: charScript_[c] = 4; break;
    }
    hb_codepoint_t gid = 0;
    // A character the font does not map (glyph 0), or a glyph id past the font or above 16 bits,
    // goes to full shaping.
    if (!hb_font_get_nominal_glyph(hb_->font, c, &gid) || gid == 0 || gid >= numGlyphs_ || gid > 0xffff)
        return kind;
    const hb_ot_layout_glyph_class_t cls = hb_ot_layout_get_glyph_class(hb_->hbFace, gid);
    // Glyphs read by a lookup other than plain kerning, and mark, ligature or component glyphs,
    // are shaped with their run.
    if (contextual_[gid] == 2 || cls == HB_OT_LAYOUT_GLYPH_CLASS_MARK || cls == HB_OT_LAYOUT_GLYPH_CLASS_LIGATURE
        || cls == HB_OT_LAYOUT_GLYPH_CLASS_COMPONENT) {
        kind = 3;
        return kind;
    }
    charGlyph_[c] = uint16_t(gid);
    charAdvance_[c] = glyphWidth(gid);
    // A glyph met only in plain pair kerning is 4, any other is 1.
    kind = contextual_[gid] ? 4 : 1;
    return kind;
}

// The key packs the script in the high 32 bits and the two characters below it. The two characters
// are shaped together and the first glyph's advance less its own width is the kerning: 600 alone
// and 560 in the pair gives -40. Anything other than two glyphs counts as 0. Expects a to have
// kind 4, whose width is in charAdvance_.
int32_t Font::pairKerning(char16_t a, char16_t b, uint32_t script)
{
    const uint64_t key = (uint64_t(script) << 32) | (uint32_t(a) << 16) | b;
    if (auto it = kerning_.find(key); it != kerning_.end())
        return it->second;
    const char16_t pair[2] = {a, b};
    ShapedLine shaped;
    shapeWithHarfBuzz(QString(reinterpret_cast<const QChar *>(pair), 2), shaped, script);
    int32_t delta = 0;
    if (shaped.glyphs.size() == 2)
        delta = shaped.advances[0] - charAdvance_[a];
    kerning_.emplace(key, delta);
    return delta;
}

// Fills line from the shared buffer, overwriting what it held. With script 0 HarfBuzz guesses
// direction, script and language; otherwise only what is left is guessed.
void Font::shapeWithHarfBuzz(const QString &text, ShapedLine &line, uint32_t script)
{
    hb_buffer_t *b = hb_->buffer;
    hb_buffer_clear_contents(b);
    hb_buffer_add_utf16(b, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), 0, int(text.size()));
    if (script) {
        // A piece of a line: shaped as the whole line would be.
        hb_buffer_set_direction(b, HB_DIRECTION_LTR);
        hb_buffer_set_script(b, hb_script_t(script));
        hb_buffer_set_language(b, hb_language_get_default());
    }
    hb_buffer_guess_segment_properties(b);
    hb_shape(hb_->font, b, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(b, &n);
    const hb_glyph_position_t *pos = hb_buffer_get_glyph_positions(b, &n);
    line.totalAdvance = 0;
    line.plain = true;
    line.glyphs.resize(n);
    line.advances.resize(n);
    line.clusterStart.assign(n, 0);
    line.clusterLength.assign(n, 0);
    std::vector<uint32_t> clusters;
    clusters.reserve(n);
    // The distinct cluster values, sorted, give each cluster's end: the next higher value, or the
    // text's length after the last one.
    for (unsigned i = 0; i < n; ++i)
        clusters.push_back(info[i].cluster);
    std::sort(clusters.begin(), clusters.end());
    clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
    uint32_t prevCluster = UINT32_MAX;
    for (unsigned i = 0; i < n; ++i) {
        const uint32_t gid = info[i].codepoint;
        line.glyphs[i] = gid;
        line.advances[i] = pos[i].x_advance;
        line.totalAdvance += pos[i].x_advance;
        // Any offset, or an advance other than the glyph's own width, marks the line as not plain.
        if (pos[i].x_offset || pos[i].y_offset || pos[i].x_advance != glyphWidth(gid))
            line.plain = false;
        const uint32_t c = info[i].cluster;
        // Only the first glyph of a cluster gets its start and length; the others keep 0, 0. A
        // three-letter ligature at cluster 0 followed by cluster 3 gets start 0, length 3.
        if (c != prevCluster) {
            auto next = std::upper_bound(clusters.begin(), clusters.end(), c);
            const uint32_t end = next == clusters.end() ? uint32_t(text.size()) : *next;
            line.clusterStart[i] = uint16_t(std::min<uint32_t>(c, 0xffff));
            line.clusterLength[i] = uint16_t(std::min<uint32_t>(end - c, 0xffff));
        }
        prevCluster = c;
    }
}

namespace {
// The shaping caches' hash: FNV-1a over the UTF-16 units. The texts are short (a number and its
// frame), where this costs a fraction of a general-purpose hash.
size_t textHash(QStringView text)
{
    // The standard 64-bit FNV-1a offset basis and prime; the last shift folds high bits into the
    // low ones, which are all the slot masks keep.
    uint64_t h = 14695981039346656037ull;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return size_t(h ^ (h >> 29));
}
} // namespace

// The returned line lives in a cache slot: a later shape() whose text lands on the same slot, or
// dropCaches(), overwrites or frees it. Each cache keeps one line per slot and a collision
// replaces it.
const ShapedLine &Font::shape(const QString &text)
{
    if (slots_.empty()) {
        slots_.resize(kLineSlots);
        pieceSlots_.resize(kPieceSlots);
    }
    // Measuring a text and then writing it shapes the same string twice: the second time it
    // shares the key's characters, and neither hashing nor comparing is needed.
    if (lastSlot_ && lastSlot_->line.text.size() == text.size() && lastSlot_->line.text.isSharedWith(text))
        return lastSlot_->line;
    const size_t hash = textHash(text);
    // kLineSlots and kPieceSlots must be powers of two for the mask to pick a slot.
    Slot &slot = slots_[hash & (kLineSlots - 1)];
    lastSlot_ = &slot;
    if (slot.used && slot.hash == hash && slot.line.text == text)
        return slot.line;
    slot.used = true;
    slot.hash = hash;
    ShapedLine &line = slot.line;
    line.text = text;
    line.totalAdvance = 0;
    line.plain = true;
    line.glyphs.clear();
    line.advances.clear();
    line.clusterStart.clear();
    line.clusterLength.clear();
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.utf16());
    const size_t n = size_t(text.size());
    // Cluster positions are 16-bit, so texts of 0xffff units or more never take the shortcut.
    bool shortcut = n < 0xffff, allAlone = true;
    hb_script_t script = HB_SCRIPT_COMMON; // the shaper's choice: the first character of a real script
    for (size_t i = 0; shortcut && i < n; ++i) {
        const uint8_t k = charKind(chars[i]);
        shortcut = k != 2;
        allAlone = allAlone && k == 1;
        // The run script is that of the first character with a real script; codes 1 to 3 map
        // through the table, code 4 asks HarfBuzz.
        if (script == HB_SCRIPT_COMMON && shortcut && charScript_[chars[i]]) {
            static constexpr hb_script_t kScripts[] = {HB_SCRIPT_COMMON, HB_SCRIPT_LATIN, HB_SCRIPT_GREEK,
                                                       HB_SCRIPT_CYRILLIC};
            const uint8_t known = charScript_[chars[i]];
            script = known < 4 ? kScripts[known] : hb_unicode_script(hb_unicode_funcs_get_default(), chars[i]);
        }
    }
    // Any kind 2 character, or a line not made only of kind 1 characters in a font whose lookups
    // may skip bases, is shaped whole.
    if (!shortcut || (!allAlone && !segmentable_)) {
        shapeWithHarfBuzz(text, line);
        return line;
    }
    // Characters of kind 1 stand alone; between them, a run of kerned-only characters is its
    // glyphs with each pair's kerning, and any other run is shaped by itself (and remembered).
    for (size_t i = 0; i < n;) {
        const char16_t c = chars[i];
        // A kind 1 character is its own glyph and width, a cluster of one.
        if (charKind_[c] == 1) {
            line.glyphs.push_back(charGlyph_[c]);
            line.advances.push_back(charAdvance_[c]);
            line.totalAdvance += charAdvance_[c];
            line.clusterStart.push_back(uint16_t(i));
            line.clusterLength.push_back(1);
            ++i;
            continue;
        }
        size_t j = i;
        bool kernedOnly = true;
        while (j < n && charKind_[chars[j]] != 1) {
            kernedOnly = kernedOnly && charKind_[chars[j]] == 4;
            ++j;
        }
        // A run of kind 4 characters: each advance is the glyph's width plus its kerning with the
        // next character of the run. For "AV" the A gets width(A) + kerning(A, V); the run's last
        // glyph gets no kerning with the standalone character after it.
        if (kernedOnly) {
            for (size_t k = i; k < j; ++k) {
                int32_t advance = charAdvance_[chars[k]];
                if (k + 1 < j)
                    advance += pairKerning(chars[k], chars[k + 1], script);
                line.glyphs.push_back(charGlyph_[chars[k]]);
                line.advances.push_back(advance);
                line.clusterStart.push_back(uint16_t(k));
                line.clusterLength.push_back(1);
                line.totalAdvance += advance;
                if (advance != charAdvance_[chars[k]])
                    line.plain = false;
            }
            i = j;
            continue;
        }
        // A line that is one run from start to end is shaped directly, without the piece cache.
        if (i == 0 && j == n) {
            shapeWithHarfBuzz(text, line);
            return line;
        }
        // Looked up as a view: a piece met before costs no copy.
        const QStringView piece = QStringView(text).mid(qsizetype(i), qsizetype(j - i));
        // Hashing with the script keeps the same piece under two scripts apart; the slot is still
        // checked on text and script before reuse.
        const size_t pieceHash = textHash(piece) ^ script;
        Slot &ps = pieceSlots_[pieceHash & (kPieceSlots - 1)];
        if (!ps.used || ps.hash != pieceHash || ps.line.text != piece || ps.script != script) {
            ps.used = true;
            ps.hash = pieceHash;
            ps.line.text = piece.toString();
            ps.script = script;
            shapeWithHarfBuzz(ps.line.text, ps.line, script);
        }
        const ShapedLine &p = ps.line;
        for (size_t g = 0; g < p.glyphs.size(); ++g) {
            line.glyphs.push_back(p.glyphs[g]);
            line.advances.push_back(p.advances[g]);
            // Piece clusters count from the piece's start and are moved to the line's positions.
            line.clusterStart.push_back(uint16_t(p.clusterStart[g] + i));
            line.clusterLength.push_back(p.clusterLength[g]);
        }
        line.totalAdvance += p.totalAdvance;
        line.plain = line.plain && p.plain;
        i = j;
    }
    return line;
}

// Adds each glyph seen for the first time to usedList_, in the order met, and notes the text of
// every glyph that starts a cluster; ids past the font and clusters outside the text are skipped.
void Font::markUsed(const ShapedLine &line)
{
    const char16_t *chars = reinterpret_cast<const char16_t *>(line.text.constData());
    for (size_t i = 0; i < line.glyphs.size(); ++i) {
        const uint32_t g = line.glyphs[i];
        if (g >= numGlyphs_)
            continue;
        if (!used_[g]) {
            used_[g] = 1;
            usedList_.push_back(g);
        }
        if (line.clusterLength[i] && size_t(line.clusterStart[i]) + line.clusterLength[i] <= size_t(line.text.size())) {
            const char16_t *s = chars + line.clusterStart[i];
            // The usual case, a glyph of one character it already stands for, needs no look-up.
            if (line.clusterLength[i] == 1 && s[0] && notedChar_[g] == s[0])
                continue;
            noteText(g, std::u16string_view(s, line.clusterLength[i]));
        }
    }
}

// A glyph that several texts give (two characters mapped to one glyph) keeps the least of them,
// whatever order the pages were made in.
void Font::noteText(uint32_t g, std::u16string_view text)
{
    auto it = toUnicode_.find(g);
    if (it == toUnicode_.end())
        it = toUnicode_.emplace(g, std::u16string(text)).first;
    else if (text < std::u16string_view(it->second))
        it->second.assign(text);
    if (g < notedChar_.size())
        notedChar_[g] = it->second.size() == 1 ? it->second[0] : 0;
}

// Frees the shaping caches' memory (swapping with empty vectors releases the capacity); lastSlot_
// points into slots_, so it is cleared first. Kerning and character tables stay.
void Font::dropCaches()
{
    lastSlot_ = nullptr;
    std::vector<Slot>().swap(slots_);
    std::vector<Slot>().swap(pieceSlots_);
}

// Merges another Font's used glyphs and texts; since noteText keeps the least text, the result
// does not depend on the order Fonts are merged in. Ids past this font's glyph count are dropped.
void Font::adoptUsed(const Font &other)
{
    for (uint32_t g : other.usedList_)
        if (g < numGlyphs_ && !used_[g]) {
            used_[g] = 1;
            usedList_.push_back(g);
        }
    for (const auto &[g, text] : other.toUnicode_)
        noteText(g, text);
}

bool Font::embed(Output &out, QString *error)
{
    // Sorted glyph ids with glyph 0 always first, whether or not a page drew it.
    std::vector<uint32_t> glyphs = usedList_;
    std::sort(glyphs.begin(), glyphs.end());
    if (glyphs.empty() || glyphs.front() != 0)
        glyphs.insert(glyphs.begin(), 0);

    // The subset keeps only the used glyphs; the content streams already use the font's own
    // glyph ids as CIDs, so a CIDToGIDMap takes them to the subset's ids (CFF keeps its ids).
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    if (!input) {
        if (error)
            *error = QStringLiteral("Out of memory while embedding %1").arg(psName_);
        return false;
    }
    hb_set_t *gs = hb_subset_input_glyph_set(input);
    for (uint32_t g : glyphs)
        hb_set_add(gs, g);
    // CFF subsets keep the original ids; TrueType subsets renumber, and the map read below records
    // the new ids.
    hb_subset_input_set_flags(input, cff_ ? HB_SUBSET_FLAGS_RETAIN_GIDS : HB_SUBSET_FLAGS_DEFAULT);
    hb_subset_plan_t *plan = hb_subset_plan_create_or_fail(hb_->hbFace, input);
    hb_subset_input_destroy(input);
    hb_face_t *subset = plan ? hb_subset_plan_execute_or_fail(plan) : nullptr;
    std::string fontData;
    std::vector<uint32_t> newId(glyphs.size());
    if (subset) {
        hb_blob_t *blob = hb_face_reference_blob(subset);
        unsigned len = 0;
        const char *data = hb_blob_get_data(blob, &len);
        fontData.assign(data, len);
        hb_blob_destroy(blob);
        const hb_map_t *map = hb_subset_plan_old_to_new_glyph_mapping(plan);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const hb_codepoint_t v = hb_map_get(map, glyphs[i]);
            // A glyph the plan did not map is sent to glyph 0.
            newId[i] = v == HB_MAP_VALUE_INVALID ? 0 : v;
        }
        hb_face_destroy(subset);
    }
    if (plan)
        hb_subset_plan_destroy(plan);
    bool subsetDone = !fontData.empty();
    // When subsetting fails the whole face is embedded, its ids unchanged, and the name gets no
    // subset prefix.
    if (!subsetDone) {
        // Embed the whole face when it cannot be subset.
        unsigned len = 0;
        hb_blob_t *blob = hb_face_reference_blob(hb_->hbFace);
        const char *data = hb_blob_get_data(blob, &len);
        fontData.assign(data, len);
        hb_blob_destroy(blob);
        for (size_t i = 0; i < glyphs.size(); ++i)
            newId[i] = glyphs[i];
    }
    if (fontData.empty()) {
        if (error)
            *error = QStringLiteral("Cannot embed the font %1").arg(psName_);
        return false;
    }

    // Base name: the tag and "+" for a subset, then the printable ASCII characters of the
    // PostScript name; "Font" when nothing printable is left.
    std::string baseName;
    if (subsetDone)
        baseName = tagFor(glyphs, psName_).toStdString() + "+";
    for (QChar c : psName_)
        if (c.unicode() > 0x20 && c.unicode() < 0x7f)
            baseName += char(c.unicode());
    if (baseName.empty() || baseName.back() == '+')
        baseName += "Font";

    // Object numbers for the CID font, descriptor, font file, ToUnicode and, without CFF, the
    // CIDToGIDMap; 0 stands for no map.
    const uint32_t cidObj = out.reserve(), descObj = out.reserve(), fileObj = out.reserve(),
                   toUniObj = out.reserve(), mapObj = cff_ ? 0 : out.reserve();
    // PDF glyph space has 1000 units per em: with 2048 per em a width of 1229 becomes 600.1.
    const double k = 1000.0 / upem_;
    std::string &b = out.buffer();
    // One level 9 deflater and one output buffer serve all three streams.
    Deflater deflater(9);
    std::string packed;

    out.begin(objectNumber);
    b += "<</Type/Font/Subtype/Type0/BaseFont";
    appendName(b, baseName);
    b += "/Encoding/Identity-H/DescendantFonts[";
    appendInt(b, cidObj);
    b += " 0 R]/ToUnicode ";
    appendInt(b, toUniObj);
    b += " 0 R>>";
    out.end();

    out.begin(cidObj);
    b += cff_ ? "<</Type/Font/Subtype/CIDFontType0/BaseFont" : "<</Type/Font/Subtype/CIDFontType2/BaseFont";
    appendName(b, baseName);
    b += "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    appendInt(b, descObj);
    b += " 0 R/W[";
    // Consecutive ids share one entry: ids 0, 3, 4, 5 give "0[w0]3[w3 w4 w5]".
    for (size_t i = 0; i < glyphs.size();) {
        size_t j = i;
        appendInt(b, glyphs[i]);
        b += '[';
        while (j < glyphs.size() && glyphs[j] == glyphs[i] + (j - i)) {
            if (j > i)
                b += ' ';
            appendNumber(b, glyphWidth(glyphs[j]) * k, 2);
            ++j;
        }
        b += ']';
        i = j;
    }
    b += ']';
    if (!cff_) {
        b += "/CIDToGIDMap ";
        appendInt(b, mapObj);
        b += " 0 R";
    }
    b += ">>";
    out.end();

    out.begin(descObj);
    b += "<</Type/FontDescriptor/FontName";
    appendName(b, baseName);
    // Flag value 4 is the symbolic bit of a font descriptor.
    b += "/Flags 4/FontBBox[";
    for (int i = 0; i < 4; ++i) {
        if (i)
            b += ' ';
        appendNumber(b, bbox_[i] * k, 0);
    }
    b += "]/ItalicAngle ";
    appendNumber(b, italicAngle_, 2);
    b += "/Ascent ";
    appendNumber(b, ascent_ * k, 0);
    b += "/Descent ";
    appendNumber(b, descent_ * k, 0);
    b += "/CapHeight ";
    appendNumber(b, capHeight_ * k, 0);
    b += "/StemV 80";
    b += cff_ ? "/FontFile3 " : "/FontFile2 ";
    appendInt(b, fileObj);
    b += " 0 R>>";
    out.end();

    {
        // A CFF file is marked as an OpenType subtype; a TrueType file states its uncompressed
        // length in Length1.
        std::string dict = "/Filter/FlateDecode";
        if (cff_)
            dict += "/Subtype/OpenType";
        else {
            dict += "/Length1 ";
            appendInt(dict, static_cast<long long>(fontData.size()));
        }
        deflater.compress(fontData, packed);
        out.writeStream(fileObj, dict, packed);
    }

    {
        // Glyphs with no noted text are left out of the ToUnicode map; the rest go in blocks of at
        // most 100 entries, the limit of one beginbfchar block.
        std::vector<std::pair<uint32_t, const std::u16string *>> entries;
        for (uint32_t g : glyphs)
            if (auto it = toUnicode_.find(g); it != toUnicode_.end() && !it->second.empty())
                entries.emplace_back(g, &it->second);
        std::string cmap =
            "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
            "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
        for (size_t i = 0; i < entries.size(); i += 100) {
            const size_t n = std::min<size_t>(100, entries.size() - i);
            appendInt(cmap, static_cast<long long>(n));
            cmap += " beginbfchar\n";
            for (size_t j = i; j < i + n; ++j) {
                cmap += '<';
                appendHex4(cmap, entries[j].first);
                cmap += "><";
                for (char16_t u : *entries[j].second)
                    appendHex4(cmap, u);
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
        deflater.compress(cmap, packed);
        out.writeStream(toUniObj, "/Filter/FlateDecode", packed);
    }

    if (!cff_) {
        // Two big-endian bytes per CID from 0 up to the highest used id; unused CIDs stay 0. If
        // glyph 5 became subset glyph 2, bytes 10 and 11 read 00 02.
        const uint32_t maxCid = glyphs.back();
        std::string map(size_t(maxCid + 1) * 2, '\0');
        for (size_t i = 0; i < glyphs.size(); ++i) {
            map[glyphs[i] * 2] = char((newId[i] >> 8) & 0xff);
            map[glyphs[i] * 2 + 1] = char(newId[i] & 0xff);
        }
        deflater.compress(map, packed);
        out.writeStream(mapObj, "/Filter/FlateDecode", packed);
    }
    return true;
}

} // namespace quintora::pdf
