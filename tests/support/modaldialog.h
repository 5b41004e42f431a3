#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `user` on the modal window (a message box, a dialog) once it is up, as the person in
// front of it would answer it: for the real platform's boxes, which wait in a loop of their own.
inline void whenDialogShows(std::function<void(QWidget *)> user)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, user] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            user(dialog);
        }
    });
    timer->start();
}
