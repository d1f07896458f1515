#pragma once
// The text-import control. A host places it, sets its properties (by name with
// setProperty, or through the setters) and sets Action: 0 shows the import
// wizard modally, 1 imports in the background with a saved layout.
// Then it reads ImportResult (Lumenda::eResult).
//
//   WizImp* wiz = new WizImp(this);
//   wiz->setProperty("MDBPassword", password);   // before MDBFile
//   wiz->setProperty("MDBFile", databasePath);   // refused values throw platform::Error 380
//   wiz->setProperty("TabError", "tImportError");
//   wiz->setProperty("TabImport", "tCustomerImport");
//   wiz->setProperty("NumField", 20);
//   wiz->setInfoField(0, 0, "Customer code"); ...
//   wiz->setProperty("Action", 0);
//   int result = wiz->property("ImportResult").toInt();
//
// Every property is one value for the whole process (LumendaState): all
// instances see the same values, and constructing one loads its property bag
// (the defaults when none is given). The password reads back empty.
#include "LumendaState.h"
#include "lumenda_export.h"

#include <QVariant>
#include <QVariantMap>
#include <QWidget>

class LUMENDA_EXPORT WizImp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Action READ actionValue WRITE setAction)
    Q_PROPERTY(bool AsktoAppend READ AsktoAppend WRITE setAsktoAppend)
    Q_PROPERTY(int FileType READ FileType WRITE setFileType)
    Q_PROPERTY(QString ImportFile READ ImportFile WRITE setImportFile)
    Q_PROPERTY(int ImportResult READ ImportResult WRITE setImportResult)
    Q_PROPERTY(int Language READ Language WRITE setLanguage)
    Q_PROPERTY(QString MDBPassword READ passwordValue WRITE setMDBPassword)
    Q_PROPERTY(QString MDBFile READ MDBFile WRITE setMDBFile)
    Q_PROPERTY(int NumField READ NumField WRITE setNumField)
    Q_PROPERTY(QVariant OverWriteTab READ OverWriteTab WRITE setOverWriteTab)
    Q_PROPERTY(QString SpecificationName READ SpecificationName WRITE setSpecificationName)
    Q_PROPERTY(QString TabError READ TabError WRITE setTabError)
    Q_PROPERTY(QString TabImport READ TabImport WRITE setTabImport)

public:
    explicit WizImp(QWidget* parent = nullptr);
    WizImp(const QVariantMap& propertyBag, QWidget* parent = nullptr);

    // The values a host saves with its window; MDBPassword is never among them.
    QVariantMap propertyBag() const { return state().writeProperties(); }

    // 0: the wizard, modal; 1: the background import. Anything else: error 380.
    void setAction(int action);

    bool AsktoAppend() const { return state().asktoAppend(); }
    void setAsktoAppend(bool v) { state().setAsktoAppend(v); }
    int FileType() const { return state().fileType(); }
    void setFileType(int v) { state().setFileType(v); }
    QString ImportFile() const { return state().importFile(); }
    void setImportFile(const QString& v) { state().setImportFile(v); }
    int ImportResult() const { return state().importResult(); }
    void setImportResult(int v) { state().setImportResult(v); }
    int Language() const { return state().language(); }
    void setLanguage(int v) { state().setLanguage(v); }
    void setMDBPassword(const QString& v) { state().setMDBPassword(v); }
    QString MDBFile() const { return state().mdbFile(); }
    void setMDBFile(const QString& v) { state().setMDBFile(v); }
    int NumField() const { return state().numField(); }
    void setNumField(int v) { state().setNumField(v); }
    QVariant OverWriteTab() const { return state().overWriteTab(); }
    void setOverWriteTab(const QVariant& v) { state().setOverWriteTab(v); }
    QString SpecificationName() const { return state().savedLayoutName(); }
    void setSpecificationName(const QString& v) { state().setSpecificationName(v); }
    QString TabError() const { return state().tabError(); }
    void setTabError(const QString& v) { state().setTabError(v); }
    QString TabImport() const { return state().tabImport(); }
    void setTabImport(const QString& v) { state().setTabImport(v); }

    Q_INVOKABLE QString InfoField(int x, int y) const { return state().infoField(x, y); }
    Q_INVOKABLE void setInfoField(int x, int y, const QVariant& value) { state().setInfoField(x, y, value); }

    QSize sizeHint() const override;

signals:
    // A property was stored (through this or any other instance).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static LumendaState& state() { return LumendaState::instance(); }
    int actionValue() const { return -1; } // write-only
    QString passwordValue() const { return {}; }
};
