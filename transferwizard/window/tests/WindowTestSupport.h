#pragma once
// What the window tests share: a wizard with a recording site, answers for the file
// dialogs, the modal dialogs answered as they open, and the fixture files.
#include "EngineTestSupport.h"
#include "FileDialogs.h"

#include <QObject>
#include <QStringList>
#include <QWidget>
#include <TempDir.h>
#include <functional>
#include <ostream>

// Texts in test failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The file dialogs answer with the paths given, in order; nothing once they run out.
class ScriptedFileDialogs : public Dravello::FileDialogs {
public:
    QStringList answers;
    QStringList filters; // what each dialog offered
    std::optional<QString> openFile(QWidget*, const QString& filter, const QString&) override;
    std::optional<QString> saveFile(QWidget*, const QString& filter, const QString&, const QString&) override;

private:
    std::optional<QString> next(const QString& filter);
};

// The modal dialogs the code under test opens, each handled by the next step written
// for its class, as soon as it is the active modal window.
class ModalScript : public QObject {
public:
    ModalScript();
    ~ModalScript() override;
    template <class D>
    ModalScript& then(std::function<void(D*)> step)
    {
        m_steps.append([step](QWidget* w) {
            auto* d = qobject_cast<D*>(w);
            if (d)
                step(d);
            return d != nullptr;
        });
        return *this;
    }
    bool done() const { return m_steps.isEmpty(); }

private:
    void poll();
    QList<std::function<bool(QWidget*)>> m_steps;
    bool m_polling = false;
};

// A wizard, its site and the file dialogs, for one test.
struct WindowScope {
    WizardScope w;
    ScriptedFileDialogs files;
    TempDir dir;
    WindowScope();
    ~WindowScope();
    Dravello::cQEVWizard& wizard() { return *w.wizard; }
    RecordingSite& site() { return w.site; }
};

// A CSV file with a header: Code,Name,Visits and the rows given.
QString writeCsv(const TempDir& dir, const QString& name, const QList<QStringList>& rows);
// The source and destination connections as the connection dialog would write them.
Dravello::ConnectionPtr csvConnection(const QString& path);
// Shows the window and makes it the active one, so that focus moves as a user moves it.
void activate(QWidget* w);
// Keys to the widget that has the focus (an editor a grid opened): "\t" is Tab, "\n" Enter.
void typeKeys(const QString& keys);
// Lets the posted events (the grid's reactions to a choice) run.
void settle();
