#pragma once
// What the focus does when a window comes back: the checks of "the next key changes no
// field" after a save, a dialog or a message box.

#include "support/Harness.h"

#include "platform/Controls.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace tst {

// The window made active again as when a message box or a dialog over it closes:
// another window is active for a moment, then this one.
inline void tornaAttiva(QWidget* w)
{
    QWidget altra;
    altra.resize(50, 50);
    activate(&altra);
    activate(w->window());
}

// The texts of every field of a window, in creation order.
inline QStringList testiCampi(QWidget* w)
{
    QStringList t;
    for (TEdit* e : w->window()->findChildren<TEdit*>())
        t << e->text();
    for (TMemo* m : w->window()->findChildren<TMemo*>())
        t << m->text();
    return t;
}

// The focus frames of a window that are lit.
inline int corniciAccese(QWidget* w)
{
    int n = 0;
    for (TRectangle* r : w->window()->findChildren<TRectangle*>())
        if (r->isVisible())
            ++n;
    return n;
}

// A letter typed where the focus is.
inline void tastoLettera(Qt::Key k = Qt::Key_Q)
{
    QWidget* f = QApplication::focusWidget();
    if (f)
        QTest::keyClick(f, k);
}

} // namespace tst
