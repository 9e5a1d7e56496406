// Every window's Tab order and Enter chain, driven by real keys, in one table.
//
// Adding a window: one row in finestre() below — its name, how it is opened (a module is
// shown, a dialog is opened by the key or button the user presses, and checked while it
// is up), the controls Tab visits in turn (after the last it comes back to the first),
// and the Enter chain (each Enter moves to the next control listed; list the first again
// at the end for a ring; a chain may end on a button, which Enter then does not leave).

#include "support/Harness.h"

#include "platform/Controls.h"
#include "registers/Clienti.h"
#include "registers/Flotta.h"
#include "shell/CodFisc.h"
#include "warehouse/DatiPneumatici.h"
#include "warehouse/Giacenza.h"
#include "warehouse/Magazzino.h"
#include "warehouse/TrovaMagazzino.h"
#include "common/Archivio.h"
#include "common/Schede.h"

#include <QFile>

#include <QApplication>
#include <QTest>

#include <functional>
#include <vector>

namespace {

struct Controllo {
    const char* nome;
    QWidget* w;
};
#define C(finestra, controllo) Controllo{#controllo, (finestra)->controllo}

struct Tasti {
    std::vector<Controllo> tab;
    std::vector<Controllo> invio;
};

// An Enter ring: the chain of fields, back to the first.
std::vector<Controllo> anello(std::vector<Controllo> campi)
{
    campi.push_back(campi.front());
    return campi;
}

using Verifica = std::function<void(TForm*)>;

struct Finestra {
    const char* nome;
    // Opens the window and runs the check on it while it is up.
    std::function<void(ScriptedEnvironment&, const Verifica&)> apri;
    std::function<Tasti(TForm*)> tasti;
};

void mostra(TForm* f, const Verifica& v)
{
    f->Show();
    tst::activate(f);
    v(f);
}

// A dialog opened by the user's click on a control of an open module.
std::function<void(ScriptedEnvironment&, const Verifica&)> dialogo(std::function<QWidget*()> da)
{
    return [da](ScriptedEnvironment& env, const Verifica& v) {
        QWidget* controllo = da();
        TForm* modulo = formOf(controllo);
        modulo->Show();
        tst::activate(modulo);
        env.drive(v);
        tst::click(controllo);
    };
}

template <typename T>
T* come(TForm* f)
{
    auto* w = qobject_cast<T*>(f);
    EXPECT_NE(w, nullptr) << "aperta: " << f->metaObject()->className();
    return w;
}

const std::vector<Finestra>& finestre()
{
    static const std::vector<Finestra> tabella = {
        {"Clienti", [](ScriptedEnvironment&, const Verifica& v) { mostra(frmClienti, v); },
         [](TForm* f) {
             auto* w = come<TfrmClienti>(f);
             std::vector<Controllo> campi = {
                 C(w, txtCognome), C(w, txtNome), C(w, txtDitta), C(w, txtSesso), C(w, txtRecapito),
                 C(w, txtIndirizzoRes), C(w, txtProvRes), C(w, txtComuneRes), C(w, txtCapRes),
                 C(w, txtDataNasc), C(w, txtComuneNasc), C(w, txtProvNasc), C(w, txtTelCasa),
                 C(w, txtTelUff), C(w, txtTelCel), C(w, txtPec), C(w, txtEmail), C(w, txtCodFisc),
                 C(w, txtCarta), C(w, txtScadeCarta), C(w, txtPartitaIva), C(w, txtIban),
                 C(w, txtVeicolo), C(w, txtMarca), C(w, txtColore), C(w, txtImmatricolazione),
                 C(w, txtAlimentazione), C(w, txtTarga), C(w, txtQuestioni), C(w, txtNote),
                 C(w, txtCodiceDest)};
             std::vector<Controllo> tab = campi;
             tab.insert(tab.end() - 2, C(w, chkRicontatta));
             return Tasti{tab, anello(campi)};
         }},
        {"Flotta", [](ScriptedEnvironment&, const Verifica& v) { mostra(frmFlotta, v); },
         [](TForm* f) {
             auto* w = come<TfrmFlotta>(f);
             std::vector<Controllo> campi = {
                 C(w, txtVeicolo), C(w, txtMarca), C(w, txtModello), C(w, txtColore),
                 C(w, txtAlimentazione), C(w, txtTarga), C(w, txtImpianti), C(w, txtTelaio),
                 C(w, txtImmatricolazione), C(w, txtCilindrata), C(w, txtCavalli), C(w, txtDataAcq),
                 C(w, txtPrezzoAcq), C(w, txtTelepass), C(w, txtPosti), C(w, txtPeso),
                 C(w, txtViacard), C(w, txtLitro), C(w, txtUso), C(w, txtPneumatici), C(w, txtAssi),
                 C(w, txtAmbientale), C(w, txtOfficina), C(w, txtCompagnia), C(w, txtIncidenti),
                 C(w, txtStato), C(w, txtConducente), C(w, txtCodFisc), C(w, txtRecapito),
                 C(w, txtNote)};
             std::vector<Controllo> tab = campi;
             tab.push_back(C(w, chkDisponibile));
             return Tasti{tab, anello(campi)};
         }},
        {"Magazzino", [](ScriptedEnvironment&, const Verifica& v) { mostra(frmMagazzino, v); },
         [](TForm* f) {
             auto* w = come<TfrmMagazzino>(f);
             std::vector<Controllo> campi = {
                 C(w, txtCodice), C(w, txtTipologia), C(w, txtMarca), C(w, txtModello),
                 C(w, txtDescrizione), C(w, txtAccessori), C(w, txtFornitore), C(w, txtRecapiti),
                 C(w, txtData), C(w, txtDocumento), C(w, txtOrdine), C(w, txtGiacenza),
                 C(w, txtSottoscorta), C(w, txtCosto), C(w, txtValore), C(w, txtPrezzo),
                 C(w, txtPercIva), C(w, txtPrezzo_con_Iva), C(w, txtCollocazione), C(w, txtNote)};
             std::vector<Controllo> tab = {
                 C(w, txtCodice), C(w, txtTipologia), C(w, txtMarca), C(w, txtModello),
                 C(w, txtDescrizione), C(w, txtAccessori), C(w, btnPneumatici), C(w, txtFornitore),
                 C(w, txtRecapiti), C(w, txtData), C(w, txtDocumento), C(w, txtOrdine),
                 C(w, txtGiacenza), C(w, btnAggiungi), C(w, btnSottrai), C(w, txtSottoscorta),
                 C(w, txtCosto), C(w, txtValore), C(w, btnValore), C(w, txtPrezzo), C(w, txtPercIva),
                 C(w, txtPrezzo_con_Iva), C(w, btnCalcola), C(w, btnScorpora), C(w, txtCollocazione),
                 C(w, txtNote)};
             return Tasti{tab, anello(campi)};
         }},
        {"DatiPneumatici", dialogo([] { return frmMagazzino->btnPneumatici; }),
         [](TForm* f) {
             auto* w = come<TfrmDatiPneumatici>(f);
             return Tasti{{C(w, txtMarca), C(w, txtModello), C(w, txtConsumo), C(w, txtAderenza),
                           C(w, txtRumore), C(w, txtOnde), C(w, btnApplica), C(w, btnAnnulla)},
                          {C(w, txtMarca), C(w, txtModello), C(w, txtConsumo), C(w, txtAderenza),
                           C(w, txtRumore), C(w, txtOnde), C(w, txtMarca)}};
         }},
        {"Giacenza", dialogo([] { return frmMagazzino->btnAggiungi; }),
         [](TForm* f) {
             auto* w = come<TfrmGiacenza>(f);
             return Tasti{{C(w, txtGiacenza), C(w, txtAggiunta), C(w, btnTotale), C(w, txtTotale),
                           C(w, btnAggiorna), C(w, btnChiudi)},
                          {C(w, txtGiacenza), C(w, txtAggiunta), C(w, btnTotale)}};
         }},
        {"CodFisc", dialogo([] { return frmClienti->btnCodFisc; }),
         [](TForm* f) {
             auto* w = come<TfrmCodFisc>(f);
             return Tasti{{C(w, txtCodFisc), C(w, btnControlla), C(w, btnChiudi)},
                          {C(w, txtCodFisc), C(w, btnControlla)}};
         }},
    };
    return tabella;
}

// The control that holds the focus, named from the window's list (a combo box and its
// inner edit are one control).
const char* nomeDelFuoco(const std::vector<Controllo>& noti)
{
    QWidget* f = QApplication::focusWidget();
    for (const Controllo& c : noti)
        if (f && (f == c.w || f->focusProxy() == c.w || (f->parentWidget() == c.w && qobject_cast<QComboBox*>(c.w))))
            return c.nome;
    return f ? f->metaObject()->className() : "(nessuno)";
}

std::vector<Controllo> unisci(const Tasti& t)
{
    std::vector<Controllo> tutti = t.tab;
    tutti.insert(tutti.end(), t.invio.begin(), t.invio.end());
    return tutti;
}

class OrdineTastiTest : public AppTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(OrdineTastiTest, TabAndEnterFollowTheWindowsFieldOrder)
{
    const Finestra& riga = finestre()[GetParam()];
    bool verificata = false;
    riga.apri(env, [&](TForm* f) {
        verificata = true;
        const Tasti t = riga.tasti(f);
        const std::vector<Controllo> noti = unisci(t);
        // Tab: round the list and back to its first control.
        t.tab.front().w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (size_t i = 1; i <= t.tab.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_STREQ(nomeDelFuoco(noti), t.tab[i % t.tab.size()].nome)
                << riga.nome << ": Tab from " << t.tab[i - 1].nome;
        }
        // Enter: from each control of the chain to the next.
        for (size_t i = 0; i + 1 < t.invio.size(); ++i) {
            t.invio[i].w->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_STREQ(nomeDelFuoco(noti), t.invio[i + 1].nome)
                << riga.nome << ": Enter from " << t.invio[i].nome;
        }
    });
    EXPECT_TRUE(verificata) << riga.nome << " did not open";
}

// Moving by Enter into a filled field and typing replaces its text: a plain field, number
// fields and a combo edit, in the editors as the staff use them.
class InvioSostituisceTest : public AppTest {};

TEST_F(InvioSostituisceTest, TypingAfterEnterReplacesTheFieldsText)
{
    TfrmMagazzino* m = frmMagazzino;
    mostra(m, [](TForm*) {});
    struct Caso {
        TEdit* da;
        QWidget* campo;
        QString prima, digitato, dopo;
    } casi[] = {
        {m->txtSottoscorta, m->txtCosto, QStringLiteral("0,00"), QStringLiteral("4,5"), QStringLiteral("4,50")},
        {m->txtOrdine, m->txtGiacenza, QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("15")},
        {m->txtPrezzo, m->txtPercIva, QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("10,00")},
    };
    for (const Caso& c : casi) {
        TEdit* e = qobject_cast<TComboEdit*>(c.campo) ? qobject_cast<TComboEdit*>(c.campo)->edit()
                                                      : static_cast<TEdit*>(c.campo);
        e->setText(c.prima);
        tst::focus(c.da);
        tst::key(c.da, Qt::Key_Return);
        tst::type(c.campo, c.digitato);
        EXPECT_EQ(e->text(), c.digitato);
        tst::key(c.campo, Qt::Key_Return); // leaving applies the field's number rule
        EXPECT_EQ(e->text(), c.dopo);
    }
    mostra(frmClienti, [](TForm*) {});
    frmClienti->txtNome->setText(QStringLiteral("Giuseppe"));
    tst::focus(frmClienti->txtCognome);
    tst::key(frmClienti->txtCognome, Qt::Key_Return);
    tst::type(frmClienti->txtNome, QStringLiteral("Peppe"));
    EXPECT_EQ(frmClienti->txtNome->text(), QStringLiteral("Peppe"));
}

// In a list window Enter on the selected line loads it, as a double click does.
TEST_F(InvioSostituisceTest, EnterOnASelectedListLineLoadsIt)
{
    for (const char* codice : {"FI-200", "FA-100"}) {
        TSchedaArticolo a;
        a.imposta(QStringLiteral("Codice"), QString::fromLatin1(codice));
        a.imposta(QStringLiteral("Descrizione"), QStringLiteral("Filtro"));
        QFile f(path(QStringLiteral("Magazzino.pro")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(a.dati());
    }
    mostra(frmMagazzino, [](TForm*) {});
    env.drive([](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaMagazzino*>(f);
        ASSERT_TRUE(t);
        tst::type(t->txtDescrizione, QStringLiteral("Filtro"));
        tst::click(t->btnCerca);
        ASSERT_EQ(t->lstRecords->count(), 2);
        tst::focus(t->lstRecords);
        t->lstRecords->setItemIndex(0);
        QTest::keyClick(t->lstRecords, Qt::Key_Down);
        QTest::keyClick(t->lstRecords, Qt::Key_Return);
        EXPECT_FALSE(t->isVisible()); // loaded and closed
    });
    tst::click(frmMagazzino->cmdTrova);
    EXPECT_EQ(frmMagazzino->txtCodice->text(), QStringLiteral("FI-200")); // sorted: FA-100, FI-200
}

INSTANTIATE_TEST_SUITE_P(Finestre, OrdineTastiTest, ::testing::Range(size_t(0), finestre().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(finestre()[i.param].nome);
                         });

} // namespace
