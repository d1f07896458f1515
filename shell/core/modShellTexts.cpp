/*
 * Looks up a shell message in the current language, fills in its arguments and, if asked, shows it
 * in a message box. MessageText asks the string table first and falls back to the English wording
 * built in here. ShowShellMessage adds only the icon and the title, so windows that need the bare
 * text call MessageText directly. The language is read at each call, so a text fetched earlier
 * does not follow a later language change.
 */
#include "modShellTexts.h"

#include "modResource.h"
#include "modStandard.h"

namespace modShellTexts {
namespace {

// The placeholders must carry the same numbers as in the string table, because MessageText fills
// either wording from one argument list.
QString englishText(Message id)
{
    switch (id) {
    case CountryDbFailed:
        return QStringLiteral("The database of the country %1 cannot be opened.\n"
                              "Orvalis goes on with the country %2.");
    case StartDbFailed:
        return QStringLiteral("Orvalis cannot start: the database of the country %1 (%2) cannot be opened.");
    case UnknownLanguage:
        return QStringLiteral("The language number %1 in the settings is not known. Please choose a language.");
    case HelpFileMissing:
        return QStringLiteral("The help file %1 is missing.");
    case ClipboardFailed:
        return QStringLiteral("The picture could not be copied to the clipboard.");
    case InformationFirstLine:
        return QStringLiteral("Orvalis: your sales and customers on the map.");
    case InformationClosingLine:
        return QStringLiteral("Click anywhere to continue.");
    case TitleSuffix:
        return QStringLiteral("Marketing analysis on the map");
    case ProgramNotAnswering:
        return QStringLiteral("Orvalis is already running on the program folder %1, but it does not answer.\n"
                              "Wait until it has started, or close it, then start Orvalis again.");
    case HelpNotOpened:
        return QStringLiteral("The help %1 cannot be opened.\n%2");
    case GroupRefused:
        return QStringLiteral("The filter group %1 is left out: its stored query was refused, because it may only read "
                              "data.\n%2\nAsk your system administrator to correct the group.");
    case CompactionSkipped:
        return QStringLiteral("The database %1 was not compacted, because another program has it open.\n"
                              "Orvalis goes on as usual; the database is compacted at a later start.");
    case DamagedDatabase:
        return QStringLiteral("The database %1 is damaged, and Orvalis cannot work with it.\n%2\n"
                              "Orvalis has not changed the file, and has kept a copy of it as %3.\n"
                              "Put back the database from your last backup, or ask your system administrator "
                              "to repair it; until then Orvalis cannot open this country.");
    case SettingsRefused:
        return QStringLiteral("The settings file %1 cannot be used: %2\n"
                              "Orvalis starts with the default settings and leaves the file as it is.");
    case AboutCaption:
        return QStringLiteral("SOFTWARE INFORMATION");
    case AboutMaker:
        return QStringLiteral("Developed by the %1 project");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // about an enumerator left without a wording.
    return {};
}

} // namespace

QString MessageText(Message id, const QStringList& args)
{
    // The enum value is the text number within a language block: with UITextBase 2000,
    // CountryDbFailed (970) reads entry 2970.
    QString text = modResource::LoadText(id);
    if (text.isEmpty())
        text = englishText(id);
    // Each arg() call fills the lowest-numbered placeholder left, so the list order must be %1, %2
    // and so on. Too short a list leaves markers in the text.
    for (const QString& arg : args)
        text = text.arg(arg);
    return text;
}

// The style has no button bits, so there is only OK and the returned button can be ignored.
void ShowShellMessage(Message id, const QStringList& args)
{
    modStandard::ShowUserMessage(MessageText(id, args), modStandard::vbExclamation, QStringLiteral("Orvalis"));
}

} // namespace modShellTexts
