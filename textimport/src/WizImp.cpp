#include "WizImp.h"

#include "BackgroundImport.h"
#include "frmInterfaccia.h"

#include <QApplication>
#include <QPainter>

namespace {
// 480 x 480 twips at 15 twips a pixel, whatever size the host gives.
constexpr int kSide = 32;
}

WizImp::WizImp(QWidget* parent) : WizImp(QVariantMap(), parent) {}

WizImp::WizImp(const QVariantMap& propertyBag, QWidget* parent) : QWidget(parent)
{
    setFixedSize(kSide, kSide);
    state().readProperties(propertyBag);
    connect(&state(), &LumendaState::changed, this, &WizImp::propertyChanged);
}

QSize WizImp::sizeHint() const { return {kSide, kSide}; }

void WizImp::setAction(int action)
{
    if (action == Lumenda::aShowInterface) {
        frmInterfaccia wizard(window());
        wizard.exec();
    } else if (action == Lumenda::aBackground) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            BackgroundImport::run(state(), SavedLayoutStore::shared());
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    } else {
        Lumenda::raise380();
    }
}

void WizImp::paintEvent(QPaintEvent*)
{
    // At design time a host shows the control as a small page with lines of text.
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(rect().adjusted(4, 2, -5, -3));
    for (int y = 8; y < height() - 6; y += 5)
        p.drawLine(8, y, width() - 9, y);
}
