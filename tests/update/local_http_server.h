#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the update tests: each path
// answers as its route says, including the ways a server goes wrong
// (silence, a body that stops, a redirect elsewhere).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;
class QTimer;

namespace vepe::test {

struct Route
{
    enum class Behaviour {
        Answer,        // status, headers, body, close
        Silent,        // reads the request and never answers
        StallInBody,   // announces the whole body, sends sendBytes of it, then nothing
        CutInBody,     // announces the whole body, sends sendBytes of it, closes
        NoLength,      // no Content-Length: the body ends when the connection closes
        Trickle,       // announces the whole body, sends one byte of it every sendBytes ms
    };
    int status = 200;
    QByteArray body;
    QByteArray location; // for a redirect
    Behaviour behaviour = Behaviour::Answer;
    qint64 sendBytes = 0;
};

class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    LocalHttpServer();
    ~LocalHttpServer() override;

    bool listen();
    QUrl url(const QString &path) const;
    void route(const QString &path, const Route &route) { m_routes.insert(path, route); }
    void answer(const QString &path, const QByteArray &body) { route(path, Route{200, body, {}, {}, 0}); }
    // Paths asked for so far, in order.
    QStringList requests() const { return m_requests; }

private:
    void onConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QString &path);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QStringList m_requests;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<QPointer<QTcpSocket>> m_sockets;
};

} // namespace vepe::test
