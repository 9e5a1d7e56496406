// Every writer of the program on a full disk, through the real windows: a small file
// system really filled up, and the write seam failing every write. Each must say so
// with its own message, never with its success message, keep the previous file byte
// for byte and leave no temporary file behind.

#include "support/FifoSorvegliata.h"
#include "support/Harness.h"

#include "common/Schede.h"
#include "registers/Clienti.h"
#include "registers/ExpClienti.h"
#include "shell/AllegaCartella.h"
#include "shell/CambiaPassword.h"
#include "shell/Crypt.h"
#include "shell/Password.h"
#include "worksheet_documents/NumerazioneDoc.h"
#include "worksheets/Lavoro.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

// One writer under test: `nome` only labels the trace, `file` is resolved with path() into the
// test folder, and `errore` is compared as a prefix, so a message may carry more text after it.
struct Scrittore {
    const char* nome;
    QString file;      // in the program folder
    QByteArray prima;  // its content before (empty: no file)
    QString errore;    // the start of the writer's own failure message
    // The user's steps that make the writer write, including the checks and clicks inside any
    // dialog they open.
    std::function<void()> agisci;
};

class DiscoPieno : public AppTest {
protected:
    std::vector<Scrittore> scrittori()
    {
        // A fresh list on each call; the lambdas that capture `this` reach the fixture's env and
        // path().
        return {
            {"cambio password", QStringLiteral("unins000.dll"),
             "[Accesso]\r\nValore=" + Cripta(QStringLiteral("VECCHIA")).toLatin1() + "\r\n",
             QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password."),
             [] {
                 frmPassword->Show();
                 tst::click(frmPassword->btnCambiaPassword);
                 tst::type(frmCambiaPassword->txtPasswordOld, QStringLiteral("vecchia"));
                 tst::type(frmCambiaPassword->txtPasswordNew, QStringLiteral("nuova"));
                 tst::type(frmCambiaPassword->txtConferma, QStringLiteral("nuova"));
                 tst::click(frmCambiaPassword->cmdOK);
                 // The change dialog still shown after OK shows that the failed write was reported
                 // rather than taken as done; Esci then closes it.
                 EXPECT_TRUE(frmCambiaPassword->isVisible());
                 tst::click(frmCambiaPassword->cmdEsci);
             }},
            {"esportazione", QStringLiteral("Clienti.xls"), QByteArray(3000, 'e'),
             QStringLiteral("Attenzione: il sistema non permette di esportare i dati."),
             [this] {
                 frmClienti->Show();
                 // The driver is queued before the click that opens the export dialog, so it
                 // presses that dialog's own export once the dialog is shown.
                 env.drive([](TForm* f) { tst::click(qobject_cast<TfrmExpClienti*>(f)->cmdEsporta); });
                 tst::click(frmClienti->cmdEsporta);
             }},
            {"scheda in PDF", QStringLiteral("Cliente.pdf"), QByteArray(3000, 'p'),
             QStringLiteral("Attenzione: impossibile scrivere il file PDF"),
             [] {
                 frmClienti->Show();
                 tst::click(frmClienti->cmdPDF);
             }},
            {"allegato", QStringLiteral("Documenti_Allegati/foto.jpg"), QByteArray(3000, 'a'),
             QStringLiteral("Attenzione: non è stato possibile allegare il file selezionato."),
             [this] {
                 frmClienti->Show();
                 // The file the browse dialog hands back is the 12000-byte source that prepara
                 // writes, larger than the 3000-byte attachment it would replace.
                 env.fileNames.push_back(path(QStringLiteral("origine/foto.jpg")));
                 env.drive([](TForm* f) {
                     auto* d = qobject_cast<TfrmAllegaCartella*>(f);
                     tst::click(d->btnSfoglia01);
                     // After the failed copy the file field stays empty, and Annulla closes the
                     // dialog.
                     EXPECT_EQ(d->txtFile01->text(), QString());
                     tst::click(d->btnAnnulla);
                 });
                 tst::click(frmClienti->cmdFile);
             }},
            {"inizio numerazione schede", QStringLiteral("Vudavuzi_Dozevozuvur.ini"),
             "[Officina]\r\nNote=" + QByteArray(120, 'n') + "\r\n[Numerazione Schede Lavoro]\r\nInizio=10\r\n",
             QStringLiteral("Attenzione: non è stato possibile scrivere il file di impostazioni"),
             [this] {
                 // The sheet's file label points into the test folder before the editor is shown.
                 frmLavoro->lblFile->setText(path(QStringLiteral("2024.lav")));
                 frmLavoro->Show();
                 env.drive([](TForm* f) {
                     auto* d = qobject_cast<TfrmNumerazioneDoc*>(f);
                     d->txtInizio->setText(QStringLiteral("250"));
                     tst::click(d->btnApplica);
                     // The numbering dialog still shown after Applica means the failure was
                     // reported, and Annulla leaves it.
                     EXPECT_TRUE(d->isVisible());
                     tst::click(d->btnAnnulla);
                 });
                 tst::click(frmLavoro->cmdNumerazione);
             }},
            {"stampa su file", QStringLiteral("stampa-1.pdf"), QByteArray(),
             QStringLiteral("Attenzione: la stampa del documento"),
             [] {
                 frmClienti->Show();
                 tst::click(frmClienti->cmdStampa);
             }},
        };
    }

    // Creates the folders and the attachment's source, then writes each writer's previous content.
    // Writers with an empty `prima` get no file, which is what verifica expects of them.
    void prepara(const std::vector<Scrittore>& tutti)
    {
        QDir().mkpath(path(QStringLiteral("Documenti_Allegati")));
        QDir().mkpath(path(QStringLiteral("origine")));
        writeFile(QStringLiteral("origine/foto.jpg"), QByteArray(12000, 'n'));
        for (const Scrittore& s : tutti)
            if (!s.prima.isEmpty())
                writeFile(s.file, s.prima);
    }

    // With a budget, each writer's writes fail once that many bytes are written.
    void verifica(const std::vector<Scrittore>& tutti, qint64 budget = -1)
    {
        // With budget -1 no write is made to fail, so only the real disk can make the writes fail.
        for (const Scrittore& s : tutti) {
            SCOPED_TRACE(s.nome);
            // Cleared so that only this writer's messages are judged.
            env.messages.clear();
            // A new seam for each writer, so each starts with the whole budget. It is reset before
            // the checks so that they run without injected failures.
            std::optional<FailingWrites> guasto;
            if (budget >= 0)
                guasto.emplace(budget);
            s.agisci();
            guasto.reset();
            bool detto = false;
            // `detto` turns true as soon as any message starts with the writer's own prefix, and
            // no message may mention success.
            for (const auto& m : env.messages) {
                detto = detto || m.text.startsWith(s.errore);
                EXPECT_FALSE(m.text.contains(QStringLiteral("successo"))) << m.text.toStdString();
            }
            // On failure the last message is shown, or "no message" when there was none.
            EXPECT_TRUE(detto) << (env.messages.empty() ? std::string("no message")
                                                         : env.messages.back().text.toStdString());
            // An empty `prima` means the file must still be absent; otherwise it must match the
            // previous content exactly.
            if (s.prima.isEmpty())
                EXPECT_FALSE(QFileInfo::exists(path(s.file)));
            else
                EXPECT_EQ(readFile(s.file), s.prima);
            EXPECT_TRUE(leftTemporaries().isEmpty()) << leftTemporaries().join(' ').toStdString();
        }
    }
};

TEST_F(DiscoPieno, OgniScrittoreSuUnDiscoVeroPieno)
{
    QString motivo;
    // Without a small disk to fill, the test is skipped with the reason mountSmallDisk gave.
    if (!mountSmallDisk(&motivo))
        GTEST_SKIP() << motivo.toStdString();
    const auto tutti = scrittori();
    prepara(tutti);
    // Filled only after prepara, so the previous files are already on the disk.
    fillDisk();
    verifica(tutti);
}

TEST_F(DiscoPieno, OgniScrittoreQuandoLaScritturaFallisce)
{
    const auto tutti = scrittori();
    prepara(tutti);
    // Budget 0 fails the first write. Budget 50 fails a writer that has already written 50 bytes.
    for (qint64 budget : {qint64(0), qint64(50)}) {
        SCOPED_TRACE(budget);
        verifica(tutti, budget);
    }
}

// The writers whose message would blame the write rights, with a pipe in their file's
// place: the message says what stands there, and the pipe is neither waited on nor
// replaced.
TEST_F(DiscoPieno, UnaPipeAlPostoDelFileVieneDettaPerQuelloCheE)
{
    auto tutti = scrittori();
    // Only these two writers stay. The size check stops the test if a writer's name in scrittori
    // no longer matches.
    std::erase_if(tutti, [](const Scrittore& s) {
        return QLatin1String(s.nome) != QLatin1String("scheda in PDF")
               && QLatin1String(s.nome) != QLatin1String("inizio numerazione schede");
    });
    ASSERT_EQ(tutti.size(), 2u);
    for (const Scrittore& s : tutti) {
        SCOPED_TRACE(s.nome);
        env.messages.clear();
        // Held in an optional so the pipe can be destroyed before its path is removed.
        std::optional<FifoSorvegliata> fifo(std::in_place, path(s.file));
        s.agisci();
        // Exactly one message: the writer neither reports twice nor goes on to another message.
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_TRUE(env.messages[0].text.startsWith(s.errore)) << env.messages[0].text.toStdString();
        EXPECT_TRUE(env.messages[0].text.endsWith(QStringLiteral(" un file ordinario ma una pipe: non è stato sostituito.")))
            << env.messages[0].text.toStdString();
        EXPECT_FALSE(env.messages[0].text.contains(QStringLiteral("privilegi")));
        EXPECT_TRUE(fifo->intatta());
        EXPECT_FALSE(fifo->sbloccata());
        // The pipe is destroyed and its path removed, so the next writer finds nothing in that
        // place.
        fifo.reset();
        QFile::remove(path(s.file));
    }
}

} // namespace
