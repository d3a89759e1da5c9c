#include "export/pdfpipeline.h"

#include "export/pdfoutput.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace quintora {

namespace {
// Pages made but not yet written: enough to keep every worker busy, few enough to keep memory flat.
constexpr size_t kPagesInFlight = 256;
} // namespace

struct PdfPagePipeline::Impl {
    PdfLibrary &document;
    struct Job {
        std::shared_ptr<pdf::PendingObject> object;
        std::string head;
        std::function<void(PdfLibrary &)> finish;
    };
    struct Worker {
        std::unique_ptr<PdfLibrary> replica = std::make_unique<PdfLibrary>();
        std::thread thread;
    };
    std::vector<std::unique_ptr<Worker>> workers;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool closing = false;
    bool finished = false;

    explicit Impl(PdfLibrary &doc) : document(doc) {}

    void run(Worker &worker)
    {
        pdf::Deflater deflater(PdfLibrary::contentCompression);
        std::string content;
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> hold(lock);
                wake.wait(hold, [this] { return closing || !jobs.empty(); });
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            PdfLibrary &replica = *worker.replica;
            replica.Append();
            job.finish(replica);
            content = std::move(job.head);
            content += replica.takePageContent();
            PdfLibrary::contentStreamObject(job.object->num, content, deflater, job.object->bytes);
            job.object->ready.store(true, std::memory_order_release);
            job.object->ready.notify_all();
        }
    }

    void stop(bool dropWaiting)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            closing = true;
            if (dropWaiting)
                jobs.clear();
        }
        wake.notify_all();
        for (auto &w : workers)
            if (w->thread.joinable())
                w->thread.join();
    }
};

PdfPagePipeline::PdfPagePipeline(PdfLibrary &document, int threads, const std::function<void(PdfLibrary &)> &prepare)
    : d(std::make_unique<Impl>(document))
{
    if (threads < 2)
        return;
    const QStringList fonts = document.fontFiles();
    for (int i = 0; i < threads; ++i) {
        auto worker = std::make_unique<Impl::Worker>();
        prepare(*worker->replica);
        // A replica whose fonts would take other resource names than the document's could not
        // make its pages: the document then ends every page itself.
        if (worker->replica->fontFiles() != fonts) {
            d->workers.clear();
            return;
        }
        d->workers.push_back(std::move(worker));
    }
    for (auto &w : d->workers) {
        Impl::Worker *worker = w.get();
        worker->thread = std::thread([this, worker] { d->run(*worker); });
    }
}

PdfPagePipeline::~PdfPagePipeline()
{
    if (!d->finished)
        d->stop(true);
}

int PdfPagePipeline::threads() const { return d->workers.empty() ? 1 : int(d->workers.size()); }

int PdfPagePipeline::defaultThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores ? int(cores) : 1;
}

void PdfPagePipeline::endPage(std::function<void(PdfLibrary &)> finish)
{
    if (d->workers.empty()) {
        finish(d->document);
        d->document.EndPage();
        return;
    }
    auto object = std::make_shared<pdf::PendingObject>();
    std::string head;
    if (!d->document.EndPageLater(object, head))
        return;
    {
        std::lock_guard<std::mutex> hold(d->lock);
        d->jobs.push_back({std::move(object), std::move(head), std::move(finish)});
    }
    d->wake.notify_one();
    d->document.writeFinishedPages(kPagesInFlight);
}

void PdfPagePipeline::finish()
{
    if (d->finished)
        return;
    d->stop(false);
    d->finished = true;
    d->document.writeFinishedPages(0);
    for (auto &w : d->workers)
        d->document.adoptGlyphs(*w->replica);
}

} // namespace quintora
