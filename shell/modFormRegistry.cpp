/*
 * Keeps a table from window names to factories and finds, creates, shows and calls windows by
 * name. FormInstance is the centre: it returns the loaded window or builds one from the factory,
 * or a placeholder when there is none, and puts child windows into the main window's MDI area. The
 * show and call functions go through it, while ActivateForm only looks for a loaded window.
 * Registration must come before a window's first use, since a window already loaded is not
 * replaced.
 */
#include "modFormRegistry.h"

#include "frmPlaceholder.h"
#include "modFormUtility.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace modFormRegistry {
namespace {

struct Registration {
    FormKind kind = FormKind::Dialog;
    FormFactory factory;
};

// The table is built on first use, so it exists whenever the first registration comes.
QHash<QString, Registration>& registrations()
{
    static QHash<QString, Registration> table;
    return table;
}

// Placeholders of windows that open as child windows of the main window.
bool isChildByDefault(const QString& name)
{
    return name == QLatin1String("frmRegion") || name == QLatin1String("frmStatistic");
}

FormKind kindOf(const QString& name)
{
    // A registered kind wins over the default for placeholders.
    const auto it = registrations().constFind(name);
    if (it != registrations().constEnd())
        return it->kind;
    return isChildByDefault(name) ? FormKind::Child : FormKind::Dialog;
}

QWidget* createForm(const QString& name)
{
    const auto it = registrations().constFind(name);
    if (it != registrations().constEnd() && it->factory)
        return it->factory();
    return new frmPlaceholder(name, isChildByDefault(name));
}

QMdiArea* mdiArea()
{
    QWidget* main = modFormUtility::FindForm(QStringLiteral("frmMain"));
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

// Ends a local event loop when a window is hidden (a modal window that hides
// itself instead of unloading, like the filter window).
class HideWatcher : public QObject {
public:
    // The loop must outlive the watcher, which holds a bare pointer to it; ShowFormModal declares
    // the loop first for that reason.
    HideWatcher(QWidget* w, QEventLoop* loop) : m_loop(loop) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            m_loop->quit();
        // The event is only observed and goes on to the window.
        return false;
    }

private:
    QEventLoop* m_loop;
};

// Placeholders lack the procedures of the real windows: they are skipped quietly.
bool hasMethod(const QObject* form, const char* method, const char* arguments)
{
    if (!form)
        return false;
    // The lookup compares normalised signatures, such as "name(bool)" without blanks, so the
    // arguments must be passed in that form.
    const QByteArray signature = QByteArray(method) + '(' + arguments + ')';
    return form->metaObject()->indexOfMethod(signature.constData()) >= 0;
}

} // namespace

void RegisterForm(const QString& name, FormKind kind, FormFactory factory)
{
    // Registering a name again replaces the earlier entry.
    registrations().insert(name, Registration{kind, std::move(factory)});
}

bool IsFormRegistered(const QString& name)
{
    return registrations().contains(name);
}

QWidget* FormInstance(const QString& name)
{
    // The search goes by objectName, so a factory whose widget bears another name would build a
    // new window at each call.
    if (QWidget* loaded = modFormUtility::FindForm(name))
        return loaded;
    QWidget* form = createForm(name);
    if (!form)
        return nullptr;
    if (kindOf(name) == FormKind::Child) {
        // Without a loaded main window the form stays a top-level window.
        if (QMdiArea* area = mdiArea()) {
            QMdiSubWindow* sub = area->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    return form;
}

void ShowFormModal(const QString& name)
{
    // The window may be destroyed while it is shown, and the guarded pointer then turns null.
    QPointer<QWidget> form = FormInstance(name);
    if (!form)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(form.data())) {
        modFormUtility::ExecOwned(dialog);
        return;
    }
    modFormUtility::RunOwned(form, [&form] {
        // Modality must be set before show, as it has no effect on a visible window.
        form->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatcher watcher(form, &loop);
        // The loop has two ways out: the watcher sees the window hide, and this connection covers
        // its destruction.
        QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
        form->show();
        loop.exec();
    });
}

void ShowFormModeless(const QString& name)
{
    QWidget* form = FormInstance(name);
    if (!form)
        return;
    form->show();
    ActivateForm(name);
}

void ActivateForm(const QString& name)
{
    QWidget* form = modFormUtility::FindForm(name);
    if (!form)
        return;
    // A form in the MDI area has its sub-window as parent, and that frame is what must be shown
    // and made active.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->show();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        form->raise();
        form->activateWindow();
    }
}

bool CallForm(const QString& name, const char* method)
{
    QWidget* form = FormInstance(name);
    // The window is loaded even when it lacks the method, and a new one stays hidden. A direct
    // call has finished before this returns.
    return hasMethod(form, method, "") && QMetaObject::invokeMethod(form, method, Qt::DirectConnection);
}

bool CallForm(const QString& name, const char* method, bool argument)
{
    QWidget* form = FormInstance(name);
    return hasMethod(form, method, "bool")
           && QMetaObject::invokeMethod(form, method, Qt::DirectConnection, Q_ARG(bool, argument));
}

bool CallForm(const QString& name, const char* method, int argument)
{
    QWidget* form = FormInstance(name);
    return hasMethod(form, method, "int")
           && QMetaObject::invokeMethod(form, method, Qt::DirectConnection, Q_ARG(int, argument));
}

} // namespace modFormRegistry
