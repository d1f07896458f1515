// One running program per program folder, with real processes: a second start
// hands over to the first and ends; a first that does not answer is reported; the
// lock of a program that ended is taken over.
#include "ProgramInstanceLock.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// Generous bounds for a loaded machine; the processes answer in milliseconds.
constexpr int kProcessMs = 30000;

class Copy {
public:
    Copy(const QString& folder, int answerMs = 5000)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(PROGRAM_INSTANCE_HELPER), {folder, QString::number(answerMs)});
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kProcessMs);
        }
    }
    QByteArray nextLine()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(kProcessMs))
                return "(no line)";
        return m_process.readLine().trimmed();
    }
    int exitCode()
    {
        return m_process.waitForFinished(kProcessMs) && m_process.exitStatus() == QProcess::NormalExit
                   ? m_process.exitCode()
                   : -1;
    }
    void signal(int sig) { ::kill(pid_t(m_process.processId()), sig); }
    void killAndWait()
    {
        m_process.kill();
        m_process.waitForFinished(kProcessMs);
    }

private:
    QProcess m_process;
};

TEST(ProgramInstanceLock, ASecondStartBringsTheFirstToTheFrontAndEnds)
{
    TempDir folder;
    Copy first(folder.path());
    ASSERT_EQ(first.nextLine(), "first");
    EXPECT_TRUE(QFileInfo(folder.file(ProgramInstanceLock::lockFileName())).isFile());

    Copy second(folder.path());
    EXPECT_EQ(second.nextLine(), "handed over");
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.nextLine(), "activated");

    // Another folder is another program.
    TempDir other;
    Copy third(other.path());
    EXPECT_EQ(third.nextLine(), "first");
}

TEST(ProgramInstanceLock, AFirstThatDoesNotAnswerIsReportedAndOneThatEndedIsTakenOver)
{
    TempDir folder;
    Copy first(folder.path());
    ASSERT_EQ(first.nextLine(), "first");

    first.signal(SIGSTOP); // hung: the socket accepts, nobody answers
    Copy second(folder.path(), 300);
    EXPECT_EQ(second.nextLine(), "not reachable");
    EXPECT_EQ(second.exitCode(), 2);
    first.signal(SIGCONT);

    first.killAndWait(); // ends without removing its lock file or its socket
    EXPECT_TRUE(QFileInfo(folder.file(ProgramInstanceLock::lockFileName())).exists());
    Copy third(folder.path());
    EXPECT_EQ(third.nextLine(), "first");
    Copy fourth(folder.path());
    EXPECT_EQ(fourth.nextLine(), "handed over");
    EXPECT_EQ(third.nextLine(), "activated");
}

} // namespace
