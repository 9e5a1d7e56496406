/*
 * Tests the stock discharge, which reads one fixed-size 4805-byte record of the warehouse archive,
 * lowers its stock by a quantity and writes back only the stock and value fields. ScaricaGiacenza
 * takes the archive path, a 1-based record number, the quantity and an optional confirmation that
 * sees the record as read; its result carries an outcome, the new stock and value, and a message.
 * Every refusal leaves the file unchanged. The record is locked from the read to the write, so
 * another Archivio opened on the same file meanwhile can neither read nor lock it.
 */
#include "support/Harness.h"

#include "Fixture.h"
#include "warehouse/Articolo.h"

using namespace magazzino_test;
using Esito = ScaricoGiacenza::Esito;

namespace {

class ScaricoTest : public EnvTest {
protected:
    QString magazzino() const { return path(QStringLiteral("Magazzino.pro")); }

    // A record whose unused bytes are not zero, as a file written by another program
    // may hold: the rewrite must give back every byte it does not own.
    static QByteArray sporco(Campi campi, char fill)
    {
        QByteArray r = articolo(campi);
        const Tracciato& t = TSchedaArticolo::Layout();
        for (const Campo& c : t.campi()) {
            const int len = quint8(r.at(c.offset));
            for (int i = c.offset + 1 + len; i < c.offset + c.dimensione(); ++i)
                r[i] = fill;
        }
        return r;
    }
};

TEST_F(ScaricoTest, ChangesOnlyStockAndValueOfOneRecord)
{
    scrivi(magazzino(),
           {sporco({{"Codice", "FO-100"}, {"Costo", "2,00"}, {"Giacenza", "9"}, {"Valore", "18,00"}}, 'a'),
            sporco({{"Codice", "FA-220"}, {"Marca", "Bosch"}, {"Costo", "1,5"}, {"Giacenza", "4"},
                    {"Valore", "6,00"}, {"Note", "scaffale alto"}},
                   'b'),
            sporco({{"Codice", "CI-7"}, {"Costo", "3,00"}, {"Giacenza", "1"}, {"Valore", "3,00"}}, 'c')});
    const QByteArray prima = readFile(QStringLiteral("Magazzino.pro"));

    // Record 2 has stock 4 and cost 1,5; taking 1 leaves 3, valued 1,5 * 3 = 4,50.
    const ScaricoGiacenza r = ScaricaGiacenza(magazzino(), 2, 1);
    ASSERT_EQ(r.esito, Esito::Fatto);
    EXPECT_EQ(r.giacenza, QStringLiteral("3"));
    EXPECT_EQ(r.valore, QStringLiteral("4,50"));

    const QByteArray dopo = readFile(QStringLiteral("Magazzino.pro"));
    ASSERT_EQ(dopo.size(), prima.size());
    EXPECT_EQ(dopo.size(), 3 * 4805);
    const Tracciato& t = TSchedaArticolo::Layout();
    const Campo& g = t.campo(t.indiceDi(QStringLiteral("Giacenza")));
    const Campo& v = t.campo(t.indiceDi(QStringLiteral("Valore")));
    // A byte may change only if it lies in record 2, bytes 4805 to 9609, and inside its stock or
    // value field, padding included.
    auto owned = [&](int pos) {
        const int inRecord = pos - 4805;
        return pos >= 4805 && pos < 2 * 4805
            && ((inRecord >= g.offset && inRecord < g.offset + g.dimensione())
                || (inRecord >= v.offset && inRecord < v.offset + v.dimensione()));
    };
    int changed = 0;
    for (int i = 0; i < dopo.size(); ++i) {
        if (dopo.at(i) != prima.at(i)) {
            ++changed;
            EXPECT_TRUE(owned(i)) << "byte " << i << " changed";
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(campo(dopo, 2, "Giacenza"), QStringLiteral("3"));
    EXPECT_EQ(campo(dopo, 2, "Valore"), QStringLiteral("4,50"));
    EXPECT_EQ(campo(dopo, 2, "Note"), QStringLiteral("scaffale alto"));
}

TEST_F(ScaricoTest, StockValueAndRefusals)
{
    scrivi(magazzino(), {articolo({{"Codice", "A"}, {"Costo", "4"}, {"Giacenza", "10"}}),
                         articolo({{"Codice", "B"}, {"Costo", "1"}, {"Giacenza", "8"}}),
                         articolo({{"Codice", "C"}, {"Costo", "x"}, {"Giacenza", "5"}}),
                         articolo({{"Codice", "D"}, {"Costo", "1"}, {"Giacenza", "pochi"}})});

    struct Caso {
        qint64 n;
        double q;
        Esito esito;
        const char* giacenza;
        const char* valore;
    };
    // The cases run in order on the same file, so each starts from what the previous ones left:
    // record 2 goes 8, 7,5, 0, then refuses any more.
    const Caso casi[] = {
        {1, 2.5, Esito::Fatto, "7,5", "30,00"},
        {2, 0.5, Esito::Fatto, "7,5", "7,50"},
        {2, 7.5, Esito::Fatto, "0", "0,00"}, // all that is left
        {2, 1, Esito::OltreGiacenza, "0", "0,00"},
        {3, 2, Esito::Fatto, "3", "0,00"}, // a cost that is not a number values the stock at zero
        {4, 1, Esito::GiacenzaNonValida, "pochi", ""},
        {1, -1, Esito::QuantitaNonValida, "7,5", "30,00"},
        {5, 1, Esito::ErroreArchivio, nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "record " << c.n << " less " << c.q);
        const QByteArray prima = readFile(QStringLiteral("Magazzino.pro"));
        const ScaricoGiacenza r = ScaricaGiacenza(magazzino(), c.n, c.q);
        EXPECT_EQ(r.esito, c.esito);
        const QByteArray dopo = readFile(QStringLiteral("Magazzino.pro"));
        if (c.esito != Esito::Fatto) {
            EXPECT_EQ(dopo, prima);
        }
        if (c.giacenza) {
            EXPECT_EQ(campo(dopo, int(c.n), "Giacenza"), QString::fromUtf8(c.giacenza));
            EXPECT_EQ(campo(dopo, int(c.n), "Valore"), QString::fromUtf8(c.valore));
        }
        EXPECT_EQ(dopo.size(), 4 * 4805);
    }
}

TEST_F(ScaricoTest, ConfirmationSeesTheRecordAsRead)
{
    scrivi(magazzino(), {articolo({{"Codice", "A"}, {"Costo", "1"}, {"Giacenza", "3"}})});
    const QByteArray prima = readFile(QStringLiteral("Magazzino.pro"));
    // The confirmation returns false because the record read has code A, not B, so nothing is
    // written and the outcome says the record changed.
    const auto r = ScaricaGiacenza(magazzino(), 1, 1, [](const SchedaVista& s) {
        return s.testo(QStringLiteral("Codice")) == QLatin1String("B");
    });
    EXPECT_EQ(r.esito, Esito::SchedaCambiata);
    EXPECT_EQ(readFile(QStringLiteral("Magazzino.pro")), prima);
}

TEST_F(ScaricoTest, TheRecordStaysLockedFromTheReadToTheWrite)
{
    scrivi(magazzino(), {articolo({{"Codice", "A"}, {"Costo", "1"}, {"Giacenza", "3"}}),
                         articolo({{"Codice", "B"}, {"Costo", "1"}, {"Giacenza", "5"}})});
    const QByteArray prima = readFile(QStringLiteral("Magazzino.pro"));
    // While the rewrite holds record 1 (here, while it asks for confirmation), another
    // workstation can neither read nor write it; record 2 is free.
    const auto r = ScaricaGiacenza(magazzino(), 1, 1, [&](const SchedaVista&) {
        // The wait limit is set through the class, so it is set to 100 ms for the blocked attempts
        // below and then back to 5000 ms for whatever runs next.
        Archivio altra;
        Archivio::ImpostaAttesaMassimaMs(100);
        QByteArray dati;
        EXPECT_TRUE(altra.Apri(magazzino(), TSchedaArticolo::Dimensione));
        EXPECT_FALSE(altra.Leggi(1, &dati));
        EXPECT_TRUE(altra.bloccato());
        EXPECT_FALSE(altra.BloccaScheda(1));
        EXPECT_TRUE(altra.Leggi(2, &dati));
        Archivio::ImpostaAttesaMassimaMs(5000);
        return true;
    });
    EXPECT_EQ(r.esito, Esito::Fatto);
    EXPECT_EQ(campo(readFile(QStringLiteral("Magazzino.pro")), 1, "Giacenza"), QStringLiteral("2"));

    // Held by another workstation beyond the wait: nothing written, the archive named.
    Archivio altra;
    ASSERT_TRUE(altra.Apri(magazzino(), TSchedaArticolo::Dimensione));
    ASSERT_TRUE(altra.BloccaScheda(2));
    Archivio::ImpostaAttesaMassimaMs(100);
    const auto bloccata = ScaricaGiacenza(magazzino(), 2, 1);
    Archivio::ImpostaAttesaMassimaMs(5000);
    EXPECT_EQ(bloccata.esito, Esito::ErroreArchivio);
    EXPECT_EQ(bloccata.messaggio, MessaggioArchivioBloccato(magazzino()));
    EXPECT_EQ(readFile(QStringLiteral("Magazzino.pro")).mid(4805), prima.mid(4805));
}

} // namespace
