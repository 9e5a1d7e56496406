// A card changed after it was loaded by another window of this same copy: the question
// before saving over it must not send the user looking for another workstation, and only
// its "Sì" overwrites that change.

#include "support/Fuoco.h"
#include "support/Harness.h"

#include "app/Avvio.h"
#include "common/EditoreArchivio.h"
#include "common/Schede.h"
#include "warehouse/Magazzino.h"
#include "worksheet_documents/ImportaMagazzinoDoc.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <utility>

using platform::MsgAnswer;
using platform::MsgKind;

namespace {

class SchedaCambiataTest : public AppTest {
protected:
    void TearDown() override
    {
        platform::setEnvironment(&env); // a test may have shown real boxes
        AppTest::TearDown();
    }
};

TEST_F(SchedaCambiataTest, ThePartPickerLoweringTheStockOfTheCardOpenInTheWarehouseEditor)
{
    TSchedaArticolo a;
    a.imposta("Codice", QStringLiteral("FLT-01"));
    a.imposta("Descrizione", QStringLiteral("Filtro olio"));
    a.imposta("Costo", QStringLiteral("2"));
    a.imposta("Giacenza", QStringLiteral("10"));
    writeFile(QStringLiteral("Magazzino.pro"), a.dati());
    frmAvvio->Show();
    tst::click(frmAvvio->imgMagazzino);
    TfrmMagazzino* m = frmMagazzino;
    ASSERT_TRUE(m->isVisible());
    tst::click(m->cmdPrimo);
    ASSERT_EQ(m->txtGiacenza->text(), QStringLiteral("10"));

    // The work sheet's picker takes 4 pieces of the same card.
    frmAvvio->Show();
    tst::click(frmAvvio->imgLavoro);
    frmMenuLavoro->txtAnnoLavoro->setText(QStringLiteral("2024"));
    tst::click(frmMenuLavoro->btnApriLavoro);
    ASSERT_TRUE(frmLavoro->isVisible());
    env.drive([&](TForm* f) {
        auto* p = qobject_cast<TfrmImportaMagazzinoDoc*>(f);
        ASSERT_TRUE(p);
        tst::click(p->btnCerca);
        p->lstRecords->setItemIndex(0);
        p->txtQuant->setText(QStringLiteral("4"));
        tst::click(p->btnAggiorna);
    });
    frmLavoro->Riga(1).impMag->onClick();
    const QByteArray scaricato = readFile(QStringLiteral("Magazzino.pro"));
    ASSERT_EQ(SchedaVista(TSchedaArticolo::Layout(), scaricato.constData()).testo(QStringLiteral("Giacenza")),
              QStringLiteral("6"));

    // Saved from the warehouse editor, which still shows 10, with a description typed.
    ASSERT_TRUE(m->isVisible());
    tst::activate(m);
    tst::focus(m->txtDescrizione);
    tst::type(m->txtDescrizione, QStringLiteral("Filtro olio motore"));
    const QString testo = QStringLiteral(
        "Attenzione: dopo il caricamento, la scheda corrente \u00E8 stata modificata da un'altra finestra del "
        "programma o da un'altra postazione.\n\r\n\rSovrascrivere quelle modifiche con i dati visualizzati?");

    // On the real box, Esc and the box's close button keep the other change: nothing is
    // written and the typed card stays on screen.
    BoxVeri veri(env);
    platform::setEnvironment(&veri);
    const std::pair<const char*, std::function<void(QMessageBox*)>> gesti[] = {
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"chiusura", [](QMessageBox* box) { box->close(); }},
    };
    for (const auto& [nome, gesto] : gesti) {
        SCOPED_TRACE(nome);
        env.messages.clear();
        bool vista = false;
        tst::rispondiBox(gesto, &vista);
        veri.daMostrare = 1;
        tst::click(m->cmdSalva);
        EXPECT_TRUE(vista);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::DiscardConfirmation);
        EXPECT_EQ(env.messages[0].text, testo);
        EXPECT_EQ(readFile(QStringLiteral("Magazzino.pro")), scaricato);
        EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("10"));
        EXPECT_EQ(m->txtDescrizione->text(), QStringLiteral("Filtro olio motore"));
        EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("1"));
    }
    platform::setEnvironment(&env);

    // Nothing was saved: the next key goes on in the field the user left; "Sì" stores the
    // card on screen.
    tst::tornaAttiva(m);
    EXPECT_EQ(QApplication::focusWidget(), m->txtDescrizione);
    tst::tastoLettera(Qt::Key_S);
    EXPECT_EQ(m->txtDescrizione->text(), QStringLiteral("Filtro olio motores"));
    env.messages.clear();
    env.answer(MsgAnswer::Yes);
    tst::click(m->cmdSalva);
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[1].text, TestoSchedaModificata());
    const QByteArray archivio = readFile(QStringLiteral("Magazzino.pro"));
    const SchedaVista salvata(TSchedaArticolo::Layout(), archivio.constData());
    EXPECT_EQ(salvata.testo(QStringLiteral("Giacenza")), QStringLiteral("10"));
    EXPECT_EQ(salvata.testo(QStringLiteral("Descrizione")), QStringLiteral("Filtro olio motores"));
}

} // namespace
