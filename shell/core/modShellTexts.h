#pragma once
#include <QString>
#include <QStringList>

// Messages of the shell's windows that go beyond the original texts: each has a
// text id of its own in the string table, with the English wording as a last
// resort so that a message is never an empty box.
namespace modShellTexts {

enum Message {
    CountryDbFailed = 970,  // %1 new country, %2 country kept
    StartDbFailed = 971,    // %1 country, %2 database file
    UnknownLanguage = 972,  // %1 stored language number
    HelpFileMissing = 973,  // %1 help file
    ClipboardFailed = 974,
    InformationFirstLine = 975,   // first and closing line of the start-up information
    InformationClosingLine = 976,
    TitleSuffix = 977,            // the caption line under the main window's title
    ProgramNotAnswering = 978,    // %1 program folder
    HelpNotOpened = 979,          // %1 help file, %2 the reason
    GroupRefused = 887,           // %1 the filter group, %2 why its query was refused
    CompactionSkipped = 888,      // %1 database file
    DamagedDatabase = 889,        // %1 database file, %2 what is wrong, %3 the copy kept
    SettingsRefused = 890,        // %1 settings file, %2 why
    AboutCaption = 993,           // the about box's caption
    AboutMaker = 994,             // %1 the maker
};

// The message in the current language with %1, %2 … filled in.
QString MessageText(Message id, const QStringList& args = {});
// Shows it with the exclamation icon and the title "Orvalis".
void ShowShellMessage(Message id, const QStringList& args = {});

}
