// Work sheets and quotes numbered by New, on a program folder of their own and on one
// shared with another workstation: the editor here is the real window, the other copy a
// real process (tv_copia_numerata) saving through the same editor code, and a third
// process holds the archive for a moment where the race is to be forced.

#include "support/Harness.h"

#include "app/Avvio.h"
#include "common/EditoreArchivio.h"
#include "common/Schede.h"
#include "quotes/PreventiviBrevi.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QProcess>

#include <functional>

using platform::MsgKind;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What differs between the two numbered editors.
struct Numerato {
    const char* nome;
    const char* tipo; // the other copy's name for it
    const char* file;
    const char* campo; // the number's record field
    int dimensione;
};
void PrintTo(const Numerato& n, std::ostream* os) { *os << n.nome; }

const Numerato kNumerati[] = {
    {"SchedeLavoro", "lavoro", "2024.lav", "NumScheda", TSchedaLavoro::Dimensione},
    {"Preventivi", "preventivi", "Preventivi_30_Voci.pro", "NumFatt", TSchedaPreventivo::Dimensione},
};

// The window's controls that the tests use.
struct Editore {
    TEdit* numero = nullptr;
    TLabel* posizione = nullptr;
    QWidget* nuovo = nullptr;
    QWidget* salva = nullptr;
    std::function<void()> compila; // the required fields besides the number and the date
};

class NumeriCondivisiTest : public AppTest, public ::testing::WithParamInterface<Numerato> {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        frmAvvio->Show();
        if (QLatin1String(GetParam().tipo) == QLatin1String("lavoro")) {
            tst::click(frmAvvio->imgLavoro);
            frmMenuLavoro->txtAnnoLavoro->setText(QStringLiteral("2024"));
            tst::click(frmMenuLavoro->btnApriLavoro);
            TfrmLavoro* l = frmLavoro;
            ed = {l->txtNumScheda, l->lblPosizione, l->cmdNuovo, l->cmdSalva, [l] {
                      l->txtMarca->setText(QStringLiteral("Fiat Panda"));
                      l->txtTarga->setText(QStringLiteral("FG123AB"));
                      l->txtCliente->setText(QStringLiteral("Qui"));
                  }};
            finestra = l;
        } else {
            tst::click(frmAvvio->imgPreventivi);
            TfrmPreventiviBrevi* p = frmPreventiviBrevi;
            ed = {p->txtNumFatt, p->lblPosizione, p->cmdNuovo, p->cmdSalva,
                  [p] { p->txtCliente->setText(QStringLiteral("Qui")); }};
            finestra = p;
        }
        ASSERT_TRUE(finestra->isVisible());
        tst::activate(finestra);
    }
    void TearDown() override
    {
        for (QProcess* p : {&altra, &terza})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        AppTest::TearDown();
    }
    QString archivio() const { return path(QLatin1String(GetParam().file)); }
    const Tracciato& tracciato() const
    {
        return GetParam().dimensione == TSchedaLavoro::Dimensione ? TSchedaLavoro::Layout() : TSchedaPreventivo::Layout();
    }
    // The stored cards' numbers, in file order.
    QStringList numeri() const
    {
        const QByteArray f = readFile(QLatin1String(GetParam().file));
        EXPECT_EQ(f.size() % GetParam().dimensione, 0);
        QStringList n;
        for (qsizetype pos = 0; pos + GetParam().dimensione <= f.size(); pos += GetParam().dimensione)
            n << SchedaVista(tracciato(), f.constData() + pos).testo(QLatin1String(GetParam().campo));
        return n;
    }
    void schede(int n)
    {
        QByteArray b;
        for (int i = 1; i <= n; ++i) {
            Scheda s(tracciato());
            s.imposta(QLatin1String(GetParam().campo), QString::number(i));
            b += s.dati();
        }
        writeFile(QLatin1String(GetParam().file), b);
    }
    void avvia(QProcess& p, const QStringList& argomenti)
    {
        p.start(QStringLiteral(TV_COPIA_NUMERATA), argomenti);
        ASSERT_TRUE(p.waitForStarted());
    }
    // The other copy storing `quante` cards, the first once the file "via" exists; its
    // user types the numbers `digitati` gives (see tv_copia_numerata).
    void altraCopia(int quante, const QString& digitati = QString())
    {
        QStringList argomenti{QStringLiteral("nuove"), QLatin1String(GetParam().tipo), archivio(), QStringLiteral("1"),
                              QString::number(quante), path(QStringLiteral("via"))};
        if (!digitati.isEmpty())
            argomenti << digitati;
        avvia(altra, argomenti);
    }
    // What the other copy printed until it ended.
    QStringList fineAltra()
    {
        EXPECT_TRUE(altra.waitForFinished(20000));
        EXPECT_EQ(altra.exitCode(), 0);
        return QString::fromUtf8(altra.readAll()).trimmed().split(QLatin1Char('\n'));
    }
    // The next line a process writes (empty when none comes).
    static QString riga(QProcess& p)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(20000))
                return QString();
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    void nuovo()
    {
        tst::click(ed.nuovo);
        ed.compila();
    }
    void salva()
    {
        env.messages.clear();
        tst::click(ed.salva);
    }
    void via() { writeFile(QStringLiteral("via"), ""); }

    Editore ed;
    QWidget* finestra = nullptr;
    QProcess altra, terza;
};

TEST_P(NumeriCondivisiTest, TwoCopiesSavingOneProposedNumberWhileAThirdHoldsTheArchiveStoreTwoNumbers)
{
    schede(2);
    altraCopia(1);
    ASSERT_EQ(riga(altra), QStringLiteral("proposto 3"));
    nuovo();
    ASSERT_EQ(ed.numero->text(), QStringLiteral("3"));
    // Both copies count and append while the third holds the archive: whichever goes first,
    // the other must count again where it appends.
    avvia(terza, {QStringLiteral("tieni"), archivio(), path(QStringLiteral("via")), QStringLiteral("1500")});
    ASSERT_EQ(riga(terza), QStringLiteral("bloccato"));
    via();
    ASSERT_EQ(riga(altra), QStringLiteral("salvo"));
    salva();
    // The save's lock wait turns the event loop, which may already have seen the copy end.
    ASSERT_TRUE(altra.state() == QProcess::NotRunning || altra.waitForFinished(20000));
    ASSERT_EQ(altra.exitCode(), 0) << altra.readAll().toStdString();
    const QString salvataAltrove = riga(altra);
    const QString messaggioAltrove = riga(altra);

    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4"}));
    const QString qui = ed.posizione->text();
    ASSERT_TRUE(qui == QLatin1String("3") || qui == QLatin1String("4")) << qui.toStdString();
    EXPECT_EQ(ed.numero->text(), qui); // the number stored, shown
    const QString li = qui == QLatin1String("3") ? QStringLiteral("4") : QStringLiteral("3");
    EXPECT_EQ(salvataAltrove, QStringLiteral("salvata %1 %1").arg(li));
    // The one that came second is told, once, after its save.
    ASSERT_EQ(env.messages.size(), 1u);
    if (qui == QLatin1String("4")) {
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, TestoNumeroAssegnato(QStringLiteral("3"), QStringLiteral("4")));
        EXPECT_EQ(messaggioAltrove, QStringLiteral("inserita"));
    } else {
        EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
        EXPECT_EQ(messaggioAltrove, QStringLiteral("assegnato"));
    }

    // Saved again, the card is this copy's own: nothing is asked, the number stays.
    const QByteArray prima = readFile(QLatin1String(GetParam().file));
    salva();
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaModificata());
    EXPECT_EQ(readFile(QLatin1String(GetParam().file)), prima);
    EXPECT_EQ(ed.posizione->text(), qui);
}

TEST_P(NumeriCondivisiTest, CardsStoredMeanwhileByOneCopyMoveTheOtherCopysNumberOn)
{
    schede(2);
    // The other copy stores two cards while this one shows the number its New proposed.
    nuovo();
    ASSERT_EQ(ed.numero->text(), QStringLiteral("3"));
    via();
    altraCopia(2);
    ASSERT_TRUE(altra.waitForFinished(20000));
    ASSERT_EQ(altra.exitCode(), 0);
    const QStringList lette = QString::fromUtf8(altra.readAll()).trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(lette, (QStringList{"proposto 3", "salvo", "salvata 3 3", "inserita", "proposto 4", "salvo",
                                  "salvata 4 4", "inserita"}));
    salva();
    EXPECT_EQ(ed.posizione->text(), QStringLiteral("5"));
    EXPECT_EQ(ed.numero->text(), QStringLiteral("5"));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text, TestoNumeroAssegnato(QStringLiteral("3"), QStringLiteral("5")));

    // The other way round: this copy stores two cards while the other shows its number.
    QFile::remove(path(QStringLiteral("via")));
    altraCopia(1);
    ASSERT_EQ(riga(altra), QStringLiteral("proposto 6"));
    for (const char* atteso : {"6", "7"}) {
        nuovo();
        salva();
        EXPECT_EQ(ed.numero->text(), QLatin1String(atteso));
        EXPECT_EQ(env.lastMessage(), TestoSchedaInserita());
    }
    via();
    ASSERT_TRUE(altra.waitForFinished(20000));
    ASSERT_EQ(altra.exitCode(), 0);
    const QStringList poi = QString::fromUtf8(altra.readAll()).trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(poi, (QStringList{"salvo", "salvata 8 8", "assegnato"}));
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

// Another copy stores a number its user typed, 13, while this one shows 12 from New:
// 12 is still free and is kept. When the cards stored meanwhile carry both the proposal
// and start + count, the card gets the first number from there that none carries, and
// the message names it.
TEST_P(NumeriCondivisiTest, ANumberTypedElsewhereLeavesTheProposalFreeAndATakenOneGoesToANumberNoCardCarries)
{
    schede(11);
    nuovo();
    ASSERT_EQ(ed.numero->text(), QStringLiteral("12"));
    via();
    altraCopia(1, QStringLiteral("13"));
    EXPECT_EQ(fineAltra(), (QStringList{"proposto 12", "salvo", "salvata 12 13", "inserita"}));
    salva();
    EXPECT_EQ(ed.posizione->text(), QStringLiteral("13"));
    EXPECT_EQ(ed.numero->text(), QStringLiteral("12"));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Information);
    EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());

    // 14 from New here; the other copy stores its own 14, then a 16 its user typed.
    nuovo();
    ASSERT_EQ(ed.numero->text(), QStringLiteral("14"));
    altraCopia(2, QStringLiteral(",16"));
    EXPECT_EQ(fineAltra(), (QStringList{"proposto 14", "salvo", "salvata 14 14", "inserita", "proposto 15",
                                        "salvo", "salvata 15 16", "inserita"}));
    salva();
    EXPECT_EQ(ed.posizione->text(), QStringLiteral("16"));
    EXPECT_EQ(ed.numero->text(), QStringLiteral("17"));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text, TestoNumeroAssegnato(QStringLiteral("14"), QStringLiteral("17")));
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "13", "12", "14", "16",
                                     "17"}));
}

// The other copy stores New's 3, then a 5 its user typed; this copy's 3 is moved past
// both, to 6. Every later New, in either copy, proposes a number no stored card carries,
// though start + count is one of them.
TEST_P(NumeriCondivisiTest, NumbersTypedOrMovedElsewhereAreNeverProposedAgain)
{
    schede(2);
    nuovo();
    ASSERT_EQ(ed.numero->text(), QStringLiteral("3"));
    via();
    altraCopia(2, QStringLiteral(",5"));
    EXPECT_EQ(fineAltra(), (QStringList{"proposto 3", "salvo", "salvata 3 3", "inserita", "proposto 4", "salvo",
                                        "salvata 4 5", "inserita"}));
    salva();
    EXPECT_EQ(ed.posizione->text(), QStringLiteral("5"));
    EXPECT_EQ(ed.numero->text(), QStringLiteral("6"));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text, TestoNumeroAssegnato(QStringLiteral("3"), QStringLiteral("6")));

    altraCopia(1);
    EXPECT_EQ(fineAltra(), (QStringList{"proposto 7", "salvo", "salvata 6 7", "inserita"}));
    nuovo();
    EXPECT_EQ(ed.numero->text(), QStringLiteral("8"));
    salva();
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
    EXPECT_EQ(ed.numero->text(), QStringLiteral("8"));
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "5", "6", "7", "8"}));
}

// One copy: the user types 8 over New's 7; the next New finds 8 = start + count stored
// and proposes 9, and so on.
TEST_P(NumeriCondivisiTest, ANumberTypedOverTheProposalIsNotProposedAgain)
{
    schede(6);
    nuovo();
    ASSERT_EQ(ed.numero->text(), QStringLiteral("7"));
    tst::type(ed.numero, QStringLiteral("8"));
    ASSERT_EQ(ed.numero->text(), QStringLiteral("8"));
    salva();
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
    EXPECT_EQ(ed.posizione->text(), QStringLiteral("7"));
    for (const char* atteso : {"9", "10"}) {
        nuovo();
        EXPECT_EQ(ed.numero->text(), QLatin1String(atteso));
        salva();
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
        EXPECT_EQ(ed.numero->text(), QLatin1String(atteso));
    }
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4", "5", "6", "8", "9", "10"}));
}

INSTANTIATE_TEST_SUITE_P(Editori, NumeriCondivisiTest, ::testing::ValuesIn(kNumerati),
                         [](const ::testing::TestParamInfo<Numerato>& i) { return std::string(i.param.nome); });

} // namespace
