#pragma once
// For window tests: runs a step inside the modal window that the next call opens.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs step on the modal window that the next call opens, once it is in front
// (a timer without interval runs inside the modal window's own event loop, round
// after round until the window is there). The step closes the window itself.
inline void WhenModal(std::function<void(QWidget* modal)> step, const QWidget* below = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step, below] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == below)
            return;
        timer->stop();
        timer->deleteLater();
        step(modal);
    });
    timer->start();
}
