#include "export/exportrun.h"

#include "job/textgeometry.h"

#include "export/pdflibrary.h"
#include "export/pdfpipeline.h"
#include "job/fontfallback.h"
#include "job/numbertext.h"
#include "job/pagesetup.h"
#include "job/textstyle.h"
#include "ui/numberformat.h"
#include "ui/picturelimits.h"

#include <QDir>
#include <QImageReader>

#include <cmath>
#include <limits>
#include <map>

namespace quintora {

BackgroundKind backgroundKind(const QString &backgroundPath, const QString &fileName)
{
    if (backgroundPath.isEmpty())
        return BackgroundKind::None;
    const QString extension = fileName.section(QLatin1Char('.'), -1);
    return extension.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 ? BackgroundKind::Pdf
                                                                             : BackgroundKind::Raster;
}

QString positionFont(NumberType type, int row, const QString &fontOverride, bool multipleFonts,
                     const QString &mainFont, const QString &micrFont)
{
    if (type == NumberType::CheckMode)
        return isMicrLineRow(type, row) ? micrFont : mainFont;
    if (multipleFonts && fontOverride.compare(QLatin1String("No"), Qt::CaseInsensitive) != 0)
        return fontOverride;
    return mainFont;
}

void placePositions(ExportSnapshot &snapshot, const ExportTextStyle &style)
{
    const NumberType type = snapshot.job.options.type;
    for (int row = 0; row < PositionCount; ++row) {
        const Position &p = snapshot.job.positions[size_t(row)];
        ExportPosition &out = snapshot.positions[size_t(row)];
        out.x = p.left * style.unitScale;
        out.y = p.top * style.unitScale;
        out.size = p.textSize > 0 ? p.textSize : style.mainSize;
        out.angle = p.angle;
        out.font = positionFont(type, row, p.fontOverride, style.multipleFonts, style.mainFont,
                                style.micrFont);
        out.style = fontstylecode(out.font);
    }
}

std::optional<int> exportPercent(double start, double end, double n)
{
    const double span = std::fabs(end - start);
    if (!(span > 0))
        return std::nullopt;
    // Held in single precision before rounding up, so that 30.000000000000004 reads as 30.
    const float percent = float(std::fabs(n - start) / span * 100.0);
    return int(std::ceil(percent));
}

QString errorLogLine(int kind, const QString &message)
{
    static const std::pair<int, const char *> prefixes[] = {
        {PdfLibrary::KindWarning, "Warning: "},
        {PdfLibrary::KindSyntax, "Syntax error!: "},
        {PdfLibrary::KindValue, "Value error: "},
        {PdfLibrary::KindFont, "TrueType font error!: "},
        {PdfLibrary::KindFile, "File error: "},
        {PdfLibrary::KindFatal, "Fatal error: "},
    };
    for (const auto &[bit, prefix] : prefixes)
        if (kind & bit)
            return QLatin1String(prefix) + message;
    return message;
}

QString exportWrittenLogLine(const QString &path)
{
    return QStringLiteral("Exported PDF: %1").arg(QDir::toNativeSeparators(path));
}

QString exportStoppedLogLine(const QString &path)
{
    return QStringLiteral("Export stopped: nothing was written to %1").arg(QDir::toNativeSeparators(path));
}

QString incrementTooSmallMessage()
{
    return QStringLiteral("Your increment must be equal or greater than one");
}

QString incompatibleFontMessage()
{
    return QStringLiteral("You have chosen an incompatiable font. Choose another font that does not "
                          "begin with a period from the font menu.");
}

QString pictureIssueMessage()
{
    return QStringLiteral("The background picture cannot be placed: it cannot be read, or its resolution "
                          "is not above 0 dpi. Enter the picture's resolution or import the picture again.");
}

QString pictureTooLargeMessage()
{
    return QStringLiteral("The background image is too large to be placed on the pages.");
}

QString leftOutMessage(std::int64_t count, const QString &fileName)
{
    const QString name = QChar(0x201C) + fileName + QChar(0x201D);
    if (count == 1)
        return QStringLiteral("1 position was left out of %1: it lies beyond what a page can hold; the console log "
                              "lists it.").arg(name);
    return QStringLiteral("%1 positions were left out of %2: they lie beyond what a page can hold; the console log "
                          "lists them.").arg(groupedCount(count), name);
}

QString noPagesMessage()
{
    return QStringLiteral("There are no pages to export.");
}

std::optional<QString> unprintableTextMessage(const ExportSnapshot &snapshot)
{
    auto message = [](char32_t c, const QString &where) {
        return QStringLiteral("The character %1 %2 cannot be printed: no font installed on this computer has it. "
                              "Change the text or install a font that has this character.")
            .arg(characterLabel(c), where);
    };
    // Each source once: the prefix and suffix the run prints, and every data entry in use.
    const JobSnapshot &job = snapshot.job;
    const NumberTextRun run = beginNumberText(job, NumberTextUser::Export);
    const bool check = job.options.type == NumberType::CheckMode;
    if (auto c = firstUnprintableCharacter(check ? run.rawPrefix : run.prefix))
        return message(*c, QStringLiteral("in the prefix"));
    if (auto c = firstUnprintableCharacter(check ? run.rawSuffix : run.suffix))
        return message(*c, QStringLiteral("in the suffix"));
    const VariableData &data = job.variableData;
    if (job.options.type == NumberType::VariableData && data.imported && data.entries) {
        const qsizetype count = std::min<qsizetype>(data.count, data.entries->size());
        for (qsizetype i = 0; i < count; ++i)
            if (auto c = firstUnprintableCharacter(data.entries->entryUtf8(i)))
                return message(*c, QStringLiteral("in data entry %1").arg(i));
    }
    return std::nullopt;
}

bool printedNumbersFit(const ExportSnapshot &snapshot)
{
    for (int row = 0; row < PositionCount; ++row)
        if (snapshot.positions[size_t(row)].printed() && !addFits(snapshot.job.options, snapshot.job.positions[size_t(row)].add))
            return false;
    return true;
}

std::vector<MissingFont> missingFonts(const ExportSnapshot &snapshot)
{
    std::vector<MissingFont> missing;
    for (int row = 0; row < PositionCount; ++row) {
        const ExportPosition &p = snapshot.positions[size_t(row)];
        if (!installedFontByName(p.font, p.style))
            missing.push_back({row, p.font, p.printed()});
    }
    return missing;
}

QString missingFontMessage(const MissingFont &missing)
{
    return QStringLiteral("The font \u201c%1\u201d of position %2 is not installed on this computer. "
                          "Choose another font for it.")
        .arg(missing.font)
        .arg(missing.row + 1);
}

QString missingFontLogLine(const MissingFont &missing)
{
    return errorLogLine(PdfLibrary::KindFont, QStringLiteral("The font \"%1\" of position %2 is not installed")
                                                  .arg(missing.font)
                                                  .arg(missing.row + 1));
}

double exportPageTotal(const NumberingOptions &options, ExportKind kind)
{
    if (kind == ExportKind::Sample)
        return wholeCopies(options.copies) * (1 + wholeCopies(options.skip));
    NumberingOptions o = options;
    o.direction = kind == ExportKind::Up ? CountDirection::Up : CountDirection::Down;
    return pageCount(o).count;
}

QString backgroundIssueMessage()
{
    return QStringLiteral("The imported background has an issue. Go back to the original PDF and open "
                          "it in a application like Adobe Acrobate Reader or your PDF viewer and re-save "
                          "it. Once done, you can re-import the PDF.");
}

namespace {

// Writes the texts of positions on a page, setting a font only when it changes (the font stays
// active until the page ends).
class TextPlacer {
public:
    TextPlacer(PdfLibrary &pdf, int alignment) : pdf(pdf), alignment(alignment) {}
    void newPage() { activeFont.reset(); }

    // The most characters a text of p may have: a longer one might run beyond what any page can
    // hold. Known from the font alone, before any text is shaped.
    qsizetype fittingChars(const ExportPosition &p)
    {
        select(p);
        return fitting;
    }

    // Writes the text; false when it is left out: too long for any page, or its rectangle refused.
    bool write(const ExportPosition &p, const QString &text)
    {
        select(p);
        if (text.size() > fitting)
            return false;
        const double top = p.y - p.size;
        const double pageHeight = pdf.GetPageHeight();
        if (p.angle == 0) {
            // One point wider than the text, so that it stays on one line.
            const double w = pdf.GetTextWidth(text) + 1;
            const double left = p.x + alignmentShift(alignment, w);
            if (!pdf.SetTextRect(left, top, w, pageHeight))
                return false;
            pdf.WriteFText(alignment, text);
        } else {
            const double w = pdf.GetTextWidth(text);
            const double radius = alignmentShift(alignment, w);
            if (!pdf.SetTextRect(p.x, top, w, pageHeight))
                return false;
            pdf.WriteAngleText(text, p.angle, p.x, p.y, radius, 0);
        }
        return true;
    }

private:
    void select(const ExportPosition &p)
    {
        if (activeFont && activeFont->font == p.font && activeFont->style == p.style && activeFont->size == p.size)
            return;
        pdf.SetFontEx(p.font, p.style, p.size, true, 2);
        activeFont = ActiveFont{p.font, p.style, p.size};
        const double widest = pdf.GetMaxCharWidth();
        fitting = widest > 0 ? qsizetype(std::min(maxTextLinePoints / widest, 1e15))
                             : std::numeric_limits<qsizetype>::max();
    }

    struct ActiveFont {
        QString font;
        int style = 0;
        double size = 0;
    };
    PdfLibrary &pdf;
    const int alignment;
    std::optional<ActiveFont> activeFont;
    qsizetype fitting = std::numeric_limits<qsizetype>::max();
};

bool hasLineEnd(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The pages of one run. The background of every page it appends comes from the next page of a
// PDF background, cycling; templates, boxes and the raster size are asked for once.
class PageWriter {
public:
    PageWriter(PdfLibrary &pdf, const ExportSnapshot &snapshot, const NumberTextRun &run,
               const std::atomic<bool> *stop)
        : pdf(pdf), snap(snapshot), job(snapshot.job), run(run), stop(stop),
          fill(PdfLibrary::RGB(snapshot.textColor.red(), snapshot.textColor.green(),
                               snapshot.textColor.blue())),
          texts(pdf, snapshot.alignment)
    {
    }

    // From here on, pages are finished on threads workers (when there are two or more and
    // the job suits them). Call after the first number, once the fonts are known.
    void startWorkers(int threads, PdfPagePipeline::Start start)
    {
        if (threads < 2 || !parallelSuits())
            return;
        textsOnWorkers = textsNeedNoOrder() && textsAlwaysFit();
        auto prepare = [this](PdfLibrary &replica) {
            replica.CreateNewPDF();
            replica.SetPageWidth(snap.pageWidth);
            replica.SetPageHeight(snap.pageHeight);
            replica.SetPageCoords(1);
            replica.SetFontOrigin(0);
            replica.Append();
            TextPlacer fonts(replica, snap.alignment);
            for (int row : printedRows) {
                const ExportPosition &p = snap.positions[size_t(row)];
                fonts.write(p, QString());
            }
            replica.takePageContent();
        };
        // Texts that depend on nothing drawn in order are made by the workers too.
        auto finish = [this](PdfLibrary &replica, const PdfPagePipeline::Page &page) {
            replica.SetFillColor(fill);
            TextPlacer placer(replica, snap.alignment);
            for (size_t i = 0; i < printedRows.size(); ++i) {
                const int row = printedRows[i];
                if (page.texts.empty())
                    placer.write(snap.positions[size_t(row)], numbertext(job, run, row, page.number, page.ordinal));
                else
                    placer.write(snap.positions[size_t(row)], page.texts[i]);
            }
        };
        pipeline = std::make_unique<PdfPagePipeline>(pdf, threads, prepare, finish, start);
    }

    // Waits for the pages still being made; before the document is closed.
    void finishWorkers()
    {
        if (pipeline)
            pipeline->finish();
    }
    void dropWorkers() { pipeline.reset(); }

    bool open(const QString &path)
    {
        if (snap.background == BackgroundKind::Pdf)
            pdf.OpenImportFile(snap.backgroundFile, 0, QString());
        // A file that cannot be created takes no page: every one would only say so again.
        if (!pdf.CreateNewPDF(path))
            return false;
        if (snap.background == BackgroundKind::Pdf)
            backgroundPages = pdf.GetInPageCount();
        else if (snap.background == BackgroundKind::None)
            backgroundPages = 1;
        pdf.SetDocInfo(PdfLibrary::InfoProducer, QStringLiteral("Velmora Software"));
        pdf.SetDocInfo(PdfLibrary::InfoAuthor, QStringLiteral("Quintora"));
        // A page size no PDF page can have is refused by the layer (which says so) and the
        // default size is kept.
        pdf.SetPageWidth(snap.pageWidth);
        pdf.SetPageHeight(snap.pageHeight);
        pdf.SetPageCoords(1);
        pdf.SetFontOrigin(0);
        checkGeometry();
        for (int row = 0; row < PositionCount; ++row)
            if (printable[size_t(row)])
                printedRows.push_back(row);
        // Text that overflows its rectangle goes on on a new page that carries the background
        // page placed last, over the whole page.
        pdf.onPageBreak = [this](double, double, bool) {
            pdf.EndPage();
            pdf.Append();
            pdf.SetPageCoords(1);
            pdf.PlaceTemplate(lastTemplate, 0, 0, pdf.GetPageWidth(), pdf.GetPageHeight());
            texts.newPage();
            return 0;
        };
        return true;
    }

    void close() { pdf.onPageBreak = nullptr; }

    // One numbered page of number n (ordinal k), then its skipped pages.
    bool numberedPage(double n, double ordinal, double skips)
    {
        pdf.Append();
        pdf.SetFillColor(fill);
        texts.newPage();
        if (!placeBackground())
            return false;
        if (pipeline) {
            PdfPagePipeline::Page &page = pipeline->page();
            page.number = n;
            page.ordinal = ordinal;
            page.texts.clear();
            if (textsOnWorkers) {
                pipeline->endPage();
            } else {
                // Drawn here, in order (random draws stay where they were); a worker writes
                // them, unless one might run onto a new page.
                bool breaks = false;
                for (int row : printedRows) {
                    page.texts.push_back(pageText(row, n, ordinal));
                    breaks = breaks || hasLineEnd(page.texts.back());
                }
                if (breaks) {
                    for (size_t i = 0; i < printedRows.size(); ++i)
                        texts.write(snap.positions[size_t(printedRows[i])], page.texts[i]);
                    pdf.EndPage();
                    pipeline->flush();
                } else {
                    pipeline->endPage();
                }
            }
        } else {
            for (int row : printedRows) {
                const qsizetype bound = numberTextLengthBound(job, run, row, n);
                const ExportPosition &p = snap.positions[size_t(row)];
                if (bound > texts.fittingChars(p) || !texts.write(p, numbertext(job, run, row, n, ordinal)))
                    leaveOut(row, n);
            }
            pdf.EndPage();
        }
        for (double s = 0; s < skips; ++s) {
            // Thousands of skipped pages after one copy still answer a stop.
            if (stop && stop->load(std::memory_order_relaxed)) {
                halted = true;
                return false;
            }
            pdf.Append();
            const bool ok = snap.backgroundOnSkipped ? placeBackground() : (advance(), true);
            if (!ok)
                return false;
            pdf.EndPage();
        }
        return true;
    }

    // Positions left out, each said in the console log: of every page (once) or of one page.
    std::int64_t leftOut = 0;

private:
    // The text of a row that the workers write: empty when it is too long for any page, judged
    // here before it is shaped (or, for a data entry, even decoded).
    QString pageText(int row, double n, double ordinal)
    {
        const ExportPosition &p = snap.positions[size_t(row)];
        const qsizetype fitting = texts.fittingChars(p);
        if (numberTextLengthBound(job, run, row, n) <= fitting) {
            QString text = numbertext(job, run, row, n, ordinal);
            if (text.size() <= fitting)
                return text;
        }
        leaveOut(row, n);
        return QString();
    }

    void leaveOut(int row, double n)
    {
        ++leftOut;
        pdf.Error(0,
                  QStringLiteral("Row %1 is left out of the page of number %2: its text is too long for any page.")
                      .arg(row + 1)
                      .arg(QString::number(n, 'f', 0)),
                  PdfLibrary::KindValue);
    }

    // Positions and a background offset that no page can hold are left out of every page, each
    // said once in the console log.
    void checkGeometry()
    {
        const double w = pdf.GetPageWidth(), h = pdf.GetPageHeight();
        for (int row = 0; row < PositionCount; ++row) {
            const ExportPosition &p = snap.positions[size_t(row)];
            if (!p.printed())
                continue;
            const bool fits = placedTextFits(p.x, p.y, p.size, p.angle, w, h);
            printable[size_t(row)] = fits;
            leftOut += fits ? 0 : 1;
            if (!fits)
                pdf.Error(0,
                          QStringLiteral("Row %1 is left out: its position or text size lies beyond what a "
                                         "page can hold.")
                              .arg(row + 1),
                          PdfLibrary::KindValue);
        }
        backgroundFits = anchorFits(snap.backgroundX, w) && anchorFits(snap.backgroundY, h);
        if (!backgroundFits && snap.background != BackgroundKind::None)
            pdf.Error(0,
                      QStringLiteral("The background is left out: its offset lies beyond what a page can hold."),
                      PdfLibrary::KindValue);
    }

    // The background page counter: 1, 2, ... P, 1, 2, ... over every page appended.
    int advance()
    {
        ++pageCounter;
        if (pageCounter > backgroundPages)
            pageCounter = 1;
        return pageCounter;
    }

    bool placeBackground()
    {
        const int g = advance();
        if (!backgroundFits)
            return true;
        switch (snap.background) {
        case BackgroundKind::None:
            return true;
        case BackgroundKind::Pdf: {
            auto &page = templates[g];
            if (!page.measured) {
                page.measured = true;
                page.handle = pdf.ImportPage(g);
                page.box = pdf.GetInBBox(g, 4);
            }
            if (!page.box)
                return false;
            lastTemplate = page.handle;
            pdf.PlaceTemplate(page.handle, snap.backgroundX, snap.backgroundY,
                              std::trunc(page.box->Right), std::trunc(page.box->Top));
            return true;
        }
        case BackgroundKind::Raster: {
            if (!rasterRead) {
                rasterRead = true;
                if (snap.resolution >= 1 && snap.resolution <= 1e6)
                    pdf.SetResolution(int(snap.resolution));
                int bits = 0;
                bool zip = false;
                rasterOk = pdf.ReadImageFormat(snap.backgroundFile, rasterWidth, rasterHeight, bits, zip)
                    && rasterWidth > 0 && rasterHeight > 0 && snap.resolution > 0;
            }
            if (!rasterOk) {
                pictureFailed = true;
                // A picture replaced since its import by one past the limits is told as such.
                QImageReader reader(snap.backgroundFile);
                const QSize size = preparePictureReader(reader);
                pictureTooLarge = size.isValid() && !pictureSizeFits(size);
                return false;
            }
            pdf.InsertImageEx(snap.backgroundX, snap.backgroundY, rasterWidth / snap.resolution * 72.0,
                              rasterHeight / snap.resolution * 72.0, snap.backgroundFile, 1);
            return true;
        }
        }
        return true;
    }

    struct BackgroundPage {
        bool measured = false;
        int handle = 0;
        std::optional<PdfRect> box;
    };
    // Workers suit a job whose every position can be placed and whose fonts all loaded: nothing
    // they write could then raise a message, and no single line runs onto a new page.
    bool parallelSuits() const
    {
        if (pdf.fontFiles().isEmpty())
            return false;
        for (int row : printedRows) {
            const ExportPosition &p = snap.positions[size_t(row)];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.angle) || !std::isfinite(p.size)
                || !(p.size > 0) || p.size * 2 >= snap.pageHeight)
                return false;
        }
        return true;
    }

    // Whether no text a worker makes for itself can be too long for a page: its prefix, suffix
    // and the longest number are within what each printed row's font allows.
    bool textsAlwaysFit()
    {
        const qsizetype frame =
            std::max(run.prefix.size() + run.suffix.size(), run.rawPrefix.size() + run.rawSuffix.size());
        // A number takes at most its mask and the 20 digits and sign of a 64-bit whole number.
        for (int row : printedRows)
            if (frame + run.mask.size() + 32 > texts.fittingChars(snap.positions[size_t(row)]))
                return false;
        return true;
    }

    // The types whose texts follow from the number and its ordinal alone, framed by a prefix
    // and suffix without line ends: no text of theirs can run onto a new page.
    bool textsNeedNoOrder() const
    {
        switch (job.options.type) {
        case NumberType::Standard:
        case NumberType::CheckMode:
        case NumberType::Shuffle:
        case NumberType::UpperLetters:
        case NumberType::LowerLetters:
            return !hasLineEnd(run.prefix) && !hasLineEnd(run.suffix) && !hasLineEnd(run.rawPrefix)
                && !hasLineEnd(run.rawSuffix);
        case NumberType::Random:
        case NumberType::VariableData:
            return false;
        }
        return false;
    }

public:
    bool pictureFailed = false;  // the run ended on a raster background that could not be placed
    bool pictureTooLarge = false;  // ... because it is past the pictures' limits
    bool halted = false;         // the run was stopped among a copy's skipped pages

private:
    PdfLibrary &pdf;
    const ExportSnapshot &snap;
    const JobSnapshot &job;
    const NumberTextRun &run;
    const std::atomic<bool> *stop;
    bool textsOnWorkers = false;
    const quint32 fill;
    int backgroundPages = 0;
    int pageCounter = 0;
    int lastTemplate = 0;
    std::map<int, BackgroundPage> templates;
    bool rasterRead = false;
    bool rasterOk = false;
    int rasterWidth = 0;
    int rasterHeight = 0;
    std::array<bool, PositionCount> printable{};
    bool backgroundFits = true;
    TextPlacer texts;
    std::vector<int> printedRows;
    std::unique_ptr<PdfPagePipeline> pipeline;
};

} // namespace

ExportOutcome writeNumberedPdf(PdfLibrary &pdf, const ExportSnapshot &snapshot, ExportKind kind,
                               const QString &path, const ExportProgress &progress, int threads)
{
    // The default: one worker per core for a run long enough to gain from them, taking the
    // pages once they are set up.
    const auto start = threads <= 0 ? PdfPagePipeline::Start::Lazy : PdfPagePipeline::Start::Eager;
    threads = PdfPagePipeline::threadsFor(threads, exportPageTotal(snapshot.job.options, kind));
    const int errorsBefore = pdf.errorCount();
    // The run's numbers: counting up, counting down, or the sample's first number in the
    // job's own direction (which the shuffle list follows).
    ExportSnapshot runSnapshot = snapshot;
    JobSnapshot &job = runSnapshot.job;
    if (kind == ExportKind::Up)
        job.options.direction = CountDirection::Up;
    else if (kind == ExportKind::Down)
        job.options.direction = CountDirection::Down;

    const NumberTextRun text = beginNumberText(job, NumberTextUser::Export);
    PageWriter writer(pdf, runSnapshot, text, progress.stop);
    if (!writer.open(path))
        return ExportOutcome::WriteFailed;
    const double copies = wholeCopies(job.options.copies);
    const double skips = wholeCopies(job.options.skip);

    // Each tenth is shown once: in a long run thousands of numbers share it, and a window told
    // of every one of them would still be repainting long after the run.
    int shownPercent = -1;
    auto tell = [&](std::optional<int> p) {
        if (progress.percent && p && *p % 10 == 0 && *p >= 0 && *p < 100 && *p != shownPercent) {
            shownPercent = *p;
            progress.percent(*p);
        }
    };
    auto stopped = [&] { return progress.stop && progress.stop->load(std::memory_order_relaxed); };
    bool halted = false;
    // The sample's share done is that of its copies.
    auto copiesOf = [&](double n, double ordinal, bool tellCopies) {
        for (double c = 0; c < copies; ++c) {
            if (tellCopies)
                tell(int(c / copies * 10) * 10);
            if (!writer.numberedPage(n, ordinal, skips)) {
                halted = writer.halted;
                return false;
            }
            if (stopped()) {
                halted = true;
                return false;
            }
        }
        return true;
    };

    bool ok = true;
    if (kind == ExportKind::Sample) {
        ok = copiesOf(firstSheetNumber(job.options), 1, true);
    } else {
        if (progress.started)
            progress.started();
        const NumberRun run(job.options);
        for (double k = 1; ok && k <= run.count(); ++k) {
            const double n = run.number(k);
            tell(exportPercent(job.options.start, job.options.end, n));
            ok = copiesOf(n, k, false);
            if (k == 1 && ok)
                writer.startWorkers(pdf.errorCount() == errorsBefore ? threads : 1, start);
            // A run without pages (no copies) still answers a stop at every number.
            if (ok && stopped()) {
                halted = true;
                ok = false;
            }
            // A full disk ends the run at once: the rest could not be written either.
            if (ok && pdf.writeFailed())
                break;
        }
    }
    writer.close();
    // A document never closed is dropped with pdf: the temporary file goes, the target stays.
    if (halted || !ok) {
        writer.dropWorkers();
        if (halted)
            return ExportOutcome::Stopped;
        if (writer.pictureTooLarge)
            return ExportOutcome::PictureTooLarge;
        return writer.pictureFailed ? ExportOutcome::PictureIssue : ExportOutcome::BackgroundIssue;
    }
    writer.finishWorkers();
    if (progress.leftOut)
        *progress.leftOut = writer.leftOut;
    return pdf.CloseFile() ? ExportOutcome::Written : ExportOutcome::WriteFailed;
}

} // namespace quintora
