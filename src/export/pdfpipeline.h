#pragma once
// Pages made on several threads and written in order. The document's own thread keeps every
// operation whose result depends on order (object numbers, templates, fonts taking their
// resource names); a pool of workers, each with a replica of the document's fonts, writes the
// pages' text, builds and compresses their content streams. A bounded queue keeps a few hundred
// pages in flight, and the file comes out byte for byte as if one thread had made it.

#include "export/pdflibrary.h"

#include <functional>
#include <memory>

namespace quintora {

class PdfPagePipeline {
public:
    // prepare sets up one worker's replica: a document in memory on which it repeats, in the
    // same order, the font choices that gave the document its fonts, so that resource names
    // match. threads below 2 make no workers: every page is ended on the spot.
    PdfPagePipeline(PdfLibrary &document, int threads, const std::function<void(PdfLibrary &)> &prepare);
    ~PdfPagePipeline();  // drops pages not yet written (an abandoned document)
    PdfPagePipeline(const PdfPagePipeline &) = delete;
    PdfPagePipeline &operator=(const PdfPagePipeline &) = delete;

    int threads() const;

    // Ends the document's open page, whose content so far stays first: finish writes the rest on
    // a worker's replica (given with an empty open page) and the stream takes its place in the
    // file when ready. Without workers, finish runs on the document itself.
    void endPage(std::function<void(PdfLibrary &)> finish);
    // Waits for every page, writes them, and gives the document the glyphs its replicas used;
    // call before CloseFile.
    void finish();

    // The number of cores.
    static int defaultThreads();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace quintora
