/*
 * Serves the update check's HTTPS requests and the server addresses they go to, without ever
 * blocking the caller. fetch creates a Request as a child of the caller's context. Each Request
 * has its own network manager, reply and single-shot timer. It refuses non-https targets and
 * redirects, aborts when the body grows too large or the timer fires, and hands the body (or
 * nothing) to the callback from a zero-delay timer before deleting itself. The address helpers and
 * the time-out read two test-settable values, and networkIsUp answers separately from the system's
 * reachability or its interfaces.
 */
#include "help/updateclient.h"

#include "app/app.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QTimer>

namespace quintora::update {
namespace {

// Empty until a test sets it; while empty, every address is built by App::siteAddress.
QString &serverBase()
{
    static QString base;
    return base;
}

// Zero means the default kTimeoutMs applies when a Request starts its timer.
int &timeoutMs()
{
    static int ms = 0;
    return ms;
}

QString address(const QString &path)
{
    // The path is appended as it stands, with no separator added, so a base ending in '/' yields a
    // doubled slash before "download".
    return serverBase().isEmpty() ? App::siteAddress(path) : serverBase() + path;
}

} // namespace

void setServerBaseForTests(const QString &base) { serverBase() = base; }
void setTimeoutForTests(int milliseconds) { timeoutMs() = milliseconds; }

QUrl versionTextAddress() { return QUrl(address(QStringLiteral("/download/autoupdate/quintora//quintora8mac.text"))); }

QUrl descriptionPageAddress()
{
    // generateDouble gives a value in [0, 1), printed with 17 significant digits, so each call
    // produces a URL that almost surely differs from the last one.
    return QUrl(address(QStringLiteral("/download/autoupdate/quintora/version8macdescription.html")) + QStringLiteral("?Rand=")
                + QString::number(QRandomGenerator::system()->generateDouble(), 'g', 17));
}

QUrl downloadAddress() { return QUrl(address(QStringLiteral("/download/"))); }

namespace {

// One request under way: its connection, reply and time-out live and die with it.
class Request : public QObject {
public:
    // Parenting to `context` ties the request's lifetime to it: deleting the context deletes the
    // Request, and the destructor below then silences the reply.
    Request(const QUrl &target, qint64 maxBytes, QObject *context, Done done)
        : QObject(context), maxBytes_(maxBytes), done_(std::move(done))
    {
        setObjectName(QString::fromLatin1(kRequestName));
        // A non-https target never reaches the network; the empty answer still arrives through the
        // event loop, as every other answer does.
        if (target.scheme() != QLatin1String("https")) {
            finishLater(std::nullopt);
            return;
        }
        QNetworkRequest request(target);
        // With this policy each redirect stalls until redirectAllowed is emitted, which the
        // redirected handler does only for https targets, up to five hops.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        request.setMaximumRedirectsAllowed(5);
        // Zero switches off Qt's own transfer time-out, so only timer_ decides when a silent
        // request fails.
        request.setTransferTimeout(0);
        reply_ = manager_.get(request);
        // A redirect away from https is refused at once; left unanswered it would hold the reply
        // until the time-out.
        connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl &to) {
            if (to.scheme() == QLatin1String("https"))
                emit reply_->redirectAllowed();
            else
                reply_->abort();
        });
        connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
            // Either the bytes so far or the announced total can trip it; total is -1 when
            // unknown, so an unannounced body is caught only as it arrives. With maxBytes 65536, a
            // total of 70000 aborts before any body is read.
            if (received > maxBytes_ || total > maxBytes_) {
                tooLarge_ = true;
                reply_->abort();
            }
        });
        connect(reply_, &QNetworkReply::finished, this, &Request::replied);
        timer_.setSingleShot(true);
        // An abort still emits finished with an error, so replied runs and reports the failure.
        connect(&timer_, &QTimer::timeout, reply_, &QNetworkReply::abort);
        timer_.start(timeoutMs() > 0 ? timeoutMs() : kTimeoutMs);
    }
    // The reply lives under manager_, a member destroyed after this body runs.
    ~Request() override
    {
        // Dropped before its answer: the reply goes without a word.
        if (reply_) {
            // Disconnecting first keeps the finished signal raised by abort from calling replied
            // on an object being destroyed.
            reply_->disconnect(this);
            reply_->abort();
        }
    }

private:
    void replied()
    {
        timer_.stop();
        // A missing status attribute converts to 0, which fails the 2xx test.
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<QByteArray> body;
        if (!tooLarge_ && reply_->error() == QNetworkReply::NoError && status >= 200 && status < 300
            && reply_->url().scheme() == QLatin1String("https")) {
            // Reading one byte past the cap detects an over-long body: with maxBytes 65536, a
            // 65537-byte read means too large, and the body is dropped.
            body = reply_->read(maxBytes_ + 1);
            if (body->size() > maxBytes_)
                body.reset();
        }
        // Disconnected before deletion so no late signal from the reply reaches this object.
        reply_->disconnect(this);
        reply_->deleteLater();
        // A null reply_ tells the destructor there is nothing left to abort.
        reply_ = nullptr;
        finishLater(body);
    }
    // The answer always comes from the event loop, never from inside the call that asked.
    void finishLater(std::optional<QByteArray> body)
    {
        // The timer has `this` as its context, so if the Request is deleted before it fires, the
        // lambda never runs and done is never called.
        QTimer::singleShot(0, this, [this, body = std::move(body)] {
            // done_ is moved out first. deleteLater only takes effect back in the event loop, so
            // `this` is still alive while done runs, and done runs at most once.
            const Done done = std::move(done_);
            deleteLater();
            if (done)
                done(body);
        });
    }

    QNetworkAccessManager manager_;
    QNetworkReply *reply_ = nullptr;
    QTimer timer_;
    qint64 maxBytes_;
    // Set by the progress handler so replied treats the resulting abort as an oversize failure
    // rather than guessing from the error code.
    bool tooLarge_ = false;
    Done done_;
};

} // namespace

QObject *fetch(const QUrl &target, qint64 maxBytes, QObject *context, Done done)
{
    // The Request is returned as a QObject so a caller can cancel it by deleting it; its context
    // already owns it.
    return new Request(target, maxBytes, context, std::move(done));
}

bool networkIsUp()
{
    // Static, so loading a backend is attempted once per process and the result is reused by every
    // later call.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (loaded && QNetworkInformation::instance()) {
        const auto reach = QNetworkInformation::instance()->reachability();
        // Unknown reachability falls through to the interface scan instead of being taken as
        // offline.
        if (reach != QNetworkInformation::Reachability::Unknown)
            return reach == QNetworkInformation::Reachability::Online;
    }
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto flags = i.flags();
        // One interface that is up, running and not loopback is enough to count as online.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

void loadDescriptionPage(QTextBrowser *view)
{
    // The request is a child of the view, so deleting the view drops it and the callback never
    // touches a dead view. On failure the view keeps whatever it showed.
    fetch(descriptionPageAddress(), kPageLimit, view, [view](const std::optional<QByteArray> &page) {
        if (page)
            view->setHtml(QString::fromUtf8(*page));
    });
}

} // namespace quintora::update
