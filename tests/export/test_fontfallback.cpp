// Characters the chosen font lacks: the PDF sets them in the font that has them (read back:
// the text, the glyphs, the fonts named), the page renderer draws the same runs in the same
// fonts, and a character no installed font has refuses the export before anything is written.
#include "export/exportrun.h"
#include "export/pdflibrary.h"
#include "exportreadback.h"
#include "job/fontfallback.h"
#include "job/fontlist.h"
#include "job/pagepainter.h"
#include "job/pagescene.h"
#include "job/pageview.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"
#include "vardata/csvreader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <unistd.h>

using namespace quintora;
using namespace quintora::test;

namespace {

// The fixture font without digits (tests/fixtures/fonts, see make_nodigits_font.py) joins the
// installed fonts through a fontconfig configuration of this executable's own, set before
// anything asks fontconfig.
const std::string fixtureConfig = [] {
    const std::string path = "/tmp/quintora-test-fonts-" + std::to_string(getpid()) + ".conf";
    std::ofstream conf(path);
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n<dir>"
         << QUINTORA_FIXTURES << "/fonts</dir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", path.c_str(), 1);
    std::atexit([] { std::remove(("/tmp/quintora-test-fonts-" + std::to_string(getpid()) + ".conf").c_str()); });
    return path;
}();

const InstalledFont &requireFont(const char *postscriptName, const char *package)
{
    static const InstalledFont none;
    const InstalledFont *f = fontByPostscriptName(QString::fromLatin1(postscriptName));
    if (!f)
        ADD_FAILURE() << "The font " << postscriptName << " is missing: install the package " << package
                      << " (scripts/packages.txt).";
    return f ? *f : none;
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every glyph id the page content streams show (Identity-H: four hex digits a glyph).
std::vector<uint32_t> shownGlyphs(const QString &file)
{
    const QString plain = file + QStringLiteral(".qdf");
    QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--stream-data=uncompress"), file, plain});
    QFile f(plain);
    f.open(QIODevice::ReadOnly);
    const QString content = QString::fromLatin1(f.readAll());
    std::vector<uint32_t> glyphs;
    static const QRegularExpression shown(QStringLiteral("(<[0-9A-Fa-f]*>Tj|\\[[^\\]]*\\]TJ)"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]*)>"));
    for (auto m = shown.globalMatch(content); m.hasNext();) {
        const QString op = m.next().captured(1);
        for (auto h = hex.globalMatch(op); h.hasNext();) {
            const QString digits = h.next().captured(1);
            for (qsizetype i = 0; i + 4 <= digits.size(); i += 4)
                glyphs.push_back(digits.mid(i, 4).toUInt(nullptr, 16));
        }
    }
    return glyphs;
}

// The PostScript names of the fonts a text takes when set in font: its own and its fallbacks.
QStringList expectedFonts(const InstalledFont &font, const QString &text)
{
    std::set<QString> names;
    for (const FontRun &r : fontRuns(font, text))
        names.insert(r.font ? r.font->postscriptName : font.postscriptName);
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

// The test page and where its text stands: left-aligned text starts near the left edge, the
// others are anchored in the middle.
constexpr double kPageWidth = 700, kPageHeight = 300;
QPointF anchorFor(int align)
{
    return QPointF(align == 0 ? 20 : 350, 150);
}

QString writeOne(const QTemporaryDir &dir, const QString &name, const QString &font, const QString &text,
                 double angle = 0, int align = PdfLibrary::AlignLeft)
{
    const QString file = dir.filePath(name + QStringLiteral(".pdf"));
    PdfLibrary pdf;
    QStringList messages;
    pdf.onError = [&messages](int, const QString &m, int) {
        messages << m;
        return 0;
    };
    pdf.CreateNewPDF(file);
    pdf.SetPageWidth(kPageWidth);
    pdf.SetPageHeight(kPageHeight);
    pdf.SetPageCoords(1);
    pdf.Append();
    pdf.SetFontEx(font, 0, 24);
    const double w = pdf.GetTextWidth(text);
    const QPointF at = anchorFor(align);
    if (angle == 0) {
        pdf.SetTextRect(at.x() - (align == 1 ? w / 2 : align == 2 ? w : 0), at.y() - 24, w + 1, kPageHeight);
        pdf.WriteFText(align, text);
    } else {
        pdf.WriteAngleText(text, angle, at.x(), at.y(), align == 1 ? -w / 2 : align == 2 ? -w : 0);
    }
    EXPECT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    return file;
}

const QStringList kTexts = {
    QStringLiteral("Anna Müller, Øre & Ça 1984"),
    QStringLiteral("Αθήνα 2024"),
    QStringLiteral("Москва 77"),
    QStringLiteral("李 小龍"),
    QStringLiteral("No. \u674e-42"),
    QStringLiteral("Ticket \U0001F600 7"),
    QStringLiteral("PUA \uE000 3"),
};

} // namespace

TEST(FontFallback, EveryTextInEveryFontReadsBackWithItsOwnGlyphs)
{
    const InstalledFont &cjk = requireFont("DroidSansFallback", "fonts-droid-fallback");
    (void)cjk;
    struct FontCase {
        const char *postscriptName;
        const char *package;
    } fonts[] = {
        {"DejaVuSans", "fonts-dejavu-core"},
        {"DejaVuSerif", "fonts-dejavu-core"},
        {"DejaVuSansMono", "fonts-dejavu-core"},
        {"ZzQuintoraNoDigits", "(the fixture tests/fixtures/fonts/ZzQuintoraNoDigits.ttf)"},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const FontCase &fc : fonts) {
        const InstalledFont &font = requireFont(fc.postscriptName, fc.package);
        if (font.file.isEmpty())
            continue;
        for (const QString &text : kTexts) {
            const std::string label = std::string(fc.postscriptName) + " / " + text.toStdString();
            if (const auto missing = firstUnprintableCharacter(text)) {
                // Nothing installed has it: the export refuses (below); only the emoji and the
                // private-use character may land here, never a script a package provides.
                EXPECT_TRUE(*missing == 0x1F600 || *missing == 0xE000) << label;
                continue;
            }
            const QString file = writeOne(dir, QStringLiteral("t%1").arg(n++), font.postscriptName, text);
            EXPECT_EQ(readerComplaints(file), QString()) << label;
            EXPECT_EQ(run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).trimmed(), text) << label;
            const std::vector<uint32_t> glyphs = shownGlyphs(file);
            EXPECT_FALSE(glyphs.empty()) << label;
            for (uint32_t g : glyphs)
                EXPECT_NE(g, 0u) << label << ": a .notdef glyph is drawn";
            EXPECT_EQ(embeddedFonts(file), expectedFonts(font, text)) << label;
        }
    }
    // The choices the table relies on: CJK comes from the CJK font, digits of the font without
    // them from a font that has them.
    const InstalledFont &sans = requireFont("DejaVuSans", "fonts-dejavu-core");
    const InstalledFont *li = fontForCharacter(sans, U'\u674e');
    ASSERT_NE(li, nullptr);
    EXPECT_TRUE(fontHasCharacter(*li, U'\u674e'));
    EXPECT_FALSE(fontHasCharacter(sans, U'\u674e'));
    const InstalledFont &noDigits = requireFont("ZzQuintoraNoDigits", "the fixture");
    if (!noDigits.file.isEmpty()) {
        EXPECT_FALSE(fontHasCharacter(noDigits, U'7'));
        const InstalledFont *seven = fontForCharacter(noDigits, U'7');
        ASSERT_NE(seven, nullptr);
        EXPECT_NE(seven->postscriptName, noDigits.postscriptName);
    }
}

TEST(FontFallback, RunsSplitOnlyWhereTheFontLacksCharacters)
{
    const InstalledFont &sans = requireFont("DejaVuSans", "fonts-dejavu-core");
    const InstalledFont *cjk = fontForCharacter(sans, U'\u5c0f');
    ASSERT_NE(cjk, nullptr);
    EXPECT_EQ(fontRuns(sans, u"Anna Müller"), (std::vector<FontRun>{{0, 11, nullptr}}));
    EXPECT_TRUE(fontRuns(sans, u"").empty());
    // "李 小龍": the space stays in the text's font, each CJK run in the font that has it.
    EXPECT_EQ(fontRuns(sans, u"李 小龍"), (std::vector<FontRun>{{0, 1, cjk}, {1, 1, nullptr}, {2, 2, cjk}}));
    // A character beyond the basic plane is one run of two UTF-16 units; one no font has stays
    // in the text's font.
    const auto emoji = fontRuns(sans, u"a\U0001F600b");
    if (fontHasCharacter(sans, 0x1F600) || !printableCharacter(0x1F600))
        EXPECT_EQ(emoji, (std::vector<FontRun>{{0, 4, nullptr}}));
    else
        EXPECT_EQ(emoji, (std::vector<FontRun>{{0, 1, nullptr}, {1, 2, fontForCharacter(sans, 0x1F600)}, {3, 1, nullptr}}));
    EXPECT_EQ(characterLabel(0x674E), QStringLiteral("U+674E \u201c\u674e\u201d"));
    EXPECT_EQ(characterLabel(0x1F600), QStringLiteral("U+1F600 \u201c\U0001F600\u201d"));
}

TEST(FontFallback, MixedTextPlacedByItsWholeWidthAtEveryAngle)
{
    // Centred and right-aligned text ends where the whole line's width says, however many fonts
    // set it: poppler's box of the words lies around the anchor.
    QTemporaryDir dir;
    const QString text = QStringLiteral("AB \u674e\u5c0f CD");
    for (int align : {1, 2}) {
        const QString file = writeOne(dir, QStringLiteral("align%1").arg(align), QStringLiteral("DejaVuSans"), text, 0, align);
        const std::vector<Word> words = pageWords(file);
        ASSERT_EQ(words.size(), 3u);
        const double left = words.front().box.left(), right = words.back().box.right();
        if (align == 1)
            EXPECT_NEAR((left + right) / 2, anchorFor(align).x(), 1.5);
        else
            EXPECT_NEAR(right, anchorFor(align).x(), 1.5);
    }
    // Turned a quarter: the text runs upwards from the anchor (right-aligned: ends there).
    const QString turned = writeOne(dir, QStringLiteral("turned"), QStringLiteral("DejaVuSans"), text, 90, 2);
    EXPECT_EQ(run(QStringLiteral("pdftotext"), {turned, QStringLiteral("-")}).simplified().remove(QLatin1Char(' ')),
              QString(text).remove(QLatin1Char(' ')));
}

TEST(FontFallback, VariableDataExportsTheSameBytesOnEveryThreadCount)
{
    QTemporaryDir dir;
    ExportSnapshot s;
    s.pageWidth = 300;
    s.pageHeight = 200;
    s.job.options.start = 1;
    s.job.options.end = 400;
    s.job.options.type = NumberType::VariableData;
    QStringList entries{QString()};
    for (int i = 1; i <= 400; ++i)
        entries << (i % 2 ? QStringLiteral("Anna Müller %1").arg(i) : QStringLiteral("李 小龍 %1").arg(i));
    s.job.variableData.imported = true;
    s.job.variableData.entries = VariableDataTable::fromStrings(entries);
    s.job.variableData.count = int(entries.size());
    s.job.positions[0].left = 40;
    s.job.positions[0].top = 60;
    s.job.positions[1].left = 150;
    s.job.positions[1].top = 150;
    s.job.positions[1].angle = 30;
    ExportTextStyle style;
    style.unitScale = 1;
    style.mainSize = 18;
    style.mainFont = QStringLiteral("DejaVuSerif");
    s.alignment = 1;
    placePositions(s, style);
    EXPECT_EQ(unprintableTextMessage(s), std::nullopt);
    QByteArray bytes[2];
    int i = 0;
    for (int threads : {1, 8}) {
        const QString file = dir.filePath(QStringLiteral("vd%1.pdf").arg(threads));
        PdfLibrary pdf;
        ASSERT_EQ(writeNumberedPdf(pdf, s, ExportKind::Up, file, {}, threads), ExportOutcome::Written);
        EXPECT_EQ(readerComplaints(file), QString());
        bytes[i++] = bytesWithoutId(file);
        if (threads == 8) {
            const QStringList pages = pageTexts(file);
            ASSERT_EQ(pages.size(), 400);
            EXPECT_TRUE(pages[0].contains(QStringLiteral("Anna Müller 1"))) << pages[0].toStdString();
            EXPECT_TRUE(pages[399].contains(QStringLiteral("李 小龍 400"))) << pages[399].toStdString();
            for (uint32_t g : shownGlyphs(file))
                ASSERT_NE(g, 0u);
            EXPECT_EQ(embeddedFonts(file).size(), 2);
        }
    }
    EXPECT_TRUE(bytes[0] == bytes[1]);
}

TEST(FontFallback, CharacterNoFontHasRefusesTheExportNamingItsSource)
{
    if (printableCharacter(0xE000))
        GTEST_SKIP() << "an installed font has U+E000";
    ExportSnapshot s;
    s.job.options.prefixOn = true;
    s.job.options.prefix = QStringLiteral("A\uE000");
    EXPECT_EQ(unprintableTextMessage(s),
              QStringLiteral("The character U+E000 \u201c\uE000\u201d in the prefix cannot be printed: no font installed on "
                             "this computer has it. Change the text or install a font that has this character."));
    s.job.options.prefix = QStringLiteral("A");
    s.job.options.suffixOn = true;
    s.job.options.suffix = QStringLiteral("\uE000");
    EXPECT_TRUE(unprintableTextMessage(s)->contains(QStringLiteral("in the suffix")));
    s.job.options.suffixOn = false;  // a switched-off suffix does not print
    EXPECT_EQ(unprintableTextMessage(s), std::nullopt);
    s.job.options.type = NumberType::VariableData;
    s.job.variableData.imported = true;
    s.job.variableData.entries =
        VariableDataTable::fromStrings({QString(), QStringLiteral("Anna"), QStringLiteral("李 小龍"), QStringLiteral("x\uE000")});
    s.job.variableData.count = 4;
    EXPECT_TRUE(unprintableTextMessage(s)->contains(QStringLiteral("U+E000 \u201c\uE000\u201d in data entry 3")));
    s.job.variableData.count = 3;  // entries beyond those in use are not printed
    EXPECT_EQ(unprintableTextMessage(s), std::nullopt);
}

// The page renderer draws a mixed text in the fonts the PDF uses: the preview's picture and
// mutool's rendering of the exported page agree in the text's area.
TEST(FontFallback, PageRendererAgreesWithThePdf)
{
    QTemporaryDir dir;
    const double scale = 4;  // pixels a point
    struct Case {
        const char *label;
        QString family;
        QString postscriptName;
        QString text;
        double angle;
    } cases[] = {
        {"cjk", QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVuSans"), QStringLiteral("李 小龍 Müller"), 0},
        {"turned", QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVuSerif"), QStringLiteral("Nº 李小龍 5"), 20},
        {"nodigits", QStringLiteral("Zz Quintora No Digits"), QStringLiteral("ZzQuintoraNoDigits"), QStringLiteral("No. 2024"), 0},
    };
    for (const Case &c : cases) {
        const QString file = writeOne(dir, QString::fromLatin1(c.label), c.postscriptName, c.text, c.angle);
        const QString png = dir.filePath(QString::fromLatin1(c.label) + QStringLiteral("-pdf.png"));
        QProcess::execute(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                                                     QString::number(72 * scale), QStringLiteral("-o"), png, file});
        QImage pdfImage(png);
        ASSERT_FALSE(pdfImage.isNull()) << c.label;
        pdfImage = pdfImage.convertToFormat(QImage::Format_RGB32);

        PageScene scene;
        scene.pageSize = QSizeF(kPageWidth, kPageHeight);
        SceneText t;
        t.text = c.text;
        t.family = c.family;
        t.size = 24;
        t.anchor = anchorFor(0);
        t.angle = c.angle;
        scene.items.emplace_back(t);
        PageView view;
        view.pageSize = scene.pageSize;
        view.pixelsPerPoint = scale;
        view.pageWidthPx = float(kPageWidth * scale);
        view.pageHeightPx = float(kPageHeight * scale);
        view.unitPoints = 72;
        QImage drawn(pdfImage.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            PageAppearance a;
            a.canvasChrome = false;
            paintPage(p, view, scene, a);
        }
        drawn.save(dir.filePath(QString::fromLatin1(c.label) + QStringLiteral("-preview.png")));
        if (qEnvironmentVariableIsSet("QUINTORA_KEEP_FALLBACK_PNGS")) {
            drawn.save(qEnvironmentVariable("QUINTORA_KEEP_FALLBACK_PNGS") + QLatin1Char('/') + QString::fromLatin1(c.label) + QStringLiteral("-preview.png"));
            pdfImage.save(qEnvironmentVariable("QUINTORA_KEEP_FALLBACK_PNGS") + QLatin1Char('/') + QString::fromLatin1(c.label) + QStringLiteral("-pdf.png"));
        }
        // Ink: pixels darker than mid grey. Both pictures ink nearly the same pixels, and hardly
        // any pixel is ink in one and white in the other.
        int inkPdf = 0, inkDrawn = 0, apart = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const int a = qGray(pdfImage.pixel(x, y)), b = qGray(drawn.pixel(x, y));
                inkPdf += a < 128;
                inkDrawn += b < 128;
                apart += (a < 128) != (b < 128) && std::abs(a - b) > 160;
            }
        EXPECT_GT(inkPdf, 2000) << c.label;
        EXPECT_NEAR(double(inkDrawn) / inkPdf, 1.0, 0.08) << c.label;
        EXPECT_LT(double(apart) / inkPdf, 0.05) << c.label;
    }
}

// The file of the report: names in two scripts, printed in DejaVu Sans.
TEST(FontFallback, CsvOfNamesInTwoScriptsPrintsEveryCharacter)
{
    const CsvReadResult csv = readVariableDataBytes(",Anna Müller\n,李 小龍\n", QStringLiteral("names.csv"));
    ASSERT_TRUE(csv.table) << csv.message.toStdString();
    ExportSnapshot s;
    s.job.options.start = 1;
    s.job.options.end = 2;
    s.job.options.prefixOn = false;
    s.job.options.type = NumberType::VariableData;
    s.job.variableData.imported = true;
    s.job.variableData.entries = csv.table;
    s.job.variableData.count = int(csv.table->size());
    s.job.positions[0].left = 72;
    s.job.positions[0].top = 72;
    ExportTextStyle style;
    style.unitScale = 1;
    style.mainSize = 24;
    style.mainFont = QStringLiteral("DejaVuSans");
    placePositions(s, style);
    ASSERT_EQ(unprintableTextMessage(s), std::nullopt);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.pdf"));
    PdfLibrary pdf;
    ASSERT_EQ(writeNumberedPdf(pdf, s, ExportKind::Up, file, {}, 1), ExportOutcome::Written);
    const QStringList pages = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages[0].trimmed(), QStringLiteral("Anna Müller"));
    EXPECT_EQ(pages[1].trimmed(), QStringLiteral("李 小龍"));
    for (uint32_t g : shownGlyphs(file))
        EXPECT_NE(g, 0u);
    // The page shows it: the CJK glyphs are ink on the page.
    const QImage page = renderPage(file, 1);
    int ink = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 72; x < 160; ++x)
            ink += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(ink, 100);
}

// The export window refuses such a text before it asks where to save.
TEST(FontFallback, ExportWindowRefusesBeforeTheSaveDialog)
{
    if (printableCharacter(0xE000))
        GTEST_SKIP() << "an installed font has U+E000";
    numbering *w = numbering::instance();
    const bool askedBefore = prefwindow::instance()->specifynamecheck->isChecked();
    prefwindow::instance()->specifynamecheck->setChecked(true);
    w->start->setText("1");
    w->endingpoint->setText("3");
    w->copies->setText("1");
    w->incrementnumber->setText("1");
    w->numtype->setCurrentIndex(0);
    w->CheckBoxpreface->setChecked(true);
    const QString before = w->prefacefield->text();
    w->prefacefield->setText(QStringLiteral("Nr.\uE000 "));
    ScriptedDialogs script;
    w->pdfexportupmethod();
    w->pdf_sample();
    const QString refusal = QStringLiteral("The character U+E000 \u201c\uE000\u201d in the prefix cannot be printed: no "
                                           "font installed on this computer has it. Change the text or install a font "
                                           "that has this character.");
    EXPECT_EQ(script.messageTexts(), QStringList({refusal, refusal}));
    EXPECT_TRUE(script.files.empty());
    w->prefacefield->setText(before);
    prefwindow::instance()->specifynamecheck->setChecked(askedBefore);
}
