#pragma once
// Our PDF layer: writes the numbered PDF, reads background PDFs and lists the installed fonts.
//
// One object serves one task (an export, a background import, the start-up font listing) and is
// released with it. No operation throws: every failure or warning is reported through Error()
// and the operation returns its failure value, so callers may ignore results and go on.
//
// Writing streams to disk: each page's content and page object reach the file at EndPage(); the
// fonts (subset), the page tree, the cross-reference table and the trailer follow at CloseFile().
// The output is a temporary file in the target's folder that replaces the target only when
// CloseFile() succeeds; a document never closed leaves the target untouched.
//
// Coordinates are points. After SetPageCoords(1) every y is measured downward from the page's
// top edge; with 0 (the default) upward from its bottom edge.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <optional>

class QTransform;

namespace quintora {

namespace pdf {
struct PendingObject;
class Deflater;
} // namespace pdf

// A box of a background page in points.
struct PdfRect {
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
};

class PdfLibrary {
public:
    // Kind bits passed to Error(); a kind may hold several. 0: a plain message.
    enum ErrorKind : int {
        KindWarning = 0x02000000,
        KindSyntax = 0x04000000,
        KindValue = 0x08000000,
        KindFont = 0x10000000,
        KindFatal = 0x20000000,
        KindFile = 0x40000000,
    };

    // Document information keys for SetDocInfo.
    enum DocInfoKey : int {
        InfoAuthor = 0,   // /Author
        InfoCreator = 1,  // /Creator
        InfoKeywords = 2, // /Keywords
        InfoProducer = 3, // /Producer
        InfoSubject = 4,  // /Subject
        InfoTitle = 5,    // /Title
    };

    // Text alignment for WriteFText.
    enum Align : int { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    // Font style codes for SetFontEx (bold and italic may be or-ed: 3).
    enum FontStyle : int { StyleRegular = 0, StyleItalic = 1, StyleBold = 2, StyleUnderline = 4 };

    PdfLibrary();
    virtual ~PdfLibrary();
    PdfLibrary(const PdfLibrary &) = delete;
    PdfLibrary &operator=(const PdfLibrary &) = delete;

    // ---- Events. Each runs inside the call that raised it, on the caller's thread. The default
    // implementations call the matching callback below when one is set.

    // An error or warning of an operation. code: a number of ours; kind: ErrorKind bits.
    // The return value is ignored: the operation has already given up or carried on.
    virtual int Error(int code, const QString &message, int kind);
    // One installed font, raised by EnumHostFontsEx in the fixed order of the font list.
    // Return 0 to go on, anything else to stop the listing.
    virtual int EnumHostFontEx(const QString &family, const QString &postScriptName, int style,
                               int faceIndex, bool embeddable, int sourceType, const QString &filePath);
    // WriteFText meets a line that passes the text rectangle's bottom. Return 0 after beginning
    // a new page (EndPage, Append...): writing goes on at the rectangle's top. Any other value
    // drops the rest of the text. Default: the callback's answer, else -1.
    virtual int PageBreak(double lastX, double lastY, bool pageBreak);

    std::function<int(int, const QString &, int)> onError;
    std::function<int(const QString &, const QString &, int, int, bool, int, const QString &)> onEnumHostFontEx;
    std::function<int(double, double, bool)> onPageBreak;

    // ---- Document life cycle.

    // Starts a new document written to path; an empty path starts a document in memory that is
    // never written (background import, font listing).
    bool CreateNewPDF(const QString &path = {});
    // Document information: key by DocInfoKey, value any Unicode text.
    bool SetDocInfo(int key, const QString &value);
    // Begins a page of the current page size. A page still open is ended first.
    bool Append();
    // Ends the open page: its content and page object are written now.
    bool EndPage();
    // Ends an open page, writes fonts, page tree, cross references and trailer, and puts the
    // file in place. false: nothing replaced the target (the reason went to Error).
    bool CloseFile();

    // ---- Background import (one import file per object).

    // Opens a PDF to import from. passwordType and password are for encrypted files; a file
    // that needs a password we do not have is refused. 0 on success, negative on failure.
    int OpenImportFile(const QString &path, int passwordType = 0, const QString &password = {});
    int OpenImportBuffer(const QByteArray &bytes, int passwordType = 0, const QString &password = {});
    void SetImportFlags(quint32 flags);
    // Makes the import file's pages the pages of the current document, from destPage (1-based),
    // scaled by scaleX, scaleY. Returns the number of pages, negative on failure.
    int ImportPDFFile(int destPage = 1, double scaleX = 1.0, double scaleY = 1.0);
    // Page count of the import file; 0 when none is open.
    int GetInPageCount();
    // The page's box as a viewer shows it: the visible box (CropBox, else MediaBox), origin
    // subtracted, /Rotate applied; so Left = Bottom = 0 and Right, Top are width and height.
    // Every boundary value gives that box. None when the page cannot be measured.
    std::optional<PdfRect> GetInBBox(int page, int boundary = 4);
    // Turns page (1-based) into a template; the same page gives the same handle, and its
    // objects are written once. Handles start at 1; negative on failure.
    int ImportPage(int page);
    // Draws the template with its top-left corner at x, y (bottom-left in bottom-up
    // coordinates), scaled to width x height. Handle 0 (no template) draws nothing, silently.
    bool PlaceTemplate(int handle, double x, double y, double width, double height);
    // Renders page (1-based) of the imported document into picture, filling it whole
    // (scaleMode 2; other modes keep the page's proportions). The picture keeps its size; a
    // null picture is refused. matrix is not used; alpha false gives a white backdrop.
    bool RenderPageToPicture(int page, QImage &picture, int scaleMode = 2,
                             const QTransform *matrix = nullptr, bool alpha = false);

    // ---- Page geometry.
    void SetPageCoords(int topDown);
    bool SetPageWidth(double width);
    bool SetPageHeight(double height);
    double GetPageWidth() const;
    double GetPageHeight() const;
    // Pixels per inch of pictures inserted without a size.
    void SetResolution(int dpi);

    // ---- Fonts and text.

    // Makes a font active: name is a PostScript name, else a family name taken with the style
    // bits. Embedded as a subset whatever embed says; codePage is accepted and not needed
    // (text is Unicode). Returns a font handle (>= 0), negative when not found.
    int SetFontEx(const QString &name, int style, double size, bool embed = true, int codePage = 2);
    // 0: the vertical reference of text is its baseline (the only origin used).
    void SetFontOrigin(int origin);
    // Raises EnumHostFontEx once for each installed scalable font, in the fixed order of the
    // program's font list. Returns the number of fonts reported.
    int EnumHostFontsEx();

    // Colour value of red, green, blue (0..255 each): r | g << 8 | b << 16.
    static quint32 RGB(int r, int g, int b);
    bool SetFillColor(quint32 color);

    // Width of one line of text (the first line when it has line ends) in the active font, in
    // points; 0 without a font.
    double GetTextWidth(const QString &text);
    // An upper bound of any one character's width in the active font, in points (0 without a
    // font): a text of n characters is at most n times this wide, known before it is shaped.
    double GetMaxCharWidth() const;
    // Height of a line in the active font: ascent plus descent, in points.
    double GetTextHeight(const QString &text = {});
    // The rectangle WriteFText fills: x, y its top-left corner (y the top edge).
    bool SetTextRect(double x, double y, double width, double height);
    // Writes text into the rectangle, split at line ends, each line aligned by align. The first
    // baseline lies one font size below the rectangle's top. A line that would pass the bottom
    // raises PageBreak.
    bool WriteFText(int align, const QString &text);
    // Writes one line turned angle degrees counter-clockwise about (x, y), its baseline through
    // that point (yOrigin 0) and its start radius points from it along the text's direction.
    bool WriteAngleText(const QString &text, double angle, double x, double y, double radius,
                        double yOrigin = 0);

    // ---- Pictures.

    // Reads a picture's header: width and height in pixels, bits per pixel, whether it would be
    // stored Flate-compressed (false: a JPEG stored as it is).
    bool ReadImageFormat(const QString &file, int &width, int &height, int &bitsPerPixel, bool &useZip);
    // Draws picture index (1-based frame) of file with its top-left corner at x, y, width x
    // height points (a size of 0 or less: the pixel size at the resolution). Each file is
    // stored once per document.
    bool InsertImageEx(double x, double y, double width, double height, const QString &file, int index = 1);

    // Bytes written so far (for measurement).
    qint64 bytesWritten() const;
    // How many messages Error() has been given so far.
    int errorCount() const;
    // A write to the file has failed: CloseFile will report it and leave the target alone.
    bool writeFailed() const;
    // Why the file could not be created or written ("No space left on device"); empty when
    // nothing failed.
    QString fileFailureReason() const;

    // ---- Pages made on other threads (see PdfPagePipeline). ----
    // Compression level of page content streams.
    static constexpr int contentCompression = 1;
    // Ends the open page as EndPage does, except that its content stream is made elsewhere: the
    // content so far is swapped into head (whose old bytes are dropped), object->num is set now,
    // and the stream is written in its place once object is ready (contentStreamObject gives
    // its bytes).
    bool EndPageLater(std::shared_ptr<pdf::PendingObject> object, std::string &head);
    // Writes the pages made elsewhere that are ready, waiting while more than keepAtMost remain.
    void writeFinishedPages(size_t keepAtMost);
    // A page's whole content stream object, as EndPage writes it.
    static void contentStreamObject(uint32_t num, std::string_view content, pdf::Deflater &deflater,
                                    std::string &out);
    // The open page's content, taken away; the page is closed without being written (a replica).
    std::string takePageContent();
    // The same, appended to into; the page's storage is kept for the next.
    void takePageContent(std::string &into);
    // The document's fonts in the order of their resource names (file and face).
    QStringList fontFiles() const;
    // Adds the glyphs that another document's fonts used to this document's same fonts.
    void adoptGlyphs(PdfLibrary &other);
    // Frees the fonts' shaping caches, on the thread that filled them (many small blocks).
    void dropShapingCaches();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend struct Impl;
};

} // namespace quintora
