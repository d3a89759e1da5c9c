// Each example job, loaded in inches over a job with leading zeros off, exported through the
// main window's PDF export and read back. With QUINTORA_TEST_OUTPUT naming a folder, the first
// variant of each example is left there as example1.pdf to example8.pdf.

#include "../export/exportreadback.h"
#include "app/app.h"
#include "help/helpwindowprime.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quintora::test;

namespace {

class HelpExamples : public ::testing::Test {
protected:
    void SetUp() override
    {
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir().mkpath(documents);
        prefwindow *prefs = prefwindow::instance();
        prefs->autosaveradial->setChecked(true);
        prefs->savewhere->setCurrentIndex(0);
        prefs->timestampcheck->setChecked(false);
        prefs->launchpdfcheck->setChecked(false);
        dialogs.clear();
        w = numbering::instance();
        w->newscale->setCurrentIndex(0);
        w->zerobox->setChecked(false);
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->scalenumber = 72;
        w->masterdpi = 300;
        w->sizePopupMenu->setCurrentIndex(0);
        if (w->fontpopup->findText(QStringLiteral("DejaVuSans")) < 0)
            w->fontpopup->addItem(QStringLiteral("DejaVuSans"));
        w->fontpopup->setCurrentIndex(w->fontpopup->findText(QStringLiteral("DejaVuSans")));
        w->textcolor = QColor(0, 0, 0);
        App::instance()->openUrl = [](const QUrl &) {};
    }
    void TearDown() override
    {
        delete helpwindowprime::existing();
        delete numbering::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void load(int example)
    {
        helpwindowprime::showTopic(26 + example);
        if (App::instance()->documentchange != 0)
            dialogs.answerQuestion(quintora::Answer::Alternate);   // the job before is not kept
        helpwindowprime::existing()->PushButton[size_t(example - 1)]->click();
    }
    // Exports the job, checks its structure and keeps the first variant where asked.
    QString exportJob(int example, bool keep)
    {
        const QString file = QDir(documents).filePath(QStringLiteral("Quintora_PDF.pdf"));
        QFile::remove(file);
        dialogs.answerFile(file);   // where the preferences ask for the file's place
        w->pdfexportupmethod();
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(qpdfProblems(file), QString());
        const QString out = qEnvironmentVariable("QUINTORA_TEST_OUTPUT");
        if (keep && !out.isEmpty()) {
            const QString target = QDir(out).filePath(QStringLiteral("example%1.pdf").arg(example));
            QFile::remove(target);
            QFile::copy(file, target);
        }
        return file;
    }
    static QStringList words(const QString &pageText) { return pageText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts); }
    // The text of every page as poppler reads it.
    static QStringList popplerTexts(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        p.waitForFinished(120000);
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    // The page texts of an export without the words of the example's form under them (its pages
    // repeat through the run): what the job printed.
    QStringList printedTexts(const QString &file) const
    {
        QStringList pages = popplerTexts(file);
        const QStringList form = popplerTexts(w->pdfpath);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QStringList left = words(pages[p]);
            if (!form.isEmpty())
                for (const QString &word : words(form[p % form.size()]))
                    left.removeOne(word);
            pages[p] = left.join(QLatin1Char(' '));
        }
        return pages;
    }
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    numbering *w = nullptr;
    QString documents;
    ScriptedDialogs dialogs;
};

// A number as the examples print it: with a new job's leading zeros, three digits unless the
// example chooses more.
QString n(int value, int digits = 3) { return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')); }

// The first word box on `page` that reads `text`.
const Word *findWord(const std::vector<Word> &all, int page, const QString &text)
{
    for (const Word &word : all)
        if (word.page == page && word.text == text)
            return &word;
    return nullptr;
}

} // namespace

TEST_F(HelpExamples, OneUpFormTwoUpReceiptAndSixUp)
{
    load(1);
    QString file = exportJob(1, true);
    QStringList pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 1000);
    for (int p : {1, 2, 500, 1000})
        EXPECT_EQ(words(pages[p - 1]), QStringList({"No.", n(p)})) << p;
    std::vector<Word> boxes = pageWords(file);
    const Word *no = findWord(boxes, 0, "No.");
    ASSERT_TRUE(no);
    EXPECT_NEAR(no->box.left(), 6.75 * 72, 1.5);
    EXPECT_LT(no->box.top(), 0.85 * 72);
    EXPECT_GT(no->box.bottom(), 0.85 * 72 - 2);

    load(2);
    file = exportJob(2, true);
    pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 250);
    boxes = pageWords(file);
    for (int p : {1, 137, 250}) {
        EXPECT_EQ(sorted(words(pages[p - 1])), sorted({"No.", n(p), "No.", n(p + 250)})) << p;
        const Word *upper = findWord(boxes, p - 1, n(p));
        const Word *lower = findWord(boxes, p - 1, n(p + 250));
        ASSERT_TRUE(upper && lower);
        EXPECT_NEAR(upper->box.bottom(), 1.00 * 72, 8);
        EXPECT_NEAR(lower->box.bottom(), 6.35 * 72, 8);
    }

    load(3);
    file = exportJob(3, true);
    pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 250);
    for (int p : {1, 250}) {
        QStringList expected;
        for (int k = 0; k < 6; ++k)
            expected << n(p + 250 * k) << n(p + 250 * k);
        EXPECT_EQ(sorted(words(pages[p - 1])), sorted(expected)) << p;
    }
}

TEST_F(HelpExamples, ThreePartFormAndRotatedStubs)
{
    // Landscape Letter set before: the button keeps the page as it is.
    w->QX_PageWidth = 792;
    w->QX_PageHeight = 612;
    load(4);
    QString file = exportJob(4, true);
    QStringList pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 3000);
    for (int k : {1, 2, 1000})
        for (int p = 3 * k - 2; p <= 3 * k; ++p)
            EXPECT_EQ(words(pages[p - 1]), QStringList({"No.", n(k)})) << p;

    w->QX_PageWidth = 612;
    w->QX_PageHeight = 792;
    load(5);
    file = exportJob(5, true);
    pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 250);
    const std::vector<Word> boxes = pageWords(file);
    for (int p : {1, 250}) {
        QStringList expected;
        for (int k = 0; k < 4; ++k)
            expected << "No." << n(p + 250 * k) << "No." << n(p + 250 * k);
        EXPECT_EQ(sorted(words(pages[p - 1])), sorted(expected)) << p;
    }
    // The stub numbers run down the page: their boxes stand taller than wide, left of 2 inches.
    int turned = 0;
    for (const Word &word : boxes)
        if (word.page == 0 && word.box.height() > word.box.width() && word.box.left() < 2 * 72)
            ++turned;
    EXPECT_GE(turned, 4);
}

TEST_F(HelpExamples, VariableDataMultiPageBackgroundAndCheques)
{
    load(6);
    QString file = exportJob(6, true);
    QStringList pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 100);
    EXPECT_EQ(pages[0].count(QStringLiteral("No Variable Data Available")), 10);
    QStringList entries{QString()};
    for (int k = 1; k <= 1000; ++k)
        entries << QStringLiteral("Entry %1").arg(k);
    w->variabledata = quintora::VariableDataTable::fromStrings(entries);
    w->varfieldcount = int(w->variabledata->size());
    w->importdatabutton->setText(QStringLiteral("Clear Variable Data"));   // the button of a loaded list
    file = exportJob(6, false);
    pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 100);
    for (int p : {1, 55, 100}) {
        QStringList expected;
        for (int k = 0; k < 10; ++k)
            expected << "Entry" << QString::number(p + 100 * k);
        EXPECT_EQ(sorted(words(pages[p - 1])), sorted(expected)) << p;
    }

    // Example 7 on its five-page form.
    delete numbering::existing();
    SetUp();
    // Example 7 brings its five-page form, repeated through the run.
    load(7);
    file = exportJob(7, true);
    pages = printedTexts(file);
    const QStringList onForm = popplerTexts(file);
    ASSERT_EQ(pages.size(), 100);
    for (int p : {1, 5, 6, 99, 100}) {
        EXPECT_TRUE(words(pages[p - 1]).contains(n(p))) << p;
        EXPECT_TRUE(onForm[p - 1].contains(QStringLiteral("CHAPTER %1").arg((p - 1) % 5 + 1))) << p;
    }

    // Example 8 with a MICR family and an empty suffix.
    delete numbering::existing();
    SetUp();
    w->suffixfield->setText(QString());
    if (w->micrfontlist->findText(QStringLiteral("DejaVu Sans Mono")) < 0)
        w->micrfontlist->addItem(QStringLiteral("DejaVu Sans Mono"));
    w->micrfontlist->setCurrentIndex(w->micrfontlist->findText(QStringLiteral("DejaVu Sans Mono")));
    ASSERT_EQ(w->micrfont, "DejaVu Sans Mono");
    load(8);
    file = exportJob(8, true);
    pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 1000);
    const QString micr = QStringLiteral("A123456789A 000123456789C ");
    for (int p : {1, 1000}) {
        const QString text = pages[p - 1];
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(text.contains(micr + n(p + 1000 * k, 4))) << p;
            // Once after the MICR line, once alone as the cheque number.
            EXPECT_EQ(words(text).count(n(p + 1000 * k, 4)), 2) << p;
        }
    }
    EXPECT_TRUE(embeddedFonts(file).join(' ').contains(QStringLiteral("DejaVuSansMono"))) << embeddedFonts(file).join(' ').toStdString();

    // With leading zeros off, the first sheet reads 1, 1001 and 2001.
    w->zerobox->setChecked(false);
    file = exportJob(8, false);
    pages = printedTexts(file);
    ASSERT_EQ(pages.size(), 1000);
    EXPECT_TRUE(pages[0].contains(micr + "1 "));
    EXPECT_TRUE(words(pages[0]).contains("1"));
    EXPECT_TRUE(words(pages[0]).contains("1001"));
    EXPECT_TRUE(words(pages[0]).contains("2001"));
}
