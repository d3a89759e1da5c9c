#pragma once
// Pages made on several threads and written in order. The document's own thread keeps every
// operation whose result depends on order (object numbers, templates, fonts taking their
// resource names, random draws); a pool of workers, each with a replica of the document's fonts,
// writes the pages' text, builds and compresses their content streams. Pages travel in batches,
// so that a worker wakes once for many pages; a fixed ring of batches, reused, keeps a bounded
// number of pages in flight, and the file comes out byte for byte as if one thread had made it.

#include "export/pdflibrary.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quintora {

class PdfPagePipeline {
public:
    // What a worker is told of one page besides the content the document gave it so far: the
    // caller's own values (reused from page to page, so keep them in place).
    struct Page {
        double number = 0;
        double ordinal = 0;
        std::vector<QString> texts;
    };
    // Writes the rest of a page on a replica (or on the document itself without workers).
    using Finish = std::function<void(PdfLibrary &, const Page &)>;

    // When the workers take the pages: Eager waits until every replica is set up, so that the
    // workers make every page from the first; Lazy lets the document end its pages itself
    // until then, so that a run never waits for workers it is too short to need.
    enum class Start { Eager, Lazy };

    // prepare sets up one worker's replica: a document in memory on which it repeats, in the
    // same order, the font choices that gave the document its fonts, so that resource names
    // match. It runs on the workers' threads (and must stay valid until finish() or the
    // pipeline's end). threads below 2 make no workers: every page is finished on the spot.
    // finish runs on the workers' threads, several at once: it may only read what stays
    // unchanged.
    PdfPagePipeline(PdfLibrary &document, int threads, const std::function<void(PdfLibrary &)> &prepare,
                    Finish finish, Start start = Start::Eager);
    ~PdfPagePipeline();  // drops pages not yet written (an abandoned document)
    PdfPagePipeline(const PdfPagePipeline &) = delete;
    PdfPagePipeline &operator=(const PdfPagePipeline &) = delete;

    int threads() const;
    // The workers make the pages now (they all were set up and matched the document).
    bool workersTookOver() const;

    // The page the document is making; fill it in, then call endPage().
    Page &page();
    // Ends the document's open page, whose content so far stays first: finish writes the rest
    // and the stream takes its place in the file when ready.
    void endPage();
    // Writes the pages that are ready, never waiting; call after the document ended pages of its
    // own, so that their bytes do not pile up behind pages still being made.
    void flush();
    // Waits for every page, writes them, and gives the document the glyphs its replicas used;
    // call before CloseFile.
    void finish();

    // The number of cores.
    static int defaultThreads();
    // The thread count of a run of pages: a count asked for is kept; 0 (the default) gives one
    // worker per kPagesPerWorker pages, up to one per core, and none below two: each worker's
    // set-up (its replica's fonts, its cold caches) costs about as much processor time as a
    // few thousand pages, which only a long enough share of the run pays back.
    static int threadsFor(int threads, double pages);
    static constexpr double kPagesPerWorker = 25000;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace quintora
