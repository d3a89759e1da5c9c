#pragma once
// Reading exported PDFs back: structure with qpdf, text and word boxes with poppler, pictures
// with QtPdf.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace quintora::test {

// Empty when `qpdf --check` passes, else what it said.
inline QString qpdfProblems(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// The file's bytes with the trailer's document ID (time-stamped) blanked.
inline QByteArray bytesWithoutId(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    const qsizetype at = bytes.lastIndexOf("/ID[<");
    if (at >= 0)
        for (qsizetype i = at + 5; i < bytes.size() && bytes[i] != ']'; ++i)
            if (bytes[i] != '<' && bytes[i] != '>')
                bytes[i] = '0';
    return bytes;
}

// What qpdf, poppler and mupdf say while reading the whole file; empty when none complains.
inline QString readerComplaints(const QString &file)
{
    QStringList said;
    if (const QString qpdf = qpdfProblems(file); !qpdf.isEmpty())
        said << QStringLiteral("qpdf: ") + qpdf;
    const auto run = [&said](const QString &program, const QStringList &arguments) {
        QProcess p;
        p.start(program, arguments);
        p.waitForFinished(60000);
        for (const QString &line : QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && !line.contains(QLatin1String("ICC support is not available")))
                said << program + QLatin1String(": ") + line;
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            said << program + QLatin1String(" failed");
    };
    run(QStringLiteral("pdftotext"), {file, QStringLiteral("/dev/null")});
    run(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("txt"),
                                   QStringLiteral("-o"), QStringLiteral("/dev/null"), file});
    return said.join(QLatin1Char('\n'));
}

// The text of every page, trimmed, one entry a page.
inline QStringList pageTexts(const QString &file)
{
    QPdfDocument doc;
    doc.load(file);
    QStringList pages;
    for (int i = 0; i < doc.pageCount(); ++i)
        pages << doc.getAllText(i).text().trimmed();
    return pages;
}

struct Word {
    QString text;
    QRectF box;  // points, from the top-left corner of the page
    int page = 0;
};

// Every word with its box, as poppler measures it.
inline std::vector<Word> pageWords(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<Word> words;
    int page = -1;
    static const QRegularExpression wordRe(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto m = wordRe.match(line);
        if (m.hasMatch())
            words.push_back({m.captured(5),
                             QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                             page});
    }
    return words;
}

// The names of the fonts the document embeds (subset tags removed), as pdffonts lists them.
inline QStringList embeddedFonts(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {file});
    p.waitForFinished(60000);
    QStringList names;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (int i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty())
            continue;
        if (name.size() > 7 && name[6] == QLatin1Char('+'))
            name = name.mid(7);
        names << name;
    }
    names.sort();
    return names;
}

// A page rendered on white at 72 pixels per inch (one pixel a point).
inline QImage renderPage(const QString &file, int page)
{
    QPdfDocument doc;
    doc.load(file);
    const QImage rendered = doc.render(page, doc.pagePointSize(page).toSize());
    QImage image(rendered.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, rendered);
    return image;
}

} // namespace quintora::test
