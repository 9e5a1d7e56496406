// Several copies of the program on one program folder: the other copy is a real process
// (tv_copia_archivio) working on the same customer archive through the editors' code.

#include "common/copia/Postazione.h"
#include "support/Harness.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <unistd.h>


namespace {

// Runs the editor code (Postazione with navigazione) on the customer archive while helper
// processes act as other copies working on the same file.
class CondivisioneTest : public EnvTest {
protected:
    void SetUp() override
    {
        EnvTest::SetUp();
        // The editor works on the archive inside this test's folder.
        ed.percorso = archivio();
    }
    void TearDown() override
    {
        // The wait limit is global and some tests shorten it, so it is reset for the next test.
        Archivio::ImpostaAttesaMassimaMs(5000);
        // Helpers still running are killed and reaped, so no process outlives the test while
        // holding locks on the archive.
        for (QProcess* p : {&altra, &altra2})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        // Each test must use up every yes/no answer it queued.
        EXPECT_TRUE(ed.risposte.empty()) << "answers left unused";
        EnvTest::TearDown();
    }
    QString archivio() const { return path(QString::fromLatin1(FileClienti)); }
    // Writes the archive with one card per surname, every other field blank.
    void schede(std::initializer_list<const char*> cognomi)
    {
        QByteArray b;
        for (const char* c : cognomi)
            b += tst::record<TSchedaCliente>({{"Cognome", QString::fromLatin1(c)}});
        writeFile(QString::fromLatin1(FileClienti), b);
    }
    SchedaVista scheda(const QByteArray& file, qint64 n) const
    {
        // Cards are numbered from 1: card n starts at (n - 1) * Dimensione.
        return SchedaVista(TSchedaCliente::Layout(), file.constData() + (n - 1) * TSchedaCliente::Dimensione);
    }
    void avvia(QProcess& p, const QStringList& argomenti)
    {
        p.start(QStringLiteral(TV_COPIA_ARCHIVIO), argomenti);
        ASSERT_TRUE(p.waitForStarted());
    }

    Postazione ed;
    QProcess altra, altra2;
};

TEST_F(CondivisioneTest, TwoCopiesAppendingAtOnceKeepEveryCardWhole)
{
    // Both helpers get the same "via" path, and the file is created only after both have started.
    const QString via = path(QStringLiteral("via"));
    avvia(altra, {QStringLiteral("aggiungi"), archivio(), QStringLiteral("150"), QStringLiteral("A"), via});
    avvia(altra2, {QStringLiteral("aggiungi"), archivio(), QStringLiteral("150"), QStringLiteral("B"), via});
    writeFile(QStringLiteral("via"), "");
    for (QProcess* p : {&altra, &altra2}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(p->readAllStandardOutput().trimmed(), QByteArray("150")); // every save said "inserita"
    }
    const QByteArray file = readFile(QString::fromLatin1(FileClienti));
    // 300 cards, 150 from each helper, and no stray bytes.
    ASSERT_EQ(file.size(), 300 * TSchedaCliente::Dimensione);
    QSet<QString> viste;
    const QByteArray vuota = TSchedaCliente().dati();
    for (qint64 n = 1; n <= 300; ++n) {
        const SchedaVista s = scheda(file, n);
        const QString cognome = s.testo(QStringLiteral("Cognome"));
        EXPECT_FALSE(viste.contains(cognome)) << cognome.toStdString();
        viste.insert(cognome);
        // Whole: nothing but the surname differs from a blank card.
        QByteArray sola = tst::record<TSchedaCliente>({{"Cognome", cognome}});
        EXPECT_EQ(QByteArray(s.dati(), TSchedaCliente::Dimensione), sola) << n;
    }
    for (const char* etichetta : {"A", "B"})
        for (int i = 1; i <= 150; ++i)
            EXPECT_TRUE(viste.contains(QStringLiteral("%1-%2").arg(QLatin1String(etichetta)).arg(i)));
}

TEST_F(CondivisioneTest, ACardChangedByAnotherCopyIsOverwrittenOnlyWhenTheUserSaysSo)
{
    schede({"Rossi", "Bianchi"});
    ASSERT_TRUE(navigazione::Carica(ed, 1));
    ed.txtNome.t = QStringLiteral("Seconda");
    // The other copy changes card 1 after this copy has loaded it.
    avvia(altra, {QStringLiteral("modifica"), archivio(), QStringLiteral("1"), QStringLiteral("Prima")});
    ASSERT_TRUE(altra.waitForFinished(20000));
    ASSERT_EQ(altra.exitCode(), 0);
    const QByteArray cambiato = readFile(QString::fromLatin1(FileClienti));
    ASSERT_EQ(scheda(cambiato, 1).testo(QStringLiteral("Nome")), QStringLiteral("Prima"));

    // "No": nothing written, the user's edits stay on screen.
    ed.risposte = {false};
    // The save finds card 1 differing from what was loaded and asks a destructive question before
    // overwriting.
    EXPECT_FALSE(navigazione::Salva(ed));
    ASSERT_EQ(ed.messaggi.size(), 1u);
    EXPECT_EQ(ed.messaggi[0].first, TipoMessaggio::DomandaDistruttiva);
    EXPECT_EQ(ed.messaggi[0].second, TestoSchedaCambiataAltrove());
    EXPECT_EQ(readFile(QString::fromLatin1(FileClienti)), cambiato);
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("Seconda"));
    EXPECT_EQ(ed.posizione, QStringLiteral("1"));

    // "Sì": this copy's card is stored; saved again, nothing is asked.
    ed.messaggi.clear();
    ed.risposte = {true};
    EXPECT_TRUE(navigazione::Salva(ed));
    // After the overwrite the stored card matches this copy's, so the second save writes without
    // asking.
    EXPECT_TRUE(navigazione::Salva(ed));
    const std::vector<std::pair<TipoMessaggio, QString>> attesi{
        {TipoMessaggio::DomandaDistruttiva, TestoSchedaCambiataAltrove()},
        {TipoMessaggio::Informazione, TestoSchedaModificata()},
        {TipoMessaggio::Informazione, TestoSchedaModificata()}};
    EXPECT_EQ(ed.messaggi, attesi);
    const QByteArray dopo = readFile(QString::fromLatin1(FileClienti));
    EXPECT_EQ(scheda(dopo, 1).testo(QStringLiteral("Nome")), QStringLiteral("Seconda"));
    // Every card after card 1 keeps the other copy's bytes.
    EXPECT_EQ(dopo.mid(TSchedaCliente::Dimensione), cambiato.mid(TSchedaCliente::Dimensione));
}

TEST_F(CondivisioneTest, ALockHeldTooLongEndsTheOperationAndAKilledCopyHoldsNothing)
{
    schede({"Rossi", "Bianchi"});
    ASSERT_TRUE(navigazione::Carica(ed, 1));
    ed.txtNome.t = QStringLiteral("Mario");
    // A copy hung on the share with card 1 locked.
    avvia(altra, {QStringLiteral("blocca"), archivio(), QStringLiteral("1")});
    // Waits until the helper reports card 1 locked before trying anything.
    ASSERT_TRUE(altra.waitForReadyRead(20000));
    ASSERT_EQ(altra.readAllStandardOutput().trimmed(), QByteArray("bloccata"));
    // 300 ms bounds how long each operation below waits for the held lock.
    Archivio::ImpostaAttesaMassimaMs(300);
    const QByteArray prima = readFile(QString::fromLatin1(FileClienti));
    const QString bloccato = MessaggioArchivioBloccato(archivio());
    EXPECT_TRUE(bloccato.contains(QLatin1String("Clienti.pro")));

    struct Caso {
        const char* nome;
        QString posizione;
        std::function<bool()> fai;
    };
    // An overwrite of card 1, an append (empty position) and a move to the first card from card 2
    // all meet the lock. Each fails with the same message, leaving the file and the edit
    // untouched.
    const Caso casi[] = {
        {"save over card 1", QStringLiteral("1"), [&] { return navigazione::Salva(ed); }},
        {"append", QString(), [&] { return navigazione::Salva(ed); }},
        {"read card 1", QStringLiteral("2"), [&] { return navigazione::Primo(ed); }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ed.messaggi.clear();
        ed.posizione = c.posizione;
        EXPECT_FALSE(c.fai());
        ASSERT_EQ(ed.messaggi.size(), 1u);
        EXPECT_EQ(ed.messaggi[0].first, TipoMessaggio::Errore);
        EXPECT_EQ(ed.messaggi[0].second, bloccato);
        EXPECT_EQ(readFile(QString::fromLatin1(FileClienti)), prima);
        EXPECT_EQ(ed.txtNome.t, QStringLiteral("Mario"));
    }
    // The lock covers card 1 only: card 2 is read as usual.
    ed.posizione = QStringLiteral("1");
    // From position 1, Avanti reads card 2, which is not locked.
    EXPECT_TRUE(navigazione::Avanti(ed));
    EXPECT_EQ(ed.txtCognome.t, QStringLiteral("Bianchi"));

    // Killed, the other copy leaves nothing held.
    altra.kill();
    // The killed helper holds no locks any more, so both the save over card 1 and an append (to
    // position 3) succeed.
    ASSERT_TRUE(altra.waitForFinished());
    ASSERT_TRUE(navigazione::Carica(ed, 1));
    ed.txtNome.t = QStringLiteral("Mario");
    ed.messaggi.clear();
    EXPECT_TRUE(navigazione::Salva(ed));
    ed.posizione.clear();
    EXPECT_TRUE(navigazione::Salva(ed));
    EXPECT_EQ(ed.posizione, QStringLiteral("3"));
    const QByteArray dopo = readFile(QString::fromLatin1(FileClienti));
    EXPECT_EQ(scheda(dopo, 1).testo(QStringLiteral("Nome")), QStringLiteral("Mario"));
    EXPECT_EQ(scheda(dopo, 3).testo(QStringLiteral("Nome")), QStringLiteral("Mario"));
}

TEST_F(CondivisioneTest, ACopyKilledBetweenReservationAndWriteLeavesNoCard)
{
    schede({"Rossi", "Bianchi"});
    const QByteArray prima = readFile(QString::fromLatin1(FileClienti));
    avvia(altra, {QStringLiteral("aggiungi-fermata"), archivio(), QStringLiteral("Morto")});
    ASSERT_TRUE(altra.waitForReadyRead(20000));
    ASSERT_EQ(altra.readAllStandardOutput().trimmed(), QByteArray("riservata"));
    // The reservation did not grow the file, so killing the helper leaves no trace of its card.
    EXPECT_EQ(readFile(QString::fromLatin1(FileClienti)).size(), prima.size()) << "reserved without growing";
    altra.kill(); // SIGKILL: nothing of the save runs after this
    ASSERT_TRUE(altra.waitForFinished());

    ed.txtCognome.t = QStringLiteral("Verdi");
    // The next append gets position 3, and the file grows by one card with the first two
    // unchanged.
    ASSERT_TRUE(navigazione::Salva(ed));
    EXPECT_EQ(ed.posizione, QStringLiteral("3"));
    const QByteArray dopo = readFile(QString::fromLatin1(FileClienti));
    ASSERT_EQ(dopo.size(), 3 * TSchedaCliente::Dimensione);
    EXPECT_TRUE(dopo.startsWith(prima));
    EXPECT_EQ(scheda(dopo, 3).testo(QStringLiteral("Cognome")), QStringLiteral("Verdi"));
}

TEST_F(CondivisioneTest, AScanWhileAnotherCopysAppendFailsReadsTheCardsThatAreThere)
{
    schede({"Rossi", "Bianchi"});
    const QString via = path(QStringLiteral("via"));
    avvia(altra, {QStringLiteral("aggiungi-fallita"), archivio(), QStringLiteral("Mancato"), via});
    ASSERT_TRUE(altra.waitForReadyRead(20000));
    // The helper has written its card (3 cards now) and then goes on to fail its save.
    ASSERT_EQ(altra.readLine().trimmed(), QByteArray("scritta"));
    ASSERT_EQ(readFile(QString::fromLatin1(FileClienti)).size(), 3 * TSchedaCliente::Dimensione);

    // The other copy takes its card back only once this scan waits for its lock.
    struct Via : AttesaBlocco {
        QString file;
        // inizio creates the "via" file when the scan starts waiting for the lock; the helper
        // takes its card back only once that file exists.
        void inizio() override { QFile f(file); f.open(QIODevice::WriteOnly); }
        void pausa(int ms) override { QThread::msleep(ulong(ms)); }
    } attesa;
    attesa.file = via;
    // ImpostaAttesa returns the waiter it replaces, which is put back after the scan.
    AttesaBlocco* primaAttesa = Archivio::ImpostaAttesa(&attesa);
    QStringList cognomi;
    Archivio a;
    ASSERT_TRUE(a.Apri(archivio(), TSchedaCliente::Dimensione));
    const bool letti = a.Scorri([&](qint64, const char* dati) {
        cognomi << SchedaVista(TSchedaCliente::Layout(), dati).testo(QStringLiteral("Cognome"));
        return true;
    });
    Archivio::ImpostaAttesa(primaAttesa);
    EXPECT_TRUE(letti) << a.MessaggioErrore().toStdString();
    // The scan returns only the two cards that remain: the card being taken back is not read.
    EXPECT_EQ(cognomi, QStringList({QStringLiteral("Rossi"), QStringLiteral("Bianchi")}));
    EXPECT_TRUE(QFile::exists(via)) << "the scan never waited";
    ASSERT_TRUE(altra.waitForFinished(20000));
    EXPECT_EQ(altra.exitCode(), 0) << "the other copy's save did not fail";
    // The helper reports its failed save with the general access message.
    EXPECT_EQ(altra.readAllStandardOutput().trimmed(), MessaggioArchivio().toUtf8());
}

TEST_F(CondivisioneTest, ASaveOverASparseHoleOnAFullDiskLeavesEveryByte)
{
    QString motivo;
    // Needs a small file system it can fill; the test is skipped when one cannot be mounted.
    if (!mountSmallDisk(&motivo))
        GTEST_SKIP() << motivo.toStdString();
    // Card 1 written, cards 2..4 a hole: card 2 starts in card 1's page and ends in pages
    // the file system has not given yet.
    schede({"Rossi"});
    // Growing the file to 4 cards without writing them leaves cards 2..4 as a hole of zeros.
    ASSERT_EQ(::truncate(QFile::encodeName(archivio()).constData(), 4 * TSchedaCliente::Dimensione), 0);
    ASSERT_TRUE(navigazione::Carica(ed, 2));
    fillDisk();
    const QByteArray prima = readFile(QString::fromLatin1(FileClienti));
    ed.txtCognome.t = QStringLiteral("Verdi");
    ed.txtNome.t = QString(50, QLatin1Char('x'));
    // Both an overwrite of card 2 and an append fail with the disk-full message, and the file
    // stays byte for byte as it was.
    for (const QString& posizione : {QStringLiteral("2"), QString()}) {
        SCOPED_TRACE(posizione.toStdString());
        ed.messaggi.clear();
        ed.posizione = posizione;
        EXPECT_FALSE(navigazione::Salva(ed));
        ASSERT_EQ(ed.messaggi.size(), 1u);
        EXPECT_EQ(ed.messaggi[0].first, TipoMessaggio::Errore);
        EXPECT_EQ(ed.messaggi[0].second, MessaggioArchivioDiscoPieno(archivio()));
        EXPECT_EQ(readFile(QString::fromLatin1(FileClienti)), prima);
    }
}

} // namespace
