/*
 * Carries the library's messages, file display and password questions over standard input and
 * output. Questions print a prompt, flush it because it has no newline, and take one line through
 * readLine. End of input reads as an empty line, which means No to a question and a declined
 * password.
 */
#include "TerminalSite.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

static std::string readLine()
{
    std::string line;
    // An int, so that EOF stays distinct from every character.
    int c;
    while ((c = std::getchar()) != EOF && c != '\n')
        line += char(c);
    return line;
}

int TerminalSite::showMessage(const QString& prompt, int style, const QString& title)
{
    std::printf("[%s] %s\n", qPrintable(title), qPrintable(prompt));
    // The low three bits hold the button set: Yes/No with a question icon is 4 + 32 = 36, and 36 &
    // 7 = 4. Other sets are answered OK without waiting for input.
    if ((style & 7) != Dravello::vbYesNo)
        return Dravello::vbOK;
    std::printf("(y/n) ");
    std::fflush(stdout);
    const std::string answer = readLine();
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y' || answer[0] == 's') ? Dravello::vbYes : Dravello::vbNo;
}

bool TerminalSite::openFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    std::printf("---- %s\n%s----\n", qPrintable(path), f.readAll().constData());
    return true;
}

std::optional<QString> TerminalSite::askPassword(const QString& description)
{
    std::printf("%s: ", qPrintable(description));
    std::fflush(stdout);
    termios old{};
    // With piped input there is no terminal to change, so the password is read as a plain line.
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const std::string pw = readLine();
    if (tty) {
        // Without this the shell would stay without echo after the program ends.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::printf("\n");
    }
    if (pw.empty())
        return std::nullopt;
    return QString::fromStdString(pw);
}
