/*
 * Supports the article archive: it formats list lines from a record view, applies the under-stock
 * test and lowers the stock of one record. ScaricaGiacenza does its work in order: it opens the
 * archive, locks the record, checks its number against the count, reads it, lets the caller
 * confirm it, parses the stock, computes the new stock and value, patches those two fields into
 * the read bytes and writes them back. Every refusal before the write leaves the record unchanged.
 */
#include "warehouse/Articolo.h"

#include "common/Elenco.h"
#include "common/Numeri.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "warehouse/CalcoliMagazzino.h"

#include <cmath>

QString PercorsoMagazzino()
{
    return platform::env().programFolder() + QLatin1String(FileMagazzino);
}

// Builds fixed-width columns: code 30, make and model joined 40, cost 12, stock 12, then the notes
// as the last column, joined by the literal labels.
QString RigaArticolo(const SchedaVista& s)
{
    return RigaElenco({Colonna(s.testo(QStringLiteral("Codice")), 30), Letterale(QStringLiteral("  ")),
                       Colonna(Unisci(s.testo(QStringLiteral("Marca")), s.testo(QStringLiteral("Modello"))), 40),
                       Letterale(QStringLiteral("  Costo: ")), Colonna(s.testo(QStringLiteral("Costo")), 12),
                       Letterale(QStringLiteral("  Giacenza: ")), Colonna(s.testo(QStringLiteral("Giacenza")), 12),
                       Letterale(QStringLiteral("  Note: ")), UltimaColonna(s.testo(QStringLiteral("Note")))});
}

// Has the same layout as RigaArticolo, but adds "€" before the amounts and puts the stock value
// where the notes would be.
QString RigaInventario(const SchedaVista& s)
{
    return RigaElenco({Colonna(s.testo(QStringLiteral("Codice")), 30), Letterale(QStringLiteral("  ")),
                       Colonna(Unisci(s.testo(QStringLiteral("Marca")), s.testo(QStringLiteral("Modello"))), 40),
                       Letterale(QStringLiteral("  Costo: € ")), Colonna(s.testo(QStringLiteral("Costo")), 12),
                       Letterale(QStringLiteral("  Giacenza: ")), Colonna(s.testo(QStringLiteral("Giacenza")), 12),
                       Letterale(QStringLiteral("  Valore: € ")), UltimaColonna(s.testo(QStringLiteral("Valore")))});
}

bool InEsaurimento(const SchedaVista& s, bool* leggibile)
{
    double giacenza = 0, sottoscorta = 0;
    const bool a = LeggiNumero(s.testo(QStringLiteral("Giacenza")), &giacenza);
    const bool b = LeggiNumero(s.testo(QStringLiteral("Sottoscorta")), &sottoscorta);
    // A text that does not parse counts as 0. With Giacenza "abc" and Sottoscorta "5", the test is
    // 0 <= 5, which is true, and leggibile is false.
    if (!a)
        giacenza = 0;
    if (!b)
        sottoscorta = 0;
    if (leggibile)
        *leggibile = a && b;
    // Equal values count as under stock: 3 against 3 gives true.
    return giacenza <= sottoscorta;
}

ScaricoGiacenza ScaricaGiacenza(const QString& percorso, qint64 n, double quantita,
                                const std::function<bool(const SchedaVista&)>& conferma)
{
    using Esito = ScaricoGiacenza::Esito;
    ScaricoGiacenza r;
    // NaN, infinite and negative quantities are refused before the archive is opened. Zero passes
    // and rewrites the record with the same stock.
    if (!std::isfinite(quantita) || quantita < 0) {
        r.esito = Esito::QuantitaNonValida;
        return r;
    }
    const Tracciato& t = TSchedaArticolo::Layout();
    Archivio a;
    qint64 count = 0;
    QByteArray dati;
    // The record stays locked from the read to the write: no other copy changes it
    // between the check and the rewrite.
    if (!a.Apri(percorso, t.dimensione()) || n < 1 || !a.BloccaScheda(n) || !a.Conta(&count) || n > count
        || !a.Leggi(n, &dati)) {
        r.esito = Esito::ErroreArchivio;
        r.messaggio = a.MessaggioErrore();
        return r;
    }
    const SchedaVista letta(t, dati.constData());
    // When conferma refuses the record, nothing is written and the result is SchedaCambiata.
    if (conferma && !conferma(letta)) {
        r.esito = Esito::SchedaCambiata;
        return r;
    }
    double giacenza = 0;
    if (!LeggiNumero(letta.testo(QStringLiteral("Giacenza")), &giacenza)) {
        r.esito = Esito::GiacenzaNonValida;
        return r;
    }
    // With a stock of 5, a quantity of 7 is refused. A quantity of 5 leaves "0".
    if (quantita > giacenza) {
        r.esito = Esito::OltreGiacenza;
        return r;
    }
    // The new stock is written as text: 10 - 3 gives "7". The value is then computed from this
    // text, so both fields agree.
    r.giacenza = FloatToStr(giacenza - quantita);
    // A cost that is not a number values the stock at zero, as the pickers show it.
    const ValoreMerce v = CalcolaValore(letta.testo(QStringLiteral("Costo")), r.giacenza);
    r.valore = v.valore.value_or(QStringLiteral("0,00"));

    // Only the two fields are patched into the bytes as read.
    const Campo& cg = t.campo(t.indiceDi(QStringLiteral("Giacenza")));
    const Campo& cv = t.campo(t.indiceDi(QStringLiteral("Valore")));
    // The new texts are written into their fields' bytes at each field's offset and capacity. The
    // returned texts are then cut to the same capacity, so the caller never receives more
    // characters than a field holds.
    ScriviCampo(dati.data(), cg.offset, cg.capacita, r.giacenza);
    ScriviCampo(dati.data(), cv.offset, cv.capacita, r.valore);
    r.giacenza = Left(r.giacenza, cg.capacita);
    r.valore = Left(r.valore, cv.capacita);
    // Either a failed write or a failed close gives ErroreArchivio. Fatto is reported only after
    // both succeed.
    if (!a.Scrivi(n, dati) || !a.Chiudi()) {
        r.esito = Esito::ErroreArchivio;
        r.messaggio = a.MessaggioErrore();
        return r;
    }
    r.esito = Esito::Fatto;
    return r;
}
