// Dialogs belong to the window that opened them: transient for it (kept above it by
// the window manager), each time they open. Under a real X display with a window
// manager (QT_QPA_PLATFORM=xcb on Xvfb with openbox) the same is read back from the
// X server, together with the title-bar buttons the window manager allows; those
// cases are skipped on the offscreen platform.

#include "support/Harness.h"
#include "support/Fuoco.h"

#include "platform/Controls.h"
#include "platform/GestoreFinestre.h"
#include "platform/Messages.h"
#include "quote_documents/DatiVeicolo_PB.h"
#include "quote_documents/Logo.h"
#include "quote_documents/Numerazione_PB.h"
#include "quote_documents/StampaPrev_PB.h"
#include "quotes/PreventiviBrevi.h"
#include "registers/Clienti.h"
#include "registers/ExpClienti.h"
#include "registers/Flotta.h"
#include "registers/TrovaClienti.h"
#include "shell/AllegaCartella.h"
#include "shell/CambiaPassword.h"
#include "shell/Carta.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"
#include "shell/Iban.h"
#include "shell/Info.h"
#include "shell/PartitaIVA.h"
#include "shell/Password.h"
#include "shell/Splash.h"
#include "warehouse/DatiPneumatici.h"
#include "warehouse/Giacenza.h"
#include "warehouse/Magazzino.h"
#include "warehouse/Sottoscorta.h"
#include "worksheet_documents/Crea_PDF_Lav.h"
#include "worksheet_documents/NumerazioneDoc.h"
#include "worksheet_documents/StampaLav.h"
#include "worksheets/Lavoro.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <map>
#include <QScreen>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

class Dialoghi : public AppTest {};

// The four checks, from every editor button that opens one: a fresh dialog owned by
// and transient for that editor; the window table's instances stay as they were.
TEST_F(Dialoghi, IControlliAppartengonoAllEditoreCheLiApre)
{
    struct Caso {
        const char* nome;
        std::function<TForm*()> editore;
        std::function<QWidget*()> pulsante;
        const char* dialogo;
    };
    const std::vector<Caso> casi = {
        {"clienti codice fiscale", [] { return frmClienti; }, [] { return frmClienti->btnCodFisc; }, "TfrmCodFisc"},
        {"clienti partita IVA", [] { return frmClienti; }, [] { return frmClienti->btnPartitaIva; }, "TfrmPartitaIva"},
        {"clienti carta", [] { return frmClienti; }, [] { return frmClienti->btnCarta; }, "TfrmCarta"},
        {"clienti IBAN", [] { return frmClienti; }, [] { return frmClienti->btnIban; }, "TfrmIban"},
        {"automezzi codice fiscale", [] { return frmFlotta; }, [] { return frmFlotta->btnCodFisc; }, "TfrmCodFisc"},
        {"schede codice fiscale", [] { return frmLavoro; }, [] { return frmLavoro->btnCodFisc; }, "TfrmCodFisc"},
        {"preventivi IVA ditta", [] { return frmPreventiviBrevi; }, [] { return frmPreventiviBrevi->btnIvaDitta; },
         "TfrmPartitaIva"},
        {"preventivi codice fiscale cliente", [] { return frmPreventiviBrevi; },
         [] { return frmPreventiviBrevi->btnCodFiscCliente; }, "TfrmCodFisc"},
    };
    const std::vector<TForm*> tabella = {frmCodFisc, frmPartitaIva, frmCarta, frmIban};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TForm* editore = c.editore();
        tst::activate(editore);
        // Twice: the second opening must be as well kept as the first.
        for (int volta = 0; volta < 2; ++volta) {
            bool visto = false;
            QWidget* proprietario = nullptr;
            QWindow* sopra = nullptr;
            bool diTabella = true;
            env.drive([&](TForm* f) {
                visto = true;
                proprietario = f->parentWidget();
                sopra = f->windowHandle() ? f->windowHandle()->transientParent() : nullptr;
                diTabella = std::find(tabella.begin(), tabella.end(), f) != tabella.end();
            });
            tst::click(c.pulsante());
            ASSERT_TRUE(visto);
            EXPECT_EQ(env.modalShown.back(), QString::fromLatin1(c.dialogo));
            EXPECT_EQ(proprietario, editore);
            EXPECT_EQ(sopra, editore->windowHandle());
            EXPECT_FALSE(diTabella);
        }
        editore->Hide();
    }
    const std::vector<TForm*> dopo = {frmCodFisc, frmPartitaIva, frmCarta, frmIban};
    EXPECT_EQ(dopo, tabella);
    for (TForm* f : dopo) {
        EXPECT_EQ(f->parentWidget(), nullptr);
        EXPECT_FALSE(f->isVisible());
    }
}

// Whom a dialog belongs to when its caller names a window, a hidden one or none.
TEST_F(Dialoghi, ProprietarioDelDialogo)
{
    TForm aperta;
    TForm nascosta;
    TEdit* campo = new TEdit(&aperta);
    tst::activate(&aperta);
    struct Caso {
        const char* nome;
        QWidget* richiesto;
        QWidget* atteso;
    };
    const Caso casi[] = {
        {"a control: its window", campo, &aperta},
        {"a shown window", &aperta, &aperta},
        {"a hidden window: the active one", &nascosta, &aperta},
        {"none: the active one", nullptr, &aperta},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ProprietarioDialogo(c.richiesto), c.atteso) << c.nome;
    aperta.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(ProprietarioDialogo(&nascosta), &nascosta) << "nothing shown: the hidden window itself";
    EXPECT_EQ(ProprietarioDialogo(nullptr), nullptr);
}

// Every file of the program folder with its bytes: what a way out must leave alone.
std::map<QString, QByteArray> contenuto(const QString& cartella)
{
    std::map<QString, QByteArray> file;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        file[f.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return file;
}

// A window without border icons that still gets a close button from the window manager:
// the close request does what the window's own way out does, and no more. What the user
// typed before is neither applied nor saved.
TEST_F(Dialoghi, LaChiusuraDalGestoreEStessaViaDUscita)
{
    struct Caso {
        const char* nome;
        std::function<void()> apri;         // as the program opens it
        std::function<void(TForm*)> tocca;  // what the user typed before closing
        std::function<void()> invariato;    // the caller's fields it would have filled
    };
    const auto niente = [](TForm*) {};
    const auto nulla = [] {};
    frmMagazzino->txtGiacenza->setText(QStringLiteral("5"));
    frmMagazzino->txtMarca->setText(QStringLiteral("Pirelli"));
    frmPreventiviBrevi->memTarga->setText(QStringLiteral("AB123CD"));
    const std::vector<Caso> casi = {
        {"giacenza", [] { frmMagazzino->btnAggiungiClick(); },
         [](TForm* f) { tst::type(static_cast<TfrmGiacenza*>(f)->txtAggiunta, QStringLiteral("3")); },
         [] { EXPECT_EQ(frmMagazzino->txtGiacenza->text(), QStringLiteral("5")); }},
        {"dati pneumatici", [] { frmMagazzino->btnPneumaticiClick(); },
         [](TForm* f) { tst::type(static_cast<TfrmDatiPneumatici*>(f)->txtMarca, QStringLiteral("X")); },
         [] { EXPECT_EQ(frmMagazzino->txtMarca->text(), QStringLiteral("Pirelli")); }},
        {"numerazione schede", [] { frmLavoro->cmdNumerazioneClick(); },
         [](TForm* f) { tst::type(static_cast<FinestraNumerazione*>(f)->txtInizio, QStringLiteral("123")); }, nulla},
        {"numerazione preventivi", [] { frmPreventiviBrevi->cmdNumerazioneClick(); },
         [](TForm* f) { tst::type(static_cast<FinestraNumerazione*>(f)->txtInizio, QStringLiteral("45")); }, nulla},
        {"dati veicolo", [] { frmPreventiviBrevi->cmdDatiComputerClick(); },
         [](TForm* f) { tst::type(static_cast<TfrmDatiVeicolo_PB*>(f)->txtTarga, QStringLiteral("ZZ")); },
         [] { EXPECT_EQ(frmPreventiviBrevi->memTarga->text(), QStringLiteral("AB123CD")); }},
        {"logo", [] { frmPreventiviBrevi->btnLogoClick(); }, niente, nulla},
        {"allega cartella", [] { ApriAllegati(nullptr, QStringLiteral("clienti")); },
         [](TForm* f) { tst::type(static_cast<TfrmAllegaCartella*>(f)->txtDesc01, QStringLiteral("foto")); }, nulla},
        {"stampa scheda", [] { ApriSatellite<TfrmStampaLav>(nullptr); }, niente, nulla},
        {"PDF scheda", [] { ApriSatellite<TfrmCrea_PDF_Lav>(nullptr); }, niente, nulla},
        {"stampa preventivo", [] { ApriSatellite<TfrmStampaPrev_PB>(nullptr); }, niente, nulla},
        {"esporta clienti (immagine Esci)", [] { ApriSatellite<TfrmExpClienti>(nullptr); }, niente, nulla},
        {"trova clienti (criteri)", [] { ApriSatellite<TfrmTrovaClienti>(nullptr); }, niente, nulla},
        {"sottoscorta (elenco)", [] { ApriSatellite<TfrmSottoscorta>(nullptr); }, niente, nulla},
        {"informazioni", [] { ApriSatellite<TfrmInfo>(nullptr); }, niente, nulla},
        {"crediti", [] { ApriSatellite<TfrmSplash>(nullptr); }, niente, nulla},
        {"guida", [] { ApriGuida(nullptr, QStringLiteral("Guida"), {QStringLiteral("Testo.")}); }, niente, nulla},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        bool visto = false;
        bool chiusa = false;
        env.drive([&](TForm* w) {
            visto = true;
            EXPECT_FALSE(w->borderIcons());
            c.tocca(w);
            const auto prima = contenuto(env.folder);
            QCloseEvent richiesta;
            QCoreApplication::sendEvent(w, &richiesta);
            EXPECT_FALSE(richiesta.isAccepted()); // refused as such, then the way out is pressed
            chiusa = QTest::qWaitFor([w] { return !w->isVisible(); }, 2000);
            EXPECT_TRUE(contenuto(env.folder) == prima);
        });
        c.apri();
        EXPECT_TRUE(visto);
        EXPECT_TRUE(chiusa);
        c.invariato();
    }
    // The password change is shown beside the access window, not over it: its "Chiudi"
    // brings the access window back and changes nothing.
    frmPassword->Show();
    frmPassword->btnCambiaPasswordClick();
    ASSERT_TRUE(frmCambiaPassword->isVisible());
    tst::type(frmCambiaPassword->txtPasswordNew, QStringLiteral("nuova"));
    const auto prima = contenuto(env.folder);
    frmCambiaPassword->close(); // what the window manager's close button sends
    ASSERT_TRUE(tst::attendi([] { return !frmCambiaPassword->isVisible(); }, "the password change closed", 2000));
    EXPECT_TRUE(frmPassword->isVisible());
    EXPECT_TRUE(frmCambiaPassword->txtPasswordNew->text().isEmpty());
    EXPECT_TRUE(contenuto(env.folder) == prima);
    frmPassword->Hide();
    EXPECT_EQ(env.messages.size(), 0u) << env.lastMessage().toStdString();
    EXPECT_EQ(env.terminateCount, 0);
}

// ---- the real window system -------------------------------------------------------

struct Libera {
    void operator()(void* p) const { std::free(p); }
};

class FinestreX11 : public AppTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager";
        AppTest::SetUp();
        c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        openbox = platform::GestoreIgnoraPulsantiMotif();
    }

    xcb_atom_t atomo(const char* nome)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, Libera> r(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(nome)), nome), nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    std::vector<uint32_t> valori(xcb_window_t w, const char* nome, xcb_atom_t tipo)
    {
        std::unique_ptr<xcb_get_property_reply_t, Libera> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, atomo(nome), tipo, 0, 256), nullptr));
        if (!r || r->format != 32)
            return {};
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        return std::vector<uint32_t>(v, v + xcb_get_property_value_length(r.get()) / 4);
    }
    QStringList atomi(QWidget* w, const char* nome)
    {
        QStringList nomi;
        for (uint32_t a : valori(xcb_window_t(w->winId()), nome, XCB_ATOM_ATOM)) {
            std::unique_ptr<xcb_get_atom_name_reply_t, Libera> r(
                xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr));
            if (r)
                nomi << QString::fromLatin1(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get()));
        }
        return nomi;
    }
    uint32_t transitoriaPer(QWidget* w)
    {
        const auto v = valori(xcb_window_t(w->winId()), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
        return v.empty() ? 0 : v.front();
    }
    uint32_t finestraAttiva()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const auto v = valori(root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        return v.empty() ? 0 : v.front();
    }
    // The window manager answers asynchronously: wait until it has.
    void attendi(const std::function<bool()>& fatto)
    {
        for (int i = 0; i < 60 && !fatto(); ++i)
            QTest::qWait(50);
    }

    // Until the window manager has made `w` the active window and Qt has heard of it
    // (its focus comes with that news).
    void attendiAttiva(QWidget* w)
    {
        attendi([&] { return finestraAttiva() == w->winId() && QApplication::activeWindow() == w; });
    }

    // A client message about `w`, as a title-bar button or a task bar sends it: to the
    // window manager (through the root window) or to the window itself.
    void messaggio(QWidget* w, const char* tipo, std::initializer_list<uint32_t> dati, bool allaRadice)
    {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = xcb_window_t(w->winId());
        ev.type = atomo(tipo);
        int i = 0;
        for (uint32_t d : dati)
            ev.data.data32[i++] = d;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        if (allaRadice)
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&ev));
        else
            xcb_send_event(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
        xcb_flush(c);
    }
    // The window's close button.
    void chiudiDalGestore(QWidget* w) { messaggio(w, "WM_PROTOCOLS", {atomo("WM_DELETE_WINDOW"), 0}, false); }
    // ICCCM state: 1 shown, 3 minimised.
    int stato(QWidget* w)
    {
        const auto v = valori(xcb_window_t(w->winId()), "WM_STATE", atomo("WM_STATE"));
        return v.empty() ? -1 : int(v.front());
    }

    // A fixed-size dialog or a window closed only by its own buttons: typed as a dialog,
    // offering no minimise or maximise.
    void senzaRiduzione(QWidget* w)
    {
        attendi([&] { return atomi(w, "_NET_WM_ALLOWED_ACTIONS").contains(QStringLiteral("_NET_WM_ACTION_MOVE")); });
        const QStringList tipi = atomi(w, "_NET_WM_WINDOW_TYPE");
        const QStringList azioni = atomi(w, "_NET_WM_ALLOWED_ACTIONS");
        if (openbox) {
            EXPECT_EQ(tipi.value(0).toStdString(), "_NET_WM_WINDOW_TYPE_MENU") << tipi.join(' ').toStdString();
        }
        for (const char* vietata : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            EXPECT_FALSE(azioni.contains(QLatin1String(vietata))) << vietata;
        EXPECT_TRUE(azioni.contains(QStringLiteral("_NET_WM_ACTION_MOVE")));
    }

    // A window of type T through the real modal show that `apri` starts: `prova` runs
    // while it is on screen, then the window closes.
    template <typename T>
    void conModaleAperto(const std::function<void()>& apri, const std::function<void(T*)>& prova)
    {
        platform::setEnvironment(nullptr);
        bool visto = false;
        QTimer::singleShot(300, [&] {
            auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no " << T::staticMetaObject.className() << " on screen";
                return;
            }
            visto = true;
            prova(d);
            d->Close();
        });
        apri();
        platform::setEnvironment(&env);
        EXPECT_TRUE(visto);
    }

    // The customer editor's fiscal-code check through the real modal show.
    void conControlloAperto(const std::function<void(TfrmCodFisc*)>& prova)
    {
        frmClienti->Show();
        attendiAttiva(frmClienti);
        conModaleAperto<TfrmCodFisc>([] { tst::click(frmClienti->btnCodFisc); }, prova);
    }

    xcb_connection_t* c = nullptr;
    bool openbox = false;
};

// The check dialog through the real modal show: transient for the editor, a dialog
// with no minimise or maximise, active and holding the keyboard; its message box
// is transient for it in turn. Then the editor itself keeps its buttons.
TEST_F(FinestreX11, DialogoDiControlloSottoIlGestoreDiFinestre)
{
    conControlloAperto([&](TfrmCodFisc* d) {
        EXPECT_EQ(transitoriaPer(d), frmClienti->winId());
        EXPECT_TRUE(atomi(d, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")));
        senzaRiduzione(d);
        attendiAttiva(d);
        EXPECT_EQ(finestraAttiva(), d->winId());
        EXPECT_EQ(QApplication::focusWidget(), d->txtCodFisc);
        // A message box belongs to the dialog it is shown over, whether its caller names
        // the dialog (too short a code) or no window at all.
        auto rispondi = [&, d] {
            QTimer::singleShot(300, [&, d] {
                auto* box = QApplication::activeModalWidget();
                if (!box || box == d) {
                    ADD_FAILURE() << "no message box on screen";
                    return;
                }
                EXPECT_EQ(transitoriaPer(box), d->winId());
                senzaRiduzione(box);
                attendiAttiva(box);
                EXPECT_EQ(finestraAttiva(), box->winId());
                QTest::keyClick(box, Qt::Key_Return);
            });
        };
        rispondi();
        d->txtCodFisc->setText(QStringLiteral("RSS"));
        d->btnControlla->click();
        rispondi();
        Avviso(QStringLiteral("Senza finestra indicata."));
    });
    // A module window keeps the buttons of a normal window.
    const QStringList azioni = atomi(frmClienti, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(azioni.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE"))) << azioni.join(' ').toStdString();
    EXPECT_FALSE(atomi(frmClienti, "_NET_WM_WINDOW_TYPE").contains(QStringLiteral("_NET_WM_WINDOW_TYPE_MENU")));
    frmClienti->Hide();
}

// Minimising the editor under an open check dialog (with the button of the title bar)
// minimises both, and they stay down; the editor brought back from the task bar brings
// its dialog back with it. Then the close button the window manager adds to the dialog
// anyway does what its own "Chiudi" does.
TEST_F(FinestreX11, RidurreLEditoreSottoUnDialogoLiRiduceERiportaEntrambi)
{
    conControlloAperto([&](TfrmCodFisc* d) {
        messaggio(frmClienti, "WM_CHANGE_STATE", {3 /* IconicState */}, true);
        attendi([&] { return stato(frmClienti) == 3 && stato(d) == 3; });
        QTest::qWait(500); // no bounce afterwards
        EXPECT_EQ(stato(frmClienti), 3) << "the editor came back by itself";
        EXPECT_EQ(stato(d), 3) << "the dialog came back by itself";
        // The task bar's request to show the editor.
        messaggio(frmClienti, "_NET_ACTIVE_WINDOW", {2, 0, 0}, true);
        attendi([&] { return stato(frmClienti) == 1 && stato(d) == 1 && finestraAttiva() == d->winId(); });
        EXPECT_EQ(stato(frmClienti), 1);
        EXPECT_EQ(stato(d), 1);
        EXPECT_TRUE(d->isVisible());
        attendi([&] { return finestraAttiva() == d->winId(); });
        EXPECT_EQ(finestraAttiva(), d->winId());

        chiudiDalGestore(d);
        attendi([&] { return !d->isVisible(); });
        EXPECT_FALSE(d->isVisible());
    });
    frmClienti->Hide();
}

// The customer editor's warning through the real message box: the focus goes to the
// field the warning names and only that field's frame is lit when the box has gone.
TEST_F(FinestreX11, LAvvisoDelClienteLasciaUnaSolaCorniceAccesa)
{
    frmClienti->Show();
    attendi([&] { return finestraAttiva() == frmClienti->winId(); });
    tst::type(frmClienti->txtQuestioni, QStringLiteral("richiamare"));
    frmClienti->txtCognome->setText(QStringLiteral("Rossi"));
    frmClienti->txtNome->clear();
    platform::setEnvironment(nullptr);
    bool visto = false;
    QTimer::singleShot(300, [&] {
        auto* box = QApplication::activeModalWidget();
        if (!box) {
            ADD_FAILURE() << "no message box on screen";
            return;
        }
        visto = true;
        attendi([&] { return finestraAttiva() == box->winId(); });
        QTest::keyClick(box, Qt::Key_Return);
    });
    frmClienti->cmdSalvaClick();
    platform::setEnvironment(&env);
    EXPECT_TRUE(visto);
    attendi([&] { return finestraAttiva() == frmClienti->winId() && frmClienti->txtNome->entered; });
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtNome);
    EXPECT_EQ(tst::corniciAccese(frmClienti), 1);
    EXPECT_TRUE(frmClienti->txtNome->focusFrame->isVisible());
    QTest::qWait(200); // painted
    const QString d = tst::outputDir() + QStringLiteral("/screens");
    QDir().mkpath(d);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        d + QStringLiteral("/avviso-cliente-") + QString::fromLocal8Bit(qgetenv("TARVOLO_WM")) + QStringLiteral(".png"));
    frmClienti->Hide();
}

// The export window's way out is a picture ("Esci"): the close button openbox adds to it
// anyway clicks that picture, and the window, shown modally, ends.
TEST_F(FinestreX11, LEsportazioneSiChiudeDalGestoreComeConEsci)
{
    conModaleAperto<TfrmExpClienti>([] { ApriSatellite<TfrmExpClienti>(nullptr); }, [&](TfrmExpClienti* d) {
        senzaRiduzione(d);
        attendiAttiva(d);
        QGuiApplication::primaryScreen()->grabWindow(0).save(tst::outputDir() + QStringLiteral("/esporta-")
                                                             + QString::fromLocal8Bit(qgetenv("TARVOLO_WM"))
                                                             + QStringLiteral(".png"));
        chiudiDalGestore(d);
        attendi([&] { return !d->isVisible(); });
        EXPECT_FALSE(d->isVisible()) << "the close request did nothing";
    });
}

// The access window is the program's first window: no owner, no minimise or maximise,
// and it takes the keyboard as it appears.
TEST_F(FinestreX11, FinestraDiAccesso)
{
    frmPassword->Show();
    senzaRiduzione(frmPassword);
    // Qt hears of the activation a moment after the window manager makes it.
    attendi([&] { return finestraAttiva() == frmPassword->winId()
                         && QApplication::focusWidget() == frmPassword->txtPassword; });
    EXPECT_EQ(finestraAttiva(), frmPassword->winId());
    EXPECT_EQ(transitoriaPer(frmPassword), 0u);
    EXPECT_EQ(QApplication::focusWidget(), frmPassword->txtPassword);
    // The close button the window manager adds anyway is its "Esci".
    chiudiDalGestore(frmPassword);
    attendi([&] { return env.terminateCount == 1; });
    EXPECT_EQ(env.terminateCount, 1);
    EXPECT_FALSE(frmPassword->isVisible());
}

} // namespace
