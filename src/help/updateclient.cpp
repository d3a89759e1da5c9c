#include "help/updateclient.h"

#include "app/app.h"

#include <QEventLoop>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTextBrowser>
#include <QTimer>

namespace quintora::update {
namespace {

QString &serverBase()
{
    static QString base;
    return base;
}

int &timeoutMs()
{
    static int ms = 0;
    return ms;
}

QString address(const QString &path)
{
    return serverBase().isEmpty() ? App::siteAddress(path) : serverBase() + path;
}

} // namespace

void setServerBaseForTests(const QString &base) { serverBase() = base; }
void setTimeoutForTests(int milliseconds) { timeoutMs() = milliseconds; }

QUrl versionTextAddress() { return QUrl(address(QStringLiteral("/download/autoupdate/quintora//quintora8mac.text"))); }

QUrl descriptionPageAddress()
{
    return QUrl(address(QStringLiteral("/download/autoupdate/quintora/version8macdescription.html")) + QStringLiteral("?Rand=")
                + QString::number(QRandomGenerator::system()->generateDouble(), 'g', 17));
}

QUrl downloadAddress() { return QUrl(address(QStringLiteral("/download/"))); }

std::optional<QByteArray> fetch(const QUrl &target, qint64 maxBytes)
{
    if (target.scheme() != QLatin1String("https"))
        return std::nullopt;
    // A new connection object for every request, released at its end.
    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(0);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    bool tooLarge = false;
    // A redirect away from https is refused at once; left unanswered it would hold the reply
    // until the time-out.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &to) {
        if (to.scheme() == QLatin1String("https"))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    timer.start(timeoutMs() > 0 ? timeoutMs() : kTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QByteArray> body;
    if (!tooLarge && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
        && reply->url().scheme() == QLatin1String("https")) {
        body = reply->read(maxBytes + 1);
        if (body->size() > maxBytes)
            body.reset();
    }
    delete reply;
    return body;
}

bool networkIsUp()
{
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (loaded && QNetworkInformation::instance()) {
        const auto reach = QNetworkInformation::instance()->reachability();
        if (reach != QNetworkInformation::Reachability::Unknown)
            return reach == QNetworkInformation::Reachability::Online;
    }
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto flags = i.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

void loadDescriptionPage(QTextBrowser *view)
{
    QPointer<QTextBrowser> target(view);
    const std::optional<QByteArray> page = fetch(descriptionPageAddress(), kPageLimit);
    if (target && page)
        target->setHtml(QString::fromUtf8(*page));
}

} // namespace quintora::update
