// A card changed after it was loaded by another window of this same copy: the question
// before saving over it must not send the user looking for another workstation.

#include "support/Harness.h"

#include "app/Avvio.h"
#include "common/Schede.h"
#include "warehouse/Magazzino.h"
#include "worksheet_documents/ImportaMagazzinoDoc.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QTest>

using platform::MsgAnswer;
using platform::MsgKind;

namespace {

class SchedaCambiataTest : public AppTest {};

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

    // Saved from the warehouse editor, which still shows 10.
    ASSERT_TRUE(m->isVisible());
    tst::activate(m);
    env.messages.clear();
    env.answer(MsgAnswer::No);
    tst::click(m->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Confirmation);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: dopo il caricamento, la scheda corrente \u00E8 stata modificata da "
                             "un'altra finestra del programma o da un'altra postazione.\n\r\n\rSovrascrivere "
                             "quelle modifiche con i dati visualizzati?"));
    EXPECT_EQ(readFile(QStringLiteral("Magazzino.pro")), scaricato);
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("10"));
}

} // namespace
