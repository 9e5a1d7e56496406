// Real-window pictures under a window manager: run with QT_QPA_PLATFORM=xcb on an X
// display (Xvfb with openbox); skipped on the offscreen platform. The pictures land in
// test-output/screens/x11-<name>-<screen width>.png.

#include "support/Harness.h"

#include "app/Avvio.h"
#include "common/Schede.h"
#include "registers/Clienti.h"
#include "registers/Flotta.h"
#include "shell/Password.h"
#include "warehouse/Magazzino.h"
#include "warehouse/MenuRiepilogo.h"
#include "warehouse/TrovaMagazzino.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <iostream>

namespace {

class SchermateX11 : public AppTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        AppTest::SetUp();
        QFile f(path(QStringLiteral("Magazzino.pro")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 30; ++i) {
            TSchedaArticolo a;
            a.imposta(QStringLiteral("Codice"), QStringLiteral("PN-2055516-%1").arg(i, 3, 10, QLatin1Char('0')));
            a.imposta(QStringLiteral("Tipologia"), QStringLiteral("Pneumatici"));
            a.imposta(QStringLiteral("Marca"), QStringLiteral("Michelin"));
            a.imposta(QStringLiteral("Modello"), QStringLiteral("Primacy 4 205/55 R16 91V Extra Load"));
            a.imposta(QStringLiteral("Descrizione"), QStringLiteral("Pneumatico estivo"));
            a.imposta(QStringLiteral("Costo"), QStringLiteral("1278,45"));
            a.imposta(QStringLiteral("Giacenza"), QStringLiteral("1240"));
            a.imposta(QStringLiteral("Valore"), QStringLiteral("1585278,00"));
            a.imposta(QStringLiteral("Note"), QStringLiteral("Ordine minimo 4"));
            f.write(a.dati());
        }
    }

    void foto(const char* nome)
    {
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(50);
            QApplication::processEvents();
        }
        const QString dir = tst::outputDir() + QStringLiteral("/screens");
        QDir().mkpath(dir);
        const int w = QGuiApplication::primaryScreen()->size().width();
        const QString file = dir + QStringLiteral("/x11-%1-%2.png").arg(QLatin1String(nome)).arg(w);
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    }
};

TEST_F(SchermateX11, EditorsListsAndDialogs)
{
    for (TForm* f : std::initializer_list<TForm*>{frmClienti, frmFlotta, frmMagazzino}) {
        f->Show();
        foto(f->metaObject()->className());
        f->Hide();
    }
    frmMagazzino->Show();
    env.drive([&](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaMagazzino*>(f);
        tst::type(t->txtMarca, QStringLiteral("Michelin"));
        tst::click(t->btnCerca);
        t->lstRecords->setItemIndex(2);
        foto("elenco");
    });
    tst::click(frmMagazzino->cmdTrova);
    frmMagazzino->Hide();
    // The check dialog through the real modal show, as the window manager sees it.
    frmClienti->Show();
    platform::setEnvironment(nullptr);
    QTimer::singleShot(800, [&] {
        foto("controllo");
        if (auto* d = qobject_cast<TForm*>(QApplication::activeWindow()))
            d->Close();
    });
    tst::click(frmClienti->btnCodFisc);
    platform::setEnvironment(&env);
    frmClienti->Hide();
    frmMenuRiepilogo->Show();
    env.drive([&](TForm*) { foto("inventario"); });
    QTest::mousePress(frmMenuRiepilogo->btnVisualizza, Qt::LeftButton);
    QTest::mouseRelease(frmMenuRiepilogo->btnVisualizza, Qt::LeftButton);
    frmMenuRiepilogo->Hide();
    // The access window, the first the staff see: a title bar with its close button only.
    frmPassword->Show();
    foto("accesso");
    frmPassword->Hide();
}

} // namespace
