#pragma once
// The two transfer components faked at their public interfaces: a text-import
// control with the properties a host sets by name, and a transfer wizard. Each
// records what the host gave it, and its run (Action, or the wizard's window) is
// a script of the test's. A site records what the run showed.
#include "ImportSite.h"
#include "TransferWizard.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <functional>

class FakeTextImportControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Action READ none WRITE setAction)
    Q_PROPERTY(bool AsktoAppend MEMBER AsktoAppend WRITE setAsktoAppend)
    Q_PROPERTY(int FileType MEMBER FileType WRITE setFileType)
    Q_PROPERTY(QString ImportFile MEMBER ImportFile WRITE setImportFile)
    Q_PROPERTY(int ImportResult MEMBER ImportResult WRITE setImportResult)
    Q_PROPERTY(int Language MEMBER Language WRITE setLanguage)
    Q_PROPERTY(QString MDBPassword MEMBER MDBPassword WRITE setMDBPassword)
    Q_PROPERTY(QString MDBFile MEMBER MDBFile WRITE setMDBFile)
    Q_PROPERTY(int NumField MEMBER NumField WRITE setNumField)
    Q_PROPERTY(QVariant OverWriteTab MEMBER OverWriteTab WRITE setOverWriteTab)
    Q_PROPERTY(QString SpecificationName MEMBER SpecificationName WRITE setSpecificationName)
    Q_PROPERTY(QString TabError MEMBER TabError WRITE setTabError)
    Q_PROPERTY(QString TabImport MEMBER TabImport WRITE setTabImport)

public:
    // What Action does; by default nothing (ImportResult stays as the host left it).
    std::function<void(FakeTextImportControl&, int action)> run;
    // A property whose set is refused with error 380.
    QString refused;

    Q_INVOKABLE void setInfoField(int x, int y, const QVariant& value)
    {
        ++infoFieldSets;
        if (infoField.size() <= x)
            infoField.resize(x + 1, QStringList(9));
        infoField[x][y] = value.toString();
    }

    int none() const { return -1; }
    void setAction(int v);
    void setAsktoAppend(bool v) { store("AsktoAppend", v, AsktoAppend); }
    void setFileType(int v) { store("FileType", v, FileType); }
    void setImportFile(const QString& v) { store("ImportFile", v, ImportFile); }
    void setImportResult(int v) { store("ImportResult", v, ImportResult); }
    void setLanguage(int v) { store("Language", v, Language); }
    void setMDBPassword(const QString& v) { store("MDBPassword", v, MDBPassword); }
    void setMDBFile(const QString& v) { store("MDBFile", v, MDBFile); }
    void setNumField(int v);
    void setOverWriteTab(const QVariant& v) { store("OverWriteTab", v, OverWriteTab); }
    void setSpecificationName(const QString& v) { store("SpecificationName", v, SpecificationName); }
    void setTabError(const QString& v) { store("TabError", v, TabError); }
    void setTabImport(const QString& v) { store("TabImport", v, TabImport); }

    bool AsktoAppend = true;
    int FileType = 0;
    QString ImportFile;
    int ImportResult = 4;
    int Language = 1;
    QString MDBPassword;
    QString MDBFile;
    int NumField = 0;
    QVariant OverWriteTab = false;
    QString SpecificationName;
    QString TabError;
    QString TabImport;

    QStringList sets; // the properties set, in order ("InfoField" once per run of cells)
    QList<QStringList> infoField;
    int infoFieldSets = 0;
    QList<int> actions;

private:
    // Records the set; throws 380 for the refused property.
    void noteSet(const char* name);
    template <class T>
    void store(const char* name, const T& value, T& member)
    {
        noteSet(name);
        member = value;
    }
};

class FakeWizard : public TransferWizard {
public:
    void run(const Request& request) override;
    qint64 countCorrectImport() const override { return count; }
    bool replaceDestinationRows() const override { return replace; }

    // The wizard's window, run by the test: it writes the staging table, sets count
    // and replace. By default the user closes it at once.
    std::function<void(FakeWizard&)> window;
    QList<Request> requests;
    qint64 count = 0;
    bool replace = false;
};

class RecordingSite : public ImportSite {
public:
    int message(const QString& text, int style) override;
    void showErrorView(const StagingProblem& problem) override { errorViews << problem; }
    void showWindow(const QString& name) override { windows << name; }
    void showRejectedLines() override { ++rejectedLinesShown; }

    QList<int> answers; // taken in order; the style's default button when empty
    QStringList messages;
    QList<int> styles;
    QList<StagingProblem> errorViews;
    QStringList windows;
    int rejectedLinesShown = 0;
};
