#pragma once
// cQEVWizard: the object a client creates to copy one source into one destination.
//
//   auto w = std::make_unique<Dravello::cQEVWizard>();   // becomes CurrentWizard()
//   auto dst = std::make_shared<Dravello::clsConnection>();
//   dst->setProvider(Dravello::CONN_ACCESS); dst->setDatabase(path);
//   dst->setTableName("tCustomerImport"); dst->setTableType(Dravello::qevTypeTable);
//   w->setDestination(dst);                               // checks it; throws platform::Error
//   w->setLockDestination(true);
//   w->ActivateWizard();  (or set Source, Mapping(), Execute() in code)
//   int clean = w->CountCorrectImport();
//   w->CloseWizard();  w.reset();
//
// One wizard object is alive at a time: creating a second while one exists throws
// QEV_E_WIZARDALIVE. Events are Qt signals, raised synchronously while a table is
// created or Execute runs; a handler of OnQueryCancel sets *pbCancel to stop the run.
#include "QevEnums.h"
#include "clsConnection.h"
#include "clsTransformation.h"

#include <QObject>
#include <functional>
#include <memory>

namespace Dravello {

class clsTask;

class DRAVELLO_EXPORT cQEVWizard : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString AppName READ AppName WRITE setAppName)
    Q_PROPERTY(long Language READ Language WRITE setLanguage)
    Q_PROPERTY(QString LogFilePath READ LogFilePath WRITE setLogFilePath)
    Q_PROPERTY(bool ReplaceDestinationRows READ ReplaceDestinationRows WRITE setReplaceDestinationRows)
    Q_PROPERTY(qint64 CountCorrectImport READ CountCorrectImport WRITE setCountCorrectImport)
    Q_PROPERTY(bool AutoCloseWizard READ AutoCloseWizard WRITE setAutoCloseWizard)
    Q_PROPERTY(bool AskCloseConfirmation READ AskCloseConfirmation WRITE setAskCloseConfirmation)
    Q_PROPERTY(bool LockSource READ LockSource WRITE setLockSource)
    Q_PROPERTY(bool LockDestination READ LockDestination WRITE setLockDestination)
    Q_PROPERTY(bool ExecutedMapping READ ExecutedMapping)

public:
    explicit cQEVWizard(QObject* parent = nullptr);
    ~cQEVWizard() override;

    QString AppName() const { return m_AppName; }
    void setAppName(const QString& v) { m_AppName = v; }
    ConnectionPtr Source() const { return m_Source; }
    void setSource(const ConnectionPtr& c);        // throws platform::Error (0x80040001/2)
    ConnectionPtr Destination() const { return m_Destination; }
    void setDestination(const ConnectionPtr& c);   // throws platform::Error (0x80040001/2/3)
    TransformationsPtr Transformations() const { return m_Transformations; }
    void setTransformations(const TransformationsPtr& t) { m_Transformations = t; }
    long Language() const { return m_Language; }
    void setLanguage(long v) { m_Language = v; }
    QString LogFilePath() const { return m_LogFilePath; }
    void setLogFilePath(const QString& v);
    bool ReplaceDestinationRows() const { return m_ReplaceDestinationRows; }
    void setReplaceDestinationRows(bool v) { m_ReplaceDestinationRows = v; }
    qint64 CountCorrectImport() const { return m_CountCorrectImport; }
    void setCountCorrectImport(qint64 v) { m_CountCorrectImport = v; }
    bool AutoCloseWizard() const { return m_AutoCloseWizard; }
    void setAutoCloseWizard(bool v) { m_AutoCloseWizard = v; }
    bool AskCloseConfirmation() const { return m_AskCloseConfirmation; }
    void setAskCloseConfirmation(bool v) { m_AskCloseConfirmation = v; }
    bool LockSource() const { return m_LockSource; }
    void setLockSource(bool v);                     // throws 0x80040003
    bool LockDestination() const { return m_LockDestination; }
    void setLockDestination(bool v);                // throws 0x80040003
    bool ExecutedMapping() const { return m_ExecutedMapping; }

    bool ActivateWizard();
    // 1 ready, 0 stopped, -1 failed, -5 not a source and a destination.
    int BuildColumns(const ConnectionPtr& ConnSource, const ConnectionPtr& ConnDest);
    bool Execute();
    bool Mapping();
    bool LoadFromINIFile(const QString& strFileIni);
    bool SaveIntoINIFile(const QString& strFileIni);
    void CloseWizard();

    // The wizard window registers how it is shown (a later part of this library).
    static void setWindowRunner(std::function<void()> runner);

    // Used by the library's own modules (column preparation, settings, checks).
    bool SetTransformationsFromColumns(const ConnectionPtr& ConnSource, const ConnectionPtr& ConnDest);
    bool ControlConnection(const ConnectionPtr& c);
    bool ControlConnectionInFileINI(const ConnectionPtr& c);
    void setExecutedMapping(bool v) { m_ExecutedMapping = v; }
    void setLockFromFile(bool source, bool value); // the settings loader's Let of a lock
    clsTask* cTask() const { return m_cTask.get(); }
    void setTask(std::unique_ptr<clsTask> task);
    void loadSettingsFields(long language, bool askClose, bool autoClose);

signals:
    void OnStart(const QString& EventSource);
    void OnProgress(const QString& EventSource, const QString& ProgressDescription, long PercentComplete,
                    long ProgressCountLow, long ProgressCountHigh);
    void OnFinish(const QString& EventSource);
    void OnQueryCancel(const QString& EventSource, bool* pbCancel);
    // Declared for clients that listen to it; row errors are counted instead.
    void OnError(const QString& EventSource, long ErrorCode, const QString& Source, const QString& Description,
                 const QString& HelpFile, long HelpContext, const QString& IDofInterfaceWithError, bool* pbCancel);

private:
    bool controlConnection(const ConnectionPtr& c, bool fromFile);
    void requireSide(const ConnectionPtr& c) const;

    QString m_AppName;
    ConnectionPtr m_Source;
    ConnectionPtr m_Destination;
    TransformationsPtr m_Transformations;
    long m_Language = qevLanguageEnglish;
    QString m_LogFilePath;
    bool m_ReplaceDestinationRows = false;
    qint64 m_CountCorrectImport = 0;
    bool m_AutoCloseWizard = false;
    bool m_AskCloseConfirmation = false;
    bool m_LockSource = false;
    bool m_LockDestination = false;
    bool m_ExecutedMapping = false;
    std::unique_ptr<clsTask> m_cTask;
};

// The live wizard object, or nullptr.
DRAVELLO_EXPORT cQEVWizard* CurrentWizard();

} // namespace Dravello
