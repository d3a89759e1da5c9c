#include "export/pdfpipeline.h"

#include "export/pdfoutput.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace quintora {

namespace {
// Pages a worker takes at once: enough that waking it costs little beside the pages.
constexpr size_t kPagesPerBatch = 128;
// Batches in flight per worker. The pages are written in order, so one worker held up (its core
// taken for a moment by the document's thread or another program) stalls the writing of all
// that follows; a deeper ring lets the others go on meanwhile. Three were measurably short of
// keeping eight workers busy; eight cost about 1.5 MB of buffers a worker.
constexpr size_t kBatchesPerWorker = 8;
} // namespace

struct PdfPagePipeline::Impl {
    PdfLibrary &document;
    const Finish finishPage;

    // One page in flight. Everything in it is reused by the page that takes the slot next.
    struct Slot {
        std::shared_ptr<pdf::PendingObject> object = std::make_shared<pdf::PendingObject>();
        std::string content;  // the document's part of the page
        Page page;
    };
    struct Batch {
        std::vector<Slot> pages = std::vector<Slot>(kPagesPerBatch);
        size_t count = 0;
        // Set once every page is made: the loop's thread waits for a whole batch, not page by
        // page, so that it wakes once per batch.
        std::atomic<bool> made{false};
    };
    // A ring: the main thread fills one batch while the others are made or wait to be written;
    // a batch is filled again only once all its pages are in the file.
    std::vector<Batch> batches;
    size_t filling = 0;
    Page alone;  // without workers

    struct Worker {
        std::unique_ptr<PdfLibrary> replica = std::make_unique<PdfLibrary>();
        std::thread thread;
    };
    std::vector<std::unique_ptr<Worker>> workers;
    std::atomic<int> prepared{0};  // replicas set up
    // Pages go to the workers: every replica is set up and its fonts match the document's.
    // Until then the document ends its pages itself.
    bool parallel = false;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<size_t> queue;  // batches handed over, by index
    bool closing = false;
    std::atomic<bool> abandoning{false};  // the document is dropped: a batch begun is left unfinished
    bool finished = false;

    std::function<void(PdfLibrary &)> prepare;

    Impl(PdfLibrary &doc, Finish finish) : document(doc), finishPage(std::move(finish)) {}

    // Hands the pages over to the workers once every replica is set up; false while the
    // document is to end its pages itself (not yet, or never: no workers, or a replica whose
    // fonts would take other resource names than the document's).
    bool takeOver()
    {
        if (parallel)
            return true;
        if (workers.empty() || finished || prepared.load(std::memory_order_acquire) < int(workers.size()))
            return false;
        const QStringList fonts = document.fontFiles();
        for (auto &w : workers)
            if (w->replica->fontFiles() != fonts) {
                stop(true);
                workers.clear();
                batches.clear();
                return false;
            }
        parallel = true;
        return true;
    }

    void run(Worker &worker)
    {
        pdf::Deflater deflater(PdfLibrary::contentCompression);
        // Each page's whole content is put together here, in memory this thread keeps warm, not
        // in its slot, which the ring brings round again only after thousands of other pages.
        std::string content;
        PdfLibrary &replica = *worker.replica;
        for (;;) {
            size_t index;
            {
                std::unique_lock<std::mutex> hold(lock);
                wake.wait(hold, [this] { return closing || !queue.empty(); });
                if (queue.empty()) {
                    // Freed here, where they were filled, and by every worker at once: a run
                    // that ends or stops is not held up by a single thread freeing them all.
                    replica.dropShapingCaches();
                    return;
                }
                index = queue.front();
                queue.pop_front();
            }
            Batch &batch = batches[index];
            const size_t count = batch.count;
            for (size_t i = 0; i < count && !abandoning.load(std::memory_order_relaxed); ++i) {
                Slot &slot = batch.pages[i];
                replica.Append();
                finishPage(replica, slot.page);
                content.assign(slot.content);
                replica.takePageContent(content);
                pdf::PendingObject &object = *slot.object;
                PdfLibrary::contentStreamObject(object.num, content, deflater, object.bytes);
                // Once ready, the slot may be taken again: nothing of it is read after this.
                object.ready.store(true, std::memory_order_release);
                object.ready.notify_all();
            }
            batch.made.store(true, std::memory_order_release);
            batch.made.notify_all();
        }
    }

    // Hands the batch being filled to the workers and moves on to the next, waiting until every
    // page of that one is written.
    void submit()
    {
        Batch &batch = batches[filling];
        if (batch.count == 0)
            return;
        batch.made.store(false, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> hold(lock);
            queue.push_back(filling);
        }
        wake.notify_one();
        filling = (filling + 1) % batches.size();
        Batch &next = batches[filling];
        if (next.count)
            next.made.wait(false, std::memory_order_acquire);
        size_t newer = 0;  // pages of the batches handed over after the one to fill
        for (size_t i = 0; i < batches.size(); ++i)
            if (i != filling)
                newer += batches[i].count;
        document.writeFinishedPages(newer);
        next.count = 0;
    }

    void stop(bool dropWaiting)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            closing = true;
            if (dropWaiting) {
                queue.clear();
                abandoning = true;
            }
        }
        wake.notify_all();
        for (auto &w : workers)
            if (w->thread.joinable())
                w->thread.join();
    }
};

PdfPagePipeline::PdfPagePipeline(PdfLibrary &document, int threads, const std::function<void(PdfLibrary &)> &prepare,
                                 Finish finish, Start start)
    : d(std::make_unique<Impl>(document, std::move(finish)))
{
    if (threads < 2)
        return;
    d->prepare = prepare;
    // Enough batches that every worker has one at hand while others wait to be written.
    d->batches = std::vector<Impl::Batch>(size_t(threads) * kBatchesPerWorker + 2);
    // Each worker sets up its own replica (opening fonts takes a while), all at once, while
    // the document goes on making pages alone.
    for (int i = 0; i < threads; ++i) {
        auto worker = std::make_unique<Impl::Worker>();
        Impl::Worker *w = worker.get();
        d->workers.push_back(std::move(worker));
        w->thread = std::thread([this, w] {
            d->prepare(*w->replica);
            d->prepared.fetch_add(1, std::memory_order_acq_rel);
            d->prepared.notify_all();
            d->run(*w);
        });
    }
    if (start == Start::Eager) {
        for (int n = d->prepared.load(std::memory_order_acquire); n < threads;
             n = d->prepared.load(std::memory_order_acquire))
            d->prepared.wait(n, std::memory_order_acquire);
        d->takeOver();
    }
}

PdfPagePipeline::~PdfPagePipeline()
{
    if (!d->finished)
        d->stop(true);
}

int PdfPagePipeline::threads() const { return d->workers.empty() ? 1 : int(d->workers.size()); }

bool PdfPagePipeline::workersTookOver() const { return d->parallel; }

int PdfPagePipeline::threadsFor(int threads, double pages)
{
    if (threads > 0)
        return threads;
    const double workers = std::min(double(defaultThreads()), std::floor(pages / kPagesPerWorker));
    return workers >= 2 ? int(workers) : 1;
}

int PdfPagePipeline::defaultThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? int(cores) : 1;
}

PdfPagePipeline::Page &PdfPagePipeline::page()
{
    if (!d->takeOver())
        return d->alone;
    Impl::Batch &batch = d->batches[d->filling];
    return batch.pages[batch.count].page;
}

void PdfPagePipeline::endPage()
{
    if (!d->parallel) {
        d->finishPage(d->document, d->alone);
        d->document.EndPage();
        return;
    }
    Impl::Batch &batch = d->batches[d->filling];
    Impl::Slot &slot = batch.pages[batch.count];
    slot.object->ready.store(false, std::memory_order_relaxed);
    if (!d->document.EndPageLater(slot.object, slot.content))
        return;
    if (++batch.count == kPagesPerBatch)
        d->submit();
}

void PdfPagePipeline::flush()
{
    if (d->parallel && !d->finished)
        d->document.writeFinishedPages(SIZE_MAX);
}

void PdfPagePipeline::finish()
{
    if (d->finished)
        return;
    if (d->parallel)
        d->submit();
    // Workers that never took a page (still setting up when a short run ends) are only
    // joined: there is nothing of theirs to write.
    d->stop(!d->parallel);
    d->finished = true;
    d->document.writeFinishedPages(0);
    if (d->parallel)
        for (auto &w : d->workers)
            d->document.adoptGlyphs(*w->replica);
}

} // namespace quintora
