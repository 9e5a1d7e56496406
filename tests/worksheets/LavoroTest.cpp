// The work-sheet editor's core: the record as stored, Save with its checks, New with
// its numbering, the arrows over the year archive.

#include "Fixture.h"

#include "common/Archivio.h"
#include "common/EditoreArchivio.h"
#include "support/Fuoco.h"

using namespace lavoro_test;
using platform::MsgKind;

namespace {

// Where two files first differ (-1 when equal), for readable failures.
qint64 primaDifferenza(const QByteArray& a, const QByteArray& b)
{
    // Walks the shared prefix and returns the first index where the bytes differ.
    for (qint64 i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return i;
    // With an equal prefix, differing sizes return the shorter size, where the longer file goes
    // on; only identical files give -1.
    return a.size() == b.size() ? -1 : std::min(a.size(), b.size());
}

// Every field of a sheet filled, accents and the euro sign included.
RecordGrezzo schedaCompleta()
{
    // Each field is one length byte followed by its capacity, so the next offset is offset +
    // capacity + 1: 0 + 30 + 1 = 31, then 31 + 20 + 1 = 52.
    RecordGrezzo r;
    r.campo(0, 30, QStringLiteral("2024/017"))
        .campo(31, 20, QStringLiteral("14/03/2024"))
        .campo(52, 50, QStringLiteral("Bonifico a 30 gg, acconto 50 €"))
        .campo(103, 50, QStringLiteral("Autovettura"))
        .campo(154, 50, QStringLiteral("Citroën C3 1.2 PureTech"))
        .campo(205, 50, QStringLiteral("VF7SXHMZ6KT123456"))
        .campo(256, 30, QStringLiteral("03/05/2019"))
        .campo(287, 50, QStringLiteral("Benzina"))
        .campo(338, 30, QStringLiteral("FG123AB"))
        .campo(369, 50, QStringLiteral("Metà"))
        .campo(420, 30, QStringLiteral("87.450"))
        .campo(451, 30, QStringLiteral("05/2024 o 90.000 km"))
        .campo(482, 120, QStringLiteral("Motore al minimo, rabbocco di 0,5 l; cambio e differenziale a livello"))
        .campo(603, 50, QStringLiteral("Perù Nicolò"))
        .campo(654, 16, QStringLiteral("PRUNCL80A01D704X"))
        .campo(671, 50, QStringLiteral("333 1234567"))
        .campo(722, 120, QStringLiteral("Via Garibaldi 12 Forlì"))
        .campo(843, 20, QStringLiteral("14/03/2024"))
        .campo(864, 5, QStringLiteral("08:15"))
        .campo(870, 50, QStringLiteral("Sede officina"))
        .campo(921, 50, QStringLiteral("Zoë Brambilla"))
        .campo(972, 250, QStringLiteral("Rumore all'avantreno in frenata").leftJustified(250, QLatin1Char('.')))
        .campo(1223, 250, QStringLiteral("Freni, sospensioni, livelli"))
        .campo(1474, 250, QStringLiteral("Sostituzione pastiglie e dischi anteriori"))
        .campo(1725, 250, QStringLiteral("Pastiglie Brembo, dischi Ø 266 mm"))
        .campo(1976, 250, QStringLiteral("Controllo pneumatici entro 3 mesi"))
        .campo(2227, 50, QStringLiteral("Riparato"))
        .campo(2278, 250, QStringLiteral("Cliente avvisato per telefono alle 17:30"))
        .campo(2529, 50, QStringLiteral("Ricevuta n. 45 del 15/03/2024"))
        .campo(2580, 10, QStringLiteral("1234,5678"))
        .campo(2591, 20, QStringLiteral("15/03/2024"))
        .campo(2612, 5, QStringLiteral("17:45"))
        .campo(2618, 2, QStringLiteral("Sì"))
        .campo(2621, 2, QStringLiteral("No"));
    // All 20 rows are filled; odd rows get "Sì", so row 19 loads ticked and row 20 unticked.
    for (int k = 1; k <= 20; ++k) {
        r.riga(kQuant, 6, k, QStringLiteral("%1,00").arg(k))
            .riga(kCodice, 20, k, QStringLiteral("ART-%1").arg(k, 2, 10, QLatin1Char('0')))
            .riga(kDescrizione, 55, k, QStringLiteral("Ricambio n. %1 più IVA €").arg(k))
            .riga(kPrezzo, 10, k, QStringLiteral("12,3456"))
            .riga(kSconto, 6, k, QStringLiteral("5,50"))
            .riga(kEs, 2, k, k % 2 ? QStringLiteral("Sì") : QStringLiteral("No"));
    }
    // Three picture entries, with file names from 4724 and descriptions from 5477, each 251 bytes
    // apart; 5477 + 3 × 251 = 6230 = kRecord, so the last one ends the record.
    for (int k = 0; k < 3; ++k) {
        r.campo(4724 + k * 251, 250, QStringLiteral("foto_%1.jpg").arg(k + 1));
        r.campo(5477 + k * 251, 250, QStringLiteral("Foto n. %1 è del danno").arg(k + 1));
    }
    return r;
}

TEST_F(LavoroTest, TheLoadAndStoreListBindsEveryFieldOfTheRecord)
{
    // The layout must cover exactly one record of 6230 bytes.
    EXPECT_EQ(TSchedaLavoro::Layout().dimensione(), kRecord);
    // Verifica lists what is wrong with the bindings; an empty list passes, and on failure the
    // list is joined into the message.
    EXPECT_TRUE(l->Campi().Verifica().isEmpty()) << l->Campi().Verifica().join(QLatin1Char(' ')).toStdString();
}

TEST_F(LavoroTest, ASheetWrittenFromTheLayoutLoadsAndSavesBackByteForByte)
{
    // The first sheet fills every field and the second only a few; the second's other bytes stay
    // zero, so a save must write zeros back for them.
    const QByteArray primo = schedaCompleta().dati();
    RecordGrezzo secondo = RecordGrezzo()
                                   .campo(0, 30, QStringLiteral("18"))
                                   .campo(31, 20, QStringLiteral("16/03/2024"))
                                   .campo(154, 50, QStringLiteral("Ford Fiesta"))
                                   .campo(338, 30, QStringLiteral("AB987CD"))
                                   .campo(603, 50, QStringLiteral("Bianchi Anna"))
                                   .campo(2580, 10, QStringLiteral("0,00"))
                                   .campo(2618, 2, QStringLiteral("No"))
                                   .campo(2621, 2, QStringLiteral("Sì"))
                                   .riga(kEs, 2, 20, QStringLiteral("Sì"));
    // Rows 1–19 are set to "No" explicitly, because a save writes "No" for each unticked box, as
    // 539 checks.
    for (int k = 1; k < 20; ++k)
        secondo.riga(kEs, 2, k, QStringLiteral("No"));
    writeFile(QStringLiteral("2024.lav"), primo + secondo.dati());

    // Last shows the position of the final sheet, 2.
    tst::click(l->cmdUltimo);
    EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("2"));
    tst::click(l->cmdIndietro);
    ASSERT_EQ(l->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(l->txtMarca->text(), QStringLiteral("Citroën C3 1.2 PureTech"));
    EXPECT_EQ(l->txtPagamento->text(), QStringLiteral("Bonifico a 30 gg, acconto 50 €"));
    EXPECT_EQ(l->txtCarburante->text(), QStringLiteral("Metà"));
    // The anomalies text filled to its 250-byte capacity loads whole.
    EXPECT_EQ(l->txtAnomalie->text().size(), 250);
    EXPECT_EQ(l->txtCodice07->text(), QStringLiteral("ART-07"));
    EXPECT_EQ(l->txtDescrizione20->text(), QStringLiteral("Ricambio n. 20 più IVA €"));
    EXPECT_TRUE(l->chkEs19->isChecked());
    EXPECT_FALSE(l->chkEs20->isChecked());
    EXPECT_TRUE(l->chkGaranzia->isChecked());
    EXPECT_FALSE(l->chkRiconsegnato->isChecked());
    EXPECT_EQ(l->lblDesc03->text(), QStringLiteral("Foto n. 3 è del danno"));
    EXPECT_TRUE(l->panDettagli->isHidden()); // the arrows leave the panel alone

    // Saving a sheet loaded unchanged must give a file identical byte for byte, including the
    // other sheet.
    tst::click(l->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(primaDifferenza(archivio(), primo + secondo.dati()), -1);

    // Next from there, saved again: the second sheet is also unchanged.
    tst::click(l->cmdAvanti);
    // The second sheet's data are on screen, including the delivery flag set at offset 2621.
    EXPECT_EQ(l->txtCliente->text(), QStringLiteral("Bianchi Anna"));
    EXPECT_TRUE(l->chkRiconsegnato->isChecked());
    tst::click(l->cmdSalva);
    EXPECT_EQ(primaDifferenza(archivio(), primo + secondo.dati()), -1);
}

TEST_F(LavoroTest, SaveAppendsThenOverwritesOnlyItsOwnSheet)
{
    // Seven stored sheets, so a new sheet is appended as the eighth.
    schede(7);
    obbligatori();
    // An empty total is both stored and shown as 0,00.
    l->txtTotFattura->clear();
    tst::click(l->cmdSalva);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("8"));
    EXPECT_EQ(l->txtTotFattura->text(), QStringLiteral("0,00"));
    QByteArray file = archivio();
    ASSERT_EQ(file.size(), 8 * kRecord);
    EXPECT_EQ(campo(file, 8, QStringLiteral("TotFattura")), QStringLiteral("0,00"));
    EXPECT_EQ(campo(file, 8, QStringLiteral("Marca")), QStringLiteral("Fiat Panda"));
    // All 22 flags "No".
    EXPECT_EQ(file.mid(7 * kRecord + 2618, 6), QByteArray("\x02No\x02No", 6));
    // Row k's box is at kEs + (k - 1) × 3: one length byte and two characters.
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(file.mid(7 * kRecord + kEs + (k - 1) * 3, 3), QByteArray("\x02No", 3)) << k;

    // Blanks around a value are not stored; the second save overwrites sheet 8.
    l->txtCliente->setText(QStringLiteral("  Rossi Mario Luigi  "));
    l->txtCodice07->setText(QStringLiteral("X7"));
    tst::click(l->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    file = archivio();
    ASSERT_EQ(file.size(), 8 * kRecord);
    EXPECT_EQ(campo(file, 8, QStringLiteral("Cliente")), QStringLiteral("Rossi Mario Luigi"));
    // The code of row 7 is at 2764 + 6 × 21 = 2890 within sheet 8.
    EXPECT_EQ(file.mid(7 * kRecord + 2890, 3), QByteArray("\x02X7", 3)); // code of line 7
    // Sheet 7 is left as it was.
    EXPECT_EQ(campo(file, 7, QStringLiteral("NumScheda")), QStringLiteral("7"));
}

TEST_F(LavoroTest, ANumberFromNewThatTheArchiveHasOutgrownBecomesTheFirstFreeOne)
{
    schede(3);
    tst::click(l->cmdNuovo);
    // With three sheets, New proposes 4.
    ASSERT_EQ(l->txtNumScheda->text(), QStringLiteral("4"));
    // Another workstation stores two sheets between New and Save.
    schede(5);
    // schede(5) has rewritten the file with five sheets, so the proposed 4 is now taken.
    obbligatori();
    l->txtNumScheda->setText(QStringLiteral("4"));
    env.messages.clear();
    tst::click(l->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    // The warning states that 4 became 6, the first free number after the five stored sheets.
    EXPECT_EQ(env.messages[0].text, TestoNumeroAssegnato(QStringLiteral("4"), QStringLiteral("6")));
    EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("6"));
    EXPECT_EQ(l->txtNumScheda->text(), QStringLiteral("6"));
    EXPECT_EQ(campo(archivio(), 6, QStringLiteral("NumScheda")), QStringLiteral("6"));
    // After the message the next key changes no field.
    ASSERT_EQ(focus(), l->btnFocus);
    QTest::keyClick(focus(), Qt::Key_X);
    EXPECT_EQ(l->txtNumScheda->text(), QStringLiteral("6"));
    EXPECT_EQ(focus(), l->btnFocus);

    // Saved again, the sheet is this editor's own: nothing is asked.
    env.messages.clear();
    // Saved again, the sheet overwrites its own record 6, so only the changed-sheet message
    // appears.
    tst::click(l->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaModificata());

    // A number the user typed in place of the proposal is theirs.
    tst::click(l->cmdNuovo);
    // Six sheets are stored, so New proposes 7; 100 is then typed over it and is kept because it
    // is not the proposal.
    ASSERT_EQ(l->txtNumScheda->text(), QStringLiteral("7"));
    schede(8);
    obbligatori();
    l->txtNumScheda->setText(QStringLiteral("100"));
    env.messages.clear();
    tst::click(l->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
    EXPECT_EQ(campo(archivio(), 9, QStringLiteral("NumScheda")), QStringLiteral("100"));
    // Changed by another workstation right after it was stored, it is asked about.
    QByteArray cambiato = archivio();
    // Record 9 starts at 8 × kRecord; it is replaced with a sheet that has the same number and
    // another client.
    cambiato.replace(8 * kRecord, kRecord,
                     RecordGrezzo().campo(0, 30, QStringLiteral("100")).campo(603, 50, QStringLiteral("Verdi")).dati());
    writeFile(QStringLiteral("2024.lav"), cambiato);
    env.messages.clear();
    // Answering No to the discard confirmation must leave the file untouched.
    env.answer(platform::MsgAnswer::No);
    tst::click(l->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::DiscardConfirmation);
    EXPECT_EQ(env.messages[0].text, TestoSchedaCambiataAltrove());
    EXPECT_EQ(archivio(), cambiato);

    // A proposal ends with the sheet it was made for: in another year the same number typed
    // by hand is kept.
    tst::click(l->cmdNuovo);
    // Nine sheets are stored, so New proposes 10; the editor reopened on 2025 no longer holds that
    // proposal, so a typed 10 is stored as it is.
    ASSERT_EQ(l->txtNumScheda->text(), QStringLiteral("10"));
    tst::click(l->cmdEsci);
    apriAnno(QStringLiteral("2025"));
    obbligatori();
    l->txtNumScheda->setText(QStringLiteral("10"));
    env.messages.clear();
    tst::click(l->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
    EXPECT_EQ(l->txtNumScheda->text(), QStringLiteral("10"));
    EXPECT_EQ(campo(readFile(QStringLiteral("2025.lav")), 1, QStringLiteral("NumScheda")), QStringLiteral("10"));
}

TEST_F(LavoroTest, SaveChecksTheRequiredFieldsInOrderAndTouchesNoFile)
{
    // Each case fills the required fields, then guasta breaks one or more of them.
    struct Caso {
        std::function<void()> guasta;
        QWidget* campo;
        QString messaggio;
    };
    // The first case breaks both marca and targa but only marca is reported, so the checks run in
    // this order and stop at the first failure; a marca made only of blanks counts as empty.
    const Caso casi[] = {
        {[&] { l->txtMarca->setText(QStringLiteral("  ")); l->txtTarga->clear(); }, l->txtMarca,
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la marca e il modello del veicolo.")},
        {[&] { l->txtTarga->clear(); }, l->txtTarga,
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero di targa del veicolo.")},
        {[&] { l->txtCliente->clear(); }, l->txtCliente,
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome o la ragione sociale del cliente.")},
        {[&] { l->txtNumScheda->clear(); }, l->txtNumScheda,
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero della Scheda di Lavoro.")},
        {[&] { l->txtData->clear(); }, l->txtData,
         QStringLiteral("Attenzione: per salvare la scheda è necessario indicare la data della Scheda di Lavoro.")},
        {[&] { l->txtData->setText(QStringLiteral("31/02/2021")); }, l->txtData,
         QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
                        "indicare una data valida nel formato gg/mm/anno.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio.toStdString());
        obbligatori();
        c.guasta();
        // The panel is opened so the test can see that a failed save closes it to show the field
        // in error.
        tst::click(l->btnDettagli);
        env.messages.clear();
        tst::click(l->cmdSalva);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, c.messaggio);
        EXPECT_TRUE(l->panDettagli->isHidden());
        EXPECT_EQ(focus(), c.campo);
        // Nothing was stored, so no position is shown.
        EXPECT_TRUE(l->lblPosizione->text().isEmpty());
    }
    // No case created the archive.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("2024.lav"))));
}

TEST_F(LavoroTest, SaveAppliesTheRuleOfTheFieldBeingEdited)
{
    obbligatori();
    tst::click(l->btnDettagli);
    ASSERT_EQ(focus(), l->txtQuant01);
    // cmdSalva is a picture, so clicking it leaves the focus on the field; the save itself applies
    // the field's rule, turning "3" into "3,00".
    tst::type(l->txtQuant03, QStringLiteral("3"));
    tst::click(l->cmdSalva); // a picture: it takes no focus
    EXPECT_EQ(l->txtQuant03->text(), QStringLiteral("3,00"));
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("Quant03")), QStringLiteral("3,00"));
    EXPECT_TRUE(l->panDettagli->isVisible()); // a save keeps the panel as it was

    tst::click(l->btnChiudi);
    tst::type(l->txtTotFattura, QStringLiteral("12,5"));
    tst::click(l->cmdSalva);
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("TotFattura")), QStringLiteral("12,50"));
    // Saving also takes the frame off the field being edited.
    EXPECT_FALSE(l->effTotFattura->isVisible());
    // A list field being edited hides its frame as well.
    tst::focus(l->txtStato);
    // The frame is lit by the focus alone, with no typing.
    EXPECT_TRUE(l->effStato->isVisible());
    tst::click(l->cmdSalva);
    EXPECT_FALSE(l->effStato->isVisible());
}

TEST_F(LavoroTest, AfterASaveAndItsBoxTheNextKeyChangesNoField)
{
    obbligatori();
    tst::type(l->txtNumScheda, QStringLiteral("7"));
    tst::click(l->cmdSalva);
    ASSERT_EQ(env.lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // After the save's box the focus is parked on btnFocus.
    EXPECT_EQ(focus(), l->btnFocus);
    // The box closed: the window is active again and a letter is typed.
    tst::tornaAttiva(l);
    // Reactivating the window must not move the focus onto a field.
    EXPECT_EQ(focus(), l->btnFocus);
    // A snapshot of every field's text; a letter typed now must change none of them and light no
    // frame.
    const QStringList prima = tst::testiCampi(l);
    tst::tastoLettera();
    EXPECT_EQ(tst::testiCampi(l), prima);
    EXPECT_EQ(tst::corniciAccese(l), 0);
    // A print dialog reads the fields too, but gives the focus back to the field left.
    tst::type(l->txtTarga, QStringLiteral("AB123CD"));
    // Printing reads the fields too, but afterwards the focus goes back to txtTarga.
    tst::click(l->cmdStampa);
    tst::tornaAttiva(l);
    EXPECT_EQ(focus(), l->txtTarga);
    tst::tastoLettera();
    // The letter replaces the plate's whole text, so the field is focused and receiving keys
    // again.
    EXPECT_EQ(l->txtTarga->text(), QStringLiteral("Q"));
}

TEST_F(LavoroTest, NewNumbersFromTheStartPlusTheStoredSheets)
{
    struct Caso {
        QByteArray ini; // empty: no settings file
        int schede;
        QString numero;
    };
    // The proposal is the start from the ini (1 when the file or the value is missing) plus the
    // stored sheets: 250 + 3 = 253, and a blank start with 41 sheets gives 42. Section and key
    // match in any case; a byte-order mark and bare CR line ends are read too.
    const Caso casi[] = {
        {{}, 0, QStringLiteral("1")},
        {{}, 3, QStringLiteral("4")},
        {"[Numerazione Schede Lavoro]\r\nInizio=250\r\n", 3, QStringLiteral("253")},
        {"[Numerazione Schede Lavoro]\r\nInizio=  \r\n", 41, QStringLiteral("42")},
        {"[numerazione schede lavoro]\r\nINIZIO=0\r\n", 0, QStringLiteral("0")},
        {"[Numerazione Schede Lavoro]\r\nInizio=100\r\n", 0, QStringLiteral("100")},
        // As text editors save it: with a UTF-8 byte-order mark, or with CR alone.
        {"\xEF\xBB\xBF[Numerazione Schede Lavoro]\r\nInizio=40\r\n", 0, QStringLiteral("40")},
        {"[Numerazione Schede Lavoro]\rInizio=40\r", 0, QStringLiteral("40")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero.toStdString());
        // The ini is removed each round so a case without one is not affected by the previous
        // case.
        QFile::remove(path(QStringLiteral("Vudavuzi_Dozevozuvur.ini")));
        if (!c.ini.isEmpty())
            writeFile(QStringLiteral("Vudavuzi_Dozevozuvur.ini"), c.ini);
        schede(c.schede);
        // A client, a position and an open panel give New something to clear.
        l->txtCliente->setText(QStringLiteral("da togliere"));
        l->lblPosizione->setText(QStringLiteral("2"));
        tst::click(l->btnDettagli);
        tst::click(l->cmdNuovo);
        EXPECT_EQ(l->txtNumScheda->text(), c.numero);
        EXPECT_EQ(l->txtData->text(), QStringLiteral("15/03/2024"));
        EXPECT_TRUE(l->txtCliente->text().isEmpty());
        EXPECT_TRUE(l->lblPosizione->text().isEmpty());
        EXPECT_TRUE(l->panDettagli->isHidden());
        EXPECT_EQ(focus(), l->txtVeicolo);
    }
    // No case, valid or missing ini, shows any message.
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(LavoroTest, NewWithABadStartShowsTheErrorAndKeepsTheSheet)
{
    schede(3);
    // Rejected starts: letters, a decimal, the int maximum (which plus three sheets no longer
    // fits) and a value beyond int.
    for (const QByteArray& inizio : {QByteArray("abc"), QByteArray("1,5"), QByteArray("2147483647"),
                                     QByteArray("99999999999")}) {
        SCOPED_TRACE(inizio.toStdString());
        writeFile(QStringLiteral("Vudavuzi_Dozevozuvur.ini"), "[Numerazione Schede Lavoro]\r\nInizio=" + inizio + "\r\n");
        l->txtNumScheda->setText(QStringLiteral("17"));
        l->txtCliente->setText(QStringLiteral("Rossi Mario"));
        l->txtQuant02->setText(QStringLiteral("2,00"));
        l->lblPosizione->setText(QStringLiteral("2"));
        env.messages.clear();
        tst::click(l->cmdNuovo);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
        EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
        // After the error no field or position has changed.
        EXPECT_EQ(l->txtNumScheda->text(), QStringLiteral("17"));
        EXPECT_EQ(l->txtCliente->text(), QStringLiteral("Rossi Mario"));
        EXPECT_EQ(l->txtQuant02->text(), QStringLiteral("2,00"));
        EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("2"));
    }
}

TEST_F(LavoroTest, TheArrowsOverTheYearArchive)
{
    // Empty archive: first, last and next say so; previous on sheet 1 says nothing.
    for (TImage* b : {l->cmdPrimo, l->cmdUltimo, l->cmdAvanti, l->cmdIndietro}) {
        // On an empty archive each of the four arrows shows one information message.
        env.messages.clear();
        tst::click(b);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Information);
        EXPECT_EQ(env.messages[0].text, QStringLiteral("L'archivio non contiene nessuna scheda."));
    }
    schede(3);
    // Next and previous from a new sheet both show sheet 1.
    tst::click(l->cmdAvanti);
    // From a new sheet, Next shows sheet 1.
    EXPECT_EQ(l->txtNumScheda->text(), QStringLiteral("1"));
    tst::click(l->cmdNuovo);
    tst::click(l->cmdIndietro);
    // Previous from a new sheet also shows sheet 1.
    EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("1"));
    // Previous on the first and next on the last do nothing and say nothing.
    env.messages.clear();
    tst::click(l->cmdIndietro);
    EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("1"));
    tst::click(l->cmdUltimo);
    tst::click(l->cmdAvanti);
    EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("3"));
    EXPECT_EQ(l->txtNumScheda->text(), QStringLiteral("3"));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(LavoroTest, AnArchiveThatCannotBeReadChangesNothingOnScreen)
{
    schede(2);
    tst::click(l->cmdPrimo);
    l->txtCliente->setText(QStringLiteral("in lavorazione"));
    // The archive replaced by a folder.
    QFile::remove(path(QStringLiteral("2024.lav")));
    // A folder under the archive's name makes every read fail.
    QDir().mkpath(path(QStringLiteral("2024.lav")));
    // The kind of message depends on the command: First and Save warn, Last and Next report an
    // error.
    const std::pair<TImage*, MsgKind> casi[] = {{l->cmdPrimo, MsgKind::Warning},
                                                {l->cmdUltimo, MsgKind::Error},
                                                {l->cmdAvanti, MsgKind::Error},
                                                {l->cmdSalva, MsgKind::Warning}};
    // Required fields are filled so that Save gets past its checks to the archive.
    obbligatori();
    l->txtCliente->setText(QStringLiteral("in lavorazione"));
    for (const auto& [b, tipo] : casi) {
        env.messages.clear();
        tst::click(b);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, tipo);
        EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
        EXPECT_EQ(l->txtCliente->text(), QStringLiteral("in lavorazione"));
        EXPECT_EQ(l->lblPosizione->text(), QStringLiteral("1"));
    }
    env.messages.clear();
    // New also reports the archive and keeps the sheet on screen.
    tst::click(l->cmdNuovo);
    EXPECT_EQ(env.lastMessage(), MessaggioArchivio());
    EXPECT_EQ(l->txtCliente->text(), QStringLiteral("in lavorazione"));
}

TEST_F(LavoroTest, AnotherYearShowsACleanSheetOnItsOwnArchive)
{
    // Sheet 2 is shown in 2024 with a ticked box and a state, to see whether any of it carries
    // over.
    schede(2);
    tst::click(l->cmdUltimo);
    l->chkGaranzia->setChecked(true);
    l->txtStato->setText(QStringLiteral("Riparato"));
    tst::click(l->cmdEsci);
    apriAnno(QStringLiteral("2023"));
    // The caption names the year just opened.
    EXPECT_EQ(l->caption(), QStringLiteral(" Tarvolo - Archivio Schede di Lavoro anno 2023"));
    EXPECT_TRUE(l->lblPosizione->text().isEmpty());
    EXPECT_TRUE(l->txtNumScheda->text().isEmpty());
    EXPECT_TRUE(l->txtStato->text().isEmpty());
    EXPECT_EQ(l->txtStato->itemIndex(), -1);
    EXPECT_FALSE(l->chkGaranzia->isChecked());
    // The clean sheet shows the total's rule applied to an empty field.
    EXPECT_EQ(l->txtTotFattura->text(), QStringLiteral("0,00"));
    EXPECT_EQ(focus(), l->txtVeicolo);
    obbligatori();
    tst::click(l->cmdSalva);
    // The 2023 archive holds only the new sheet, and the 2024 file keeps its two.
    EXPECT_EQ(readFile(QStringLiteral("2023.lav")).size(), kRecord);
    EXPECT_EQ(archivio().size(), 2 * kRecord);
}

} // namespace
