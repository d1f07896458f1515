#include "ProgramInstanceLock.h"

#include <platform/Error.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray kRequest = "raise\n";
const QByteArray kAnswer = "raised\n";
// Longer than any request: a peer that sends more is not a second start.
constexpr qint64 kMaxRequest = 64;

// The user's runtime folder is private to the user; the temporary folder is the
// fallback, with the user's id in the name.
QString socketPrefix()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/orvalis-");
    return QDir::tempPath() + QStringLiteral("/orvalis-%1-").arg(::getuid());
}

[[noreturn]] void fail(long number, const QString& what)
{
    throw platform::Error(number, what, QStringLiteral("Orvalis"));
}

} // namespace

QString ProgramInstanceLock::lockFileName() { return QStringLiteral("Orvalis.lock"); }

ProgramInstanceLock::ProgramInstanceLock(const QString& programFolder, QObject* parent)
    : QObject(parent),
      m_folder(QDir::cleanPath(QDir(programFolder).absolutePath())),
      m_lock(m_folder + QLatin1Char('/') + lockFileName())
{
    // Only the lock of a program that has ended is stale, however long one runs.
    m_lock.setStaleLockTime(0);
}

ProgramInstanceLock::~ProgramInstanceLock()
{
    if (m_server)
        m_server->close();
}

QString ProgramInstanceLock::serverName() const
{
    // Two spellings of one folder meet on one socket.
    const QString canonical = QFileInfo(m_folder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? m_folder : canonical).toUtf8();
    return socketPrefix()
           + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

ProgramInstanceLock::Outcome ProgramInstanceLock::acquire(int answerMs)
{
    if (!QDir().mkpath(m_folder))
        fail(75, QStringLiteral("The program folder %1 cannot be created.").arg(m_folder));
    if (m_lock.tryLock(0)) {
        listen();
        return Outcome::First;
    }
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        return handOver(answerMs);
    case QLockFile::PermissionError:
        fail(70, QStringLiteral("Permission denied: the lock file %1 cannot be written.")
                     .arg(m_folder + QLatin1Char('/') + lockFileName()));
    default:
        fail(75, QStringLiteral("The lock file %1 cannot be written.").arg(m_folder + QLatin1Char('/') + lockFileName()));
    }
}

void ProgramInstanceLock::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ProgramInstanceLock::answer);
    const QString name = serverName();
    // Holding the lock, any socket of that name is left over from a program that
    // ended without removing it.
    QLocalServer::removeServer(name);
    // Should it fail, this program runs all the same; a second start is then told
    // that it does not answer.
    m_server->listen(name);
}

void ProgramInstanceLock::answer()
{
    while (QLocalSocket* peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            if (!peer->canReadLine()) {
                if (peer->bytesAvailable() > kMaxRequest)
                    peer->abort();
                return;
            }
            if (peer->readLine(kMaxRequest) == kRequest) {
                emit activationRequested();
                peer->write(kAnswer);
                peer->flush();
            }
            peer->disconnectFromServer();
        });
    }
}

ProgramInstanceLock::Outcome ProgramInstanceLock::handOver(int answerMs) const
{
    const QDeadlineTimer deadline(answerMs);
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return Outcome::NotReachable;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return Outcome::NotReachable;
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() <= kMaxRequest) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return Outcome::NotReachable;
        reply += socket.readAll();
    }
    return reply == kAnswer ? Outcome::HandedOver : Outcome::NotReachable;
}
