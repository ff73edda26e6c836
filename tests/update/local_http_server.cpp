/*
 * Listens on the loopback address and answers each request from a table of routes keyed by the
 * exact path asked for. Bytes of a connection gather in m_pending until a blank line ends the
 * request head; the path is then logged and respond() writes what the route's behaviour calls for.
 * All of it is driven by socket and timer signals, so the test has to keep an event loop running
 * while it waits for an answer.
 */
#include "local_http_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace vepe::test {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    // A socket deleted after its disconnection reads as null here, because its entry stays in
    // m_sockets.
    for (const QPointer<QTcpSocket> &socket : m_sockets) {
        if (socket)
            socket->abort();
    }
}

bool LocalHttpServer::listen()
{
    // Port 0 lets the system pick a free port, so url() is of use only after this has succeeded.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void LocalHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_sockets.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &pending = m_pending[socket];
    pending += socket->readAll();
    // A head may arrive in pieces: until its blank line is there, nothing is logged or answered.
    const qsizetype end = pending.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    pending = pending.mid(end + 4);
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    m_requests.append(path);
    respond(socket, path);
}

void LocalHttpServer::respond(QTcpSocket *socket, const QString &path)
{
    // A path without a route gets a 404 with a short body.
    const Route route = m_routes.value(path, Route{404, "not here", {}, {}, 0});
    if (route.behaviour == Route::Behaviour::Silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reason(route.status) + "\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    if (route.behaviour != Route::Behaviour::NoLength)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Content-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    socket->write(head);
    switch (route.behaviour) {
    case Route::Behaviour::Answer:
    case Route::Behaviour::NoLength:
        socket->write(route.body);
        socket->disconnectFromHost();
        break;
    case Route::Behaviour::StallInBody:
        socket->write(route.body.left(route.sendBytes));
        // The connection stays open here, so the client is left waiting for the rest of the
        // announced length.
        socket->flush();
        break;
    case Route::Behaviour::CutInBody:
        socket->write(route.body.left(route.sendBytes));
        socket->disconnectFromHost();
        break;
    case Route::Behaviour::Trickle: {
        // Never silent for long, never done: only a limit on the whole
        // download ends it.
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        // The timer is the socket's child and the body is copied, so the ticks end with the socket
        // and a later change of the route leaves them alone.
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = route.body] {
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
            socket->flush();
        });
        // Here sendBytes is the interval: with 50 and a body of 3 bytes, they go at 50, 100 and
        // 150 ms and the close follows at 200 ms.
        timer->start(static_cast<int>(std::max<qint64>(route.sendBytes, 1)));
        break;
    }
    case Route::Behaviour::Silent:
        break;
    }
}

} // namespace vepe::test
