#pragma once
// The one HTTPS client of the update check, the update window and the main window's update page.
// Requests never wait: each one answers later through its callback, so no window is held while a
// server takes its time. Only https addresses are requested, certificates are verified as Qt
// verifies them, redirects may only stay on https, a reply that is not 2xx fails, bodies are
// capped, and a request that has no answer within the time-out fails.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QObject;
class QTextBrowser;

namespace quintora::update {

constexpr qint64 kVersionTextLimit = 64 * 1024;
constexpr qint64 kPageLimit = 1024 * 1024;
constexpr int kTimeoutMs = 30000;

// Starts a request and returns at once. `done` runs once, later, with the body of a successful
// reply, or nothing after any failure (refused, time-out, not 2xx, certificate, too large, not
// https). The request belongs to `context`: deleting the returned object, or `context`, drops it
// and `done` never runs.
using Done = std::function<void(const std::optional<QByteArray> &body)>;
QObject *fetch(const QUrl &address, qint64 maxBytes, QObject *context, Done done);
// The objectName of a request under way, a child of its context until its answer has been given.
constexpr const char *kRequestName = "updateRequest";

// The server's addresses, built from the one base (App::siteAddress()).
QUrl versionTextAddress();
// The description page with "?Rand=" and a fraction from the system's random source.
QUrl descriptionPageAddress();
QUrl downloadAddress();

// Fetches the description page into the view, which shows it when it comes (nothing on failure).
void loadDescriptionPage(QTextBrowser *view);

// The system's network test: the reachability Qt reports when a backend loads, else whether an
// interface other than loopback is up and running.
bool networkIsUp();

// Test seams: the server's base address (scheme, host, port) and the time-out.
void setServerBaseForTests(const QString &base);
void setTimeoutForTests(int milliseconds);   // 0 restores the 30 seconds

} // namespace quintora::update
