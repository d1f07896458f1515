#include "modFormUtility.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace modFormUtility {

namespace {
// Marks a window whose unload was accepted but which Qt has not destroyed yet.
constexpr const char* kUnloadedProperty = "orvalis_unloaded";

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
    QPointer<QWidget> guard(form);
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    QWidget* victim = sub ? static_cast<QWidget*>(sub) : form;
    if (!victim->close())
        return false;
    if (!guard)
        return true;
    form->setProperty(kUnloadedProperty, true);
    victim->setProperty(kUnloadedProperty, true);
    // Deferred, because the window may be somewhere on the call stack.
    victim->deleteLater();
    return true;
}

void UnloadOtherForms(const QString& keep)
{
    const QList<QWidget*> forms = Forms();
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
    const QRect area = screen->availableGeometry();
    const QSize size = frm->frameGeometry().size();
    frm->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

int CallOnLoadedForms(const char* method)
{
    int calls = 0;
    const QList<QWidget*> forms = Forms();
    QList<QPointer<QWidget>> targets(forms.begin(), forms.end());
    const QByteArray signature = QByteArray(method) + "()";
    for (const QPointer<QWidget>& w : targets) {
        if (!w || !counts(w))
            continue;
        if (w->metaObject()->indexOfMethod(signature.constData()) < 0)
            continue;
        if (QMetaObject::invokeMethod(w, method, Qt::DirectConnection))
            ++calls;
    }
    return calls;
}

} // namespace modFormUtility
