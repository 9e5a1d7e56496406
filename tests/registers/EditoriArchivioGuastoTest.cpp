// The three archive editors over damaged or vanishing archives, driven through their
// buttons: odd stored bytes survive a load and save, half a record at the end is
// overwritten by the next new card, and a save that cannot happen says so and writes
// nothing.

#include "support/Harness.h"

#include "common/Archivio.h"
#include "common/EditoreArchivio.h"
#include "common/Schede.h"
#include "registers/Clienti.h"
#include "registers/Flotta.h"
#include "warehouse/Magazzino.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>

using platform::MsgKind;

namespace {

class EditoriArchivioGuastoTest : public AppTest {};

template <class W>
std::function<void(const QString&)> testoDi(W* w)
{
    return [w](const QString& v) { w->setText(v); };
}

struct Editore {
    const char* nome;
    TForm* form;
    const char* file;
    const Tracciato* tracciato;
    std::map<QString, std::function<void(const QString&)>> obbligatori; // what a save needs
    TImage *nuovo, *salva, *ultimo, *duplica;
    TLabel* posizione;
    MsgKind guasto; // the box the editor shows MessaggioArchivio in
};

TEST_F(EditoriArchivioGuastoTest, DamagedOrVanishingArchives)
{
    const Editore editori[] = {
        {"clienti", frmClienti, FileClienti, &TSchedaCliente::Layout(),
         {{"Cognome", testoDi(frmClienti->txtCognome)}, {"Nome", testoDi(frmClienti->txtNome)}},
         frmClienti->cmdNuovo, frmClienti->cmdSalva, frmClienti->cmdUltimo, frmClienti->cmdDuplica,
         frmClienti->lblPosizione, MsgKind::Error},
        {"flotta", frmFlotta, FileFlotta, &TSchedaAutomezzo::Layout(),
         {{"Veicolo", testoDi(frmFlotta->txtVeicolo)}, {"Marca", testoDi(frmFlotta->txtMarca)},
          {"Modello", testoDi(frmFlotta->txtModello)}, {"Targa", testoDi(frmFlotta->txtTarga)}},
         frmFlotta->cmdNuovo, frmFlotta->cmdSalva, frmFlotta->cmdUltimo, frmFlotta->cmdDuplica,
         frmFlotta->lblPosizione, MsgKind::Error},
        {"magazzino", frmMagazzino, FileMagazzino, &TSchedaArticolo::Layout(),
         {{"Codice", testoDi(frmMagazzino->txtCodice)}},
         frmMagazzino->cmdNuovo, frmMagazzino->cmdSalva, frmMagazzino->cmdUltimo,
         frmMagazzino->cmdDuplica, frmMagazzino->lblPosizione, MsgKind::Warning},
    };
    const QByteArray strani("\x81\x8D\x8F\x90\x9D", 5);
    for (const Editore& e : editori) {
        SCOPED_TRACE(e.nome);
        const Tracciato& t = *e.tracciato;
        const int size = t.dimensione();
        const QString file = path(QString::fromLatin1(e.file));
        const Campo& note = t.campo(t.indiceDi(QStringLiteral("Note")));

        // One record whose Note holds the undefined windows-1252 bytes behind a length
        // byte beyond the capacity, then half a record.
        Scheda s(t);
        for (const auto& [campo, _] : e.obbligatori)
            s.imposta(campo, QStringLiteral("V") + campo);
        QByteArray dati = s.dati();
        dati[note.offset] = char(0xFF);
        dati.replace(note.offset + 1, strani.size(), strani);
        writeFile(QString::fromLatin1(e.file), dati + QByteArray(size / 2, 'x'));

        e.form->Show();
        tst::activate(e.form);
        env.messages.clear();
        tst::click(e.ultimo);
        EXPECT_EQ(e.posizione->text(), QStringLiteral("1"));
        tst::click(e.salva);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, TestoSchedaModificata());
        QByteArray dopo = readFile(QString::fromLatin1(e.file));
        ASSERT_EQ(dopo.size(), size + size / 2);
        EXPECT_EQ(dopo.mid(note.offset, 6), char(5) + strani);

        // A new card takes the place of the half record.
        tst::click(e.nuovo);
        for (const auto& [campo, edit] : e.obbligatori)
            edit(QStringLiteral("N") + campo);
        tst::click(e.salva);
        EXPECT_EQ(e.posizione->text(), QStringLiteral("2"));
        EXPECT_EQ(QFile(file).size(), 2 * size);

        // The file shrank under the card on screen: record 2 cannot be written into an
        // empty file.
        ASSERT_TRUE(QFile::resize(file, 0));
        env.messages.clear();
        tst::click(e.salva);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, e.guasto);
        EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
        EXPECT_EQ(QFile(file).size(), 0);
        EXPECT_EQ(e.posizione->text(), QStringLiteral("2"));

        // A folder where the archive should be: every operation says so, none succeeds.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkdir(file));
        env.messages.clear();
        for (TImage* b : {e.ultimo, e.salva, e.duplica, e.salva})
            tst::click(b);
        ASSERT_EQ(env.messages.size(), 4u);
        for (const auto& m : env.messages) {
            EXPECT_EQ(m.kind, e.guasto);
            EXPECT_EQ(m.text, MessaggioArchivio());
        }
        EXPECT_TRUE(QDir(file).isEmpty());
        e.form->Hide();
    }
}

} // namespace
