/*
 * Tests the attach-file dialog TfrmAllegaCartella as ApriAllegati opens it for an editor
 * registered by tag through RegistraAllegati. Each test queues file choices and message answers in
 * the harness env, then opens the dialog through apri, whose callback drives the dialog while it
 * is shown. Afterwards it checks the Documenti_Allegati folder, the six hidden labels of the
 * editor that received the rows, and the messages and opened files that env recorded. The two
 * editor globals get new forms in SetUp and are deleted in TearDown, so each test starts with
 * empty labels.
 */
#include "shell/AllegaCartella.h"

#include "support/Harness.h"

#include "common/QtPrint.h"
#include "common/Schede.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::MsgAnswer;
using platform::MsgKind;

namespace {

// A stand-in editor: just the six hidden attachment labels an editor carries.
class TfrmProvaAllegati : public TForm {
    Q_OBJECT
public:
    // Each label gets the form as parent, so Qt deletes all six with the form; hidden, they only
    // carry values to and from the dialog.
    TfrmProvaAllegati()
    {
        for (TLabel** l : {&lblFile01, &lblFile02, &lblFile03, &lblDesc01, &lblDesc02, &lblDesc03}) {
            *l = new TLabel(this);
            (*l)->hide();
        }
    }
    TLabel* lblFile01;
    TLabel* lblFile02;
    TLabel* lblFile03;
    TLabel* lblDesc01;
    TLabel* lblDesc02;
    TLabel* lblDesc03;

    // Lists the rows in order, file name before description, so a test can compare every label
    // against one six-element list.
    QStringList valori() const
    {
        return {lblFile01->text(), lblDesc01->text(), lblFile02->text(),
                lblDesc02->text(), lblFile03->text(), lblDesc03->text()};
    }
};

// The globals are null when the registrations below run during static initialization, yet later
// deliveries reach the forms SetUp creates, so RegistraAllegati has to keep the variable itself
// rather than its current value.
TfrmProvaAllegati* frmProva = nullptr;
TfrmProvaAllegati* frmAltro = nullptr;
// As an editor joins: one line beside its global.
const bool registratoProva = RegistraAllegati("prova", frmProva);
// Registering a second tag lets a test check that delivery follows the tag and not the form passed
// as owner.
const bool registratoAltro = RegistraAllegati("altro", frmAltro);

// Messages are compared exactly, including the doubled \r\n between the two paragraphs.
const QString kSovrascrivi = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
const QString kNonAllegato = QStringLiteral(
    "Attenzione: non è stato possibile allegare il file selezionato.\r\n\r\n"
    "Verificare che il file sia leggibile e che il programma abbia i diritti di scrittura "
    "nella cartella dei documenti allegati.");

// Builds paths on the per-test root that path() gives; only the source folder exists at the start
// of a test.
class AllegaCartella : public EnvTest {
protected:
    void SetUp() override
    {
        EnvTest::SetUp();
        frmProva = new TfrmProvaAllegati();
        frmAltro = new TfrmProvaAllegati();
        // The attachments folder is left uncreated so that tests can see the dialog create it on
        // first use.
        QDir().mkpath(path(QStringLiteral("origine")));
    }
    void TearDown() override
    {
        delete frmProva;
        delete frmAltro;
        // Nulling keeps the registered globals from pointing at deleted forms between tests.
        frmProva = frmAltro = nullptr;
        EnvTest::TearDown();
    }

    QString allegato(const QString& nome) const { return path(QStringLiteral("Documenti_Allegati/") + nome); }
    // A file the user may choose, outside the program folder's attachments.
    QString origine(const QString& nome, const QByteArray& contenuto)
    {
        writeFile(QStringLiteral("origine/") + nome, contenuto);
        return path(QStringLiteral("origine/") + nome);
    }
    static QByteArray contenuto(const QString& file)
    {
        QFile f(file);
        // An unreadable or absent file yields "<manca>" rather than empty bytes, so a missing copy
        // never matches expected empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    }
    // Creates the folder if needed and writes one file into it; a failed open ends only this
    // helper, not the calling test.
    void preparaCartella(const QString& nome, const QByteArray& bytes)
    {
        QDir().mkpath(path(QStringLiteral("Documenti_Allegati")));
        QFile f(allegato(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Opens the dialog as the fixture editor's attach button would, driving it.
    void apri(const std::function<void(TfrmAllegaCartella*)>& guida, const QString& tag = QStringLiteral("prova"))
    {
        // Set by the callback so that a dialog which never appears fails the test instead of
        // passing silently.
        bool guidato = false;
        env.drive([&](TForm* f) {
            // ASSERT_NE inside the lambda returns only from the lambda; guidato then stays false
            // and the check after ApriAllegati reports it.
            auto* d = qobject_cast<TfrmAllegaCartella*>(f);
            ASSERT_NE(d, nullptr);
            guidato = true;
            guida(d);
        });
        // frmProva is passed as the owner in every call, while the tag alone chooses which editor
        // receives the rows.
        ApriAllegati(frmProva, tag);
        EXPECT_TRUE(guidato);
    }
};

} // namespace

// Choosing a file with no attachments folder yet: the folder is created, the file copied as soon
// as it is chosen, and "Apri" opens the copy.
TEST_F(AllegaCartella, PrimoUsoCreaLaCartellaECopiaIlFile)
{
    const QString scelto = origine(QStringLiteral("Preventivo carrozzeria.pdf"), "PDF-1");
    env.fileNames.push_back(scelto);
    // Confirms the precondition that makes this a first use.
    ASSERT_FALSE(QFileInfo::exists(path(QStringLiteral("Documenti_Allegati"))));
    apri([&](TfrmAllegaCartella* d) {
        // Apri stays disabled while the row holds no name.
        EXPECT_FALSE(d->btnApri02->isEnabled());
        tst::shot(d, "allega_file_vuoto");
        tst::click(d->btnSfoglia02);
        EXPECT_EQ(d->txtFile02->text(), QStringLiteral("Preventivo carrozzeria.pdf"));
        EXPECT_TRUE(d->btnApri02->isEnabled());
        tst::click(d->btnApri02);
        tst::shot(d, "allega_file_scelto");
    });
    EXPECT_EQ(contenuto(allegato(QStringLiteral("Preventivo carrozzeria.pdf"))), QByteArray("PDF-1"));
    // The chosen source is copied, never moved.
    EXPECT_EQ(contenuto(scelto), QByteArray("PDF-1"));
    EXPECT_TRUE(env.messages.empty());
    // Exactly one file dialog was opened, with the single filter that accepts any file.
    ASSERT_EQ(env.fileDialogFilters.size(), 1u);
    EXPECT_EQ(env.fileDialogFilters[0], QStringLiteral("Tutti i file (*)"));
    ASSERT_EQ(env.opened.size(), 1u);
    // Compared by canonical path so that two spellings of the same file still match.
    EXPECT_EQ(QFileInfo(env.opened[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(allegato(QStringLiteral("Preventivo carrozzeria.pdf"))).canonicalFilePath());
}

// A file of the same name already in the folder: the question, then Yes replaces it,
// No keeps the old file while the row shows the new name.
TEST_F(AllegaCartella, SovrascritturaSiENo)
{
    struct Caso {
        MsgAnswer risposta;
        QByteArray atteso;
    };
    // Closed is handled like Yes and overwrites; only No keeps the old bytes.
    for (const Caso& c : {Caso{MsgAnswer::Yes, "nuovo"}, Caso{MsgAnswer::No, "vecchio"},
                          Caso{MsgAnswer::Closed, "nuovo"}}) {
        SCOPED_TRACE(int(c.risposta));
        env.messages.clear();
        // The old bytes are rewritten on every pass, so each case starts from "vecchio" whatever
        // the previous case left.
        preparaCartella(QStringLiteral("libretto.jpg"), "vecchio");
        env.fileNames.push_back(origine(QStringLiteral("libretto.jpg"), "nuovo"));
        env.answer(c.risposta);
        apri([&](TfrmAllegaCartella* d) {
            // A different name is put in the row first, so the check below shows that the row
            // takes the new name even when the answer is No.
            d->txtFile03->setText(QStringLiteral("prima.jpg"));
            tst::click(d->btnSfoglia03);
            EXPECT_EQ(d->txtFile03->text(), QStringLiteral("libretto.jpg"));
        });
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Confirmation);
        EXPECT_EQ(env.messages[0].text, kSovrascrivi);
        EXPECT_EQ(contenuto(allegato(QStringLiteral("libretto.jpg"))), c.atteso);
    }
}

// Choosing the very file already in the folder still asks the question, yet Yes leaves its bytes
// as they were and adds no second file.
TEST_F(AllegaCartella, IlFileGiaNellaCartellaRestaIntatto)
{
    preparaCartella(QStringLiteral("fattura.pdf"), "originale");
    env.fileNames.push_back(allegato(QStringLiteral("fattura.pdf")));
    env.answer(MsgAnswer::Yes);
    apri([&](TfrmAllegaCartella* d) {
        tst::click(d->btnSfoglia01);
        EXPECT_EQ(d->txtFile01->text(), QStringLiteral("fattura.pdf"));
    });
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, kSovrascrivi);
    EXPECT_EQ(contenuto(allegato(QStringLiteral("fattura.pdf"))), QByteArray("originale"));
    // The folder holds only the one file afterwards.
    EXPECT_EQ(QDir(path(QStringLiteral("Documenti_Allegati"))).entryList(QDir::Files),
              QStringList{QStringLiteral("fattura.pdf")});
}

TEST_F(AllegaCartella, DialogoAnnullatoNonCambiaNulla)
{
    // The blanks around the label's name are trimmed when the dialog loads the row.
    frmProva->lblFile01->setText(QStringLiteral("  vecchio.pdf "));
    apri([&](TfrmAllegaCartella* d) {
        EXPECT_EQ(d->txtFile01->text(), QStringLiteral("vecchio.pdf"));
        // With no queued name the file dialog returns nothing, which the row treats as a cancel.
        tst::click(d->btnSfoglia01); // no file name scripted: the dialog is cancelled
        EXPECT_EQ(d->txtFile01->text(), QStringLiteral("vecchio.pdf"));
        EXPECT_TRUE(d->btnApri01->isEnabled());
    });
    // The dialog was still shown once even though nothing was chosen.
    EXPECT_EQ(env.fileDialogFilters.size(), 1u);
    EXPECT_TRUE(env.messages.empty());
    // Cancelling never creates the attachments folder.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Documenti_Allegati"))));
}

// A copy that cannot be made says so and gives the row its previous name back.
TEST_F(AllegaCartella, CopiaFallitaLoDiceERipristinaIlNome)
{
    struct Caso {
        const char* nome;
        std::function<QString()> prepara; // returns the chosen file
    };
    // Four ways for the copy to fail, each ending in one warning and the row's previous name.
    const std::vector<Caso> casi = {
        {"cartella non creabile", [&] {
             // A plain file named like the folder keeps the folder from being created.
             writeFile(QStringLiteral("Documenti_Allegati"), "un file, non una cartella");
             return origine(QStringLiteral("foto.png"), "PNG");
         }},
        {"file scelto illeggibile", [&] { return path(QStringLiteral("origine/sparito.png")); }},
        {"file scelto che è una cartella", [&] {
             QDir().mkpath(path(QStringLiteral("origine/cartella.png")));
             return path(QStringLiteral("origine/cartella.png"));
         }},
        // Nothing to overwrite: no question, and the folder stays as it is.
        {"cartella col nome del file", [&] {
             // A non-empty folder already holds the attachment's name, so the copy cannot land
             // there.
             QDir().mkpath(allegato(QStringLiteral("foto.png/dentro")));
             return origine(QStringLiteral("foto.png"), "PNG");
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        env.messages.clear();
        // Each case prepares its own failure before the dialog opens.
        env.fileNames.push_back(c.prepara());
        // The label is reset on each pass so that the row loads the same previous name every time.
        frmProva->lblFile02->setText(QStringLiteral("precedente.png"));
        apri([&](TfrmAllegaCartella* d) {
            tst::click(d->btnSfoglia02);
            EXPECT_EQ(d->txtFile02->text(), QStringLiteral("precedente.png"));
            // Applying delivers the restored name back to the editor label checked below.
            tst::click(d->btnApplica);
        });
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, kNonAllegato);
        EXPECT_EQ(frmProva->lblFile02->text(), QStringLiteral("precedente.png"));
        // Removes the plain file of the first case so later cases can create the folder;
        // QFile::remove does not delete a directory, so the folder made by the last case stays.
        QFile::remove(path(QStringLiteral("Documenti_Allegati")));
    }
    // The last case's folder, with its contents, survived the failed attach.
    EXPECT_TRUE(QFileInfo(allegato(QStringLiteral("foto.png/dentro"))).isDir());
}

// The clear cross empties only the file name, disabling Apri and leaving the description and the
// folder's file alone.
TEST_F(AllegaCartella, LaCroceSvuotaIlNomeEDisabilitaApri)
{
    frmProva->lblFile01->setText(QStringLiteral("scontrino.pdf"));
    frmProva->lblDesc01->setText(QStringLiteral("Scontrino gomme"));
    preparaCartella(QStringLiteral("scontrino.pdf"), "x");
    apri([&](TfrmAllegaCartella* d) {
        EXPECT_TRUE(d->btnApri01->isEnabled());
        tst::click(d->imgCancella01);
        EXPECT_EQ(d->txtFile01->text(), QString());
        EXPECT_FALSE(d->btnApri01->isEnabled());
        EXPECT_EQ(d->txtDesc01->text(), QStringLiteral("Scontrino gomme"));
        tst::click(d->btnApplica);
    });
    // The card loses the attachment, the folder keeps the file.
    EXPECT_EQ(frmProva->lblFile01->text(), QString());
    EXPECT_EQ(frmProva->lblDesc01->text(), QStringLiteral("Scontrino gomme"));
    EXPECT_TRUE(QFileInfo::exists(allegato(QStringLiteral("scontrino.pdf"))));
}

// Names come from record files too: only a plain name of a file in the folder opens.
TEST_F(AllegaCartella, ApriSoloNomiSempliciNellaCartella)
{
    // presente.txt is the only name that should open.
    preparaCartella(QStringLiteral("presente.txt"), "x");
    // Written at the test root, one level above the attachments folder, as the target that the
    // relative names try to reach.
    writeFile(QStringLiteral("segreto.txt"), "fuori dalla cartella");
    // Both separator styles, the dot names, an absolute path and a missing name are all refused.
    std::vector<std::pair<QString, bool>> casi = {
        {QStringLiteral("presente.txt"), true},
        {QStringLiteral("../segreto.txt"), false},
        {QStringLiteral("..\\segreto.txt"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {path(QStringLiteral("segreto.txt")), false},
        {QStringLiteral("mancante.txt"), false},
    };
    // A folder inside the attachments folder is a real entry but not a file, so it is refused too.
    QDir().mkpath(allegato(QStringLiteral("una cartella")));
    casi.push_back({QStringLiteral("una cartella"), false});
    for (const auto& [nome, apre] : casi) {
        SCOPED_TRACE(nome.toStdString());
        env.opened.clear();
        env.messages.clear();
        // The name reaches the dialog through the label, as if it had been read from a record.
        frmProva->lblFile01->setText(nome);
        apri([&](TfrmAllegaCartella* d) { tst::click(d->btnApri01); });
        EXPECT_EQ(env.opened.size(), apre ? 1u : 0u);
        // What is not opened is said, never a silent click.
        ASSERT_EQ(env.messages.size(), apre ? 0u : 1u);
        if (!apre) {
            EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
            EXPECT_EQ(env.messages[0].text,
                      QStringLiteral("Attenzione: il file allegato non è presente nella cartella dei "
                                     "documenti allegati."));
        }
    }
}

// A name the card cannot hold is attached under one it can: the card then gives back
// exactly the name of the copied file, so "Apri" finds it again.
TEST_F(AllegaCartella, NomiCheLaSchedaNonPuoTenere)
{
    // 251 letters plus ".pdf" make 255 characters; the expected cut keeps the extension and 246
    // letters, 250 characters in all.
    const QString lungo = QString(251, QLatin1Char('a')) + QStringLiteral(".pdf");
    // Characters the card cannot hold become "_": four Cyrillic letters give four, and one emoji,
    // two UTF-16 units, gives a single one; accented Latin letters, the euro sign and the degree
    // sign are kept.
    const std::vector<std::pair<QString, QString>> casi = {
        {QStringLiteral("Фото ricambio.jpg"), QStringLiteral("____ ricambio.jpg")},
        {QStringLiteral("Ștefan libretto.pdf"), QStringLiteral("_tefan libretto.pdf")},
        {QStringLiteral("\U0001F600 danno.png"), QStringLiteral("_ danno.png")},
        {lungo, QString(246, QLatin1Char('a')) + QStringLiteral(".pdf")},
        {QStringLiteral("Città € 1°.pdf"), QStringLiteral("Città € 1°.pdf")},
    };
    for (const auto& [scelto, atteso] : casi) {
        SCOPED_TRACE(atteso.toStdString());
        env.messages.clear();
        env.opened.clear();
        // Each source holds its own original name as UTF-8, so the bytes show which source landed
        // under the converted name.
        env.fileNames.push_back(origine(scelto, scelto.toUtf8()));
        apri([&](TfrmAllegaCartella* d) {
            tst::click(d->btnSfoglia01);
            EXPECT_EQ(d->txtFile01->text(), atteso);
            tst::click(d->btnApri01);
            tst::click(d->btnApplica);
        });
        EXPECT_TRUE(env.messages.empty());
        EXPECT_EQ(contenuto(allegato(atteso)), scelto.toUtf8());
        // Storing the label in a card field and reading it back must give the converted name
        // unchanged, so a reload finds the same file.
        TSchedaCliente scheda;
        scheda.imposta(QStringLiteral("File01"), frmProva->lblFile01->text());
        EXPECT_EQ(scheda.testo(QStringLiteral("File01")), atteso);
        ASSERT_EQ(env.opened.size(), 1u);
        // Apri opens the file under the converted name, not the chosen one.
        EXPECT_EQ(QFileInfo(env.opened[0].toLocalFile()).fileName(), atteso);
    }
    // The overwrite question is about the name the card holds.
    env.messages.clear();
    // The same original name maps onto a name already in the folder, so the question is asked; No
    // keeps the content of the first copy.
    env.fileNames.push_back(origine(QStringLiteral("Ștefan libretto.pdf"), "di nuovo"));
    env.answer(MsgAnswer::No);
    apri([&](TfrmAllegaCartella* d) { tst::click(d->btnSfoglia02); });
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, kSovrascrivi);
    EXPECT_EQ(contenuto(allegato(QStringLiteral("_tefan libretto.pdf"))), QStringLiteral("Ștefan libretto.pdf").toUtf8());
    // Accented letters take two bytes in a file name: a name within the card's
    // characters may still need cutting for the file system.
    EXPECT_EQ(NomeAllegatoPerScheda(QString(200, QChar(0xE8)) + QStringLiteral(".pdf")),
              QString(125, QChar(0xE8)) + QStringLiteral(".pdf"));
    // A cut that ends on a blank loses it, as storing would.
    EXPECT_EQ(NomeAllegatoPerScheda(QString(249, QLatin1Char('a')) + QStringLiteral(" ") + QString(20, QLatin1Char('b'))),
              QString(249, QLatin1Char('a')));
}

// Only a file whose real place is the attachments folder is opened or written
// through: a link leading out of it is refused both ways.
TEST_F(AllegaCartella, CollegamentiFuoriDallaCartella)
{
    writeFile(QStringLiteral("segreto.txt"), "fuori");
    preparaCartella(QStringLiteral("vero.txt"), "dentro");
    // QFile::link makes fuori.txt lead out of the folder and dentro.txt lead to a file inside it.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("segreto.txt")), allegato(QStringLiteral("fuori.txt"))));
    ASSERT_TRUE(QFile::link(allegato(QStringLiteral("vero.txt")), allegato(QStringLiteral("dentro.txt"))));
    // Only the link whose target lies inside the folder opens; the other gets a message.
    for (const auto& [nome, apre] : {std::pair{"fuori.txt", false}, std::pair{"dentro.txt", true}}) {
        SCOPED_TRACE(nome);
        env.opened.clear();
        env.messages.clear();
        frmProva->lblFile01->setText(QString::fromLatin1(nome));
        apri([&](TfrmAllegaCartella* d) { tst::click(d->btnApri01); });
        EXPECT_EQ(env.opened.size(), apre ? 1u : 0u);
        EXPECT_EQ(env.messages.size(), apre ? 0u : 1u);
    }
    env.messages.clear();
    // Choosing a file of the same name as the outward link must not write through it.
    env.fileNames.push_back(origine(QStringLiteral("fuori.txt"), "sovrascritto"));
    apri([&](TfrmAllegaCartella* d) { tst::click(d->btnSfoglia01); });
    // Only the warning appears, with no overwrite question before it.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, kNonAllegato);
    // The file outside the folder keeps its bytes.
    EXPECT_EQ(readFile(QStringLiteral("segreto.txt")), QByteArray("fuori"));
}

// Annulla closes without delivering, but the copy made at browse time stays in the folder.
TEST_F(AllegaCartella, AnnullaLasciaLeEtichetteMaIlFileCopiato)
{
    frmProva->lblFile01->setText(QStringLiteral("uno.pdf"));
    frmProva->lblDesc01->setText(QStringLiteral("Primo"));
    const QStringList prima = frmProva->valori();
    env.fileNames.push_back(origine(QStringLiteral("due.pdf"), "2"));
    apri([&](TfrmAllegaCartella* d) {
        tst::click(d->btnSfoglia01);
        d->txtDesc01->setText(QStringLiteral("Cambiata"));
        tst::click(d->btnAnnulla);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(frmProva->valori(), prima);
    EXPECT_TRUE(QFileInfo::exists(allegato(QStringLiteral("due.pdf"))));
}

// Delivery goes to the global editor that the tag names, whoever the owner is.
TEST_F(AllegaCartella, ApplicaConsegnaAlChiamanteDelTag)
{
    // The owner's label must survive a delivery that goes elsewhere.
    frmProva->lblFile01->setText(QStringLiteral("resta.pdf"));
    bool chiusa = false;
    apri(
        [&](TfrmAllegaCartella* d) {
            d->txtFile01->setText(QStringLiteral("  a.pdf "));
            // Descriptions are trimmed but not shortened, however long.
            d->txtDesc01->setText(QStringLiteral(" Descrizione lunga oltre ogni misura di campo, senza taglio  "));
            d->txtFile02->setText(QStringLiteral("b.pdf"));
            // A row with only a description delivers an empty name and the trimmed description.
            d->txtDesc03->setText(QStringLiteral("\tsolo descrizione"));
            tst::click(d->btnApplica);
            chiusa = !d->isVisible();
        },
        QStringLiteral(" altro "));
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(frmAltro->valori(),
              (QStringList{QStringLiteral("a.pdf"),
                           QStringLiteral("Descrizione lunga oltre ogni misura di campo, senza taglio"),
                           QStringLiteral("b.pdf"), QString(), QString(), QStringLiteral("solo descrizione")}));
    EXPECT_EQ(frmProva->lblFile01->text(), QStringLiteral("resta.pdf"));
}

TEST_F(AllegaCartella, TagSconosciutoNonConsegnaNulla)
{
    // Lookup is case-sensitive, and an empty tag matches nothing.
    for (const QString& tag : {QStringLiteral("sconosciuto"), QStringLiteral("PROVA"), QString()}) {
        SCOPED_TRACE(tag.toStdString());
        bool aperta = false;
        apri(
            [&](TfrmAllegaCartella* d) {
                d->txtFile01->setText(QStringLiteral("x.pdf"));
                tst::click(d->btnApplica);
                // With no editor for the tag, Applica leaves the dialog open and says nothing, so
                // Annulla closes it.
                aperta = d->isVisible();
                tst::click(d->btnAnnulla);
            },
            tag);
        EXPECT_TRUE(aperta);
        EXPECT_EQ(frmProva->valori(), QStringList(6, QString()));
        EXPECT_EQ(frmAltro->valori(), QStringList(6, QString()));
    }
    EXPECT_TRUE(env.messages.empty());
}

// Tab walks each row from name to browse, Apri and description before the next row's name.
TEST_F(AllegaCartella, OrdineDiTabulazioneRigaPerRiga)
{
    frmProva->lblFile01->setText(QStringLiteral("a.pdf"));
    apri([&](TfrmAllegaCartella* d) {
        tst::focus(d->txtFile01);
        const std::vector<QWidget*> attesi = {d->btnSfoglia01, d->btnApri01, d->txtDesc01, d->txtFile02,
                                              d->btnSfoglia02};
        for (QWidget* w : attesi) {
            tst::key(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w);
        }
    });
}

#include "AllegaCartellaTest.moc"
