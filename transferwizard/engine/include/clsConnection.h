#pragma once
// One end of a transfer: the kind of store, where it lies, the login, the table or query,
// and for text files the layout. Setters apply the conversions of the original
// (Mode -> id and ModeText, Provider -> provider text, RowDelimiter -> its characters,
// FirstRow held as "True"/"False").
//
// The password stays in memory: it is never written to a settings file, a log or the
// connection string; a connection loaded from a settings file asks for it (through the
// wizard's site) when it is opened.
#include "QevEnums.h"
#include "clsColumn.h"

#include <QObject>

namespace Dravello {

class DRAVELLO_EXPORT clsConnection : public QObject {
    Q_OBJECT
    Q_PROPERTY(long Mode READ Mode WRITE setMode)
    Q_PROPERTY(bool CreatedDestinationTable READ CreatedDestinationTable WRITE setCreatedDestinationTable)
    Q_PROPERTY(int SkipRows MEMBER m_SkipRows)
    Q_PROPERTY(QString Name MEMBER m_Name)
    Q_PROPERTY(long TableType MEMBER m_TableType)
    Q_PROPERTY(QString TableName MEMBER m_TableName)
    Q_PROPERTY(QString ColumnNames MEMBER m_ColumnNames)
    Q_PROPERTY(QString Server MEMBER m_Server)
    Q_PROPERTY(QString Database MEMBER m_Database)
    Q_PROPERTY(QString ColumnDelimiter READ ColumnDelimiter WRITE setColumnDelimiter)
    Q_PROPERTY(long RowDelimiter READ RowDelimiter WRITE setRowDelimiter)
    Q_PROPERTY(QString ColumnLengths MEMBER m_ColumnLengths)
    Q_PROPERTY(int FirstRow READ FirstRow WRITE setFirstRow)
    Q_PROPERTY(long FormatFile MEMBER m_FormatFile)
    Q_PROPERTY(QString TextQualifier READ TextQualifier WRITE setTextQualifier)
    Q_PROPERTY(long NumberColumns MEMBER m_NumberColumns)
    Q_PROPERTY(QString User MEMBER m_User)
    Q_PROPERTY(QString Password MEMBER m_Password)
    Q_PROPERTY(int id READ id)
    Q_PROPERTY(int ModeText READ ModeText)
    Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
    Q_PROPERTY(QString ProviderString READ ProviderString)
    Q_PROPERTY(long ConType READ ConType WRITE setConType)

public:
    explicit clsConnection(QObject* parent = nullptr);

    long Mode() const { return m_Mode; }
    void setMode(long v);
    bool CreatedDestinationTable() const { return m_CreatedDestinationTable; }
    void setCreatedDestinationTable(bool v);
    int SkipRows() const { return m_SkipRows; }
    void setSkipRows(int v) { m_SkipRows = v; }
    QString Name() const { return m_Name; }
    void setName(const QString& v) { m_Name = v; }
    ColumnsPtr Columns() const { return m_Columns; }
    long TableType() const { return m_TableType; }
    void setTableType(long v) { m_TableType = v; }
    QString TableName() const { return m_TableName; }
    void setTableName(const QString& v) { m_TableName = v; }
    QString ColumnNames() const { return m_ColumnNames; }
    void setColumnNames(const QString& v) { m_ColumnNames = v; }
    QString Server() const { return m_Server; }
    void setServer(const QString& v) { m_Server = v; }
    QString Database() const { return m_Database; }
    void setDatabase(const QString& v) { m_Database = v; }
    QString ColumnDelimiter() const { return m_ColumnDelimiter; }
    void setColumnDelimiter(const QString& v);
    long RowDelimiter() const { return m_RowDelimiter; }
    void setRowDelimiter(long v);
    QString RowDelimiterCharacters() const { return m_RowDelimiterChars; }
    QString ColumnLengths() const { return m_ColumnLengths; }
    void setColumnLengths(const QString& v) { m_ColumnLengths = v; }
    int FirstRow() const { return m_FirstRow == QLatin1String("True") ? -1 : 0; }
    QString FirstRowText() const { return m_FirstRow; }
    void setFirstRow(int v) { m_FirstRow = v == -1 ? QStringLiteral("True") : QStringLiteral("False"); }
    long FormatFile() const { return m_FormatFile; }
    void setFormatFile(long v) { m_FormatFile = v; }
    QString TextQualifier() const { return m_TextQualifier; }
    void setTextQualifier(const QString& v);
    void storeTextQualifier(const QString& v) { m_TextQualifier = v; } // the character itself, no display texts
    long NumberColumns() const { return m_NumberColumns; }
    void setNumberColumns(long v) { m_NumberColumns = v; }
    QString User() const { return m_User; }
    void setUser(const QString& v) { m_User = v; }
    QString Password() const { return m_Password; }
    void setPassword(const QString& v) { m_Password = v; if (!v.isEmpty()) m_AskPassword = false; }
    int id() const { return m_id; }
    int ModeText() const { return m_ModeText; }
    QString ConnectionString() const { return m_ConnectionString; }
    void setConnectionString(const QString& v) { m_ConnectionString = v; }
    QString ProviderString() const { return m_Provider; }
    void setProvider(long v);
    long ConType() const { return m_ConType; }
    void setConType(long v) { m_ConType = v; }

    // The password is asked for when the connection opens (a settings file said it had one).
    bool AskPassword() const { return m_AskPassword; }
    void setAskPassword(bool v) { m_AskPassword = v; }

    QString CreateConnectionString();
    void ResetConnection();
    // Fills the wizard's connection of that section from the settings file (see
    // WizardSettings): "SOURCE" or "DESTINATION"; any other section does nothing.
    void LetPropertyClass(const QString& Section, const QString& strSectionKeys, const QString& strFileIni);

    // Direct stores of the settings loader, which skip the setters' rules.
    void storeDirect(long conType, const QString& provider, long mode, int id, int modeText);

private:
    long m_Mode = 0;
    bool m_CreatedDestinationTable = false;
    int m_SkipRows = 0;
    QString m_Name;
    ColumnsPtr m_Columns = std::make_shared<clsColumns>();
    long m_TableType = 0;
    QString m_TableName;
    QString m_ColumnNames;
    QString m_Server;
    QString m_Database;
    QString m_ColumnDelimiter;
    long m_RowDelimiter = 0;
    QString m_RowDelimiterChars;
    QString m_ColumnLengths;
    QString m_FirstRow;
    long m_FormatFile = 0;
    QString m_TextQualifier;
    long m_NumberColumns = 0;
    QString m_User;
    QString m_Password;
    int m_id = 0;
    int m_ModeText = 0;
    QString m_ConnectionString;
    QString m_Provider;
    long m_ConType = 0;
    bool m_AskPassword = false;
};

using ConnectionPtr = std::shared_ptr<clsConnection>;

// Mirror of the last CreatedDestinationTable assigned through its setter (the window reads it).
DRAVELLO_EXPORT bool& NewTableRequested();

} // namespace Dravello
