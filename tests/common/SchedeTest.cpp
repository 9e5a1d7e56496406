/*
 * Tests the fixed-size record layouts. Each Tracciato lists Campo entries packed end to end, each
 * TScheda type exposes its layout and size, and an Archivio stores records of that size by number.
 * The tests fix total sizes, field counts, chosen offsets and capacities, which fields are flags,
 * and the exact bytes a few writes produce. They also run a full write-and-read round trip through
 * a file for every layout.
 */
#include "common/Schede.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Expected total size and field count of one layout, named for tracing.
struct Misura {
    const char* nome;
    const Tracciato& t;
    int dimensione;
    int campi;
};

TEST(Schede, SizesAndFieldCounts)
{
    const Misura misure[] = {
        {"cliente", TSchedaCliente::Layout(), 3011, 38},
        {"automezzo", TSchedaAutomezzo::Layout(), 3635, 37},
        {"articolo", TSchedaArticolo::Layout(), 4805, 32},
        {"lavoro", TSchedaLavoro::Layout(), 6230, 160},
        {"preventivo", TSchedaPreventivo::Layout(), 4886, 246},
    };
    for (const Misura& m : misure) {
        SCOPED_TRACE(m.nome);
        EXPECT_EQ(m.t.dimensione(), m.dimensione);
        EXPECT_EQ(m.t.numeroCampi(), m.campi);
        // Packed without gaps, names unique.
        int offset = 0;
        for (const Campo& c : m.t.campi()) {
            EXPECT_EQ(c.offset, offset) << c.nome.toStdString();
            EXPECT_EQ(m.t.indice(c.nome), &c - m.t.campi().data()) << c.nome.toStdString();
            // A field takes one byte more than its capacity: Quant01 at 2624 and Quant20 at 2757
            // are 19 steps of 7 bytes apart, with capacity 6.
            offset += c.dimensione();
        }
    }
    EXPECT_EQ(TSchedaCliente::Dimensione, 3011);
    EXPECT_EQ(TSchedaAutomezzo::Dimensione, 3635);
    EXPECT_EQ(TSchedaArticolo::Dimensione, 4805);
    EXPECT_EQ(TSchedaLavoro::Dimensione, 6230);
    EXPECT_EQ(TSchedaPreventivo::Dimensione, 4886);
    // A default-built record already holds a buffer of the full size.
    EXPECT_EQ(TSchedaLavoro().dati().size(), 6230);
}

struct Posto {
    const char* campo;
    int offset;
    int capacita;
};

// Looks each named field up and checks its start and capacity. On an unknown name, ASSERT_GE
// returns from controlla, so campo never gets -1.
void controlla(const Tracciato& t, std::initializer_list<Posto> posti)
{
    for (const Posto& p : posti) {
        SCOPED_TRACE(p.campo);
        const int i = t.indice(QString::fromLatin1(p.campo));
        ASSERT_GE(i, 0);
        EXPECT_EQ(t.campo(i).offset, p.offset);
        EXPECT_EQ(t.campo(i).capacita, p.capacita);
    }
}

TEST(Schede, Offsets)
{
    controlla(TSchedaCliente::Layout(), {{"Cognome", 0, 50}, {"Sesso", 153, 1}, {"CapRes", 311, 5},
                                         {"Pec", 495, 60}, {"Iban", 698, 27}, {"Questioni", 992, 250},
                                         {"CodiceDest", 1494, 7}, {"Ricontatta", 1502, 2},
                                         {"File01", 1505, 250}, {"Desc03", 2760, 250}});
    controlla(TSchedaAutomezzo::Layout(), {{"Veicolo", 0, 50}, {"Targa", 255, 30}, {"Pneumatici", 989, 120},
                                           {"CodFisc", 1807, 16}, {"Disponibile", 1875, 2},
                                           {"Note", 1878, 250}, {"Desc03", 3384, 250}});
    controlla(TSchedaArticolo::Layout(), {{"Codice", 0, 30}, {"Costo", 1639, 15}, {"Valore", 1655, 15},
                                          {"PercIva", 2189, 5}, {"Prezzo_con_Iva", 2195, 15},
                                          {"Giacenza", 2462, 15}, {"Consumo", 2494, 12}, {"Onde", 2533, 12},
                                          {"Cartella", 4303, 250}, {"CartellaDesc", 4554, 250}});
    controlla(TSchedaLavoro::Layout(),
              {{"NumScheda", 0, 30}, {"TotFattura", 2580, 10}, {"Garanzia", 2618, 2},
               {"Riconsegnato", 2621, 2}, {"Quant01", 2624, 6}, {"Quant20", 2757, 6},
               {"Codice01", 2764, 20}, {"Codice07", 2890, 20}, {"Codice20", 3163, 20},
               {"Descrizione01", 3184, 55}, {"Descrizione20", 4248, 55}, {"Prezzo01", 4304, 10},
               {"Prezzo20", 4513, 10}, {"PercSconto01", 4524, 6}, {"PercSconto20", 4657, 6},
               {"Es01", 4664, 2}, {"Es20", 4721, 2}, {"File01", 4724, 250}, {"Desc03", 5979, 250}});
    controlla(TSchedaPreventivo::Layout(),
              {{"NumFatt", 0, 30}, {"ProvDitta", 218, 2}, {"Targa", 1055, 30}, {"Quant01", 1086, 6},
               {"Quant30", 1289, 6}, {"Codice01", 1296, 20}, {"Codice30", 1905, 20}, {"Desc01", 1926, 55},
               {"Desc30", 3550, 55}, {"Prezzo30", 3925, 10}, {"PercSconto30", 4139, 6},
               {"Importo01", 4146, 10}, {"Importo30", 4465, 10}, {"Es01", 4476, 2}, {"Es30", 4563, 2},
               {"TotImponibile", 4566, 10}, {"PercIva", 4577, 10}, {"TotFattura", 4621, 10},
               {"Note", 4632, 250}, {"Saldata", 4883, 2}});
}

TEST(Schede, FlagFields)
{
    // Collects flag names in layout order and requires capacity 2 for every flag.
    auto flags = [](const Tracciato& t) {
        QStringList l;
        for (const Campo& c : t.campi())
            if (c.tipo == TipoCampo::Flag) {
                EXPECT_EQ(c.capacita, 2);
                l << c.nome;
            }
        return l;
    };
    EXPECT_EQ(flags(TSchedaCliente::Layout()), QStringList{QStringLiteral("Ricontatta")});
    EXPECT_EQ(flags(TSchedaAutomezzo::Layout()), QStringList{QStringLiteral("Disponibile")});
    EXPECT_TRUE(flags(TSchedaArticolo::Layout()).isEmpty());
    EXPECT_EQ(flags(TSchedaLavoro::Layout()).size(), 22);
    EXPECT_EQ(flags(TSchedaPreventivo::Layout()).size(), 31);
}

TEST(Schede, FlagBytesInTheWorkSheet)
{
    TSchedaLavoro s;
    // Flags are set for both values, and each check covers the whole three-byte slot: one count
    // byte plus a capacity of 2.
    s.impostaFlag("Es20", true);
    s.impostaFlag("Garanzia", false);
    EXPECT_EQ(s.dati().mid(4721, 3), QByteArray("\x02\x53\xEC"));
    EXPECT_EQ(s.dati().mid(2618, 3), QByteArray("\x02\x4E\x6F"));
    s.imposta("Codice07", QStringLiteral("  FILTRO-\u00C0\u20AC  "));
    // The text is trimmed, then stored as a count byte (9 for the nine characters of "FILTRO-À€"),
    // its windows-1252 bytes, and a zero byte after them.
    EXPECT_EQ(s.dati().mid(2890, 11), QByteArray("\x09" "FILTRO-\xC0\x80\0", 11));
}

// Every field filled to capacity with texts that use "à" and "€", written, read back equal.
TEST(Schede, EveryLayoutRoundTripsThroughItsArchive)
{
    QTemporaryDir dir;
    // Archive file names per layout; the work records use a year-named file like the one
    // FileLavori builds.
    const std::pair<const char*, const Tracciato*> tutti[] = {
        {"c.pro", &TSchedaCliente::Layout()},    {"a.pro", &TSchedaAutomezzo::Layout()},
        {"m.pro", &TSchedaArticolo::Layout()},   {"2024.lav", &TSchedaLavoro::Layout()},
        {"p.pro", &TSchedaPreventivo::Layout()},
    };
    for (const auto& [file, t] : tutti) {
        SCOPED_TRACE(file);
        Scheda s(*t);
        QStringList valori(t->numeroCampi());
        for (int i = 0; i < t->numeroCampi(); ++i) {
            const Campo& c = t->campo(i);
            if (c.tipo == TipoCampo::Flag) {
                s.impostaFlag(i, i % 2 == 0);
                continue;
            }
            // A numbered prefix with à and €, then letters until three characters past capacity,
            // so every text field overflows.
            QString v = QStringLiteral("%1 \u00E0\u20AC ").arg(i);
            while (v.size() < c.capacita + 3)
                v += QChar(char16_t(u'a' + (v.size() + i) % 26));
            s.imposta(i, v);
            // Expected reading: cut to capacity, then trimmed.
            valori[i] = v.left(c.capacita).trimmed();
        }
        Archivio a;
        ASSERT_TRUE(a.Apri(dir.path() + QLatin1Char('/') + QLatin1String(file), t->dimensione()));
        ASSERT_TRUE(a.Scrivi(1, s));
        // Record 2 is read back below, so it has to come from its own slot, not from record 1.
        ASSERT_TRUE(a.Scrivi(2, s));
        Scheda r(*t);
        ASSERT_TRUE(a.Leggi(2, &r));
        // Same bytes overall. Then, field by field: flags alternate by even index, raw slots span
        // the full capacity, and texts match their truncated values.
        EXPECT_EQ(r.dati(), s.dati());
        for (int i = 0; i < t->numeroCampi(); ++i) {
            const Campo& c = t->campo(i);
            if (c.tipo == TipoCampo::Flag) {
                EXPECT_EQ(r.flag(i), i % 2 == 0);
            } else {
                EXPECT_EQ(r.vista().grezzo(i).size(), c.capacita) << c.nome.toStdString();
                EXPECT_EQ(r.testo(i), valori[i]);
            }
        }
        ASSERT_TRUE(a.Chiudi());
        // Exactly two records of the layout's size, with no header.
        EXPECT_EQ(QFileInfo(dir.path() + QLatin1Char('/') + QLatin1String(file)).size(),
                  2 * t->dimensione());
    }
}

TEST(Schede, YearArchiveName)
{
    EXPECT_EQ(FileLavori(2024), QStringLiteral("2024.lav"));
    // Years below 1000 are zero-padded to four digits.
    EXPECT_EQ(FileLavori(987), QStringLiteral("0987.lav"));
}

} // namespace
