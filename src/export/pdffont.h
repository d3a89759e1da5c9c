#pragma once
// One font of a document: FreeType metrics, HarfBuzz shaping (the same result serves measuring
// and writing), the glyphs used, and at the close its subset embedded as a Type0 font with
// Identity-H, widths and a ToUnicode map.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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
    int32_t glyphWidth(uint32_t gid) const;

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

    std::unordered_map<std::u16string, ShapedLine> cache_;
    ShapedLine scratch_;
    std::vector<uint8_t> used_;
    std::vector<uint32_t> usedList_;
    std::unordered_map<uint32_t, std::u16string> toUnicode_;
};

} // namespace quintora::pdf
