/*
 * Keeps at most one Qt translator installed, chosen by ProgramState's language.
 * FollowInterfaceLanguage connects load to languageChanged and also runs it at once; load swaps
 * the translator.
 */
#include "modQtTexts.h"

#include "ProgramState.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace modQtTexts {
namespace {

// The language parameter: 1 Italian, 3 French, 4 German, 5 Spanish, any other English.
QString localeOf(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("it");
    case 3:
        return QStringLiteral("fr");
    case 4:
        return QStringLiteral("de");
    case 5:
        return QStringLiteral("es");
    default:
        return QStringLiteral("en");
    }
}

void load()
{
    // The installed translator, owned here, or nullptr when no file was loaded; it is removed and
    // deleted before the next one is loaded, so translators do not pile up.
    static QTranslator* current = nullptr;
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    auto* next = new QTranslator;
    // English is Qt's own; a missing file leaves Qt's English too.
    if (next->load(QStringLiteral("qtbase_") + localeOf(ProgramState::instance().language()),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(next);
        current = next;
    } else {
        delete next;
    }
}

} // namespace

void FollowInterfaceLanguage()
{
    // Guards the connection: a second call reloads the texts but does not connect again, which
    // would run load twice per change.
    static bool following = false;
    if (!following) {
        QObject::connect(&ProgramState::instance(), &ProgramState::languageChanged, qApp, &load);
        following = true;
    }
    load();
}

} // namespace modQtTexts
