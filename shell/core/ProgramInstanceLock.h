#pragma once
// One running program per program folder. The first program holds a lock file in
// the folder and listens on a local socket named after it; a second start asks it
// over that socket to come to the front, and ends.
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

class ProgramInstanceLock : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,        // the lock is ours: this is the running program of the folder
        HandedOver,   // another program holds the folder and has come to the front
        NotReachable, // another program holds the folder but does not answer
    };

    // The name of the lock file in the program folder.
    static QString lockFileName();

    explicit ProgramInstanceLock(const QString& programFolder, QObject* parent = nullptr);
    ~ProgramInstanceLock() override;

    // Takes the folder's lock, or hands over to the program that holds it, waiting
    // at most answerMs for its answer. A lock left by a program that no longer
    // runs is taken over. Throws platform::Error when the folder cannot hold the
    // lock file.
    Outcome acquire(int answerMs = 5000);

    // The program folder, without a trailing "/".
    QString folder() const { return m_folder; }
    // The socket the running program of the folder listens on.
    QString serverName() const;

signals:
    // A second start of the program asked this one to come to the front.
    void activationRequested();

private:
    void listen();
    void answer();
    Outcome handOver(int answerMs) const;

    QString m_folder;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};
