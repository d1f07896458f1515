#pragma once
// A host of the control for trying it by hand: a database (an existing one or
// a new demo database), its target and error tables, the fields the wizard
// offers, the language, and the two actions. The rows of the error table are
// shown after each run.
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class WizImp;

class DemoHost : public QWidget {
    Q_OBJECT
public:
    explicit DemoHost(QWidget* parent = nullptr);

    // The host's part before each action: the properties in the order the control needs.
    bool configure();
    void runWizard();
    void runBackground();
    void openDatabase(const QString& path);

    QLineEdit* database;
    QComboBox* language;
    QComboBox* targetTable;
    QTableWidget* fields;
    QLineEdit* importFile;
    QComboBox* fileType;
    QLineEdit* savedLayout;
    QLabel* result;
    QTableWidget* errors;
    WizImp* control;

private:
    void fillFields();
    void showErrors();
    void report(const QString& text);
};
