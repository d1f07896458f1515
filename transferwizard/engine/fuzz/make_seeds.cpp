// Writes starting inputs for fuzz_settings into <folder>/settings/.
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dravello_fuzz_seeds <folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/settings");
    QDir().mkpath(dir);
    // The same block serves as source and destination, so both sections get every connection key.
    const char* connection =
        "TypeConnection=1\r\nProvider=Microsoft.Jet.OLEDB.4.0\r\nDatabase=/data/DBOrvalisIT.db\r\nMode=1\r\nId=1\r\n"
        "ModeText=1\r\nTableName=tCustomer\r\nTableType=2\r\nCreatedDestinationTable=False\r\nUser=\r\nServer=\r\n"
        "Password=?\r\nDelimiterColumn=TAB\r\nDelimiterRow=0\r\nColumnLengths=\r\nColumnNames=\r\nFirstRow=-1\r\n"
        "TypeTextFile=1\r\nSkipRows=0\r\nTextQualifier=\"\r\n";
    // Each transformation has six fields separated by the section sign in UTF-8. The literals are
    // split before "0", "1" and "Code" because a hex escape takes in every hex digit that follows,
    // and C is one. Numbers 3 to 8 are left out, so the list has a gap.
    const QByteArray whole = QByteArray("[LANGUAGE]\r\nLanguage=1\r\n[EXIT]\r\nAskCloseConfirmation=True\r\nAutoCloseWizard=False\r\n") +
                             "[SOURCE]\r\n" + connection + "LockSource=False\r\n[DESTINATION]\r\n" + connection +
                             "LockDestination=True\r\n[TRANSFORMATIONS]\r\nTRANSFORMATION1=1\xc2\xa7tra1Code\xc2\xa7\xc2\xa7" "0"
                             "\xc2\xa7" "Code\xc2\xa7" "Code\r\nTRANSFORMATION2=2\xc2\xa7k\xc2\xa7Roma\xc2\xa7" "1\xc2\xa7\xc2\xa7Name\r\n"
                             "TRANSFORMATION9=9\xc2\xa7x\xc2\xa7@b64:AAE=\xc2\xa7" "1\xc2\xa7\xc2\xa7@b64:\r\n";
    // The small seeds each leave the usual form: a lone byte \xe0 that is not valid UTF-8 with a
    // type that is not a number, no bytes at all, and a lower-case section with -1 and 0 for the
    // booleans.
    const QList<QPair<const char*, QByteArray>> seeds = {
        {"whole.ini", whole},
        {"ansi.ini", QByteArray("[SOURCE]\nTableName=Citt\xe0\nTypeConnection=x\n")},
        {"empty.ini", QByteArray()},
        {"exit-only.ini", QByteArray("[exit]\nAutoCloseWizard=-1\nAskCloseConfirmation=0\n")},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile f(dir + QLatin1Char('/') + QLatin1String(name));
        // A short write counts as a failure too, so a truncated seed does not go unnoticed.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
