/*
 * Drives the archive navigation functions (first, previous, next, last, save, duplicate, new and
 * load by number) over a fixed-width record file in a temporary folder. EditoreProva implements
 * the editor hooks with plain members: it binds four of them to the record layout, records every
 * message, answers questions from a queue and counts focus requests. Each test fills the editor,
 * calls a navigazione function, then checks the fields, the card-number label, the raw file bytes
 * and the messages. The label holds the card's position, and an empty label means a card not yet
 * stored.
 */
#include "common/EditoreArchivio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Stand-ins for the controls: the same text()/setText() and isChecked()/setChecked().
struct Testo {
    QString t;
    QString text() const { return t; }
    void setText(const QString& s) { t = s; }
};
struct Spunta {
    bool on = false;
    bool isChecked() const { return on; }
    void setChecked(bool b) { on = b; }
};

const Tracciato& tracciatoProva()
{
    // Each field takes one length byte plus its width. That puts Nome at offset 0, Citta at 11,
    // Attivo at 32 and File01 at 35, with the flag stored as text.
    static const Tracciato t{{"Nome", 10}, {"Citta", 20}, {"Attivo", 2, 0, TipoCampo::Flag}, {"File01", 30}};
    return t;
}
const int kSize = 11 + 21 + 3 + 31;

struct Msg {
    TipoMessaggio tipo;
    QString testo;
    bool operator==(const Msg&) const = default;
};
// Lets gtest print a Msg in failure output as its type number and text.
void PrintTo(const Msg& m, std::ostream* os) { *os << int(m.tipo) << ": " << m.testo.toStdString(); }

// A small editor made for the tests: plain members in place of controls.
class EditoreProva : public EditoreArchivio {
public:
    Testo txtNome, txtCitta, lblFile01;
    Spunta chkAttivo;
    QString lblPosizione;
    QString percorso;
    TipiMessaggioArchivio tipi = TipiArchivioClienti;
    std::vector<Msg> messaggi;
    // Answers are taken front first. Once the queue is empty, every question is answered yes.
    std::deque<bool> risposte; // the answers to the questions, in order
    bool controlliOk = true;
    int focus = 0;
    ElencoCampi campi{tracciatoProva()};

    EditoreProva()
    {
        // The bindings refer to layout fields by name, a mapping that ElencoCampi::Verifica,
        // tested at the end, can check.
        campi.testo("Nome", &txtNome).testo("Citta", &txtCitta).flag("Attivo", &chkAttivo)
            .testo("File01", &lblFile01);
    }
    void riempi(const QString& nome, const QString& citta, bool attivo)
    {
        txtNome.t = nome;
        txtCitta.t = citta;
        chkAttivo.on = attivo;
        // The attachment label follows the name, so a test can tell whether an operation kept or
        // cleared it.
        lblFile01.t = nome + QStringLiteral(".pdf");
    }

    QString PercorsoArchivio() const override { return percorso; }
    const ElencoCampi& Campi() const override { return campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return tipi; }
    QString Posizione() const override { return lblPosizione; }
    void ImpostaPosizione(const QString& t) override { lblPosizione = t; }
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override
    {
        messaggi.push_back({tipo, testo});
        // Only questions consume an answer. Other message types, and questions asked once the
        // queue is empty, return true.
        if ((tipo != TipoMessaggio::Domanda && tipo != TipoMessaggio::DomandaDistruttiva) || risposte.empty())
            return true;
        const bool si = risposte.front();
        risposte.pop_front();
        return si;
    }
    bool ControllaScheda() override
    {
        // A failing check posts its own warning, which shows that Salva stopped at the checks.
        if (!controlliOk)
            messaggi.push_back({TipoMessaggio::Avviso, QStringLiteral("controllo")});
        return controlliOk;
    }
    void PulisciAllegati() override { lblFile01.t.clear(); }
    void FocusPrimoCampo() override { ++focus; }
};

class EditoreArchivioTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    EditoreProva ed;

    // Each test gets a fresh folder, and the archive file doesn't exist until an operation creates
    // it.
    void SetUp() override { ed.percorso = dir.path() + QStringLiteral("/prova.pro"); }

    QByteArray file() const
    {
        QFile f(ed.percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Stores n cards "nome1".."nomeN" through the editor's own save.
    void archivio(int n)
    {
        // Clearing the position makes each save an append, so card i lands at record i; odd cards
        // are active.
        for (int i = 1; i <= n; ++i) {
            ed.lblPosizione.clear();
            ed.riempi(QStringLiteral("nome%1").arg(i), QStringLiteral("citt\u00E0 %1").arg(i), i % 2 == 1);
            ASSERT_TRUE(navigazione::Salva(ed));
        }
        // Drops the setup messages, so each test compares only its own.
        ed.messaggi.clear();
    }
    // The record count New takes.
    std::optional<qint64> conta()
    {
        // A proposal starting at 1 also carries the record count. An unusable archive gives no
        // proposal, and so no count.
        const std::optional<EditoreArchivio::Proposta> p = navigazione::Proponi(ed, 1);
        return p ? std::optional<qint64>(p->conta) : std::nullopt;
    }
    // Appends cards carrying these texts in "Nome", stored as they are (blanks included).
    void aggiungiNomi(const QStringList& nomi)
    {
        QFile f(ed.percorso);
        ASSERT_TRUE(f.open(QIODevice::Append));
        for (const QString& n : nomi) {
            // Writes the length byte and Latin-1 text straight into a zeroed record, without the
            // editor's trimming; the other fields stay empty.
            QByteArray r(kSize, '\0');
            r[0] = char(n.size());
            r.replace(1, n.size(), n.toLatin1());
            f.write(r);
        }
    }
    Msg vuoto() const { return {TipoMessaggio::Informazione, TestoArchivioVuoto()}; }
    Msg guasto(TipoMessaggio t) const { return {t, MessaggioArchivio()}; }
    // Makes the archive unusable: a folder where the file should be.
    void guasta() { ASSERT_TRUE(QDir().mkpath(ed.percorso)); }
};

TEST_F(EditoreArchivioTest, EmptyArchive)
{
    // With no file, First creates an empty archive. First, Last and Previous show the empty notice
    // and leave the number alone.
    ed.lblPosizione = QStringLiteral("4");
    EXPECT_TRUE(navigazione::Primo(ed));
    EXPECT_TRUE(QFile::exists(ed.percorso));
    EXPECT_EQ(QFileInfo(ed.percorso).size(), 0);
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("4")) << "First leaves the number alone";
    EXPECT_TRUE(navigazione::Ultimo(ed));
    EXPECT_TRUE(navigazione::Indietro(ed));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("4"));
    EXPECT_TRUE(navigazione::Avanti(ed));
    EXPECT_EQ(ed.lblPosizione, QString()) << "Next clears the number";
    EXPECT_EQ(ed.messaggi, (std::vector<Msg>{vuoto(), vuoto(), vuoto(), vuoto()}));

    // Previous on card 1 does nothing at all, even on an empty archive.
    ed.messaggi.clear();
    // The number is read trimmed, so " 1 " is card 1 and Previous returns without a message.
    ed.lblPosizione = QStringLiteral(" 1 ");
    EXPECT_TRUE(navigazione::Indietro(ed));
    EXPECT_TRUE(ed.messaggi.empty());
    EXPECT_EQ(ed.lblPosizione, QStringLiteral(" 1 "));
    EXPECT_EQ(conta(), 0);
}

TEST_F(EditoreArchivioTest, TheFourArrows)
{
    archivio(3);
    ed.riempi(QStringLiteral("sullo schermo"), QString(), false);
    ed.lblPosizione.clear();

    // A card not yet stored: Next and Previous both show card 1.
    EXPECT_TRUE(navigazione::Avanti(ed));
    // An empty number counts as being before card 1, so both arrows land on the first card.
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("1"));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("nome1"));
    ed.lblPosizione.clear();
    EXPECT_TRUE(navigazione::Indietro(ed));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("1"));

    EXPECT_TRUE(navigazione::Avanti(ed));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("nome2"));
    EXPECT_EQ(ed.txtCitta.t, QStringLiteral("citt\u00E0 2"));
    EXPECT_FALSE(ed.chkAttivo.on);
    EXPECT_EQ(ed.lblFile01.t, QStringLiteral("nome2.pdf"));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("2"));

    EXPECT_TRUE(navigazione::Ultimo(ed));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("nome3"));
    EXPECT_TRUE(ed.chkAttivo.on);
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("3"));

    // Next on the last card: nothing changes, no message.
    ed.txtNome.t = QStringLiteral("modificato");
    // Unsaved edits survive a move past either end.
    EXPECT_TRUE(navigazione::Avanti(ed));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("modificato"));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("3"));

    EXPECT_TRUE(navigazione::Indietro(ed));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("nome2"));
    EXPECT_TRUE(navigazione::Primo(ed));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("nome1"));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("1"));

    // Previous on card 1: nothing changes, no message.
    ed.txtNome.t = QStringLiteral("modificato");
    EXPECT_TRUE(navigazione::Indietro(ed));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("modificato"));
    EXPECT_TRUE(ed.messaggi.empty());
    EXPECT_EQ(conta(), 3);
}

TEST_F(EditoreArchivioTest, LoadRuleTrimsAndLeavesUnknownFlagsAlone)
{
    // The name has blanks around it, the city holds two high bytes and a blank, and the flag holds
    // a value the editor never writes.
    QByteArray rec(kSize, '\0');
    rec[0] = 5;
    rec.replace(1, 5, "  ab ");
    rec[11] = 3;
    rec.replace(12, 3, "\xE0\x80 ");
    rec[32] = 2;
    rec.replace(33, 2, "si"); // neither "Sì" nor "No"
    {
        QFile f(ed.percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rec);
    }
    ed.chkAttivo.on = true;
    EXPECT_TRUE(navigazione::Primo(ed));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("ab"));
    // Text is trimmed on load, and bytes 0xE0 and 0x80 come back as à and €.
    EXPECT_EQ(ed.txtCitta.t, QStringLiteral("\u00E0\u20AC"));
    // An unknown flag value leaves the checkbox as it was: true stays true here, and false stays
    // false after Carica.
    EXPECT_TRUE(ed.chkAttivo.on);
    ed.chkAttivo.on = false;
    EXPECT_TRUE(navigazione::Carica(ed, 1));
    EXPECT_FALSE(ed.chkAttivo.on);
}

TEST_F(EditoreArchivioTest, SaveAppendsThenOverwrites)
{
    archivio(2);
    const QByteArray prima = file();
    ed.lblPosizione.clear();
    // Text is trimmed and then cut to its width, so the name keeps Rossi Mari (10 characters).
    ed.riempi(QStringLiteral("  Rossi Mario Giuseppe "), QStringLiteral(" Forl\u00EC "), true);
    EXPECT_TRUE(navigazione::Salva(ed));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("3"));
    EXPECT_EQ(ed.messaggi, (std::vector<Msg>{{TipoMessaggio::Informazione, TestoSchedaInserita()}}));
    QByteArray dopo = file();
    ASSERT_EQ(dopo.size(), 3 * kSize);
    EXPECT_EQ(dopo.left(2 * kSize), prima);
    const QByteArray terzo = dopo.mid(2 * kSize);
    EXPECT_EQ(terzo.left(11), QByteArray("\x0A" "Rossi Mari"));
    EXPECT_EQ(terzo.mid(11, 7), QByteArray("\x05" "Forl\xEC" "\0", 7));
    // A set flag is stored as S followed by byte 0xEC.
    EXPECT_EQ(terzo.mid(32, 3), QByteArray("\x02\x53\xEC"));

    ed.messaggi.clear();
    ed.txtCitta.t = QStringLiteral("Roma");
    ed.chkAttivo.on = false;
    ed.lblPosizione = QStringLiteral("2");
    EXPECT_TRUE(navigazione::Salva(ed));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("2"));
    EXPECT_EQ(ed.messaggi, (std::vector<Msg>{{TipoMessaggio::Informazione, TestoSchedaModificata()}}));
    dopo = file();
    ASSERT_EQ(dopo.size(), 3 * kSize);
    EXPECT_EQ(dopo.left(kSize), prima.left(kSize));
    // The whole record 2 is rewritten from the screen. Roma is padded with 16 zeros to fill the
    // 20-byte city, No marks the cleared flag, and the name and attachment are unchanged.
    EXPECT_EQ(dopo.mid(kSize, kSize), terzo.left(11) + QByteArray("\x04Roma", 5) + QByteArray(16, '\0') +
                                          QByteArray("\x02No") + terzo.mid(35));
    EXPECT_EQ(dopo.mid(2 * kSize), terzo);
}

TEST_F(EditoreArchivioTest, SaveOverwritesAPartialTail)
{
    archivio(1);
    {
        QFile f(ed.percorso);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // These five stray bytes sit past the last whole record. The append below starts at the
        // record boundary and overwrites them, leaving exactly two records.
        f.write("resto");
    }
    ed.lblPosizione.clear();
    ed.riempi(QStringLiteral("due"), QString(), true);
    EXPECT_TRUE(navigazione::Salva(ed));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("2"));
    EXPECT_EQ(file().size(), 2 * kSize);
}

TEST_F(EditoreArchivioTest, FailedSaveLeavesTheFileAsItWas)
{
    archivio(2);
    const QByteArray prima = file();
    ed.tipi = TipiArchivioLavoro;

    // The editor's checks stop the save before the file is touched.
    ed.controlliOk = false;
    ed.lblPosizione.clear();
    EXPECT_FALSE(navigazione::Salva(ed));
    EXPECT_EQ(ed.messaggi, (std::vector<Msg>{{TipoMessaggio::Avviso, QStringLiteral("controllo")}}));
    ed.controlliOk = true;

    // A card number beyond count + 1 (the file shrank while the card was on screen).
    for (const char* posizione : {"4", "99", "abc", "-1", "0", "1,5"}) {
        SCOPED_TRACE(posizione);
        ed.messaggi.clear();
        ed.lblPosizione = QString::fromLatin1(posizione);
        EXPECT_FALSE(navigazione::Salva(ed));
        EXPECT_EQ(ed.messaggi, std::vector<Msg>{guasto(TipoMessaggio::Avviso)});
        EXPECT_EQ(ed.lblPosizione, QString::fromLatin1(posizione));
        EXPECT_EQ(file(), prima);
    }
    // count + 1 is an append.
    ed.lblPosizione = QStringLiteral("3");
    EXPECT_TRUE(navigazione::Salva(ed));
    EXPECT_EQ(file().size(), 3 * kSize);
}

TEST_F(EditoreArchivioTest, FailedWriteKeepsTheCardNew)
{
    // The label stays empty, so a retry still appends.
    ed.percorso = QStringLiteral("/dev/full"); // every write fails: no space left
    ed.riempi(QStringLiteral("x"), QString(), true);
    EXPECT_FALSE(navigazione::Salva(ed));
    EXPECT_EQ(ed.lblPosizione, QString());
    EXPECT_EQ(ed.messaggi, std::vector<Msg>{guasto(TipoMessaggio::Errore)});
}

TEST_F(EditoreArchivioTest, UnusableArchiveShowsTheMessageInEachEditorsBox)
{
    // A folder at the archive path makes every operation fail. Each posts the archive message with
    // the type its editor's table gives that operation.
    guasta();
    struct Caso {
        const char* editor;
        TipiMessaggioArchivio tipi;
    };
    const Caso casi[] = {{"clienti", TipiArchivioClienti}, {"flotta", TipiArchivioFlotta},
                         {"magazzino", TipiArchivioMagazzino}, {"lavoro", TipiArchivioLavoro},
                         {"preventivi", TipiArchivioPreventivi}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.editor);
        ed.tipi = c.tipi;
        ed.messaggi.clear();
        ed.riempi(QStringLiteral("x"), QStringLiteral("y"), true);
        ed.lblPosizione = QStringLiteral("2");
        EXPECT_FALSE(navigazione::Primo(ed));
        EXPECT_FALSE(navigazione::Indietro(ed));
        EXPECT_FALSE(navigazione::Avanti(ed));
        EXPECT_FALSE(navigazione::Ultimo(ed));
        EXPECT_FALSE(navigazione::Salva(ed));
        EXPECT_EQ(ed.lblPosizione, QStringLiteral("2"));
        EXPECT_FALSE(conta().has_value());
        EXPECT_FALSE(navigazione::Carica(ed, 1));
        // New posts a message only when the table's nuovo is not Nessuno; Carica posts nothing.
        std::vector<Msg> attesi = {guasto(c.tipi.primo), guasto(c.tipi.indietro), guasto(c.tipi.avanti),
                                         guasto(c.tipi.ultimo), guasto(c.tipi.salva)};
        if (c.tipi.nuovo != TipoMessaggio::Nessuno)
            attesi.push_back(guasto(c.tipi.nuovo));
        EXPECT_EQ(ed.messaggi, attesi);
        // Failures load nothing: the screen keeps what riempi put there.
        EXPECT_EQ(ed.txtNome.t, QStringLiteral("x"));
    }
    EXPECT_EQ(TipiArchivioClienti.primo, TipoMessaggio::Errore);
    EXPECT_EQ(TipiArchivioMagazzino.salva, TipoMessaggio::Avviso);
    EXPECT_EQ(TipiArchivioLavoro.primo, TipoMessaggio::Avviso);
    EXPECT_EQ(TipiArchivioLavoro.indietro, TipoMessaggio::Errore);
    EXPECT_EQ(TipiArchivioPreventivi.nuovo, TipoMessaggio::Errore);
    EXPECT_EQ(TipiArchivioPreventivi.duplica, TipoMessaggio::Nessuno);
}

TEST_F(EditoreArchivioTest, Duplicate)
{
    // Not yet stored: refused, nothing else happens.
    ed.riempi(QStringLiteral("copia"), QStringLiteral("Bari"), true);
    // A card without a number is refused before the archive is opened, so no file is created.
    EXPECT_FALSE(navigazione::Duplica(ed));
    EXPECT_EQ(ed.messaggi, (std::vector<Msg>{{TipoMessaggio::Avviso, TestoDuplicaRifiutata()}}));
    EXPECT_EQ(ed.lblFile01.t, QStringLiteral("copia.pdf"));
    EXPECT_EQ(ed.focus, 0);
    EXPECT_FALSE(QFile::exists(ed.percorso));

    archivio(2);
    ASSERT_TRUE(navigazione::Primo(ed));
    // Clears the number and attachments, keeps the other fields and moves focus, so the next save
    // appends a copy.
    EXPECT_TRUE(navigazione::Duplica(ed));
    EXPECT_EQ(ed.lblPosizione, QString());
    EXPECT_EQ(ed.lblFile01.t, QString());
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("nome1"));
    EXPECT_EQ(ed.focus, 1);
    EXPECT_EQ(ed.messaggi, (std::vector<Msg>{{TipoMessaggio::Informazione, TestoDuplicaPronta()}}));
    EXPECT_TRUE(TestoDuplicaPronta().contains(QStringLiteral(".\n\r\n\rAl termine")));

    // The next save appends a second record with the same data.
    EXPECT_TRUE(navigazione::Salva(ed));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("3"));
    const QByteArray f = file();
    // The first 35 bytes cover Nome, Citta and Attivo. File01 differs because Duplica cleared it.
    EXPECT_EQ(f.mid(2 * kSize, 35), f.left(35));
}

TEST_F(EditoreArchivioTest, DuplicateOnAnUnusableArchive)
{
    archivio(1);
    ASSERT_TRUE(navigazione::Primo(ed));
    ASSERT_TRUE(QFile::remove(ed.percorso));
    guasta();
    // The card is cleared before the archive fails, and focus is not moved.
    EXPECT_FALSE(navigazione::Duplica(ed));
    EXPECT_EQ(ed.lblPosizione, QString()) << "the clearing stays";
    EXPECT_EQ(ed.lblFile01.t, QString());
    EXPECT_EQ(ed.focus, 0);
    EXPECT_EQ(ed.messaggi, std::vector<Msg>{guasto(TipoMessaggio::Errore)});
}

TEST_F(EditoreArchivioTest, DuplicateCreatesAMissingArchive)
{
    ed.lblPosizione = QStringLiteral("7");
    // Any number counts as stored, and a missing archive is created instead of failing.
    EXPECT_TRUE(navigazione::Duplica(ed));
    EXPECT_TRUE(QFile::exists(ed.percorso));
}

TEST_F(EditoreArchivioTest, ShrunkFileAndListLoader)
{
    archivio(3);
    // Previous from a card beyond the end (the file shrank): the read fails.
    ed.lblPosizione = QStringLiteral("9");
    EXPECT_FALSE(navigazione::Indietro(ed));
    EXPECT_EQ(ed.messaggi, std::vector<Msg>{guasto(TipoMessaggio::Errore)});
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("9"));
    // Next from there: already past the last card, nothing happens.
    ed.messaggi.clear();
    EXPECT_TRUE(navigazione::Avanti(ed));
    EXPECT_TRUE(ed.messaggi.empty());

    // The list loader reads exactly the record asked for, silently.
    EXPECT_TRUE(navigazione::Carica(ed, 2));
    EXPECT_EQ(ed.txtNome.t, QStringLiteral("nome2"));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("2"));
    EXPECT_FALSE(navigazione::Carica(ed, 4));
    EXPECT_EQ(ed.lblPosizione, QStringLiteral("2"));
    EXPECT_TRUE(ed.messaggi.empty());
}

// The test editor numbering its cards in "Nome", as the work-sheet and quote editors
// number theirs.
class EditoreNumerato : public EditoreProva {
public:
    // The card number lives in Nome, so stored names are scanned for taken numbers.
    QString NumeroScheda() const override { return txtNome.t; }
    void ImpostaNumeroScheda(const QString& n) override { txtNome.t = n; }
    QString CampoNumeroScheda() const override { return QStringLiteral("Nome"); }
};

// New proposes start + count unless a stored card carries it, and then the first number
// after it that none carries. A card carries a number when its field, trimmed, is that
// number's digits (leading zeros allowed), nothing else.
TEST_F(EditoreArchivioTest, NewProposesANumberNoStoredCardCarries)
{
    struct Caso {
        QStringList numeri;
        qint64 inizio;
        qint64 proposto;
    };
    // With 1, 8, 5, 6, 3 the count is 5, so 1 + 5 = 6 is taken and 7 is proposed. With start 100,
    // 100 + 3 = 103 is carried by " 0103 ", and so is 104, giving 105. In the last case 3 + 6 = 9,
    // which "9,5" and "9 a" don't carry.
    const Caso casi[] = {
        {{}, 1, 1},
        {{"1", "2", "3"}, 1, 4},
        {{"1", "2", "4", "5"}, 1, 6},
        {{"1", "8", "5", "6", "3"}, 1, 7},
        {{"3", "3"}, 1, 4},
        {{"1", "2", "3", "5bis"}, 1, 5},
        {{"100", " 0103 ", "104"}, 100, 105},
        {{"7", "", "abc", "-9", "9,5", "9 a"}, 3, 9},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numeri.join(QLatin1Char('|')).toStdString());
        QFile::remove(ed.percorso);
        aggiungiNomi(c.numeri);
        EditoreNumerato e;
        e.percorso = ed.percorso;
        const std::optional<EditoreArchivio::Proposta> p = navigazione::Proponi(e, c.inizio);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->conta, c.numeri.size());
        EXPECT_EQ(p->numero, c.proposto);
        EXPECT_TRUE(e.messaggi.empty());
    }
}

// Save keeps the number New proposed unless a card stored since New carries it; then the
// card gets the first number from start + the count found at Save that no stored card
// carries, and the editor shows it and names it. A number the user typed is kept.
TEST_F(EditoreArchivioTest, SaveMovesTheProposalOnlyWhenACardStoredSinceNewCarriesIt)
{
    struct Caso {
        const char* nome;
        QStringList prima; // stored before New
        QStringList dopo; // stored by another copy between New and Save
        const char* digitato; // what the user typed over the proposal ("" keeps it)
        const char* proposto;
        const char* salvato;
        bool spostato;
    };
    // Take "the proposal and the next". The proposal is 4 (1 + 3 cards). At Save the count is 6,
    // so 1 + 6 = 7 is taken and 8 is given. A typed 03 clashes with a typed 3, but a typed 9 is
    // never moved.
    const Caso casi[] = {
        {"nothing stored since", {"1", "2"}, {}, "", "3", "3", false},
        {"a number typed elsewhere", {"1", "2"}, {"4"}, "", "3", "3", false},
        {"a number with letters", {"1", "2", "3", "4"}, {"5bis"}, "", "5", "5", false},
        {"the proposal", {"1", "2"}, {"3"}, "", "3", "4", true},
        {"the proposal and the next", {"1", "2", "7"}, {"4", "5", "6bis"}, "", "4", "8", true},
        {"the proposal typed again", {"1", "2"}, {"03"}, "3", "3", "4", true},
        {"a typed number stored since", {"1", "2"}, {"9"}, "9", "3", "9", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(ed.percorso);
        aggiungiNomi(c.prima);
        EditoreNumerato e;
        e.percorso = ed.percorso;
        std::optional<EditoreArchivio::Proposta> p = navigazione::Proponi(e, 1);
        ASSERT_TRUE(p.has_value());
        e.riempi(QString::number(p->numero), QStringLiteral("città"), true);
        // Hands the proposal to the editor. The assertion below then wants the screen to show it.
        e.NumeroProposto(std::move(*p));
        ASSERT_EQ(e.txtNome.t, QLatin1String(c.proposto));
        if (*c.digitato)
            e.txtNome.t = QLatin1String(c.digitato);
        // Cards appended here play the part of another copy saving between New and Save.
        aggiungiNomi(c.dopo);
        ASSERT_TRUE(navigazione::Salva(e));
        const QString salvato = QLatin1String(c.salvato);
        // The card is appended after every prima and dopo card.
        const qint64 n = c.prima.size() + c.dopo.size() + 1;
        EXPECT_EQ(e.lblPosizione, QString::number(n));
        EXPECT_EQ(e.txtNome.t, salvato);
        EXPECT_EQ(file().mid((n - 1) * kSize + 1, salvato.size()), salvato.toLatin1());
        const Msg atteso = c.spostato
                               ? Msg{TipoMessaggio::Avviso, TestoNumeroAssegnato(QLatin1String(c.proposto), salvato)}
                               : Msg{TipoMessaggio::Informazione, TestoSchedaInserita()};
        EXPECT_EQ(e.messaggi, std::vector<Msg>{atteso});
    }
}

TEST(ElencoCampi, VerificaFindsWhatIsWrong)
{
    Testo a, b;
    Spunta s;
    ElencoCampi giusto(tracciatoProva());
    // Binding one member to two fields is allowed; only the fields' names and kinds are checked.
    giusto.testo("Nome", &a).testo("Citta", &b).flag("Attivo", &s).testo("File01", &a);
    EXPECT_TRUE(giusto.Verifica().isEmpty());

    ElencoCampi sbagliato(tracciatoProva());
    sbagliato.testo("Nome", &a).testo("Nome", &b).testo("Attivo", &a).testo("Citt\u00E0", &b);
    const QStringList p = sbagliato.Verifica();
    EXPECT_TRUE(p.contains(QStringLiteral("field Nome bound twice")));
    EXPECT_TRUE(p.contains(QStringLiteral("field Attivo bound as text")));
    EXPECT_TRUE(p.contains(QString::fromUtf8("unknown field Citt\u00E0")));
    EXPECT_TRUE(p.contains(QStringLiteral("field Citta not bound")));
    EXPECT_TRUE(p.contains(QStringLiteral("field File01 not bound")));
    // Each of the five problems is reported once.
    EXPECT_EQ(p.size(), 5);
}

} // namespace
