/*
 * Finds, closes, centres and stacks the program's windows. Forms collects the named windows, both
 * top-level ones and those inside MDI areas, and the lookups, UnloadOtherForms and
 * CallOnLoadedForms build on it. UnloadForm marks a closed window with a property, so it no longer
 * counts although Qt deletes it later. For modal windows, RunOwned picks the opener, ties the new
 * window to it, runs it and then brings the opener back to the front; BringToFront follows the
 * same ties.
 */
#include "modFormUtility.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace modFormUtility {

namespace {
// Marks a window whose unload was accepted but which Qt has not destroyed yet.
constexpr const char* kUnloadedProperty = "orvalis_unloaded";

// Windows without an object name are left out, which keeps Qt's own popups and helper windows off
// the list unless they are named.
bool counts(const QWidget* w)
{
    return w && !w->objectName().isEmpty() && !w->property(kUnloadedProperty).toBool();
}
} // namespace

QList<QWidget*> Forms()
{
    QList<QWidget*> out;
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top->windowType() == Qt::Desktop)
            continue;
        if (counts(top) && !out.contains(top))
            out.append(top);
        // MDI children are not top-level widgets, so they have to be looked up through their area.
        const QList<QMdiArea*> areas = top->findChildren<QMdiArea*>();
        for (QMdiArea* area : areas) {
            const QList<QMdiSubWindow*> subs = area->subWindowList();
            for (QMdiSubWindow* sub : subs) {
                if (sub->property(kUnloadedProperty).toBool())
                    continue;
                QWidget* child = sub->widget();
                if (counts(child) && !out.contains(child))
                    out.append(child);
            }
        }
    }
    return out;
}

QWidget* FindForm(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    const QList<QWidget*> forms = Forms();
    for (QWidget* w : forms)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

bool IsFormLoaded(const QString& name) { return FindForm(name) != nullptr; }

bool IsFormVisible(const QString& name)
{
    const QWidget* w = FindForm(name);
    return w && w->isVisible();
}

bool UnloadForm(QWidget* form)
{
    if (!form)
        return false;
    // Closing may destroy the form, for instance through WA_DeleteOnClose, so it must not be
    // touched again before this guard is checked.
    QPointer<QWidget> guard(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    // A child window is closed through its frame; closing the inner widget alone would leave the
    // frame behind.
    QWidget* victim = sub ? static_cast<QWidget*>(sub) : form;
    // False means the window refused to close; it stays loaded and unmarked.
    if (!victim->close())
        return false;
    if (!guard)
        return true;
    // Both are marked because Forms tests the frame and the widget. Until the deferred deletion
    // runs, FindForm then no longer finds the window, and a new one of that name can be loaded.
    form->setProperty(kUnloadedProperty, true);
    victim->setProperty(kUnloadedProperty, true);
    // Deferred, because the window may be somewhere on the call stack.
    victim->deleteLater();
    return true;
}

void UnloadOtherForms(const QString& keep)
{
    const QList<QWidget*> forms = Forms();
    // Guarded pointers, because closing one window may destroy others on the list.
    QList<QPointer<QWidget>> targets;
    for (QWidget* w : forms) {
        const QString n = w->objectName();
        if (n == QLatin1String("frmMain") || (!keep.isEmpty() && n == keep))
            continue;
        targets.append(w);
    }
    for (const QPointer<QWidget>& w : targets) {
        if (!w)
            continue;
        // The first window that refuses ends the round, and those after it stay open.
        if (!UnloadForm(w))
            return;
    }
}

void CenterForm(QWidget* frm)
{
    if (!frm)
        return;
    QScreen* screen = frm->screen() ? frm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out task bars, and the frame size includes the title bar. An 800
    // by 600 window in an area of 1920 by 1040 at the origin moves to 560, 220.
    const QRect area = screen->availableGeometry();
    const QSize size = frm->frameGeometry().size();
    frm->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

namespace {
// The widget of a top-level window, or nullptr.
QWidget* widgetOf(const QWindow* window)
{
    if (!window)
        return nullptr;
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

QWidget* ownerOf(const QWidget* window)
{
    // A parent counts first; otherwise the transient parent that SetOwner has set.
    if (window->parentWidget())
        return window->parentWidget()->window();
    return window->windowHandle() ? widgetOf(window->windowHandle()->transientParent()) : nullptr;
}
} // namespace

QWidget* OpenerOf(const QWidget* opened)
{
    // The opener must be visible and neither the opened window nor a widget inside it. The modal
    // window is tried first because it blocks the others, then the active window, then the main
    // window.
    auto usable = [opened](QWidget* w) {
        return w && w->isVisible() && w->window() != opened && !(opened && opened->isAncestorOf(w));
    };
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal))
        return modal->window();
    if (QWidget* active = QApplication::activeWindow(); usable(active))
        return active->window();
    if (QWidget* main = FindForm(QStringLiteral("frmMain")); usable(main))
        return main;
    return nullptr;
}

void SetOwner(QWidget* window, QWidget* owner)
{
    // A window with a parent is left alone, since the parent already serves as its owner.
    if (!window || !owner || !window->isWindow() || window->parentWidget())
        return;
    owner = owner->window();
    if (owner == window)
        return;
    // Before the native window exists windowHandle gives null, so both are created here.
    window->winId(); // the window system's window, which carries the owner
    owner->winId();
    QWindow* handle = window->windowHandle();
    QWindow* ownerHandle = owner->windowHandle();
    for (QWindow* w = ownerHandle; w; w = w->transientParent())
        if (w == handle)
            return; // the owner is in front of the window already: no cycle
    handle->setTransientParent(ownerHandle);
}

void RunOwned(QWidget* window, const std::function<void()>& run)
{
    // Chosen before run, while the opener is still the active window, and guarded because it may
    // be closed in the meantime.
    QPointer<QWidget> owner = OpenerOf(window);
    SetOwner(window, owner);
    run();
    if (owner && owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
}

int ExecOwned(QDialog* dialog)
{
    // Stands as the result unless exec returns another.
    int result = QDialog::Rejected;
    RunOwned(dialog, [&] { result = dialog->exec(); });
    return result;
}

void BringToFront(QWidget* main)
{
    if (!main)
        return;
    main->raise();
    // The modal windows from the frontmost down through their owners to the main window.
    QList<QWidget*> chain;
    // Prepending puts the rearmost window first: if the main window opened A and A opened B, the
    // chain is A, B, and raising in that order leaves B on top. The contains test ends the walk
    // should the owners form a circle.
    for (QWidget* w = QApplication::activeModalWidget(); w && w != main && !chain.contains(w); w = ownerOf(w))
        chain.prepend(w);
    QWidget* front = main;
    for (QWidget* w : chain) {
        if (!w->isVisible())
            continue;
        w->raise();
        front = w;
    }
    // Only the frontmost visible window gets the focus, or the main window when none is modal.
    front->activateWindow();
}

int CallOnLoadedForms(const char* method)
{
    int calls = 0;
    const QList<QWidget*> forms = Forms();
    // A called method may close or destroy other windows, so each is guarded and checked again
    // before its turn.
    QList<QPointer<QWidget>> targets(forms.begin(), forms.end());
    const QByteArray signature = QByteArray(method) + "()";
    for (const QPointer<QWidget>& w : targets) {
        if (!w || !counts(w))
            continue;
        // Windows without a method of that name taking no arguments are skipped and not counted.
        if (w->metaObject()->indexOfMethod(signature.constData()) < 0)
            continue;
        if (QMetaObject::invokeMethod(w, method, Qt::DirectConnection))
            ++calls;
    }
    return calls;
}

} // namespace modFormUtility
