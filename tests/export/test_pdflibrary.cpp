#include "export/pdflibrary.h"

#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quintora;

namespace {

struct Recorder : PdfLibrary {
    QStringList messages;
    int Error(int, const QString &message, int kind) override
    {
        messages << QStringLiteral("%1 %2").arg(kind, 0, 16).arg(message);
        return 0;
    }
};

QString qpdfCheck(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    p.waitForFinished(60000);
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

QString pageText(const QString &file, int page)
{
    QPdfDocument doc;
    doc.load(file);
    return doc.getAllText(page).text();
}

} // namespace

TEST(PdfLibrary, WritesTextThatReadsBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    Recorder pdf;
    ASSERT_TRUE(pdf.CreateNewPDF(file));
    pdf.SetDocInfo(PdfLibrary::InfoProducer, QStringLiteral("Velmora Software"));
    pdf.SetPageWidth(612);
    pdf.SetPageHeight(792);
    pdf.SetPageCoords(1);
    for (int page = 0; page < 3; ++page) {
        pdf.Append();
        pdf.SetFillColor(PdfLibrary::RGB(255, 0, 0));
        ASSERT_GE(pdf.SetFontEx(QStringLiteral("DejaVuSans"), 0, 12, true, 2), 0);
        const QString text = QStringLiteral("No. %1").arg(page + 1, 7, 10, QLatin1Char('0'));
        const double w = pdf.GetTextWidth(text) + 1;
        pdf.SetTextRect(200, 100 - 12, w, pdf.GetPageHeight());
        pdf.WriteFText(0, text);
        pdf.EndPage();
    }
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
    EXPECT_EQ(qpdfCheck(file), QString());
    EXPECT_EQ(pageText(file, 1).trimmed(), QStringLiteral("No. 0000002"));
}
