// Printing on a real print system: the work sheet, a register card and a list sent
// through Qt's printer to queues of a private cupsd, the job read back as CUPS got it.

#include "Fixture.h"
#include "report/PdfTools.h"
#include "support/ServerStampa.h"

#include "report/Output.h"
#include "report/Pdf.h"
#include "views/LogoDitta.h"
#include "views/SchedaRegistro.h"
#include "views/StampaElenco.h"
#include "worksheet_documents/ModelloLavoro.h"
#include "worksheet_documents/StampaLav.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <cmath>

using platform::MsgKind;
using namespace report;

namespace {

ServerStampa* server = nullptr;
bool avviato = false;
QString motivo;

class StampaCups : public lavoro_test::LavoroTest {
protected:
    static void SetUpTestSuite()
    {
        server = new ServerStampa;
        avviato = server->avvia(&motivo);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!avviato) {
            if (ServerStampa::obbligatorio())
                FAIL() << "CI: " << motivo.toStdString();
            GTEST_SKIP() << "nessun cupsd per le prove di stampa: " << motivo.toStdString();
        }
        lavoro_test::LavoroTest::SetUp();
    }
    // The user picks a queue in the print dialog.
    void coda(const QString& nome)
    {
        env.printChoices.push_back([nome](QPrinter* p) {
            p->setOutputFileName(QString());
            p->setPrinterName(nome);
        });
    }
};

PreparedReport schedaLavoro()
{
    DatiScheda d;
    d.testi.insert(QStringLiteral("txtNumScheda"), QStringLiteral("27"));
    d.testi.insert(QStringLiteral("txtCliente"), QStringLiteral("Niccolò Dell'Acqua"));
    d.testi.insert(QStringLiteral("txtTarga"), QStringLiteral("FG123AB"));
    d.testi.insert(QStringLiteral("txtLavori"), QStringLiteral("Sostituite pastiglie anteriori"));
    d.testi.insert(QStringLiteral("txtAnnotazioni"), QStringLiteral("Cliente già avvisato"));
    Report rep = ModelloScheda();
    RiempiModello(rep, d, LogoDocumenti(), platform::env().now());
    return prepare(rep);
}

PreparedReport schedaCliente()
{
    Report rep = SchedaRegistro::Modello();
    SchedaRegistro::Compila(rep, QStringLiteral("SCHEDA CLIENTE"),
                            {{QStringLiteral("Cognome:"), QStringLiteral("Dell'Acqua")},
                             {QStringLiteral("Nome:"), QStringLiteral("Niccolò")},
                             {QStringLiteral("Telefono:"), QStringLiteral("347 7654321")}});
    return prepare(rep);
}

PreparedReport elenco()
{
    QStringList righe;
    for (int i = 1; i <= 60; ++i)
        righe << QStringLiteral("Rossi Mario %1   Via Roma %1   FG%1AB").arg(i, 3, 10, QLatin1Char('0'));
    Report rep = ModelloElenco();
    CompilaElenco(rep, QStringLiteral("Elenco clienti"), righe);
    return prepare(rep);
}

// Every word of the document's own PDF is on the job's page at the same place, within
// half a millimetre (the job's fonts are not the PDF's base fonts: words are compared
// by their left edge and their baseline side).
void stessePosizioni(const QString& proprio, const QString& lavoro)
{
    const auto attese = paroleConPosizione(proprio);
    const auto trovate = paroleConPosizione(lavoro);
    ASSERT_FALSE(attese.empty());
    double peggiore = 0;
    QString dove;
    for (const ParolaPdf& a : attese) {
        double scarto = 1e9;
        for (const ParolaPdf& t : trovate)
            if (t.pagina == a.pagina && t.testo == a.testo)
                scarto = std::min(scarto, std::max(std::abs(t.x0 - a.x0), std::abs(t.y1 - a.y1)));
        if (scarto > peggiore) {
            peggiore = scarto;
            dove = QStringLiteral("\"%1\" a pagina %2").arg(a.testo).arg(a.pagina);
        }
    }
    EXPECT_LE(peggiore, 0.5) << "scarto di " << peggiore << " mm per " << dove.toStdString();
}

} // namespace

TEST_F(StampaCups, DocumentsLandWhereTheirPdfPutsThemOnEveryQueue)
{
    const QStringList code = server->code();
    ASSERT_TRUE(code.contains(QStringLiteral("Margini"))) << code.join(' ').toStdString();
    if (ServerStampa::obbligatorio()) {
        ASSERT_TRUE(code.contains(QStringLiteral("PDF"))) << "printer-driver-cups-pdf";
    }
    struct Documento {
        const char* nome;
        PreparedReport r;
        bool calce; // carries "Stampa eseguita in data ..."
    };
    const Documento documenti[] = {{"scheda di lavoro", schedaLavoro(), true},
                                   {"scheda cliente", schedaCliente(), true},
                                   {"elenco", elenco(), false}};
    for (const QString& q : {QStringLiteral("Margini"), QStringLiteral("PDF")}) {
        if (!code.contains(q))
            continue;
        for (const Documento& doc : documenti) {
            SCOPED_TRACE(q.toStdString() + " / " + doc.nome);
            const QString proprio = path(QStringLiteral("proprio.pdf"));
            ASSERT_TRUE(writePdf(doc.r, PdfSettings{}, proprio));
            const QString prima = server->ultimoLavoro();
            coda(q);
            EXPECT_TRUE(print(doc.r));
            EXPECT_TRUE(env.messages.empty()) << env.lastMessage().toStdString();
            const QString lavoro = server->ultimoLavoro();
            ASSERT_NE(lavoro, prima);
            EXPECT_TRUE(pdftools::info(lavoro).contains(
                QStringLiteral("Pages:           %1").arg(doc.r.pages.size())));
            stessePosizioni(proprio, lavoro);
            if (doc.calce) {
                const QString testo = pdftools::flat(pdftools::text(lavoro));
                EXPECT_TRUE(testo.contains(QStringLiteral("Stampa eseguita in data 15/03/2024 alle ore 10:30:45")))
                    << testo.toStdString();
            }
        }
    }
    EXPECT_TRUE(env.printedFiles.empty());
}

TEST_F(StampaCups, ARefusedOrLostJobIsReportedAndTheDialogStaysOpen)
{
    platform::DesktopEnvironment sistema;
    EXPECT_EQ(sistema.printerState(), platform::PrinterState::Available);
    const QString errore = QStringLiteral(
        "Attenzione: la stampa del documento \"Scheda di Lavoro\" non è riuscita.\r\n\r\n"
        "Verificare che la stampante \"%1\" sia accesa e disponibile.");
    struct Caso {
        const char* coda;
        bool senzaServer; // cupsd stops while the dialog is open
        bool stampata;
    } const casi[] = {
        {"Rifiuta", false, false},
        // A stopped printer keeps the job until it is started again: that is printed.
        {"Ferma", false, true},
        {"Margini", true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.coda);
        env.messages.clear();
        const QString q = QString::fromLatin1(c.coda);
        const QString prima = server->ultimoLavoro();
        coda(q);
        if (c.senzaServer)
            env.printChoices.back() = [q](QPrinter* p) {
                p->setOutputFileName(QString());
                p->setPrinterName(q);
                server->ferma();
            };
        bool aperta = false;
        env.drive([&](TForm* form) {
            auto* d = qobject_cast<TfrmStampaLav*>(form);
            ASSERT_NE(d, nullptr);
            tst::click(d->btnStampa);
            aperta = d->isVisible();
            if (aperta)
                tst::click(d->btnAnnulla);
        });
        tst::click(frmLavoro->cmdStampa);
        EXPECT_EQ(aperta, !c.stampata);
        if (c.stampata) {
            EXPECT_TRUE(env.messages.empty()) << env.lastMessage().toStdString();
            EXPECT_NE(server->ultimoLavoro(), prima);
        } else {
            ASSERT_EQ(env.messages.size(), 1u);
            EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
            EXPECT_EQ(env.messages[0].text, errore.arg(q));
        }
    }
    // With no print system, no printer: the print function says so before its dialog.
    EXPECT_EQ(sistema.printerState(), platform::PrinterState::None);
    ASSERT_TRUE(server->avvia(&motivo)) << motivo.toStdString();
    EXPECT_EQ(sistema.printerState(), platform::PrinterState::Available);
}

namespace {
// The desktop's own print dialog, accepted as soon as it shows: the default queue as
// the user finds it, with whatever page set-up the dialog applies on its way out.
class DialogoVero : public ScriptedEnvironment {
public:
    int accettati = 0;
    QString file, scelta; // the file offered for printing to a file, the chosen destination
    bool printDialog(QPrinter* printer, QWidget* parent, const QString& offerto) override
    {
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                ++accettati;
                if (auto* f = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                    file = f->text();
                if (auto* c = d->findChild<QComboBox*>(QStringLiteral("printers")))
                    scelta = c->currentText();
                d->accept();
            }
        });
        timer.start(20);
        return platform::DesktopEnvironment().printDialog(printer, parent, offerto);
    }
};
} // namespace

TEST_F(StampaCups, TheDefaultQueueThroughTheRealDialogPrintsFromThePapersEdge)
{
    DialogoVero vero;
    vero.folder = env.folder;
    vero.clock = env.clock;
    platform::setEnvironment(&vero);
    const PreparedReport r = schedaLavoro();
    const QString prima = server->ultimoLavoro();
    const bool stampato = print(r);
    platform::setEnvironment(&env);
    EXPECT_TRUE(stampato);
    EXPECT_EQ(vero.accettati, 1);
    EXPECT_TRUE(vero.messages.empty());
    // The default queue chosen; printing to a file would write into the program folder.
    EXPECT_EQ(vero.scelta, QStringLiteral("Margini"));
    EXPECT_EQ(vero.file, path(QStringLiteral("Scheda di Lavoro.pdf")));
    const QString lavoro = server->ultimoLavoro();
    ASSERT_NE(lavoro, prima);
    const QString proprio = path(QStringLiteral("proprio.pdf"));
    ASSERT_TRUE(writePdf(r, PdfSettings{}, proprio));
    stessePosizioni(proprio, lavoro);
}
