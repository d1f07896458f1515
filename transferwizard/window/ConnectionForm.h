#pragma once
// The connection dialog without its widgets: the kinds of connection this machine
// serves, what each kind asks for, the fields as the user filled them, the Save button's
// checks in their order and SetConnection, which writes the fields into the wizard's
// connection of that side. frmConnection shows and fills a ConnectionFields.
#include "WindowFlags.h"
#include "clsConnection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Dravello {

struct KindEntry {
    QString text; // the fixed names: "ACCESS", "SQL SERVER", ...
    long kind = 0;
};

// The kinds a source (or a destination) can be: the file kinds are built in; "SQL
// SERVER" (an ODBC data source) only when an ODBC driver is installed.
QList<KindEntry> FillSourceKinds();
QList<KindEntry> FillDestinationKinds();

// What the dialog shows for a kind, on side 1 (source) or 2 (destination).
struct KindLayout {
    bool known = false;
    bool server = false;        // the data-source list
    bool fileName = true;       // "File Name:" rather than "Database"
    bool search = false, createNew = false;
    bool authentication = false;
    bool credentials = false;   // user and password
    bool textOptions = false, preview = false, property = false, skipRows = false;
};
KindLayout layoutOf(const QString& kindText, int side);

// The lists of the text-file options, in their positions.
QStringList rowDelimiterTexts();    // position = enRowDelimiter
QStringList columnDelimiterTexts(); // ",", ";", "TAB", Other
QStringList textQualifierTexts();   // <Nothing>, Apex {'}, Inverted commas {''}
enum { OtherDelimiter = 3 };
// Authentication: the user and password typed here, or those the ODBC data source
// carries itself (in place of a Windows login, which has no form here).
enum { UserAuthentication = 0, DataSourceAuthentication = 1 };

struct ConnectionFields {
    QString kindText; // empty: no kind chosen
    long kind = 0;
    QString database, server, user, password;
    int authentication = DataSourceAuthentication;
    bool delimited = true;
    bool firstRow = false;
    QString skipRows = QStringLiteral("0");
    int rowDelimiter = 0;
    int columnDelimiter = 0;
    QString otherDelimiter;
    QString qualifierText;
};

// The fields that show an existing connection (SetConnectionFields), for its kind.
ConnectionFields fieldsOf(const clsConnection& c);
int TextQualifierIndex(const QString& qualifier);
int ColumnDelimiterIndex(const QString& delimiter);

// What the dialog keeps from one opening to the next: the fixed-width layout last
// confirmed in the layout dialog, and the folder of the last file chosen.
struct ConnectionMemory {
    QString FixedColumnLengths, FixedColumnNames;
    int FixedNumberColumns = 0;
    QString lastSearchedPath;
};
ConnectionMemory& connectionMemory();

// 2 nothing changed; 0 the other side's database; 1 written; -1 an error (shown).
int SetConnection(clsConnection& c, const ConnectionFields& f, int side);

struct SaveResult {
    bool close = false;
    bool connectionCancelled = true;
    bool enableTableButton = false;
};
// Save: the checks in their order (each failure shows its message and keeps the dialog
// open), then SetConnection. connectionCancelled: the window's flag before.
SaveResult saveConnection(const ConnectionFields& f, int side, bool connectionCancelled);

// The checks before the preview or the layout dialog opens (523, 528, 522); true when
// the file's first lines are in PreviewLines.
bool previewFile(const ConnectionFields& f);
// "Ignore rows" left: an empty box becomes "0"; false after message 545 when it holds
// something else than digits.
bool checkSkipRows(QString& text);

} // namespace Dravello
