/*
 * Stands in for the user in window tests. ScriptedFileDialogs hands out prepared paths,
 * ModalScript polls from the event loop and runs its next step on the active modal window, and
 * WindowScope installs the file dialogs for one test. The remaining helpers build fixtures and
 * send focus and keys.
 */
#include "WindowTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>

std::optional<QString> ScriptedFileDialogs::next(const QString& filter)
{
    filters << filter;
    // Running out of answers looks like a cancelled dialog; the filter is recorded even then.
    if (answers.isEmpty())
        return std::nullopt;
    return answers.takeFirst();
}

std::optional<QString> ScriptedFileDialogs::openFile(QWidget*, const QString& filter, const QString&) { return next(filter); }

std::optional<QString> ScriptedFileDialogs::saveFile(QWidget*, const QString& filter, const QString&, const QString&)
{
    return next(filter);
}

ModalScript::ModalScript() { QTimer::singleShot(0, this, &ModalScript::poll); }
ModalScript::~ModalScript() = default;

void ModalScript::poll()
{
    if (m_steps.isEmpty())
        return;
    // The next look comes first: a step may open a dialog of its own and wait in it.
    QTimer::singleShot(0, this, &ModalScript::poll);
    // A running step is still first in m_steps, so a poll from a nested event loop must not start
    // it again.
    if (m_polling)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    m_polling = true;
    auto step = m_steps.first();
    // A step whose class does not match the window stays first and is tried again at the next
    // poll.
    if (step(modal))
        m_steps.removeFirst();
    m_polling = false;
}

WindowScope::WindowScope()
{
    Dravello::setFileDialogs(&files);
    w.wizard->setLogFilePath(dir.path());
}

// The registered pointer is to a member of this scope, so it is withdrawn before that member is
// destroyed.
WindowScope::~WindowScope() { Dravello::setFileDialogs(nullptr); }

QString writeCsv(const TempDir& dir, const QString& name, const QList<QStringList>& rows)
{
    QByteArray text = "Code,Name,Visits\r\n";
    for (const QStringList& r : rows)
        text += r.join(QLatin1Char(',')).toUtf8() + "\r\n";
    return dir.write(name, text);
}

Dravello::ConnectionPtr csvConnection(const QString& path)
{
    auto c = std::make_shared<Dravello::clsConnection>();
    c->setProvider(Dravello::CONN_TEXTFILE);
    c->setDatabase(path);
    c->setName(path);
    c->setFormatFile(Dravello::qevDelimitedFile);
    c->setRowDelimiter(Dravello::qevCRLF);
    c->setColumnDelimiter(QStringLiteral(","));
    c->setTextQualifier(QStringLiteral("\""));
    // -1 is the stored form of true: the first row holds the column names, as writeCsv writes
    // them.
    c->setFirstRow(-1);
    return c;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void activate(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    settle();
}

void typeKeys(const QString& keys)
{
    for (QChar c : keys) {
        // Looked up for every key, because the key before may have moved the focus or opened an
        // editor.
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return;
        if (c == QLatin1Char('\t'))
            QTest::keyClick(w, Qt::Key_Tab);
        else if (c == QLatin1Char('\n'))
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClick(w, c.toLatin1());
        settle();
    }
}
