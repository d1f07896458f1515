/*
 * Swaps the program's message sink for a recording one while an object lives, so tests run without
 * message windows and can check what was said.
 */
#pragma once
// Records what ShowUserMessage would have shown, and answers with a fixed button.
#include "modStandard.h"

#include <QList>
#include <QString>

struct RecordedMessage {
    QString text;
    int style = 0;
    QString title;
};

class MessageRecorder {
public:
    explicit MessageRecorder(int answer = modStandard::vbOK)
    {
        // The lambda keeps this object's address, which is why copying is disabled.
        m_previous = modStandard::SetMessageSink([this, answer](const QString& t, int s, const QString& ti) {
            messages.append({t, s, ti});
            return answer;
        });
    }
    // Nested recorders must end in reverse order, each restoring the sink it found.
    ~MessageRecorder() { modStandard::SetMessageSink(m_previous); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out << m.text;
        return out;
    }

    QList<RecordedMessage> messages;

private:
    modStandard::MessageSink m_previous;
};
