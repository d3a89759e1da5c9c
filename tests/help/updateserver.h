/*
 * Serves canned HTTPS replies to a client on the loopback address. The constructor loads the
 * certificate chain and RSA key from certDir() and listens on a port the system picks. It passes
 * every accepted connection to serve, which buffers the bytes up to the end of the headers and
 * appends the request target to paths. serve answers from version when the target contains
 * "quintora8mac.text" and from page for any other target. A test edits version or page before the
 * client connects, points the client at base() with authority() trusted, and afterwards reads
 * paths and handshakes.
 */
#pragma once
// A TLS server on loopback that answers the update check's two requests as a test sets them.

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>

namespace quintora::test {

class UpdateServer : public QObject {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool silent = false;   // never answers
        QByteArray location;   // sent as the Location header (a redirect) when set
    };
    Reply version{200, "8.23", false};
    Reply page{200, "<html><body><p>New in this version</p></body></html>", false};
    QStringList paths;         // request targets, in order
    // Incremented each time the server starts a TLS handshake, so a test can tell whether a
    // connection reached encryption.
    int handshakes = 0;

    static QString certDir() { return QStringLiteral(QUINTORA_UPDATE_CERTS); }
    static QList<QSslCertificate> authority()
    {
        return QSslCertificate::fromPath(certDir() + QStringLiteral("/ca.pem"));
    }

    UpdateServer()
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificateChain(QSslCertificate::fromPath(certDir() + QStringLiteral("/server.pem")));
        QFile keyFile(certDir() + QStringLiteral("/server.key"));
        keyFile.open(QIODevice::ReadOnly);
        conf.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(conf);
        connect(&server, &QSslServer::startedEncryptionHandshake, this, [this] { ++handshakes; });
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(socket);
        });
        // No port is given, so the system picks a free one; base() reads it back through
        // serverPort().
        server.listen(QHostAddress::LocalHost);
    }

    QString base() const { return QStringLiteral("https://127.0.0.1:") + QString::number(server.serverPort()); }

private:
    void serve(QTcpSocket *socket)
    {
        // Each connection gets its own heap buffer, deleted when its socket is destroyed;
        // disconnected leads there through deleteLater.
        auto *buffer = new QByteArray;
        connect(socket, &QObject::destroyed, socket, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // Only the header block is awaited; a request body is never read.
            if (!buffer->contains("\r\n\r\n"))
                return;
            // The target is the second space-separated token of the request line, so "GET /a
            // HTTP/1.1" gives "/a". Clearing the buffer lets a later request on the same socket
            // start fresh.
            const QByteArray target = buffer->split(' ').value(1);
            buffer->clear();
            paths << QString::fromLatin1(target);
            const Reply &reply = target.contains("quintora8mac.text") ? version : page;
            // A silent reply sends no bytes and leaves the connection open.
            if (reply.silent)
                return;
            const QByteArray location = reply.location.isEmpty() ? QByteArray() : "Location: " + reply.location + "\r\n";
            // The reason phrase is "Status" whatever the code. Connection: close matches the
            // disconnect that follows the write.
            QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n" + location + "Content-Length: "
                + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }

    QSslServer server;
};

} // namespace quintora::test
