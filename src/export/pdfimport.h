#pragma once
// A background PDF opened with qpdf: page count, the box a viewer shows, and a page copied into
// the output as a form XObject (its objects written once, whatever uses them).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quintora::pdf {

class Output;

struct PageBox {
    double llx = 0, lly = 0, urx = 0, ury = 0; // the visible box in the page's own space
    int rotate = 0;                             // 0, 90, 180 or 270, clockwise as shown
    double width() const { return (rotate % 180) ? ury - lly : urx - llx; }
    double height() const { return (rotate % 180) ? urx - llx : ury - lly; }
};

class ImportFile {
public:
    // Reports a message with PdfLibrary's kind bits.
    using Report = std::function<void(const QString &message, int kind)>;

    explicit ImportFile(Report report);
    ~ImportFile();

    bool openFile(const QString &path, const QString &password);
    bool openBuffer(const QByteArray &bytes, const QString &password);
    bool isOpen() const;
    int pageCount() const;
    std::optional<PageBox> box(int page);
    // Writes page (1-based) as a form XObject whose space is the box as shown ((0,0) to
    // width x height); returns its object number, 0 on failure.
    uint32_t writeForm(int page, Output &out, PageBox *shownBox);
    // The bytes to render from (the buffer, or the file read on demand).
    QByteArray bytes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace quintora::pdf
