#pragma once
// One font of a document: FreeType metrics, HarfBuzz shaping (the same result serves measuring
// and writing), the glyphs used, and at the close its subset embedded as a Type0 font with
// Identity-H, widths and a ToUnicode map.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <string>
#include <vector>

namespace quintora::pdf {

class Output;

struct ShapedLine {
    std::vector<uint32_t> glyphs;  // glyph ids in visual order
    std::vector<int32_t> advances; // font units
    std::vector<uint16_t> clusterStart, clusterLength; // text of each glyph's cluster (first glyph only)
    int64_t totalAdvance = 0;      // font units
    bool plain = true;             // every advance is the glyph's own width and nothing is offset
    QString text;
};

class Font {
public:
    // Opens face faceIndex of file; null and error set when it cannot be used.
    static std::unique_ptr<Font> open(const QString &file, int faceIndex, QString *error);
    ~Font();

    const QString &postScriptName() const { return psName_; }
    const QString &file() const { return file_; }
    int faceIndex() const { return faceIndex_; }
    int unitsPerEm() const { return upem_; }
    // Metrics in font units (descent negative).
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int lineHeight() const { return lineHeight_; }
    int underlinePosition() const { return underlinePos_; }
    int underlineThickness() const { return underlineThickness_; }

    // Shapes one line; the result stays valid until the next call.
    const ShapedLine &shape(const QString &text);
    // Records the glyphs of a line as used in the document (for the subset, widths, ToUnicode).
    void markUsed(const ShapedLine &line);
    // Adds the glyphs another copy of this font used (and their texts).
    void adoptUsed(const Font &other);
    // Frees the shaping caches (they refill when needed); the glyphs used stay.
    void dropCaches();
    int32_t glyphWidth(uint32_t gid) const { return gid < widths_.size() ? widths_[gid] : unlistedWidth(gid); }
    // The widest advance of any glyph, and at least one em (a character this font lacks is set in
    // another font): font units.
    int32_t widestAdvance() const { return widest_; }

    // Object number of the Type0 font, reserved at first use by the document.
    uint32_t objectNumber = 0;
    int resourceIndex = 0;

    // Writes the subset and its dictionaries under objectNumber.
    bool embed(Output &out, QString *error);

private:
    Font() = default;
    struct Hb;
    std::unique_ptr<Hb> hb_;
    QString file_;
    QString psName_;
    int faceIndex_ = 0;
    int upem_ = 1000;
    int ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    int underlinePos_ = 0, underlineThickness_ = 0;
    int bbox_[4] = {0, 0, 0, 0};
    double italicAngle_ = 0;
    int capHeight_ = 0;
    bool cff_ = false;
    unsigned numGlyphs_ = 0;
    std::vector<int32_t> widths_;  // by glyph id, font units
    int32_t widest_ = 0;
    int32_t unlistedWidth(uint32_t gid) const;

    // Shaped lines by text, direct-mapped by hash: a miss overwrites its slot and reuses the
    // slot's storage, so the cache allocates nothing once warm.
    struct Slot {
        size_t hash = 0;  // of line.text (and script): a slot taken by another text is told
                          // apart without comparing the texts, which share most of their characters
        bool used = false;
        uint32_t script = 0;
        ShapedLine line;  // line.text is the key
    };
    std::vector<Slot> slots_;
    Slot *lastSlot_ = nullptr;  // the slot shape() answered from last
    std::vector<Slot> pieceSlots_;
    // Per BMP character: 0 not yet known; 1 shapes on its own (glyph and width below): no layout
    // lookup reads its glyph, so no lookup reaches across it; 3 a left-to-right character of a
    // simple script that lookups may read; 2 anything else. A line of kinds 1 and 3 is shaped in
    // pieces: runs of kind 3 by HarfBuzz (and remembered), kind 1 directly. Any kind 2 character
    // sends the whole line to HarfBuzz.
    std::vector<uint8_t> charKind_;
    std::vector<uint16_t> charGlyph_;
    std::vector<int32_t> charAdvance_;
    // Per BMP character of kinds 1, 3 and 4: its script for the shaper (0 none of its own,
    // 1 Latin, 2 Greek, 3 Cyrillic, 4 another: asked again).
    std::vector<uint8_t> charScript_;
    bool contextFree_ = false;
    bool segmentable_ = false; // no lookup skips base glyphs, so kind 1 splits a line safely
    void findContextualGlyphs();
    // Per glyph: 0 no layout lookup reads it; 1 only plain pair kerning does (kind 4 below: a
    // line of kinds 1 and 4 is its glyphs with each pair's kerning, found once per pair); 2 other
    // lookups do.
    std::vector<uint8_t> contextual_;
    std::unordered_map<uint64_t, int32_t> kerning_;
    int32_t pairKerning(char16_t a, char16_t b, uint32_t script);
    uint8_t charKind(char16_t c)
    {
        if (!charKind_.empty())
            if (const uint8_t known = charKind_[c])
                return known;
        return findCharKind(c);
    }
    uint8_t findCharKind(char16_t c);
    // script 0: guessed from the text, as for a whole line.
    void shapeWithHarfBuzz(const QString &text, ShapedLine &line, uint32_t script = 0);
    std::vector<uint8_t> used_;
    std::vector<uint32_t> usedList_;
    std::unordered_map<uint32_t, std::u16string> toUnicode_;
    std::vector<char16_t> notedChar_;  // per glyph: the one character it is noted for, else 0
    void noteText(uint32_t g, std::u16string_view text);
};

} // namespace quintora::pdf
